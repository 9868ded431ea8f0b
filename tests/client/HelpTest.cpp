#include "Help/THelpTbl.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {

TEST(HelpWindow, TopmostPopupSizedToItsTextHidesOnFocusLoss)
{
    THelpTbl help(nullptr);
    EXPECT_EQ(help.Width(), THelpTbl::WindowWidth);
    EXPECT_GT(help.Height(), 150) << "four paragraphs at 300 pixels";
    LONG style = GetWindowLongA(help.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongA(help.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    // A corner of the screen that the other test programs' windows leave free; the
    // capture is read off the shared screen, so wait until the window is drawn there.
    help.SetBounds(GetSystemMetrics(SM_CXSCREEN) - help.Width() - 8, GetSystemMetrics(SM_CYSCREEN) - help.Height() - 8,
                   help.Width(), help.Height());
    help.Show();
    testenv::Capture shot;
    testenv::WaitFor([&] {
        shot = testenv::CaptureWindow(help.Handle());
        return shot.width > 10 && shot.At(0, 0) == RGB(0, 0, 0) && shot.At(5, 5) == RGB(255, 255, 225);
    }, 3000);
    ASSERT_GT(shot.width, 10);
    EXPECT_EQ(shot.At(0, 0), RGB(0, 0, 0)) << "one-pixel black frame";
    EXPECT_EQ(shot.At(5, 5), RGB(255, 255, 225)) << "light yellow inside";
    testenv::SaveScreenshot(help.Handle(), "help-window.png");

    // Another window of the thread takes the focus.
    HWND other = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    SetFocus(other);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindowVisible(help.Handle()); }, 3000));
    DestroyWindow(other);
}

}
