/*
 * Tests a transparent window control through a probe subclass that records each rectangle it is
 * asked to paint and counts passed-on paint DCs, resizes and mouse leaves. Each test builds the
 * probe on a host form, and SetUp places it at 10,10 sized 120 by 80, lets the host settle and
 * then clears the recorded paints. The tests then drive the control with raw Win32 messages and
 * the mouse, and check the recorded calls, the window state and the screen pixels.
 */
#include "ControlsKit.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "TTransparentWinControl/TTransparentWinControl.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace ctltest;

namespace {

// A control that fills what it is asked to paint and remembers the requests.
class TProbe : public TTransparentWinControl {
public:
    using TTransparentWinControl::TTransparentWinControl;

    std::vector<TRect> painted;
    int resized = 0;
    int leaves = 0;
    // Counts calls of PaintWindow, the inherited handling of the paint DC; a non-empty WM_PAINT
    // should raise it by one.
    int wmPaintsPassedOn = 0;

    void Resized(TObject*) { ++resized; }
    void Left(TTransparentWinControl*) { ++leaves; }

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override
    {
        EXPECT_EQ(sender, this);
        painted.push_back(*rect);
        // A fixed colour, so the pixel check at (5, 5) can wait for RGB(0, 128, 255).
        GdiScope::FillSolid(canvas->GetHandle(), *rect, RGB(0, 128, 255));
    }
    void PaintWindow(HDC dc) override { ++wmPaintsPassedOn; }
};

class TransparentTest : public ::testing::Test {
protected:
    THostForm host;
    TProbe* probe = new TProbe(host.Form(), host.Form());

    void SetUp() override
    {
        probe->SetBounds(10, 10, 120, 80);
        Settle(host.Handle());
        // The paints from settling are dropped so each test sees only its own.
        probe->painted.clear();
    }
};

}

TEST_F(TransparentTest, PaintsOnlyTheBoundingRectangleOfTheInvalidArea)
{
    // Invalidating {20, 10, 50, 30} should give exactly one Paint call with that same rectangle.
    RECT part{20, 10, 50, 30};
    const int passedBefore = probe->wmPaintsPassedOn;
    ::InvalidateRect(probe->Handle(), &part, TRUE);
    ::UpdateWindow(probe->Handle());
    ASSERT_EQ(probe->painted.size(), 1u);
    EXPECT_EQ(probe->painted[0], TRect(part));
    EXPECT_EQ(probe->wmPaintsPassedOn, passedBefore + 1) << "the paint DC goes on to the inherited handling";

    probe->painted.clear();
    const int passed = probe->wmPaintsPassedOn;
    ::ValidateRect(probe->Handle(), nullptr);
    ::SendMessageA(probe->Handle(), WM_PAINT, 0, 0);
    // ValidateRect with null empties the whole update region first, so this WM_PAINT has nothing
    // to paint.
    EXPECT_TRUE(probe->painted.empty()) << "an empty update region paints nothing";
    EXPECT_EQ(probe->wmPaintsPassedOn, passed) << "and is not passed on";

    EXPECT_EQ(::SendMessageA(probe->Handle(), WM_ERASEBKGND, 0, 0), 0);
    Shot(host.Handle(), "transparent-base.png");
    EXPECT_EQ(ClientPixelAwait(probe->Handle(), 5, 5, RGB(0, 128, 255)), RGB(0, 128, 255));
}

TEST_F(TransparentTest, BackBufferFollowsTheClientSize)
{
    TProbe fresh(host.Form(), host.Form());
    ASSERT_NE(fresh.GetBackBuffer(), nullptr);
    // A fresh control is 0 by 0, so its back buffer exists but has no bitmap.
    EXPECT_EQ(fresh.GetBackBuffer()->GetBitmapHandle(), nullptr) << "0 by 0 at construction: no bitmap yet";

    fresh.SetBounds(0, 0, 50, 40);
    EXPECT_EQ(fresh.GetBackBuffer()->GetWidth(), 50);
    EXPECT_EQ(fresh.GetBackBuffer()->GetHeight(), 40);
    HBITMAP first = fresh.GetBackBuffer()->GetBitmapHandle();

    fresh.OnResize = TNotifyEvent(&fresh, &TProbe::Resized);
    ::SendMessageA(fresh.Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(50, 40));
    // A WM_SIZE with the current 50 by 40 must keep the same bitmap handle.
    EXPECT_EQ(fresh.GetBackBuffer()->GetBitmapHandle(), first) << "same size: not made again";
    EXPECT_EQ(fresh.resized, 1) << "the size message is still passed on";

    fresh.SetBackBuffer(false);
    EXPECT_EQ(fresh.GetBackBuffer(), nullptr);
}

TEST_F(TransparentTest, CaptureFocusVisibilityAndLeave)
{
    probe->CaptureMouse();
    EXPECT_EQ(::GetCapture(), probe->Handle());
    ::SendMessageA(probe->Handle(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(::GetCapture(), nullptr) << "losing the focus releases the capture";

    probe->HideWindow();
    EXPECT_FALSE(::IsWindowVisible(probe->Handle()));
    EXPECT_TRUE(probe->IsVisible()) << "the VCL flag is not touched";
    probe->ShowWindow();
    EXPECT_TRUE(::IsWindowVisible(probe->Handle()));

    probe->OnMouseLeave = TControlEvent(probe, &TProbe::Left);
    MovePointer(probe->Handle(), 30, 30);
    testenv::Pump(50);
    // The pointer is over the control after the pump, so leave tracking can be armed.
    EXPECT_TRUE(probe->TrackMouseLeave());
    MovePointer(host.Handle(), 300, 250);
    EXPECT_TRUE(testenv::WaitFor([&] { return probe->leaves == 1; }, 3000)) << "a real leave reaches OnMouseLeave";
}

TEST_F(TransparentTest, FrameChangeRecomputesTheNonClientArea)
{
    const LONG_PTR style = ::GetWindowLongPtrA(probe->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_BORDER);
    ::SetWindowLongPtrA(probe->Handle(), GWL_STYLE, style | WS_BORDER);
    UpdateFrame(probe);
    RECT client = ClientInWindow(probe->Handle());
    // The added WS_BORDER is one pixel wide, so the client area starts at x = 1 in window
    // coordinates.
    EXPECT_EQ(client.left, 1) << "the frame change took effect at once";
}
