#pragma once
#include "vcl/AnsiString.h"
#include <windows.h>
#include <mshtmhst.h>
#include <functional>

// The lobby's browser UI handler, installed in the documents of its web pages: the browser
// shows no context menu but its own on selected text, and each address a page is about to
// follow goes to the hook first. An address the hook refuses is kept, for the browser's
// navigation to it to be cancelled. It is a member of its owner and outlives the browsers:
// its count starts at 1 and never frees it.
class TDocHostUIHandler : public IDocHostUIHandler {
public:
    // The address, cut to 1023 bytes; true when the browser is to follow it.
    using THook = std::function<bool(const AnsiString& address)>;

    TDocHostUIHandler() = default;
    TDocHostUIHandler(const TDocHostUIHandler&) = delete;
    TDocHostUIHandler& operator=(const TDocHostUIHandler&) = delete;
    virtual ~TDocHostUIHandler() = default;

    void SetHook(THook hook) { hook_ = std::move(hook); }
    // Whether the navigation to the address is the one the hook refused; true once.
    bool TakeRefused(const AnsiString& address);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE ShowContextMenu(DWORD id, POINT* point, IUnknown* target, IDispatch* object) override;
    HRESULT STDMETHODCALLTYPE GetHostInfo(DOCHOSTUIINFO* info) override;
    HRESULT STDMETHODCALLTYPE ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                     IOleInPlaceUIWindow*) override;
    HRESULT STDMETHODCALLTYPE HideUI() override;
    HRESULT STDMETHODCALLTYPE UpdateUI() override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, const GUID*, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetOptionKeyPath(LPOLESTR* key, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget*, IDropTarget** target) override;
    HRESULT STDMETHODCALLTYPE GetExternal(IDispatch** external) override;
    // Always S_FALSE: no address is given back in place of the one in.
    HRESULT STDMETHODCALLTYPE TranslateUrl(DWORD flags, LPWSTR in, LPWSTR* out) override;
    HRESULT STDMETHODCALLTYPE FilterDataObject(IDataObject*, IDataObject** result) override;

private:
    LONG refs_ = 1;
    THook hook_;
    AnsiString refused_;
};
