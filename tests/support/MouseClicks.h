#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>

#include "support/Pointer.h"
#include "support/TestEnv.h"

// Presses and releases of a mouse button at the point of a control, as the user's mouse gives
// them: the pointer moved there, then a press and a release a click (two of each for a double
// click).
inline void SendClicks(HWND control, POINT at, bool right, int times)
{
    ClientToScreen(control, &at);
    testenv::MovePointer(at);
    const testenv::MouseButton button = right ? testenv::MouseButton::Right : testenv::MouseButton::Left;
    for (int i = 0; i < times; ++i) {
        testenv::PressButton(button);
        testenv::ReleaseButton(button);
    }
}

// Clicks at the point of a control with the window top brought to the front first.
inline void MouseClicks(HWND top, HWND control, POINT at, bool right, int times = 1)
{
    if (!testenv::WaitFor([&] { return SetForegroundWindow(top) && GetForegroundWindow() == top; }, 5000)) {
        char caption[128] = "", name[64] = "";
        const HWND front = GetForegroundWindow();
        GetWindowTextA(front, caption, sizeof caption);
        GetClassNameA(front, name, sizeof name);
        throw std::runtime_error(std::string("the window does not come to the front; in front: ") + name + " \"" +
                                 caption + "\" enabled " + std::to_string(IsWindowEnabled(top)));
    }
    SendClicks(control, at, right, times);
}

// A user's reaction: the time from seeing a control to the press on it.
const DWORD UserReactionMs = 300;

// Waits as a user does before a click on the control: until it is visible and enabled, then a
// user's reaction; whatever window is in front stays there.
inline void AwaitUserReaction(HWND control)
{
    if (!testenv::WaitFor([&] { return IsWindowVisible(control) && IsWindowEnabled(control); }, 10000))
        throw std::runtime_error("the control to click is not shown enabled");
    testenv::Pump(UserReactionMs);
    if (!IsWindow(control))
        throw std::runtime_error("the control to click went away");
}

// Clicks at the point of a control as a user does, without bringing its window to the front.
inline void UserClicks(HWND control, POINT at, bool right = false, int times = 1)
{
    AwaitUserReaction(control);
    SendClicks(control, at, right, times);
}

// What a click at the middle of the control meets, for a failure's message: the window in front
// and the one under the point, each by its class and caption, and whether the control's top
// window takes input.
inline std::string WhatAClickMeets(HWND control)
{
    auto describe = [](HWND window) {
        char caption[128] = "", name[64] = "";
        GetWindowTextA(window, caption, sizeof caption);
        GetClassNameA(window, name, sizeof name);
        return std::string(name) + " \"" + caption + "\"";
    };
    RECT box{};
    GetWindowRect(control, &box);
    const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    return "in front: " + describe(GetForegroundWindow()) + "; under the control's middle: " +
           describe(WindowFromPoint(middle)) + "; its top window enabled " +
           std::to_string(IsWindowEnabled(GetAncestor(control, GA_ROOT)));
}

// A user's click with the left button at the middle of a control, as it is when the click comes.
inline void UserClickMiddle(HWND control)
{
    AwaitUserReaction(control);
    RECT client{};
    GetClientRect(control, &client);
    SendClicks(control, POINT{client.right / 2, client.bottom / 2}, false, 1);
}

