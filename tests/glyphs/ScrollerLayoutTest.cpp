#include "GlyphsKit.h"
#include "TWinScroller.h"

#include <gtest/gtest.h>

using glyphtest::TProbe;
using TRepaint = TWinScroller::TRepaint;

namespace {

using TList = glyphtest::TProbeList;

// Each item added after the first fills the row until the last one shifted right passes the
// right edge; a layout wraps as soon as the next cell reaches the client width.
TEST(ScrollerLayout, RowsWrapByTheRuleOfAddingOrOfTheLayout)
{
    struct TCase {
        int width;
        TRepaint repaint;
        bool layout;
        TPoint third;
    } cases[] = {
        {300, TRepaint::Immediate, false, {15, 80}}, {300, TRepaint::Immediate, true, {15, 80}},
        {300, TRepaint::Deferred, false, {15, 80}},  {345, TRepaint::Immediate, false, {245, 15}},
        {345, TRepaint::Immediate, true, {15, 80}},  {346, TRepaint::Immediate, true, {245, 15}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + (c.layout ? " laid out" : " added")
                     + (c.repaint == TRepaint::Deferred ? " deferred" : ""));
        TList l(c.width, 200, 3, c.repaint);
        if (c.layout)
            l.list.Layout();
        EXPECT_EQ(l.At(0), TPoint(15, 15));
        EXPECT_EQ(l.At(1), TPoint(130, 15));
        EXPECT_EQ(l.At(2), c.third);
        EXPECT_EQ(l.items[2]->Width(), 100);
        EXPECT_EQ(l.items[2]->Height(), 50);
    }
}

// A bigger item lays every item out again in cells of the biggest size.
TEST(ScrollerLayout, ABiggerItemMakesTheCellsBigger)
{
    TList l(300, 400, 2);
    auto* big = new TProbe(l.list.Canvas(), "big", 120, 70, &l.log);
    l.list.AddItem(big);
    EXPECT_EQ(l.At(1), TPoint(150, 15));
    EXPECT_EQ(big->Position().TopLeft(), TPoint(15, 100));
    l.list.AddItem(nullptr);
    EXPECT_EQ(l.list.ItemAt(15, 100), big);
    EXPECT_EQ(l.list.ItemAt(135, 170), big) << "both edges belong to the item";
    EXPECT_EQ(l.list.ItemAt(136, 100), nullptr);
    EXPECT_EQ(l.list.FindItem("big"), big);
    EXPECT_EQ(l.list.FindItem("none"), nullptr);
    l.list.RemoveItem(big);
    EXPECT_FALSE(l.list.HasItem(big));
    EXPECT_EQ(l.At(1), TPoint(130, 15));
}

// The last item's bottom edge plus 15 equal to the client height fits; one pixel more scrolls,
// with the positions 0 and 1 only.
TEST(ScrollerLayout, ScrollBarShowsOnlyWhenTheContentOverflows)
{
    struct TCase {
        int height;
        bool shown;
        int bottom;
    } cases[] = {{145, false, 0}, {144, true, 1}, {200, false, 0}, {60, true, 85}};
    for (const TCase& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        TList l(300, c.height, 3);
        ASSERT_NE(l.host.ScrollBar(), nullptr);
        EXPECT_EQ(IsWindowVisible(l.host.ScrollBar()) != FALSE, c.shown);
        RECT bar;
        GetWindowRect(l.host.ScrollBar(), &bar);
        MapWindowPoints(nullptr, l.host.Handle(), reinterpret_cast<POINT*>(&bar), 2);
        EXPECT_EQ(bar.left, 284);
        EXPECT_EQ(bar.right, 300);
        EXPECT_EQ(bar.bottom - bar.top, c.height);
        if (c.shown) {
            const SCROLLINFO info = l.host.ScrollInfo();
            EXPECT_EQ(info.nMin, 0);
            EXPECT_EQ(info.nMax, c.bottom + 99);
            EXPECT_EQ(info.nPage, 100u);
        }
        l.host.Send(WM_VSCROLL, SB_BOTTOM);
        EXPECT_EQ(l.host.ScrollInfo().nPos, c.bottom);
        // The item under the window's bottom row moves up by the position.
        const int lastRow = 80 + 49 - c.bottom;
        EXPECT_EQ(l.list.ItemAt(20, lastRow + c.bottom), l.items[2]);
        l.host.Mouse(WM_LBUTTONDOWN, 20, lastRow);
        l.host.Mouse(WM_LBUTTONUP, 20, lastRow);
        EXPECT_EQ(l.log, (std::vector<std::string>{"C down 5 49 0", "C up 5 49 0"}));
        l.host.Send(WM_VSCROLL, SB_TOP);
        EXPECT_EQ(l.host.ScrollInfo().nPos, 0);
    }
}

// Removing items until the content fits hides the scroll bar and scrolls back to the top.
TEST(ScrollerLayout, ContentThatFitsAgainIsShownFromTheTop)
{
    TList l(300, 144, 3);
    l.host.Send(WM_VSCROLL, SB_BOTTOM);
    ASSERT_EQ(l.host.ScrollInfo().nPos, 1);
    l.list.RemoveItem(l.items[2]);
    EXPECT_FALSE(IsWindowVisible(l.host.ScrollBar()));
    l.host.Mouse(WM_LBUTTONUP, 20, 20);
    EXPECT_EQ(l.log, std::vector<std::string>{"A up 5 5 0"});
    l.log.clear();
    l.host.Send(WM_VSCROLL, SB_BOTTOM);
    l.host.Mouse(WM_LBUTTONUP, 20, 20);
    EXPECT_EQ(l.log, std::vector<std::string>{"A up 5 5 0"}) << "nothing scrolls while the content fits";
}

// Items taken away while the list is scrolled: the scroll bar's range shrinks under the content,
// and the next scroll brings content and scroll bar together again.
TEST(ScrollerLayout, ScrollingAfterTheContentShrankShowsWhatTheScrollBarSays)
{
    TList l(300, 200, 10);
    l.host.Send(WM_VSCROLL, SB_BOTTOM);
    ASSERT_EQ(l.Position(), 140);
    l.list.RemoveItem(l.items[9]);
    l.list.RemoveItem(l.items[8]);
    ASSERT_EQ(l.host.ScrollInfo().nMax, 75 + 99);
    l.host.Send(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(l.Position(), 0);
    l.host.Mouse(WM_LBUTTONUP, 20, 20);
    EXPECT_EQ(l.log, std::vector<std::string>{"A up 5 5 0"});
}

}
