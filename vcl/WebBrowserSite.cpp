/*
 * Implements the client site through which the browser object reaches its host control. One
 * reference-counted object answers for the client site, in-place site and in-place frame
 * interfaces. The window, its area and its frame come from the owner control's handle and size.
 * While the owner is detached or has no window, calls return failure or empty answers.
 */
#include "vcl/WebBrowserSite.h"
#include "vcl/WebBrowser.h"

HRESULT STDMETHODCALLTYPE TWebBrowserSite::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // Each interface gets the static_cast to the base that implements it, so IOleWindow resolves
    // through IOleInPlaceSite and IOleInPlaceUIWindow through IOleInPlaceFrame. Every success adds
    // a reference.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
        *object = static_cast<IOleClientSite*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite))
        *object = static_cast<IOleInPlaceSite*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame))
        *object = static_cast<IOleInPlaceFrame*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE TWebBrowserSite::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG STDMETHODCALLTYPE TWebBrowserSite::Release()
{
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT STDMETHODCALLTYPE TWebBrowserSite::GetMoniker(DWORD, DWORD, IMoniker** moniker)
{
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

// There is no container: the out pointer is cleared and E_NOINTERFACE is returned.
HRESULT STDMETHODCALLTYPE TWebBrowserSite::GetContainer(IOleContainer** container)
{
    if (container)
        *container = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE TWebBrowserSite::GetWindow(HWND* wnd)
{
    if (!wnd)
        return E_POINTER;
    *wnd = owner_ && owner_->HandleAllocated() ? owner_->Handle() : nullptr;
    // Without a window the site gives a null handle and E_FAIL.
    return *wnd ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE TWebBrowserSite::CanInPlaceActivate()
{
    // S_FALSE refuses in-place activation until the control has a window.
    return owner_ && owner_->HandleAllocated() ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE TWebBrowserSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                                            LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info)
{
    if (!frame || !document || !position || !clip || !info)
        return E_POINTER;
    *document = nullptr;
    *frame = this;
    // The site serves as its own frame, and the caller receives a reference for it. There is no
    // separate document window.
    AddRef();
    // Position and clip are the client area, and they are zero-sized when there is no owner.
    const RECT area{0, 0, owner_ ? owner_->Width() : 0, owner_ ? owner_->Height() : 0};
    *position = area;
    *clip = area;
    HWND wnd = owner_ && owner_->HandleAllocated() ? owner_->Handle() : nullptr;
    info->fMDIApp = FALSE;
    // The frame window is the control's top-level ancestor, or null when there is no window.
    info->hwndFrame = wnd ? GetAncestor(wnd, GA_ROOT) : nullptr;
    // No accelerators are offered to the object.
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}
