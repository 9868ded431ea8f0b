/*
 * Tests the scroll bar and the scroll window that carries one. For the bar it covers clamping and
 * veto of position changes, hit testing of arrows and thumb, stepping on release with auto-repeat
 * while held, wheel steps of five, thumb dragging with its degenerate cases, and painting with and
 * without a skin. The fixture makes a 16 by 160 bar with Max 10 and logs every OnChange position;
 * the OnChanging veto handler is attached only where a test needs it. The last test checks that a
 * scroll window keeps its bar beside it and out of its client area, and sends wheel and visibility
 * changes on to the bar.
 */
#include "ControlsKit.h"
#include "TScrollWinTbl/TScrollWinTbl.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace ctltest;

namespace {

// A bar 16 wide and 160 high: arrows 0-16 and 144-160, track 112, thumb 16.
class ScrollBarTest : public ::testing::Test {
public:
    THostForm host;
    TSkinKit kit;
    TScrollBarTbl* bar = new TScrollBarTbl(host.Form(), host.Form());
    std::vector<int> changes;
    bool allow = true;
    int vetoed = 0;

    void Changed(int position) { changes.push_back(position); }
    // Answers the changing query from `allow` and counts every refusal.
    void Changing(int position, bool& ok)
    {
        ok = allow;
        if (!allow)
            ++vetoed;
    }

    void SetUp() override
    {
        bar->Skin = &kit.scrollImage;
        bar->SetBounds(20, 20, 16, 160);
        bar->Max = 10;
        bar->OnChange = TScrollChangeEvent(this, &ScrollBarTest::Changed);
        Settle(host.Handle());
    }
    HWND Wnd() { return bar->Handle(); }
};

}

TEST_F(ScrollBarTest, SetPositionClampsAsksAndReports)
{
    // SetPosition returns the clamped position: 25 becomes the maximum 10 and -3 becomes 0, and
    // each result is reported.
    EXPECT_EQ(bar->SetPosition(4, false), 4);
    EXPECT_EQ(bar->SetPosition(25, false), 10);
    EXPECT_EQ(bar->SetPosition(-3, false), 0);
    EXPECT_EQ(changes, (std::vector<int>{4, 10, 0}));

    // Beyond the maximum while at the maximum: still asked and reported with the maximum.
    bar->Position = 10;
    changes.clear();
    // Clamped to 10, which equals the current position, it is still reported.
    bar->SetPosition(12, false);
    EXPECT_EQ(changes, (std::vector<int>{10}));

    bar->OnChanging = TScrollChangingEvent(this, &ScrollBarTest::Changing);
    allow = false;
    changes.clear();
    // This call, the wheel and the up-arrow click are each vetoed, three in all, and the position
    // stays at 10.
    bar->SetPosition(3, true);
    ::SendMessageA(Wnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    SendMouse(Wnd(), WM_LBUTTONDOWN, 8, 8, MK_LBUTTON);
    SendMouse(Wnd(), WM_LBUTTONUP, 8, 8);
    EXPECT_TRUE(changes.empty()) << "a veto stops every change";
    EXPECT_EQ(vetoed, 3);
    EXPECT_EQ(bar->Position, 10);

    bar->Max = 0;
    bar->Position = 0;
    bar->OnChanging = nullptr;
    bar->SetPosition(5, true);
    // With Max 0 there is no range, so a request for 5 leaves the position at 0.
    EXPECT_EQ(bar->Position, 0) << "no range: no change";
}

TEST_F(ScrollBarTest, HitTestOfTheParts)
{
    bar->Position = 5; // thumb top 16 + 112 / 10 * 5 = 72
    EXPECT_EQ(bar->ThumbTop(), 72);
    struct {
        int x, y, part;
    } cases[] = {
        {8, 8, TScrollBarTbl::spUp},      {8, 150, TScrollBarTbl::spDown}, {8, 80, TScrollBarTbl::spThumb},
        {0, 8, TScrollBarTbl::spNone},    {8, 0, TScrollBarTbl::spNone},   {8, 16, TScrollBarTbl::spNone},
        {8, 72, TScrollBarTbl::spNone},   {8, 73, TScrollBarTbl::spThumb}, {8, 88, TScrollBarTbl::spNone},
        {8, 144, TScrollBarTbl::spNone},  {16, 8, TScrollBarTbl::spNone},  {8, 40, TScrollBarTbl::spNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bar->HitTest(c.x, c.y), c.part) << c.x << "," << c.y;
    bar->Max = 0;
    // With no range, no thumb is drawn or hit.
    EXPECT_EQ(bar->HitTest(8, 17), TScrollBarTbl::spNone) << "no thumb without a range";
    bar->Skin = nullptr;
    // Without a skin, nothing can be hit.
    EXPECT_EQ(bar->HitTest(8, 8), TScrollBarTbl::spNone);
}

TEST_F(ScrollBarTest, ArrowsStepOnReleaseAndRepeatWhileHeld)
{
    bar->Position = 5;
    SendMouse(Wnd(), WM_LBUTTONDOWN, 8, 8, MK_LBUTTON);
    EXPECT_EQ(bar->GetPressedPart(), TScrollBarTbl::spUp);
    EXPECT_EQ(bar->Position, 5) << "the press itself steps nothing";
    SendMouse(Wnd(), WM_LBUTTONUP, 8, 8);
    EXPECT_EQ(bar->Position, 4) << "a short click steps once";

    // Pressed on the up arrow, released over the down arrow: one step down.
    SendMouse(Wnd(), WM_LBUTTONDOWN, 8, 8, MK_LBUTTON);
    // The part under the release decides the step, so a press on the up arrow released over the
    // down arrow steps down.
    SendMouse(Wnd(), WM_LBUTTONUP, 8, 150);
    EXPECT_EQ(bar->Position, 5);
    EXPECT_EQ(bar->GetPressedPart(), TScrollBarTbl::spNone);

    // Held: after the first delay the bar steps on every repeat tick until released.
    SendMouse(Wnd(), WM_LBUTTONDOWN, 8, 150, MK_LBUTTON);
    // The press on the down arrow arms auto-repeat but steps nothing yet.
    EXPECT_TRUE(bar->IsAutoRepeatArmed());
    testenv::Pump(200);
    // After 200 ms there has been no step, so the first repeat delay is longer than that.
    EXPECT_EQ(bar->Position, 5);
    EXPECT_TRUE(testenv::WaitFor([&] { return bar->Position >= 8; }, 2000));
    // Once repeating has begun, the initial delay is no longer armed.
    EXPECT_FALSE(bar->IsAutoRepeatArmed());
    EXPECT_TRUE(testenv::WaitFor([&] { return bar->Position == 10; }, 2000)) << "stops at the maximum";
    Shot(host.Handle(), "scrollbar-down-pressed.png");
    // The held down arrow is drawn with its pressed cell, 3.
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8, 150, Colour::ScrollCell[3]), Colour::ScrollCell[3]);
    SendMouse(Wnd(), WM_LBUTTONUP, 8, 150);
    const int after = bar->Position;
    testenv::Pump(150);
    EXPECT_EQ(bar->Position, after) << "the release ends the repeat";
}

TEST_F(ScrollBarTest, WheelStepsByFive)
{
    bar->Max = 20;
    bar->Position = 12;
    ::SendMessageA(Wnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // A positive delta moves up by 5: 12 to 7 to 2, and then 0 after clamping.
    EXPECT_EQ(bar->Position, 7) << "away from the user: up";
    ::SendMessageA(Wnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(bar->Position, 2);
    ::SendMessageA(Wnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(bar->Position, 0);
    ::SendMessageA(Wnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    // A negative delta moves down by 5.
    EXPECT_EQ(bar->Position, 5) << "toward the user: down";
}

TEST_F(ScrollBarTest, ThumbDragAndItsDegenerateCases)
{
    bar->Position = 0;
    SendMouse(Wnd(), WM_LBUTTONDOWN, 8, 20, MK_LBUTTON); // 4 pixels into the thumb at 16
    ASSERT_EQ(bar->GetPressedPart(), TScrollBarTbl::spThumb);
    // 56 pixels of the 112-pixel track is half the range, position 5 of 10.
    SendMouse(Wnd(), WM_MOUSEMOVE, 8, 20 + 56, MK_LBUTTON);
    EXPECT_EQ(bar->Position, 5);
    Settle(host.Handle());
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8, bar->ThumbTop() + 8, Colour::ScrollCell[5]), Colour::ScrollCell[5]) << "pressed thumb";
    // Drags beyond either end of the track clamp to 10 and to 0.
    SendMouse(Wnd(), WM_MOUSEMOVE, 8, 500, MK_LBUTTON);
    EXPECT_EQ(bar->Position, 10);
    SendMouse(Wnd(), WM_MOUSEMOVE, 8, -40, MK_LBUTTON);
    EXPECT_EQ(bar->Position, 0);

    // The range vanishes while the thumb is dragged: no division by zero, no change.
    bar->Max = 0;
    // With Max 0 the move leaves the position unchanged.
    SendMouse(Wnd(), WM_MOUSEMOVE, 8, 90, MK_LBUTTON);
    EXPECT_EQ(bar->Position, 0);
    SendMouse(Wnd(), WM_LBUTTONUP, 8, 90);

    // A bar too short for its thumb has no track to drag along.
    bar->Max = 10;
    // At 40 pixels high, the two 16-pixel arrows leave 8 for the track, which is less than the
    // 16-pixel thumb.
    bar->SetBounds(20, 20, 16, 40);
    bar->Position = 3;
    SendMouse(Wnd(), WM_LBUTTONDOWN, 8, 17, MK_LBUTTON);
    ::SendMessageA(Wnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(8, 17));
    SendMouse(Wnd(), WM_MOUSEMOVE, 8, 30, MK_LBUTTON);
    EXPECT_EQ(bar->Position, 3);
    SendMouse(Wnd(), WM_LBUTTONUP, 8, 30);
}

TEST_F(ScrollBarTest, PaintsItsCellsOrGreyWithoutSkin)
{
    bar->Position = 10;
    ::InvalidateRect(Wnd(), nullptr, FALSE);
    Settle(host.Handle());
    // Cell 0 is the up arrow, cell 2 the down arrow and cell 6 the track; at position 10 the thumb
    // fills 128 to 144 and is drawn with cell 4.
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8, 8, Colour::ScrollCell[0]), Colour::ScrollCell[0]);
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8, 152, Colour::ScrollCell[2]), Colour::ScrollCell[2]);
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8, 40, Colour::ScrollCell[6]), Colour::ScrollCell[6]);
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8, 135, Colour::ScrollCell[4]), Colour::ScrollCell[4]);
    Shot(host.Handle(), "scrollbar.png");

    bar->Max = 0;
    ::InvalidateRect(Wnd(), nullptr, FALSE);
    Settle(host.Handle());
    // With no range, the place where the thumb was now shows track.
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8, 135, Colour::ScrollCell[6]), Colour::ScrollCell[6]) << "no thumb without a range";

    bar->Skin = nullptr;
    ::InvalidateRect(Wnd(), nullptr, FALSE);
    Settle(host.Handle());
    // Without a skin the bar is filled plain grey.
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8, 8, RGB(192, 192, 192)), RGB(192, 192, 192));
}

// A scroll window keeps its bar inside its border on the right, leaves that strip out of its
// client area, and hands wheel and visibility changes to the bar.
TEST(ScrollWindow, KeepsItsBarBesideIt)
{
    THostForm host;
    TSkinKit kit;
    TScrollWinTbl* view = new TScrollWinTbl(host.Form());
    TPanelSkin skin{&kit.border, &kit.background};
    view->SetBounds(30, 30, 200, 150);
    view->SetSkin(&skin);
    TScrollBarTbl* bar = view->ScrollBar;
    // The bar is a child of the host form, so its position is in form coordinates.
    bar->SetParent(host.Form());
    bar->Skin = &kit.scrollImage;
    bar->SetWidth(16);
    bar->Max = 4;
    bar->Invalidate();
    UpdateFrame(view);
    view->SetBounds(30, 30, 220, 160);
    Settle(host.Handle());

    // The bar's left edge: 30 + 220, minus the 16-pixel bar, minus the 4-pixel border, which is
    // 230.
    EXPECT_EQ(bar->Left(), 30 + 220 - 16 - 4);
    EXPECT_EQ(bar->Top(), 30 + 4);
    // The bar spans the view's height without the top and bottom borders, 160 - 8.
    EXPECT_EQ(bar->Height(), 160 - 8);
    const RECT client = ClientInWindow(view->Handle());
    // 220 minus the 4-pixel border and the 16-pixel bar strip gives a client right edge of 200.
    EXPECT_EQ(client.right, 220 - 4 - 16) << "the bar's strip is left out of the client area";
    // The view answers HTCLIENT for the point (0, 0) sent here.
    EXPECT_EQ(::SendMessageA(view->Handle(), WM_NCHITTEST, 0, 0), HTCLIENT);

    ::SendMessageA(view->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    // The wheel turned toward the user steps down by 5, which clamps to the bar's Max of 4.
    EXPECT_EQ(bar->Position, 4) << "the wheel goes to the bar";
    Shot(host.Handle(), "scroll-window.png");

    ::SendMessageA(view->Handle(), WM_SHOWWINDOW, FALSE, 0);
    // Hiding and showing the view does the same to its bar.
    EXPECT_FALSE(::IsWindowVisible(bar->Handle()));
    ::SendMessageA(view->Handle(), WM_SHOWWINDOW, TRUE, 0);
    EXPECT_TRUE(::IsWindowVisible(bar->Handle()));

    // Without a border the bar stays where it is.
    TPanelSkin bare{nullptr, &kit.background};
    view->SetSkin(&bare);
    const int left = bar->Left();
    view->SetBounds(10, 10, 120, 100);
    // With no border set, resizing the view leaves the bar's left edge where it was.
    EXPECT_EQ(bar->Left(), left);
}
