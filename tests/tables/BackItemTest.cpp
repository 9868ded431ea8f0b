/*
 * Checks where a mouse release on the back item of a table level leaves that level. The item is
 * prepared on a memory DC with a 12 x 12 picture, and each case releases the button at one point
 * of it. A thrown EUnload counts as leaving, and exactly one sent line is expected in that case
 * and none otherwise.
 */
#include "TablesKit.h"
#include "ClientExceptions.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "TBackLevel.h"

#include <gtest/gtest.h>

namespace {

// "Назад" with a picture of 12 x 12, narrower than its caption: a click leaves the level wherever
// the item draws, and nowhere else.
TEST(BackItem, AClickLeavesOnThePictureOrAnywhereOnTheCaptionUnderIt)
{
    GdiScope::TMemoryDC dc(nullptr);
    TCanvasTbl canvas(dc.Get());
    TBitmapTbl picture;
    picture.CreateBitmap(dc.Get(), 12, 12);
    tablestest::TRecorder sender;
    TBackLevel back(&canvas, &sender, picture, "12");
    ASSERT_TRUE(back.Prepare());
    const int width = back.Width(), height = back.Height();
    ASSERT_GT(width, 30) << "the caption is wider than the picture";
    // The cases take the picture as centred over the caption: with a width of 40 its left edge is
    // 14, so it spans x 14 to 25 on rows 0 to 11, with the caption below from row 12.
    const int pictureLeft = width / 2 - 6;

    const struct {
        const char* where;
        int x, y;
        bool leaves;
    } cases[] = {
        {"the picture", pictureLeft + 6, 6, true},
        {"the picture's right edge", pictureLeft + 11, 11, true},
        {"the caption's left end", 1, 12 + 5, true},
        {"the caption's right end", width - 2, 12 + 5, true},
        {"the caption's bottom right", width - 1, height - 1, true},
        {"beside the picture, left", pictureLeft - 2, 6, false},
        {"beside the picture, right", pictureLeft + 14, 6, false},
        {"below the item", width / 2, height + 2, false},
        {"right of the item", width + 2, 12 + 5, false},
    };
    for (const auto& c : cases) {
        bool left = false;
        try {
            // Leaving is signalled only by the exception, not by a return value.
            back.OnMouseUp(c.x, c.y, 0);
        } catch (const EUnload&) {
            left = true;
        }
        EXPECT_EQ(left, c.leaves) << c.where;
        // Take also empties the recorder, so each case counts only the lines its own release sent.
        EXPECT_EQ(sender.Take().size(), c.leaves ? 1u : 0u) << c.where;
    }
}

}
