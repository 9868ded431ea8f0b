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

}
