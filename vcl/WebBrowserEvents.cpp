/*
 * Implements the DWebBrowserEvents2 sink as a bare IDispatch with no type information. Invoke
 * holds a reference, passes the call to Call and hands any exception to the application. Call
 * picks out three events by DISPID and checks their argument counts. It reads the frame, the
 * address and the cancel flag out of DISPPARAMS through helpers that take arguments by declared
 * position and unwrap by-reference variants.
 */
#include "vcl/WebBrowserEvents.h"
#include "vcl/Forms.h"
#include "vcl/WebBrowser.h"
#include <exdisp.h>
#include <exdispid.h>

namespace {

// The argument of a call's DISPPARAMS by its position in the event's declaration.
const VARIANT* Argument(const DISPPARAMS& params, UINT position)
{
    // DISPPARAMS lists arguments in reverse, so declared position p is at index cArgs-1-p. With
    // seven arguments, position 0 is rgvarg[6] and position 6 is rgvarg[0].
    if (position >= params.cArgs || !params.rgvarg)
        return nullptr;
    const VARIANT* argument = &params.rgvarg[params.cArgs - 1 - position];
    // A by-reference VARIANT is followed to the VARIANT it points at.
    if (V_VT(argument) == (VT_BYREF | VT_VARIANT))
        argument = V_VARIANTREF(argument);
    return argument;
}

IDispatch* FrameArgument(const DISPPARAMS& params)
{
    const VARIANT* argument = Argument(params, 0);
    // An argument of any type but VT_DISPATCH gives a null frame.
    return argument && V_VT(argument) == VT_DISPATCH ? V_DISPATCH(argument) : nullptr;
}

AnsiString TextArgument(const DISPPARAMS& params, UINT position)
{
    const VARIANT* argument = Argument(params, position);
    // A missing argument, a non-string or a null BSTR gives an empty AnsiString.
    if (!argument || V_VT(argument) != VT_BSTR || !V_BSTR(argument))
        return AnsiString();
    const BSTR text = V_BSTR(argument);
    // Passing the explicit length converts without a terminator, so size is exactly the byte
    // count.
    const int length = static_cast<int>(SysStringLen(text));
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return AnsiString();
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, &bytes[0], size, nullptr, nullptr);
    return AnsiString(bytes.c_str());
}

}

HRESULT STDMETHODCALLTYPE TWebBrowserEvents::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // DWebBrowserEvents2 is a dispinterface, so the same IDispatch pointer answers for it.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TWebBrowserEvents::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG STDMETHODCALLTYPE TWebBrowserEvents::Release()
{
    // The object deletes itself at zero. refs_ starts at 1, which is the reference new gives the
    // control.
    const LONG refs = InterlockedDecrement(&refs_);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT STDMETHODCALLTYPE TWebBrowserEvents::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TWebBrowserEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TWebBrowserEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TWebBrowserEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                                    EXCEPINFO*, UINT*)
{
    // A detached sink, or a call without parameters, is acknowledged and ignored.
    if (!owner_ || !params)
        return S_OK;
    // The control may go while its event runs: the sink stays until the call returns.
    AddRef();
    try {
        Call(id, *params);
    } catch (...) {
        Application->HandleException(owner_);
    }
    Release();
    // Returns S_OK even when an event threw, because the exception was already reported.
    return S_OK;
}

void TWebBrowserEvents::Call(DISPID id, const DISPPARAMS& params)
{
    switch (id) {
    case DISPID_BEFORENAVIGATE2: {
        // (frame, address, flags, target frame, post data, headers, cancel)
        VARIANT* cancel = params.cArgs == 7 && params.rgvarg ? &params.rgvarg[0] : nullptr;
        // Only a by-reference VARIANT_BOOL can carry the answer back; without one the event is not
        // forwarded.
        if (!cancel || V_VT(cancel) != (VT_BYREF | VT_BOOL) || !V_BOOLREF(cancel))
            return;
        // The handler sees the browser's current flag and may change it. The result is written
        // back as VARIANT_TRUE or VARIANT_FALSE.
        bool cancelled = *V_BOOLREF(cancel) != VARIANT_FALSE;
        // The address is at position 1 and is converted to ANSI text.
        owner_->BeforeNavigate2(FrameArgument(params), TextArgument(params, 1), cancelled);
        *V_BOOLREF(cancel) = cancelled ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    }
    case DISPID_NAVIGATECOMPLETE2:
        // The arguments are the frame and the address; only the frame is passed on.
        if (params.cArgs == 2)
            owner_->NavigateComplete2(FrameArgument(params));
        break;
    case DISPID_DOCUMENTCOMPLETE:
        if (params.cArgs == 2)
            owner_->DocumentComplete(FrameArgument(params));
        break;
    default:
        break;
    }
}
