#pragma once
#include "vcl/ComPtr.h"
#include "vcl/Controls.h"
#include <exdisp.h>

class TWebBrowserEvents;
class TWebBrowserSite;

// A browser event of a frame: the IDispatch of the window or frame it concerns.
using TBrowserFrameEvent = TClosure<TObject*, IDispatch*>;
// A navigation about to start in the frame, to the address; setting the flag cancels it.
using TBrowserNavigateEvent = TClosure<TObject*, IDispatch*, const AnsiString&, bool&>;

// The system's web browser object (CLSID_WebBrowser) in place in a window of its own. The
// object is made at the first Navigate; a system without one leaves the control empty.
class TWebBrowser : public TWinControl {
public:
    explicit TWebBrowser(TComponent* AOwner);
    ~TWebBrowser() override;

    // Starts loading the address; false when the browser object cannot be made or refuses it.
    bool Navigate(const AnsiString& url);
    // The browser object; null before the first Navigate and when it cannot be made.
    IWebBrowser2* Browser() const { return browser_.Get(); }
    // The document of the page, empty while there is none.
    TComPtr<IDispatch> Document() const;

    TBrowserNavigateEvent OnBeforeNavigate2;
    TBrowserFrameEvent OnNavigateComplete2;
    TBrowserFrameEvent OnDocumentComplete;

    // From the event sink, which reports an exception of an event.
    void BeforeNavigate2(IDispatch* frame, const AnsiString& url, bool& cancel);
    void NavigateComplete2(IDispatch* frame);
    void DocumentComplete(IDispatch* frame);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
    void DestroyWnd() override;
    void BoundsChanged() override;

private:
    // Makes the object, places it in the window and connects the sink: false when it cannot.
    bool CreateBrowser();
    void CloseBrowser();
    // In place in the control's current window.
    void Activate();

    TComPtr<IOleObject> object_;
    TComPtr<IWebBrowser2> browser_;
    TComPtr<IConnectionPoint> eventsPoint_;
    DWORD eventsCookie_ = 0;
    TWebBrowserSite* site_ = nullptr;
    TWebBrowserEvents* events_ = nullptr;
    bool oleInitialized_ = false;
    // Set once making the object failed: it is not tried again.
    bool failed_ = false;
};
