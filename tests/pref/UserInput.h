#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "support/MouseClicks.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

namespace userinput {

// A press and release of the left button at a point of the control, through the system's input
// with the window top in front.
inline void MouseClickAt(HWND top, HWND control, POINT at)
{
    MouseClicks(top, control, at, false);
}

// The middle of the control, or the point given as fractions of its width and height.
inline POINT PointIn(HWND control, double x = 0.5, double y = 0.5)
{
    RECT rect{};
    GetClientRect(control, &rect);
    return POINT{LONG(rect.right * x), LONG(rect.bottom * y)};
}

// Under Wine an injected click is now and then lost: a click that did not bring the result is
// given once more.
inline bool ClickUntil(HWND top, HWND control, POINT at, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        MouseClickAt(top, control, at);
        if (testenv::WaitFor(done, 1500))
            return true;
    }
    return false;
}

// A key pressed and released, with Shift held when asked, to whatever window has the keyboard;
// the messages handled.
inline void PressKey(WORD key, bool shift = false)
{
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift)
        add(VK_SHIFT, true);
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    testenv::Pump(30);
}

// The window once its painting settled, saved under the name.
inline void Shot(HWND wnd, const char* name)
{
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testenv::Pump(100);
    testenv::SaveScreenshot(wnd, name);
}

}
