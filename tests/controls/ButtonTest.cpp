/*
 * Tests TButtonTbl against a generated skin by sending real-looking mouse messages and reading
 * pixels off the screen. The fixture shows a host form and builds the skin kit. It places a
 * transparent-edged strip button at (40, 40) and counts OnClick calls. The strip rows give the
 * looks: ButtonLook[0] normal, [1] pressed, [2] hot. The round strip's first 10 columns are
 * transparent, so x < 10 lies outside the button.
 */
#include "ControlsKit.h"
#include "TButtonTbl/TButtonTbl.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace ctltest;

namespace {

class ButtonTest : public ::testing::Test {
public:
    THostForm host;
    TSkinKit kit;
    // The form is both owner and parent of the button.
    TButtonTbl* button = new TButtonTbl(host.Form(), host.Form());
    int clicks = 0;

    void Clicked(TButtonTbl* sender)
    {
        EXPECT_EQ(sender, button);
        ++clicks;
    }

    void SetUp() override
    {
        // The transparent variant uses the round strip, so the button has a see-through left edge.
        TButtonSkin skin = kit.ButtonSkin(true);
        button->SetSkin(&skin);
        button->SetLeft(40);
        button->SetTop(40);
        button->SetCaption("Сдаться");
        button->OnClick = TButtonClickEvent(this, &ButtonTest::Clicked);
        Settle(host.Handle());
    }
    HWND Wnd() { return button->Handle(); }

    // A press and release as the mouse makes them, the pointer following.
    void Press(int x, int y)
    {
        MovePointer(Wnd(), x, y);
        SendMouse(Wnd(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    }
    void Drag(int x, int y)
    {
        MovePointer(Wnd(), x, y);
        SendMouse(Wnd(), WM_MOUSEMOVE, x, y, MK_LBUTTON);
    }
    void Release(int x, int y)
    {
        MovePointer(Wnd(), x, y);
        SendMouse(Wnd(), WM_LBUTTONUP, x, y);
    }
};

}

TEST_F(ButtonTest, StripSizeAndTheThreeLooks)
{
    // With an 80 × 24 cell, the size comes from the strip and not from any set width.
    EXPECT_EQ(button->Width(), 80) << "a strip button is one cell";
    EXPECT_EQ(button->Height(), 24);
    // (70, 2) lies in the opaque part of every look.
    EXPECT_EQ(ClientPixelAwait(Wnd(), 70, 2, Colour::ButtonLook[0]), Colour::ButtonLook[0]);
    Shot(host.Handle(), "button-normal.png");

    MovePointer(Wnd(), 60, 12);
    SendMouse(Wnd(), WM_MOUSEMOVE, 60, 12);
    EXPECT_TRUE(button->IsHot());
    EXPECT_EQ(ClientPixelAwait(Wnd(), 70, 2, Colour::ButtonLook[2]), Colour::ButtonLook[2]);
    Shot(host.Handle(), "button-hot.png");

    Press(60, 12);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(ClientPixelAwait(Wnd(), 70, 2, Colour::ButtonLook[1]), Colour::ButtonLook[1]);
    Shot(host.Handle(), "button-pressed.png");
    Release(60, 12);
    EXPECT_EQ(clicks, 1);

    // Leaving the opaque part ends the hot look.
    SendMouse(Wnd(), WM_MOUSEMOVE, 60, 12);
    EXPECT_TRUE(button->IsHot());
    // x = 5 is one of the first 10, transparent columns.
    SendMouse(Wnd(), WM_MOUSEMOVE, 5, 12);
    EXPECT_FALSE(button->IsHot());
}

TEST_F(ButtonTest, TransparentPixelsAreNotPartOfTheButton)
{
    // Hit testing follows the transparent columns: 5 is outside, 15 is inside.
    EXPECT_FALSE(button->HitTest(5, 12));
    EXPECT_TRUE(button->HitTest(15, 12));
    Press(5, 12);
    EXPECT_FALSE(button->IsPressed());
    Release(5, 12);
    EXPECT_EQ(clicks, 0);
    Press(15, 12);
    Release(15, 12);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DraggingOffAndBackOn)
{
    Press(40, 12);
    // 120 is past the 80-pixel width.
    Drag(120, 12);
    EXPECT_FALSE(button->IsPressed()) << "off the button";
    Release(120, 12);
    EXPECT_EQ(clicks, 0);

    Press(40, 12);
    Drag(120, 12);
    // Coming back over the button while still held restores the pressed state, so the release
    // clicks.
    Drag(50, 10);
    EXPECT_TRUE(button->IsPressed());
    Release(50, 10);
    EXPECT_EQ(clicks, 1);

    // A right press only records the point.
    MovePointer(Wnd(), 30, 10);
    SendMouse(Wnd(), WM_RBUTTONDOWN, 30, 10, MK_RBUTTON);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->IsHeld());
    SendMouse(Wnd(), WM_RBUTTONUP, 30, 10);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DoubleClickCountsAsASecondPress)
{
    Press(40, 12);
    Release(40, 12);
    ::SendMessageA(Wnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 12));
    // A double click leaves the button pressed, and its release is the second click.
    EXPECT_TRUE(button->IsPressed());
    Release(40, 12);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, DisabledKeepsItsLookAndIgnoresTheMouse)
{
    Press(40, 12);
    // Disabling while pressed keeps the press but stops a release from clicking.
    button->SetEnabled(false);
    EXPECT_EQ(ClientPixelAwait(Wnd(), 70, 2, Colour::ButtonLook[1]), Colour::ButtonLook[1]) << "pressed look kept";
    Release(40, 12);
    EXPECT_EQ(clicks, 0);
    // After re-enabling, the button is still pressed, so the next release makes the first click.
    EXPECT_TRUE(button->IsPressed());
    button->SetEnabled(true);
    Release(40, 12);

    // While disabled, moves, presses and releases all leave the look at normal and the count at 1.
    button->SetEnabled(false);
    SendMouse(Wnd(), WM_MOUSEMOVE, 60, 12);
    EXPECT_EQ(ClientPixelAwait(Wnd(), 70, 2, Colour::ButtonLook[0]), Colour::ButtonLook[0]) << "never hot";
    Press(60, 12);
    Release(60, 12);
    EXPECT_EQ(clicks, 1) << "only the release while enabled clicked";
    Shot(host.Handle(), "button-disabled.png");
}

TEST_F(ButtonTest, ImageButtonKeepsItsWidth)
{
    TButtonSkin skin = kit.ButtonSkin();
    skin.Strip = nullptr;
    skin.Image = &kit.buttonImage;
    // The width is set before the skin so the test can check that an image skin keeps it.
    button->SetWidth(150);
    button->SetSkin(&skin);
    EXPECT_EQ(button->Width(), 150);
    EXPECT_EQ(button->Height(), 24);
    EXPECT_TRUE(button->HitTest(1, 1));
    EXPECT_EQ(ClientPixelAwait(Wnd(), 140, 5, Colour::ButtonLook[0]), Colour::ButtonLook[0]);
    // Widened, the button is painted anew as a whole: the image from its left edge on and the
    // caption once, in the new middle.
    EXPECT_EQ(ClientPixel(Wnd(), 5, 2), Colour::ButtonLook[0]);
    auto caption = [](COLORREF c) { return c == RGB(255, 255, 255); };
    // The old middle of an 80-pixel button was near 40; a 150-pixel one centres its caption near
    // 75, which lies inside 50 to 100.
    EXPECT_EQ(CountClientPixels(Wnd(), RECT{0, 0, 45, 24}, caption), 0) << "no caption left at the old middle";
    EXPECT_GT(CountClientPixels(Wnd(), RECT{50, 0, 100, 24}, caption), 10);
    Shot(host.Handle(), "button-image.png");
}
