/*
 * Implements the browser UI handler declared alongside it: nearly every IDocHostUIHandler call
 * answers E_NOTIMPL or S_FALSE, so the browser keeps its own behaviour, and each out-pointer is
 * nulled first. TranslateUrl is the one path that does real work. It converts the wide address to
 * the ANSI code page, cuts it to MaxAddressBytes and passes it to the hook. A refused address is
 * stored in refused_, and the owner later matches a navigation against it through TakeRefused,
 * which clears it on a match.
 */
#include "InfoPanel/TDocHostUIHandler.h"
#include "vcl/Forms.h"
#include <algorithm>
#include <string>

namespace {

// ToAddress and TakeRefused both use this limit, so a stored address and a compared one are cut
// alike.
const int MaxAddressBytes = 1023;

// The address in code page 1251, cut to its first 1023 bytes.
AnsiString ToAddress(LPCWSTR text)
{
    // With a null buffer the call returns the size needed in bytes; because the length is -1, that
    // size counts the terminating null, e.g. "ab" gives 3.
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // 0 means the conversion failed and 1 means only the terminator: both give an empty address,
    // which TakeRefused never matches.
    if (size <= 1)
        return AnsiString();
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &bytes[0], size, nullptr, nullptr);
    // Drops the terminator (size - 1) and caps the length, e.g. size 3 keeps 2 bytes and size 2000
    // keeps 1023.
    bytes.resize(std::min(static_cast<size_t>(size - 1), static_cast<size_t>(MaxAddressBytes)));
    return AnsiString(bytes.c_str());
}

}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // Only these two interfaces are answered; both resolve to the same pointer, since the class
    // has a single COM base.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDocHostUIHandler)) {
        *object = static_cast<IDocHostUIHandler*>(this);
        // A successful QueryInterface hands out a reference, so the count goes up as COM requires.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TDocHostUIHandler::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG STDMETHODCALLTYPE TDocHostUIHandler::Release()
{
    return static_cast<ULONG>(InterlockedDecrement(&refs_));
}

// S_OK tells the browser the host dealt with the menu, so none appears; E_NOTIMPL lets the browser
// show its default one.
HRESULT STDMETHODCALLTYPE TDocHostUIHandler::ShowContextMenu(DWORD id, POINT*, IUnknown*, IDispatch*)
{
    // Selected text keeps the browser's own menu; elsewhere no menu is shown.
    return id == CONTEXT_MENU_TEXTSELECT ? E_NOTIMPL : S_OK;
}

// S_OK leaves the structure as the browser filled it.
HRESULT STDMETHODCALLTYPE TDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO*)
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                                    IOleInPlaceFrame*, IOleInPlaceUIWindow*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::HideUI()
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::UpdateUI()
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::EnableModeless(BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::OnDocWindowActivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::OnFrameWindowActivate(BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD)
{
    return E_NOTIMPL;
}

// The out-pointers here and below are nulled so the browser never reads an unset value.
HRESULT STDMETHODCALLTYPE TDocHostUIHandler::GetOptionKeyPath(LPOLESTR* key, DWORD)
{
    if (key)
        *key = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::GetDropTarget(IDropTarget*, IDropTarget** target)
{
    if (target)
        *target = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::GetExternal(IDispatch** external)
{
    if (external)
        *external = nullptr;
    // S_FALSE with a null pointer gives the page no external object.
    return S_FALSE;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::TranslateUrl(DWORD, LPWSTR in, LPWSTR* out)
{
    if (out)
        *out = nullptr;
    // Without a hook or an address, the navigation proceeds and nothing is recorded.
    if (!hook_ || !in)
        return S_FALSE;
    // Exceptions must not cross the COM boundary, so any failure in the hook goes to the
    // application's handler.
    try {
        const AnsiString address = ToAddress(in);
        // Only the latest refusal is kept: a new refusal replaces the old one, and an accepted
        // address leaves an earlier refusal untouched.
        if (!hook_(address))
            refused_ = address;
    } catch (...) {
        Application->HandleException(nullptr);
    }
    // The refusal is not reported to the browser here; it is visible only through refused_.
    return S_FALSE;
}

bool TDocHostUIHandler::TakeRefused(const AnsiString& address)
{
    // The caller's address is cut like ToAddress does, so a 1500-byte address compares only its
    // first 1023 bytes with the stored one.
    if (refused_.IsEmpty() || address.SubString(1, MaxAddressBytes) != refused_)
        return false;
    // Cleared on a match, so a later navigation to the same address passes.
    refused_ = AnsiString();
    return true;
}

HRESULT STDMETHODCALLTYPE TDocHostUIHandler::FilterDataObject(IDataObject*, IDataObject** result)
{
    if (result)
        *result = nullptr;
    return S_FALSE;
}
