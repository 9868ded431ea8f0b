#include "support/Pointer.h"
#include "support/LoopbackLink.h"
#include "support/TestEnv.h"
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>

namespace testenv {
namespace {

std::string Ask(const std::string& request)
{
    static std::mutex lock;
    static LoopbackLink link("ZARVO_POINTER_PORT", "pointer helper", 10000);
    std::lock_guard<std::mutex> hold(lock);
    return link.Ask(request);
}

void Do(const std::string& request)
{
    const std::string answer = Ask(request);
    if (answer != "OK")
        throw std::runtime_error("the pointer helper did not do \"" + request + "\": " + answer);
}

const char* Number(MouseButton button)
{
    return button == MouseButton::Left ? "1" : "3";
}

// A press or release is done once the system has queued it: the window's thread reads it from its
// X connection in its own time, and input this program gives the system itself (keys) would
// otherwise come before it.
void AwaitTaken(MouseButton button, bool down)
{
    // The wait reads this thread's X events but dispatches no message: a press on a window of this
    // thread may start a loop (a drag) that ends only with the moves and release still to come.
    const int key = button == MouseButton::Left ? VK_LBUTTON : VK_RBUTTON;
    const DWORD start = GetTickCount();
    while (((GetAsyncKeyState(key) & 0x8000) != 0) != down) {
        if (GetTickCount() - start >= 10000)
            throw std::runtime_error(std::string("the system did not take the ") + (down ? "press" : "release") +
                                     " of the mouse button within 10 s");
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The X keysym of a modifier that Wine lets go of.
unsigned long ModifierKeysym(WORD vk)
{
    switch (vk) {
    case VK_CONTROL: return 0xFFE3;
    case VK_SHIFT: return 0xFFE1;
    }
    throw std::invalid_argument("not Ctrl or Shift: " + std::to_string(vk));
}

// A key is done once the system's state of it has changed (see AwaitTaken).
void AwaitKeyTaken(WORD vk)
{
    const DWORD start = GetTickCount();
    while ((GetAsyncKeyState(vk) & 0x8000) == 0) {
        if (GetTickCount() - start >= 10000)
            throw std::runtime_error("the system did not take the press of the key " + std::to_string(vk) +
                                     " within 10 s");
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void SendKey(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

}

void MovePointer(POINT screen)
{
    Do("MOVE " + std::to_string(screen.x) + " " + std::to_string(screen.y));
}

void PressButton(MouseButton button)
{
    Do(std::string("PRESS ") + Number(button));
    AwaitTaken(button, true);
}

void ReleaseButton(MouseButton button)
{
    Do(std::string("RELEASE ") + Number(button));
    AwaitTaken(button, false);
}

POINT PointerPlace()
{
    const std::string answer = Ask("WHERE");
    POINT at{};
    if (std::sscanf(answer.c_str(), "AT %ld %ld", &at.x, &at.y) != 2)
        throw std::runtime_error("the pointer helper did not tell where the pointer is: " + answer);
    return at;
}

bool KeyboardAt(HWND wnd)
{
    const std::string answer = Ask("KEYBOARD");
    unsigned long window = 0;
    if (std::sscanf(answer.c_str(), "IN %lu", &window) != 1)
        throw std::runtime_error("the pointer helper did not tell where the keyboard is: " + answer);
    const HWND top = GetAncestor(wnd, GA_ROOT);
    const auto own = reinterpret_cast<ULONG_PTR>(GetPropA(top ? top : wnd, "__wine_x11_whole_window"));
    return own != 0 && own == window;
}

// Held on the X server, so that Wine keeps it when it reads the X server's keys again; and given to
// the system as well, as the X server gives the press to the window it has the keyboard in, which
// Wine may not have moved yet to the active window. A second press of a held key is a repeat.
void HoldModifier(WORD vk)
{
    Do("KEYDOWN " + std::to_string(ModifierKeysym(vk)));
    AwaitKeyTaken(vk);
    SendKey(vk, false);
}

// Let go on the X server, and in the system as well: the X server gives the release to the window
// it has the keyboard in, which may be gone (Ctrl+X ends the program). A second release is nothing.
void LetGoModifier(WORD vk)
{
    Do("KEYUP " + std::to_string(ModifierKeysym(vk)));
    SendKey(vk, true);
}

}
