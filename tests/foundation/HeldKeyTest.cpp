#include <gtest/gtest.h>
#include <windows.h>


#include "support/Pointer.h"
#include "support/TestEnv.h"

namespace {

HWND TopWindow(const char* caption, int left)
{
    return CreateWindowExA(0, "STATIC", caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 100, 300, 200, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

bool Held(WORD vk)
{
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

}

// Wine reads the X server's keys again when the active window changes and lets go of Ctrl and
// Shift when the X server does not hold them: held for a chord, they outlast the change.
TEST(HeldKey, CtrlAndShiftOutlastAChangeOfTheActiveWindow)
{
    HWND first = TopWindow("first", 100);
    HWND second = TopWindow("second", 500);
    ASSERT_TRUE(first && second);
    SetForegroundWindow(first);
    ASSERT_TRUE(testenv::WaitFor([&] { return GetActiveWindow() == first; }, 5000));
    for (WORD vk : {VK_CONTROL, VK_SHIFT}) {
        SCOPED_TRACE(vk);
        testenv::HoldModifier(vk);
        ASSERT_TRUE(Held(vk));
        for (HWND next : {second, first}) {
            SetForegroundWindow(next);
            ASSERT_TRUE(testenv::WaitFor([&] { return GetActiveWindow() == next; }, 5000));
            // The X server's focus events of the change come in their own time; nothing tells them.
            testenv::Pump(200);
            EXPECT_TRUE(Held(vk)) << "let go on the activation";
        }
        testenv::LetGoModifier(vk);
        EXPECT_FALSE(Held(vk));
    }
    DestroyWindow(first);
    DestroyWindow(second);
}
