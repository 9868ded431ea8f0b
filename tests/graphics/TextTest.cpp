/*
 * Checks fitted text drawing and the canvas's text helpers by comparing drawn pixels with text put
 * down by hand. The hand-drawn text uses TextOutA or DrawTextA. Paper gives every sheet the same
 * font and ink, so a width measured on one sheet holds on another. The fitted cases measure where
 * each alignment should place the text and how long a head fits before the suffix.
 */
#include <gtest/gtest.h>

#include <string>

#include "GraphicsKit.h"
#include "Graphics/TCanvasTbl/DrawTextFitted.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"

using namespace gfxtest;

namespace {

const COLORREF kPaper = RGB(250, 250, 250);
const COLORREF kInk = RGB(20, 20, 120);

// A paper bitmap with the GUI font and ink selected.
std::unique_ptr<TBitmapTbl> Paper(int width, int height)
{
    auto paper = MakeSolid(width, height, kPaper);
    SelectObject(paper->GetBitmapDC(), GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(paper->GetBitmapDC(), kInk);
    return paper;
}

// Extent in whatever font the DC has selected.
SIZE Extent(HDC dc, const std::string& text)
{
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// The same paper with the text put there by hand.
std::vector<COLORREF> HandWritten(int width, int height, int x, int y, const std::string& text)
{
    auto paper = Paper(width, height);
    SetBkMode(paper->GetBitmapDC(), TRANSPARENT);
    TextOutA(paper->GetBitmapDC(), x, y, text.c_str(), static_cast<int>(text.size()));
    return Pixels(*paper);
}

}

TEST(TextFitted, AlignsOrCutsWithTheSuffix)
{
    const std::string text = "Гроссмейстер";
    const std::string suffix = "...";
    auto probe = Paper(1, 1);
    const int full = Extent(probe->GetBitmapDC(), text).cx;
    const int height = Extent(probe->GetBitmapDC(), text).cy;
    const int suffixWidth = Extent(probe->GetBitmapDC(), suffix).cx;
    // The longest head that fits with the suffix in a given width.
    auto fittingHead = [&](int width) {
        size_t n = text.size();
        while (n > 0 && Extent(probe->GetBitmapDC(), text.substr(0, n)).cx + suffixWidth > width)
            --n;
        return n;
    };
    const int narrow = full - 5;
    const size_t head = fittingHead(narrow);
    ASSERT_GT(head, 1u);

    struct Case {
        const char* name;
        int width;
        BYTE alignment;
        bool cut;
        int x;
        std::string drawn;
    };
    // Centred text starts at 4 + wide/2 - full/2 in integer halves, and right-aligned text at 4 +
    // wide - full. Alignment 7 behaves as left. At the exact width nothing is cut. A cut keeps one
    // character fewer than the longest fitting head, and when even the suffix does not fit nothing
    // is drawn.
    const int wide = full + 21;
    const Case cases[] = {
        {"left", wide, 0, false, 4, text},
        {"centred", wide, 1, false, 4 + wide / 2 - full / 2, text},
        {"right", wide, 2, false, 4 + wide - full, text},
        {"other", wide, 7, false, 4, text},
        {"exact", full, 2, false, 4, text},
        {"cut", narrow, 2, true, 4, text.substr(0, head - 1) + suffix},
        {"nothing fits", suffixWidth - 1, 1, true, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto paper = Paper(wide + 10, 30);
        TCanvasTbl canvas(paper->GetBitmapDC());
        SetBkMode(paper->GetBitmapDC(), OPAQUE);
        TRect rect(4, 3, 4 + c.width, 3 + 25);
        EXPECT_EQ(c.cut, DrawTextFitted(&canvas, &rect, text.c_str(), c.alignment, suffix.c_str()));
        EXPECT_EQ(OPAQUE, GetBkMode(paper->GetBitmapDC()));
        // The text is centred vertically: 3 + 12 - height/2.
        const int y = 3 + 25 / 2 - height / 2;
        EXPECT_EQ(HandWritten(wide + 10, 30, c.x, y, c.drawn), Pixels(*paper));
        // The paper carries ink exactly when there is a string to draw.
        EXPECT_EQ(c.drawn.empty(), Pixels(*paper) == Pixels(*Paper(wide + 10, 30))) << "ink only with a text";
    }
}

// When only one character would fit before the suffix, nothing is drawn, though the cut is still
// reported.
TEST(TextFitted, AHeadOfOneCharacterDrawsNothing)
{
    auto paper = Paper(60, 20);
    TCanvasTbl canvas(paper->GetBitmapDC());
    const int two = Extent(paper->GetBitmapDC(), "WW").cx;
    const int suffix = Extent(paper->GetBitmapDC(), ".").cx;
    // Room for "W" and the suffix, not for "WW" and the suffix.
    TRect rect(0, 0, two + suffix - 1, 20);
    ASSERT_GE(rect.Width(), Extent(paper->GetBitmapDC(), "W.").cx);
    EXPECT_TRUE(DrawTextFitted(&canvas, &rect, "WWWWWW", 0, "."));
    EXPECT_EQ(Expected(60, 20, [](int, int) { return kPaper; }), Pixels(*paper));
}

// A 100000-character text must give the same image as a 40-character one within 2000 ms of tick
// count.
TEST(TextFitted, AVeryLongTextIsCutAtOnceAsItsBeginningIs)
{
    const std::string longText(100000, 'W'), beginning(40, 'W');
    auto drawn = [](const std::string& text) {
        auto paper = Paper(80, 20);
        TCanvasTbl canvas(paper->GetBitmapDC());
        TRect rect(0, 0, 70, 20);
        EXPECT_TRUE(DrawTextFitted(&canvas, &rect, text.c_str(), 0, "..."));
        return Pixels(*paper);
    };
    const DWORD start = GetTickCount();
    const std::vector<COLORREF> cut = drawn(longText);
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_EQ(cut, drawn(beginning));
}

// TextOutAligned draws with the alignment given and leaves the DC's TA_RIGHT in place. TextWidth
// and TextHeight must agree with GDI's extent.
TEST(CanvasText, AlignmentColourAndShadowAreRestored)
{
    auto paper = Paper(80, 30);
    const HDC dc = paper->GetBitmapDC();
    TCanvasTbl canvas(dc);
    SetTextAlign(dc, TA_RIGHT);
    SetBkMode(dc, TRANSPARENT);
    EXPECT_TRUE(canvas.TextOutAligned(2, 3, bcbAnsiString("Ход"), TA_LEFT | TA_TOP));
    EXPECT_EQ(UINT(TA_RIGHT), GetTextAlign(dc));
    SetTextAlign(dc, TA_LEFT);
    EXPECT_EQ(HandWritten(80, 30, 2, 3, "Ход"), Pixels(*paper));

    EXPECT_EQ(Extent(dc, "Ход").cx, canvas.TextWidth("Ход"));
    EXPECT_EQ(Extent(dc, "Ход").cy, canvas.TextHeight("Ход"));

    auto shadowed = Paper(80, 30);
    TCanvasTbl shadowCanvas(shadowed->GetBitmapDC());
    SetBkMode(shadowed->GetBitmapDC(), TRANSPARENT);
    TRect rect(5, 5, 75, 25);
    shadowCanvas.DrawShadowText(bcbAnsiString("Ничья"), &rect, DT_SINGLELINE, RGB(200, 0, 0), RGB(0, 0, 0), true);
    EXPECT_EQ(kInk, GetTextColor(shadowed->GetBitmapDC()));

    // Expected shadow: the shadow colour drawn one pixel right and down, then the text colour on
    // top in the original rectangle. The DC's ink must come back afterwards.
    auto expected = Paper(80, 30);
    const HDC e = expected->GetBitmapDC();
    SetBkMode(e, TRANSPARENT);
    RECT shadowRect{6, 6, 76, 26}, textRect{5, 5, 75, 25};
    SetTextColor(e, RGB(0, 0, 0));
    DrawTextA(e, "Ничья", -1, &shadowRect, DT_SINGLELINE);
    SetTextColor(e, RGB(200, 0, 0));
    DrawTextA(e, "Ничья", -1, &textRect, DT_SINGLELINE);
    EXPECT_EQ(Pixels(*expected), Pixels(*shadowed));
}
