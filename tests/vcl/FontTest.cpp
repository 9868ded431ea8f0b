/*
 * Draws one line of text at the anchor (100, 100) on a white 200×200 bitmap for four combinations
 * of font orientation and text alignment. InkBox then finds the box around the black pixels. The
 * test checks whether the text stands upright, which side of the anchor it lies on, that
 * TFont::Assign copies the orientation, and that SetTextAlign returns the previous alignment.
 */
#include "VclTestSupport.h"
#include "vcl/Graphics.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>

namespace {

// The box around the black pixels of a white bitmap.
RECT InkBox(TBitmap& bitmap)
{
    // The box starts inverted; if no black pixel is found, right stays −1. Right and bottom are
    // inclusive.
    RECT box{INT_MAX, INT_MAX, -1, -1};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas()->Pixel(x, y) == clBlack) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    return box;
}

TEST(Font, OrientationTurnsTheTextAndTextAlignPlacesIt)
{
    struct Case {
        int orientation;
        UINT align;
        bool upright;
        // Where the ink lies from the anchor (100, 100): -1 before it, 1 after it, 0 around it.
        int sideX, sideY;
    } cases[] = {
        {0, TA_LEFT | TA_TOP, false, 1, 1},
        {0, TA_CENTER | TA_TOP, false, 0, 1},
        {900, TA_LEFT | TA_TOP, true, 1, -1},
        {-900, TA_CENTER | TA_BOTTOM, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        TBitmap bitmap;
        bitmap.SetSize(200, 200);
        TCanvas* canvas = bitmap.Canvas();
        canvas->Font()->SetName("Arial");
        // A negative height gives the character height in pixels.
        canvas->Font()->SetHeight(-14);
        canvas->Font()->SetColor(clBlack);
        canvas->Font()->SetOrientation(c.orientation);
        TFont copy;
        copy.Assign(*canvas->Font());
        EXPECT_EQ(c.orientation, copy.Orientation());
        // A clear brush draws no text background, so only glyph pixels turn black.
        canvas->Brush()->SetStyle(bsClear);
        const UINT before = canvas->SetTextAlign(c.align);
        EXPECT_EQ(UINT(TA_LEFT | TA_TOP), before);
        canvas->TextOut(100, 100, "Строка текста");
        EXPECT_EQ(c.align, canvas->SetTextAlign(TA_LEFT | TA_TOP));
        const RECT ink = InkBox(bitmap);
        ASSERT_GE(ink.right, 0);
        EXPECT_EQ(c.upright, ink.bottom - ink.top > ink.right - ink.left);
        // −1 when the ink ends before 100, 1 when it starts at or after 100, and 0 when it spans
        // the anchor.
        auto side = [](int from, int to) { return to < 100 ? -1 : from >= 100 ? 1 : 0; };
        EXPECT_EQ(c.sideX, side(ink.left, ink.right));
        EXPECT_EQ(c.sideY, side(ink.top, ink.bottom));
    }
}

}
