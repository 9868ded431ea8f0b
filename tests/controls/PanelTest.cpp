/*
 * Tests the panel control. It covers the skinned border in the non-client area and the background
 * tiled from the client origin. It also covers items drawn in the order they were added, hit
 * testing, mouse capture by a pressed item, resize notices, moving items between panels, and
 * forwarding of WM_CTLCOLOREDIT. TSwatch is a minimal item that fills its own rectangle with one
 * colour and logs every mouse call in item-local coordinates. Each test adds swatches to the
 * fixture's panel with SetOwner, sends messages, and then compares pixels or event logs.
 */
#include "ControlsKit.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "TPanelTbl/TPanelTbl.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace ctltest;

namespace {

// An item that fills itself with one colour and records the mouse input it gets.
class TSwatch : public TPanelGlyphTbl {
public:
    // Stores the fill colour and sets the item's rectangle in the panel's client coordinates.
    TSwatch(const TRect& rect, COLORREF colour) : colour_(colour) { SetRect(rect); }

    // One logged mouse call: the kind is 'm' for move, 'd' for down, 'u' for up and 'c' for double
    // click; operator== lets whole logs be compared with EXPECT_EQ.
    struct Event {
        char kind;
        int x, y;
        bool operator==(const Event& o) const { return kind == o.kind && x == o.x && y == o.y; }
    };
    std::vector<Event> events;
    SIZE parentSize{0, 0};

    void Paint(TCanvasTbl* canvas, TRect* rect) override
    {
        // The fill starts at (0, 0), yet the colour appears at the item's place in the panel, so
        // the canvas origin is the item's top-left corner.
        TRect whole(0, 0, GetRect().Width(), GetRect().Height());
        GdiScope::FillSolid(canvas->GetHandle(), whole, colour_);
    }
    void MouseMove(int x, int y) override { events.push_back({'m', x, y}); }
    void MouseDown(int x, int y) override { events.push_back({'d', x, y}); }
    void MouseUp(int x, int y) override { events.push_back({'u', x, y}); }
    void DblClick(int x, int y) override { events.push_back({'c', x, y}); }
    // Keeps only the most recent size the panel reported.
    void ParentResized(int width, int height) override { parentSize = {width, height}; }

private:
    COLORREF colour_;
};

class PanelTest : public ::testing::Test {
protected:
    THostForm host;
    TSkinKit kit;
    TPanelTbl* panel = new TPanelTbl(host.Form(), host.Form());
    TPanelSkin skin{&kit.border, &kit.background};

    void SetUp() override
    {
        panel->SetBounds(10, 10, 200, 120);
        panel->SetSkin(&skin);
        Settle(host.Handle());
    }
    HWND Wnd() { return panel->Handle(); }
};

}

TEST_F(PanelTest, BorderInTheNonClientAreaAndTiledBackground)
{
    const RECT client = ClientInWindow(Wnd());
    // A 4-pixel border on all sides of the 200 by 120 window leaves the client at 4, 4 to 196,
    // 116.
    EXPECT_EQ(client.left, 4);
    EXPECT_EQ(client.top, 4);
    EXPECT_EQ(client.right, 196);
    EXPECT_EQ(client.bottom, 116);
    // These samples show the border pieces numbered clockwise from the top-left corner: 0 is the
    // corner, 1 the top, 3 the right and 7 the left.
    EXPECT_EQ(ScreenPixelAwait(Wnd(), 0, 0, Colour::BorderPiece[0]), Colour::BorderPiece[0]);
    EXPECT_EQ(ScreenPixelAwait(Wnd(), 100, 1, Colour::BorderPiece[1]), Colour::BorderPiece[1]);
    EXPECT_EQ(ScreenPixelAwait(Wnd(), 198, 60, Colour::BorderPiece[3]), Colour::BorderPiece[3]);
    EXPECT_EQ(ScreenPixelAwait(Wnd(), 2, 60, Colour::BorderPiece[7]), Colour::BorderPiece[7]);
    // The tiling starts at the client origin: columns 0-3 left half, 4-7 right half.
    EXPECT_EQ(ClientPixelAwait(Wnd(), 0, 0, Colour::TileLeft), Colour::TileLeft);
    EXPECT_EQ(ClientPixelAwait(Wnd(), 5, 3, Colour::TileRight), Colour::TileRight);
    // 8 * 7 + 1 = 57, and 57 mod 8 = 1, so this pixel lies in the left half of a tile.
    EXPECT_EQ(ClientPixelAwait(Wnd(), 8 * 7 + 1, 9, Colour::TileLeft), Colour::TileLeft);

    // A repaint of a part keeps the tiling anchored at the client origin.
    RECT part{13, 5, 40, 30};
    ::InvalidateRect(Wnd(), &part, FALSE);
    ::UpdateWindow(Wnd());
    // 13 mod 8 = 5 falls in the right half and 17 mod 8 = 1 in the left, so the partial repaint
    // did not restart the tiling at the invalid rectangle.
    EXPECT_EQ(ClientPixelAwait(Wnd(), 13, 6, Colour::TileRight), Colour::TileRight);
    EXPECT_EQ(ClientPixelAwait(Wnd(), 17, 6, Colour::TileLeft), Colour::TileLeft);
    Shot(host.Handle(), "panel.png");
}

TEST_F(PanelTest, BorderWithNoSidesLeavesTheWholeWindowToTheClient)
{
    TBorder none = kit.border;
    none.Sides = 0;
    TPanelSkin bare{&none, &kit.background};
    panel->SetSkin(&bare);
    Settle(host.Handle());
    const RECT client = ClientInWindow(Wnd());
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.right, 200);
    // With no side drawn, the window's own corner shows the background tile.
    EXPECT_EQ(ScreenPixelAwait(Wnd(), 0, 0, Colour::TileLeft), Colour::TileLeft) << "neither a skinned nor a default frame";
}

TEST_F(PanelTest, ItemsAreComposedOverTheBackgroundAndEarlierItems)
{
    // Added in this order: lower, then upper overlapping it, then hidden, which is invisible.
    TSwatch lower(TRect(10, 10, 60, 50), RGB(255, 0, 0));
    TSwatch upper(TRect(40, 30, 90, 70), RGB(0, 255, 0));
    TSwatch hidden(TRect(100, 10, 140, 40), RGB(0, 0, 255));
    lower.SetOwner(panel);
    upper.SetOwner(panel);
    hidden.SetOwner(panel);
    hidden.SetVisible(false);
    EXPECT_TRUE(lower.IsVisible());
    ::InvalidateRect(Wnd(), nullptr, FALSE);
    Settle(host.Handle());

    EXPECT_EQ(ClientPixelAwait(Wnd(), 20, 20, RGB(255, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixelAwait(Wnd(), 50, 40, RGB(0, 255, 0)), RGB(0, 255, 0)) << "the later item is drawn on top";
    EXPECT_EQ(ClientPixelAwait(Wnd(), 80, 35, RGB(0, 255, 0)), RGB(0, 255, 0));
    EXPECT_EQ(ClientPixelAwait(Wnd(), 120, 20, Colour::TileLeft), Colour::TileLeft) << "an invisible item is not drawn";

    // Edges are inclusive; the overlap goes to the earlier item; invisible items are not hit.
    EXPECT_EQ(panel->FindGlyph(60, 50), &lower);
    // The overlap is drawn with upper's colour but hit-tests as lower, so painting and hit testing
    // resolve the overlap in opposite orders.
    EXPECT_EQ(panel->FindGlyph(50, 40), &lower);
    EXPECT_EQ(panel->FindGlyph(90, 70), &upper);
    EXPECT_EQ(panel->FindGlyph(120, 20), nullptr);
    // 91 lies one pixel past upper's right edge.
    EXPECT_EQ(panel->FindGlyph(91, 70), nullptr);
    Shot(host.Handle(), "panel-items.png");
}

TEST_F(PanelTest, ACapturedItemGetsTheMouseUntilRelease)
{
    TSwatch item(TRect(20, 20, 60, 60), RGB(255, 0, 0));
    TSwatch off(TRect(100, 20, 140, 60), RGB(0, 0, 255));
    item.SetOwner(panel);
    off.SetOwner(panel);
    off.SetEnabled(false);

    // The press lands on item at (20, 20), giving local coordinates (10, 5), and the item captures
    // the mouse.
    SendMouse(Wnd(), WM_LBUTTONDOWN, 30, 25, MK_LBUTTON);
    // While captured, the item gets moves even outside itself, so the local coordinates go
    // negative: (-10, -15).
    SendMouse(Wnd(), WM_MOUSEMOVE, 10, 5, MK_LBUTTON);
    // This move lies over the disabled item, but it still goes to the captured one.
    SendMouse(Wnd(), WM_MOUSEMOVE, 120, 30, MK_LBUTTON);
    SendMouse(Wnd(), WM_LBUTTONUP, 120, 30);
    // After the release the capture has ended, and the disabled item under this move gets nothing.
    SendMouse(Wnd(), WM_MOUSEMOVE, 120, 30);
    std::vector<TSwatch::Event> expected{{'d', 10, 5}, {'m', -10, -15}, {'m', 100, 10}, {'u', 100, 10}};
    EXPECT_EQ(item.events, expected);
    EXPECT_TRUE(off.events.empty()) << "a disabled item gets nothing";

    // A press on a disabled item captures nothing: the release goes to the item under it.
    item.events.clear();
    // The press on the disabled item captures nothing, so the release at (40, 40) goes to item at
    // local (20, 20).
    SendMouse(Wnd(), WM_LBUTTONDOWN, 120, 30, MK_LBUTTON);
    SendMouse(Wnd(), WM_LBUTTONUP, 40, 40);
    expected = {{'u', 20, 20}};
    EXPECT_EQ(item.events, expected);

    // A double click captures the item too.
    item.events.clear();
    // The double click at (21, 22) is logged as (1, 2) and captures the item, so the moves and
    // release outside it follow.
    SendMouse(Wnd(), WM_LBUTTONDBLCLK, 21, 22, MK_LBUTTON);
    SendMouse(Wnd(), WM_MOUSEMOVE, 150, 80, MK_LBUTTON);
    SendMouse(Wnd(), WM_LBUTTONUP, 150, 80);
    expected = {{'c', 1, 2}, {'m', 130, 60}, {'u', 130, 60}};
    EXPECT_EQ(item.events, expected);

    // Removing the captured item ends the capture.
    item.events.clear();
    SendMouse(Wnd(), WM_LBUTTONDOWN, 30, 25, MK_LBUTTON);
    // RemoveGlyph reports true only while the panel still owns the item.
    EXPECT_TRUE(panel->RemoveGlyph(&item));
    EXPECT_FALSE(panel->RemoveGlyph(&item));
    SendMouse(Wnd(), WM_MOUSEMOVE, 30, 25, MK_LBUTTON);
    // Only the press was logged; the move after removal never reached the item.
    EXPECT_EQ(item.events.size(), 1u);
}

TEST_F(PanelTest, ItemsHearOfResizingAndOutliveTheirPanel)
{
    TSwatch item(TRect(5, 5, 20, 20), RGB(255, 0, 0));
    item.SetOwner(panel);
    // Resizing the panel tells each item its new width and height.
    panel->SetBounds(10, 10, 230, 140);
    EXPECT_EQ(item.parentSize.cx, 230);
    EXPECT_EQ(item.parentSize.cy, 140);

    TPanelTbl* second = new TPanelTbl(host.Form(), host.Form());
    // Giving the item a new owner takes it out of the first panel.
    item.SetOwner(second);
    EXPECT_EQ(panel->GlyphCount(), 0);
    EXPECT_EQ(second->GlyphCount(), 1);
    // The item lives on the stack, so it outlives the deleted panel and can still be asked for its
    // owner.
    delete second;
    EXPECT_EQ(item.GetOwner(), nullptr) << "a destroyed panel leaves its items without an owner";
}

TEST_F(PanelTest, EditColoursAreAskedOfTheEditItself)
{
    // The panel hands WM_CTLCOLOREDIT to the window named in lParam and returns its answer.
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, Wnd(), nullptr, nullptr,
                                  nullptr);
    HDC dc = ::GetDC(edit);
    const LRESULT own = ::SendMessageA(edit, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(edit));
    // The panel's answer must equal the edit's own answer to the same request.
    EXPECT_EQ(::SendMessageA(Wnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)),
              own);
    ::ReleaseDC(edit, dc);
    ::DestroyWindow(edit);
}
