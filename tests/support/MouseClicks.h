#pragma once
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "support/TestEnv.h"

// Presses and releases of a mouse button at the point of a control, given to the system's input
// queue as the user's mouse gives them, with the window top in front; two for a double click.
inline void MouseClicks(HWND top, HWND control, POINT at, bool right, int times = 1)
{
    if (!testenv::WaitFor([&] { return SetForegroundWindow(top) && GetForegroundWindow() == top; }, 5000))
        throw std::runtime_error("the window does not come to the front");
    ClientToScreen(control, &at);
    SetCursorPos(at.x, at.y);
    // Each event carries the point, so none goes where the pointer was before.
    const LONG x = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    const LONG y = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    std::vector<INPUT> inputs;
    for (int i = 0; i < times; ++i)
        for (DWORD flag : {right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN,
                           right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP}) {
            INPUT input{};
            input.type = INPUT_MOUSE;
            input.mi.dx = x;
            input.mi.dy = y;
            input.mi.dwFlags = flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
            inputs.push_back(input);
        }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}
