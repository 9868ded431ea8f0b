#pragma once
#include <oaidl.h>

class TWebBrowser;

// The sink of a browser object's DWebBrowserEvents2: BeforeNavigate2, NavigateComplete2 and
// DocumentComplete go to the control's events, every other event is ignored. The control
// detaches itself before it goes; the browser may hold the sink longer.
class TWebBrowserEvents : public IDispatch {
public:
    explicit TWebBrowserEvents(TWebBrowser* owner) : owner_(owner) {}
    TWebBrowserEvents(const TWebBrowserEvents&) = delete;
    TWebBrowserEvents& operator=(const TWebBrowserEvents&) = delete;
    void Detach() { owner_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argError) override;

private:
    virtual ~TWebBrowserEvents() = default;
    void Call(DISPID id, const DISPPARAMS& params);

    LONG refs_ = 1;
    TWebBrowser* owner_;
};
