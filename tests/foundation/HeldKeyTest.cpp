#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "support/MouseClicks.h"
#include "support/Pointer.h"
#include "support/TestEnv.h"

namespace {

class HeldKey : public ::testing::Test {
protected:
    HeldKey()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = ClassName;
        RegisterClassA(&wc);
    }
    ~HeldKey() override
    {
        for (HWND wnd : windows_)
            DestroyWindow(wnd);
        UnregisterClassA(ClassName, GetModuleHandleA(nullptr));
    }

    HWND TopWindow(const char* caption, int left)
    {
        HWND wnd = CreateWindowExA(0, ClassName, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 100, 300, 200, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
        windows_.push_back(wnd);
        return wnd;
    }

    static constexpr const char* ClassName = "HeldKeyWindow";

private:
    std::vector<HWND> windows_;
};

bool Held(WORD vk)
{
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

}

// Wine reads the X server's keys again when the active window changes and lets go of Ctrl and
// Shift when the X server does not hold them: held for a chord, they outlast the change.
TEST_F(HeldKey, CtrlAndShiftOutlastAChangeOfTheActiveWindow)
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
            // A click activates the window, and the X server's keyboard follows.
            SendClicks(next, POINT{150, 100}, false, 1);
            ASSERT_TRUE(testenv::WaitFor([&] { return GetActiveWindow() == next && testenv::KeyboardAt(next); }, 5000));
            // The X server has sent its focus events of the change; a look at the queue reads them.
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
            EXPECT_TRUE(Held(vk)) << "let go on the activation";
        }
        testenv::LetGoModifier(vk);
        EXPECT_FALSE(Held(vk));
    }
}
