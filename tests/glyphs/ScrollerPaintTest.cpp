#include "GlyphsKit.h"
#include "TWinScroller.h"

#include <gtest/gtest.h>

using glyphtest::TProbe;
using TRepaint = TWinScroller::TRepaint;

namespace {

const int kWidth = 300;
const int kHeight = 200;
const RECT kContentArea{0, 0, kWidth - 16, kHeight};

// Ten items of 100 x 50 in distinct colours, two a row.
struct TColoured : glyphtest::TProbeList {
    explicit TColoured(TRepaint repaint = TRepaint::Immediate, int count = 10)
        : TProbeList(kWidth, kHeight, count, repaint)
    {
    }

    // What the window shows at a point when the content is scrolled down by the position.
    COLORREF Expected(int x, int y, int position) const
    {
        for (size_t i = 0; i < items.size(); ++i) {
            const TRect& r = items[i]->Position();
            if (x >= r.left && x < r.right && y + position >= r.top && y + position < r.bottom)
                return Colour(i);
        }
        return glyphtest::kBackground;
    }
    // Points of the area, every few pixels, that do not show what they should.
    int Wrong(const RECT& area, int position) const
    {
        const std::vector<COLORREF> pixels = host.Grab(area);
        const int width = area.right - area.left;
        int wrong = 0;
        for (int y = area.top; y < area.bottom; y += 3)
            for (int x = area.left; x < area.right; x += 3)
                if (pixels[(y - area.top) * width + (x - area.left)] != Expected(x, y, position))
                    ++wrong;
        return wrong;
    }
};

TEST(ScrollerPaint, ItemsArePaintedWhereTheLayoutPutsThemAfterEveryScroll)
{
    TColoured c;
    EXPECT_EQ(c.Wrong(kContentArea, 0), 0);
    struct TStep {
        const char* name;
        UINT message;
        WPARAM wParam;
        int position;
    } steps[] = {
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 30},
        {"line down", WM_VSCROLL, SB_LINEDOWN, 33},
        {"page down", WM_VSCROLL, SB_PAGEDOWN, 53},
        {"bottom", WM_VSCROLL, SB_BOTTOM, 140},
        {"page up", WM_VSCROLL, SB_PAGEUP, 120},
        {"top", WM_VSCROLL, SB_TOP, 0},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.name);
        c.host.Send(s.message, s.wParam);
        ASSERT_EQ(c.host.ScrollInfo().nPos, s.position);
        EXPECT_EQ(c.Wrong(kContentArea, s.position), 0);
    }
}

// Only the rectangles of the update region are painted, each through the item's own picture.
TEST(ScrollerPaint, PaintsTheRectanglesOfTheUpdateRegion)
{
    TColoured c;
    c.host.Send(WM_VSCROLL, SB_BOTTOM);
    c.host.Fill(RGB(255, 255, 255));
    const RECT first{10, 10, 60, 40};
    const RECT second{110, 100, 200, 190};
    InvalidateRect(c.host.Handle(), &first, FALSE);
    InvalidateRect(c.host.Handle(), &second, FALSE);
    UpdateWindow(c.host.Handle());
    EXPECT_EQ(c.Wrong(first, 140), 0);
    EXPECT_EQ(c.Wrong(second, 140), 0);
    EXPECT_EQ(c.host.Count(RECT{70, 0, 100, 200}, RGB(255, 255, 255)), 30 * 200) << "nothing else is painted";
}

// Immediate: a redrawn item is painted at once. Deferred: it waits for the next WM_PAINT, and
// so does the first item, put in place after the host was painted.
TEST(ScrollerPaint, RedrawnItemIsPaintedAtOnceOrAtTheNextPaint)
{
    struct TCase {
        TRepaint repaint;
        bool firstPainted;
        bool redrawPending;
    } cases[] = {{TRepaint::Immediate, true, false}, {TRepaint::Deferred, false, true}};
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.repaint == TRepaint::Immediate ? "immediate" : "deferred");
        TColoured c(t.repaint, 0);
        ValidateRect(c.host.Handle(), nullptr);
        auto* first = new TProbe(c.list.Canvas(), "A", 100, 50, nullptr, RGB(250, 0, 0));
        c.list.AddItem(first);
        EXPECT_EQ(first->Position().TopLeft(), TPoint(15, 15));
        EXPECT_EQ(first->draws > 0, t.firstPainted);
        RECT firstPending{};
        EXPECT_EQ(GetUpdateRect(c.host.Handle(), &firstPending, FALSE) != FALSE, !t.firstPainted);
        if (!t.firstPainted) {
            EXPECT_EQ(TRect(firstPending), first->Position());
        }

        UpdateWindow(c.host.Handle());
        EXPECT_EQ(c.host.Pixel(20, 20), RGB(250, 0, 0)) << "the first item drawn at the next paint";
        first->draws = 0;
        c.list.RedrawItem(first, true);
        RECT pending{};
        EXPECT_EQ(GetUpdateRect(c.host.Handle(), &pending, FALSE) != FALSE, t.redrawPending);
        EXPECT_EQ(first->draws > 0, !t.redrawPending);
        if (t.redrawPending) {
            EXPECT_EQ(TRect(pending), first->Position());
        }
        UpdateWindow(c.host.Handle());
        EXPECT_EQ(first->draws, 1);
        EXPECT_EQ(c.host.Pixel(20, 20), RGB(250, 0, 0));

        // The request is used up: only a forced redraw paints again.
        c.list.RedrawItem(first, false);
        UpdateWindow(c.host.Handle());
        EXPECT_EQ(first->draws, 1);
    }
}

}
