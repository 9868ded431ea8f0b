/*
 * Hosts the system web browser object inside the control's window. CreateBrowser runs lazily from
 * Navigate. It initializes OLE, makes the object, gives it a TWebBrowserSite as client site,
 * activates it in place and advises a TWebBrowserEvents sink on DWebBrowserEvents2. CloseBrowser
 * undoes these steps in reverse; it runs from the destructor and from a failed client-site setup.
 * Window recreation and resizing reach the object through CreateHandleDone, DestroyWnd and
 * BoundsChanged, and the sink's calls come back through the forwarders to the public events.
 */
#include "vcl/WebBrowser.h"
#include "vcl/WebBrowserEvents.h"
#include "vcl/WebBrowserSite.h"
#include <exdispid.h>
#include <string>

namespace {

// A BSTR of the 8-bit text, freed with the holder.
class TBStr {
public:
    // Converts with the ANSI code page. The first call counts wide characters including the
    // terminator. A failed count leaves a single null, so the BSTR is empty.
    explicit TBStr(const AnsiString& text)
    {
        const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
        std::wstring wide(static_cast<size_t>(size > 0 ? size : 1), L'\0');
        if (size > 0)
            MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], size);
        text_ = SysAllocString(wide.c_str());
    }
    ~TBStr() { SysFreeString(text_); }
    TBStr(const TBStr&) = delete;
    TBStr& operator=(const TBStr&) = delete;
    BSTR Get() const { return text_; }

private:
    BSTR text_;
};

// The site or sink goes from the control: it no longer calls it, and the control's reference goes.
template <class T>
void LetGo(T*& object)
{
    // Detach comes before Release, so an object the browser still holds stops calling back into
    // the control before the control drops its reference.
    if (!object)
        return;
    object->Detach();
    object->Release();
    object = nullptr;
}

}

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner) {}

TWebBrowser::~TWebBrowser()
{
    CloseBrowser();
}

void TWebBrowser::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.Style |= WS_CLIPCHILDREN;
    // lstrcpynA truncates to the buffer and always terminates the result.
    lstrcpynA(Params.WinClassName, "TZarvoWebBrowser", sizeof Params.WinClassName);
}

bool TWebBrowser::Navigate(const AnsiString& url)
{
    if (!CreateBrowser())
        return false;
    TBStr address(url);
    // A VT_EMPTY variant stands for each optional argument that is left out.
    VARIANT empty;
    VariantInit(&empty);
    // A null BSTR from a failed allocation makes Navigate return false without calling the
    // browser.
    return address.Get() && SUCCEEDED(browser_->Navigate(address.Get(), &empty, &empty, &empty, &empty));
}

TComPtr<IDispatch> TWebBrowser::Document() const
{
    TComPtr<IDispatch> document;
    // With no browser the result stays empty. When the call fails, the result is reset in case the
    // call left something in it.
    if (browser_ && FAILED(browser_->get_Document(document.Out())))
        document.Reset();
    return document;
}

bool TWebBrowser::CreateBrowser()
{
    if (object_)
        return true;
    if (failed_)
        return false;
    // failed_ is set first, so every early return below leaves it set; only reaching the end
    // clears it.
    failed_ = true;
    // The object is activated in the control's window, so the handle must exist first.
    HandleNeeded();
    // The flag records whether initialization succeeded, so CloseBrowser calls OleUninitialize
    // only after a successful OleInitialize.
    if (!oleInitialized_)
        oleInitialized_ = SUCCEEDED(OleInitialize(nullptr));
    TComPtr<IOleObject> object;
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(object.Out()))) ||
        !object)
        return false;
    TComPtr<IWebBrowser2> browser = object.As<IWebBrowser2>(IID_IWebBrowser2);
    if (!browser)
        return false;
    site_ = new TWebBrowserSite(this);
    object_ = object;
    browser_ = browser;
    // On failure CloseBrowser releases everything already stored, and failed_ stays set.
    if (FAILED(object_->SetClientSite(site_->ClientSite()))) {
        CloseBrowser();
        return false;
    }
    // No box of the browser's own: script errors and the like stay silent.
    browser_->put_Silent(VARIANT_TRUE);
    Activate();
    if (auto container = object_.As<IConnectionPointContainer>(IID_IConnectionPointContainer)) {
        container->FindConnectionPoint(DIID_DWebBrowserEvents2, eventsPoint_.Out());
        events_ = new TWebBrowserEvents(this);
        // A missing connection point or a failed Advise drops the point; the browser then runs
        // without events. events_ stays and is let go in CloseBrowser.
        if (!eventsPoint_ || FAILED(eventsPoint_->Advise(events_, &eventsCookie_)))
            eventsPoint_.Reset();
    }
    failed_ = false;
    return true;
}

void TWebBrowser::CloseBrowser()
{
    // Unadvise comes first, so the browser stops calling the sink before the sink is detached.
    if (eventsPoint_) {
        eventsPoint_->Unadvise(eventsCookie_);
        eventsPoint_.Reset();
    }
    LetGo(events_);
    browser_.Reset();
    // The object is deactivated, closed without saving and cleared of its client site, so it drops
    // its site reference before the site is let go.
    if (object_) {
        if (auto inPlace = object_.As<IOleInPlaceObject>(IID_IOleInPlaceObject))
            inPlace->InPlaceDeactivate();
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        object_.Reset();
    }
    LetGo(site_);
    if (oleInitialized_) {
        OleUninitialize();
        oleInitialized_ = false;
    }
}

void TWebBrowser::Activate()
{
    // The area is in client coordinates at the control's current size.
    RECT area{0, 0, Width(), Height()};
    object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_->ClientSite(), 0, Handle(), &area);
}

void TWebBrowser::CreateHandleDone()
{
    TWinControl::CreateHandleDone();
    // When the window is recreated, the existing object is activated in the new window.
    if (object_)
        Activate();
}

void TWebBrowser::DestroyWnd()
{
    // The object leaves the window in place before the window is destroyed.
    if (object_)
        if (auto inPlace = object_.As<IOleInPlaceObject>(IID_IOleInPlaceObject))
            inPlace->InPlaceDeactivate();
    TWinControl::DestroyWnd();
}

void TWebBrowser::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (!object_)
        return;
    if (auto inPlace = object_.As<IOleInPlaceObject>(IID_IOleInPlaceObject)) {
        const RECT area{0, 0, Width(), Height()};
        // Position and clip are both the whole client area at the new size.
        inPlace->SetObjectRects(&area, &area);
    }
}

void TWebBrowser::BeforeNavigate2(IDispatch* frame, const AnsiString& url, bool& cancel)
{
    // Each forwarder does nothing while its event is unset; in that case cancel keeps the value
    // the sink passed in.
    if (OnBeforeNavigate2)
        OnBeforeNavigate2(this, frame, url, cancel);
}

void TWebBrowser::NavigateComplete2(IDispatch* frame)
{
    if (OnNavigateComplete2)
        OnNavigateComplete2(this, frame);
}

void TWebBrowser::DocumentComplete(IDispatch* frame)
{
    if (OnDocumentComplete)
        OnDocumentComplete(this, frame);
}
