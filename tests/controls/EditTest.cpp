/*
 * Checks the skinned edit control inside a skinned panel. Its border is drawn in the non-client
 * area, and the panel answers WM_CTLCOLOREDIT with the edit's own brush and colours. The brush is
 * replaced when the skin is set again and dropped when the skin has no background. The fixture
 * parents the edit to the panel and settles the host, so each test starts from painted windows.
 * The last test reparents the edit to the form to show that the skin colours arrive only through a
 * panel.
 */
#include "ControlsKit.h"
#include "TEditTbl/TEditTbl.h"
#include "TPanelTbl/TPanelTbl.h"

#include <gtest/gtest.h>

using namespace ctltest;

namespace {

class EditTest : public ::testing::Test {
protected:
    THostForm host;
    TSkinKit kit;
    // Members initialise in declaration order, so the host form and the kit exist before the panel
    // and the edit are constructed on them.
    TPanelTbl* panel = new TPanelTbl(host.Form(), host.Form());
    TPanelSkin panelSkin{&kit.border, &kit.background};
    TEditTbl* edit = new TEditTbl(host.Form());
    TEditSkin skin;

    void SetUp() override
    {
        panel->SetBounds(10, 10, 240, 80);
        panel->SetSkin(&panelSkin);
        edit->SetParent(panel);
        edit->SetBounds(10, 10, 200, 24);
        edit->SetText("Привет, мир");
        skin.Border = &kit.border;
        skin.Background = &kit.editBackground;
        skin.TextColor = RGB(120, 0, 0);
        edit->SetSkin(&skin);
        Settle(host.Handle());
    }

    // What the edit's parent answers when the edit asks for its colours.
    LRESULT AskColours(HWND parent, HDC dc)
    {
        // Sends the request as the edit itself would, with the DC in wParam and the edit's handle
        // in lParam; the result is the brush handle the parent picked.
        return ::SendMessageA(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(edit->Handle()));
    }
};

}

TEST_F(EditTest, FramedInTheSkinsColoursOnASkinnedPanel)
{
    const RECT client = ClientInWindow(edit->Handle());
    EXPECT_EQ(client.left, 4);
    EXPECT_EQ(client.top, 4);
    // A 4-pixel border on each side of a 200-wide window puts the client's right edge at 196.
    EXPECT_EQ(client.right, 196);
    EXPECT_EQ(ScreenPixelAwait(edit->Handle(), 0, 0, Colour::BorderPiece[0]), Colour::BorderPiece[0]);
    // The point (100, 22) lies on the bottom edge, which is drawn with border piece 5.
    EXPECT_EQ(ScreenPixelAwait(edit->Handle(), 100, 22, Colour::BorderPiece[5]), Colour::BorderPiece[5]);

    HDC dc = ::GetDC(edit->Handle());
    EXPECT_EQ(AskColours(panel->Handle(), dc), reinterpret_cast<LRESULT>(edit->GetBrush()));
    EXPECT_EQ(::GetTextColor(dc), RGB(120, 0, 0));
    // The background colour is set to grey, but with the mode transparent the text is drawn over
    // the brush.
    EXPECT_EQ(::GetBkColor(dc), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
    ::ReleaseDC(edit->Handle(), dc);
    ::InvalidateRect(edit->Handle(), nullptr, TRUE);
    Settle(host.Handle());
    // After a full repaint, a client pixel near the right end shows the edit background image.
    EXPECT_EQ(ClientPixelAwait(edit->Handle(), 185, 3, Colour::EditBack), Colour::EditBack);
    Shot(host.Handle(), "edit.png");
}

TEST_F(EditTest, BrushFollowsTheSkin)
{
    HBRUSH first = edit->GetBrush();
    ASSERT_NE(first, nullptr);
    edit->SetSkin(&skin);
    // GetObjectType returns 0 once a handle no longer names a GDI object, so setting the skin
    // again freed the earlier brush.
    EXPECT_EQ(::GetObjectType(first), 0u) << "the first brush is released";

    TEditSkin plain;
    edit->SetSkin(&plain);
    HDC dc = ::GetDC(edit->Handle());
    // A skin without a background leaves the parent with no brush to return, so it returns 0.
    EXPECT_EQ(AskColours(panel->Handle(), dc), 0) << "no background: no brush";
    ::ReleaseDC(edit->Handle(), dc);

    // Without a border the standard frame is back; a border of no sides reserves nothing.
    edit->SetBounds(10, 10, 200, 24);
    TBorder none = kit.border;
    none.Sides = 0;
    plain.Border = &none;
    edit->SetSkin(&plain);
    // The border exists but draws no side, so the client starts at the window's left edge.
    EXPECT_EQ(ClientInWindow(edit->Handle()).left, 0);
}

TEST_F(EditTest, AParentThatDoesNotForwardKeepsTheLayersColours)
{
    // The host form does not forward the colour request, so the skin's brush and text colour never
    // reach the DC.
    edit->SetParent(host.Form());
    HDC dc = ::GetDC(edit->Handle());
    const LRESULT brush = AskColours(host.Handle(), dc);
    EXPECT_NE(brush, reinterpret_cast<LRESULT>(edit->GetBrush()));
    EXPECT_NE(::GetTextColor(dc), RGB(120, 0, 0));
    ::ReleaseDC(edit->Handle(), dc);
}
