// The information pages' table cells and rectangle helpers.
#include "PageDrawing/CStringAttr.h"
#include "PageDrawing/TRectHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Compares each attribute with the reset state: empty text, zero indent, colour 0 (which
// RGB(0,0,0) also gives), no flag, not centred, but visible.
void ExpectReset(const CStringAttr& cell)
{
    EXPECT_STREQ(cell.Text.CStr(), "");
    EXPECT_EQ(cell.Indent, 0);
    EXPECT_EQ(cell.Colour, 0u);
    EXPECT_FALSE(cell.Flag);
    EXPECT_FALSE(cell.Centred);
    EXPECT_TRUE(cell.Visible);
}

// Each edge is checked in its own expectation, so a failure shows exactly which edge differs.
void ExpectRect(const RECT& rect, LONG left, LONG top, LONG right, LONG bottom)
{
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

}

TEST(CStringAttr, ANewCellIsEmptyVisibleBlackAndPlain)
{
    ExpectReset(CStringAttr());
    // A CStringAttrRect must start in the same reset state as a plain cell, and its rectangle must
    // start all zero.
    const CStringAttrRect cell;
    ExpectReset(cell);
    ExpectRect(cell.Rect, 0, 0, 0, 0);
}

TEST(CStringAttr, ResetClearsEveryAttributeButKeepsTheRectangle)
{
    // Every element of a two-by-two array goes through the same set-then-reset steps, so each
    // default-constructed cell of an array is covered too.
    CStringAttrRect cells[2][2];
    for (auto& row : cells)
        for (CStringAttrRect& cell : row) {
            cell.Text = "Ник:";
            cell.Indent = 10;
            cell.Colour = RGB(255, 0, 0);
            cell.Flag = true;
            cell.Centred = true;
            cell.Visible = false;
            // The rectangle is set to non-zero values before Reset so the check below can tell
            // that Reset leaves it untouched.
            TRectHelpers::Set(cell.Rect, 1, 2, 3, 4);
            cell.Reset();
            ExpectReset(cell);
            ExpectRect(cell.Rect, 1, 2, 3, 4);
        }
}

TEST(TRectHelpers, EachHelperChangesTheRectangleItReturns)
{
    // The source has a negative left edge and uneven sizes, so Copy and Assign cannot match by
    // accident the {100,200,300,400} each case starts from.
    const RECT source{-5, 6, 7, 80};
    struct Case {
        const char* name;
        std::function<RECT&(RECT&)> apply;
        RECT expected;
    };
    // SetBounds takes left, top, width, height: (10,20,30,40) gives right 10+30=40 and bottom
    // 20+40=60, and width -10 from left 5 gives right -5. Offset adds (3,-4) to both corners.
    // Inflate moves each edge outward by (dx,dy), so (2,1) gives {98,199,302,401} and negative
    // values shrink it.
    const Case cases[] = {
        {"Set", [](RECT& r) -> RECT& { return TRectHelpers::Set(r, 1, 2, 3, 4); }, {1, 2, 3, 4}},
        {"SetBounds", [](RECT& r) -> RECT& { return TRectHelpers::SetBounds(r, 10, 20, 30, 40); }, {10, 20, 40, 60}},
        {"SetBounds negative", [](RECT& r) -> RECT& { return TRectHelpers::SetBounds(r, 5, 5, -10, 0); }, {5, 5, -5, 5}},
        {"Clear", [](RECT& r) -> RECT& { return TRectHelpers::Clear(r); }, {0, 0, 0, 0}},
        {"Copy", [&](RECT& r) -> RECT& { return TRectHelpers::Copy(r, source); }, source},
        {"Assign", [&](RECT& r) -> RECT& { return TRectHelpers::Assign(r, source); }, source},
        {"Offset", [](RECT& r) -> RECT& { return TRectHelpers::Offset(r, 3, -4); }, {103, 196, 303, 396}},
        {"Inflate", [](RECT& r) -> RECT& { return TRectHelpers::Inflate(r, 2, 1); }, {98, 199, 302, 401}},
        {"Inflate negative", [](RECT& r) -> RECT& { return TRectHelpers::Inflate(r, -3, -4); }, {103, 204, 297, 396}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rectangle for every case, so no case sees another's result.
        RECT rect{100, 200, 300, 400};
        RECT& result = c.apply(rect);
        // Each helper must hand back the very object it was given, not a copy.
        EXPECT_EQ(&result, &rect);
        ExpectRect(rect, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(TRectHelpers, WidthAndHeightAreNotClamped)
{
    struct Case {
        RECT rect;
        int width;
        int height;
    };
    // Width is right minus left and Height is bottom minus top, with no clamping: {50,40,20,10}
    // gives 20-50 = -30 and 10-40 = -30, and equal edges give 0.
    const Case cases[] = {
        {{6, 4, 402, 28}, 396, 24},
        {{10, 10, 10, 10}, 0, 0},
        {{50, 40, 20, 10}, -30, -30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TRectHelpers::Width(c.rect), c.width);
        EXPECT_EQ(TRectHelpers::Height(c.rect), c.height);
    }
}
