/*
 * Redirects the window procedures of controls to ControlWndProc, keeping each control's previous
 * procedure in a window property. Each message goes to the first registered handler that owns the
 * control and is then passed on to the previous procedure. Handlers live in a function-local
 * static vector in registration order. Registering twice keeps both entries, and unregistering
 * removes every copy.
 */
#include "ControlHook.h"
#include "IAPIHandler.h"

#include <algorithm>
#include <vector>

namespace {

const char* const OldWndProcProperty = "OldWndProc_";

std::vector<IAPIHandler*>& Handlers()
{
    static std::vector<IAPIHandler*> handlers;
    return handlers;
}

WNDPROC OldWndProc(HWND control)
{
    return reinterpret_cast<WNDPROC>(GetPropA(control, OldWndProcProperty));
}

}

bool RegisterHandler(IAPIHandler* handler)
{
    Handlers().push_back(handler);
    return true;
}

bool UnregisterHandler(IAPIHandler* handler)
{
    auto& handlers = Handlers();
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
    return true;
}

LRESULT CALLBACK ControlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the first owning handler is told about a message.
    for (IAPIHandler* handler : Handlers()) {
        if (!handler->IsOwner(window))
            continue;
        try {
            handler->OnControlMessage(window, message, wParam, lParam);
        } catch (...) {
            // The owner's reaction is lost; the control still gets its message.
        }
        // Passes the message on even when the handler threw.
        return CallWindowProcA(OldWndProc(window), window, message, wParam, lParam);
    }
    // Without an owner, the message ends here with 0 and does not reach the previous procedure.
    return 0;
}

void SubclassControl(HWND control)
{
    const LONG_PTR old = SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlWndProc));
    // Storing the previous procedure per control lets one ControlWndProc serve every subclassed
    // control.
    SetPropA(control, OldWndProcProperty, reinterpret_cast<HANDLE>(old));
}

void UnsubclassControl(HWND control)
{
    // Restores the procedure only when one was stored.
    if (WNDPROC old = OldWndProc(control))
        SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
}
