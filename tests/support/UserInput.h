#pragma once
#include <windows.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/MouseClicks.h"
#include "support/Pointer.h"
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

// Whether this thread has taken a release of the left button on the control since it was made:
// the end of a click on it. One at a time.
class ReleaseTaken {
public:
    explicit ReleaseTaken(HWND control)
    {
        control_ = control;
        taken_ = false;
        hook_ = SetWindowsHookExA(WH_GETMESSAGE, &Proc, nullptr, GetCurrentThreadId());
    }
    ~ReleaseTaken() { UnhookWindowsHookEx(hook_); }
    ReleaseTaken(const ReleaseTaken&) = delete;
    ReleaseTaken& operator=(const ReleaseTaken&) = delete;
    bool operator()() const { return taken_; }

private:
    static LRESULT CALLBACK Proc(int code, WPARAM removed, LPARAM data)
    {
        const auto* msg = reinterpret_cast<const MSG*>(data);
        if (code == HC_ACTION && removed == PM_REMOVE && msg->hwnd == control_ && msg->message == WM_LBUTTONUP)
            taken_ = true;
        return CallNextHookEx(nullptr, code, removed, data);
    }

    static inline HWND control_ = nullptr;
    static inline bool taken_ = false;
    HHOOK hook_;
};

// A click at the point of the control, and the wait until the control has taken it and what it
// brings holds.
inline bool ClickFor(HWND top, HWND control, POINT at, const std::function<bool()>& done)
{
    const ReleaseTaken released(control);
    MouseClickAt(top, control, at);
    return testenv::WaitFor([&] { return released() && done(); });
}

// Whether this thread has taken a move of the pointer to the screen point since it was made. One
// at a time.
class MoveTaken {
public:
    explicit MoveTaken(POINT at)
    {
        at_ = at;
        taken_ = false;
        hook_ = SetWindowsHookExA(WH_MOUSE, &Proc, nullptr, GetCurrentThreadId());
    }
    ~MoveTaken() { UnhookWindowsHookEx(hook_); }
    MoveTaken(const MoveTaken&) = delete;
    MoveTaken& operator=(const MoveTaken&) = delete;
    bool operator()() const { return taken_; }

private:
    static LRESULT CALLBACK Proc(int code, WPARAM message, LPARAM data)
    {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(data);
        if (code == HC_ACTION && (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) && mouse->pt.x == at_.x &&
            mouse->pt.y == at_.y)
            taken_ = true;
        return CallNextHookEx(nullptr, code, message, data);
    }

    static inline POINT at_{};
    static inline bool taken_ = false;
    HHOOK hook_;
};

// The pointer moved to the screen point over a window of this thread, once the thread has taken
// the move there; nothing to wait for when it is there already (the display reports no move).
inline void PointerTo(POINT at)
{
    const POINT now = testenv::PointerPlace();
    if (now.x == at.x && now.y == at.y)
        return;
    const MoveTaken taken(at);
    testenv::MovePointer(at);
    if (!testenv::WaitFor([&] { return taken(); }, 5000))
        throw std::runtime_error("the move of the pointer to " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                 " is not taken");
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
    add(key, false);
    add(key, true);
    if (shift)
        testenv::HoldModifier(VK_SHIFT);
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    if (shift)
        testenv::LetGoModifier(VK_SHIFT);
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
