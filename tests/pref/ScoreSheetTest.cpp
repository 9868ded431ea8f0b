/*
 * Pixel checks of the three- and four-player painters. Sheet seats four named records and binds
 * three or four of them to the painter. The layout test draws and shows a sheet, probes colours at
 * fractions of SheetRect, and finds the middle box by walking from its centre to black lines.
 * Other tests check which seat and kind cells each painter reports, that a three-player sheet
 * ignores a top record and opposite whists, and that each bitmap keeps the layout drawn into it.
 * The last test covers null, empty and one-pixel bitmaps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScoreSheetKit.h"
#include "TBulletFour.h"
#include "TBulletThree.h"

using namespace sheetkit;
using namespace BulletData;

namespace {

// Four seated players, the painter of three or four, and its bitmap.
class Sheet {
public:
    // The top record is built at any size but bound to the painter only for four players.
    Sheet(int players, int width, int height)
        : our("Иван"), left("Пётр"), right("Сидор"), top("Анна")
    {
        bitmap.SetSize(width, height);
        if (players == 3)
            bullet.reset(new TBulletThree(&bitmap));
        else
            bullet.reset(new TBulletFour(&bitmap));
        bullet->SetAccount(bsOur, &our.account);
        bullet->SetAccount(bsLeft, &left.account);
        bullet->SetAccount(bsRight, &right.account);
        if (players == 4)
            bullet->SetAccount(bsTop, &top.account);
    }

    // Any seat other than our, left or right yields the top record.
    Seated& At(int seat) { return seat == bsOur ? our : seat == bsLeft ? left : seat == bsRight ? right : top; }
    // EXPECT rather than ASSERT: a missing cell is reported, and the default cell is returned.
    TBulletCell Cell(int seat, int kind)
    {
        TBulletCell cell;
        EXPECT_TRUE(bullet->GetCellRect(seat, kind, cell));
        return cell;
    }

    Seated our, left, right, top;
    TBitmap bitmap;
    std::unique_ptr<TBullet> bullet;
};

struct Geometry {
    int L, T, R, B, W, H;
};

Geometry Of(const TBullet& bullet)
{
    const TRect r = bullet.SheetRect();
    return {r.left, r.top, r.right, r.bottom, r.Width(), r.Height()};
}

// The first black pixel walking from (x, y) by (dx, dy); -1 when none within the limit.
int WalkToBlack(const testenv::Capture& shot, int x, int y, int dx, int dy, int limit)
{
    // Returns x when walking across and y when walking down. Leaving the image or using up limit
    // steps gives -1.
    for (int i = 0; i < limit; ++i, x += dx, y += dy) {
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
            return -1;
        if (shot.At(x, y) == kBlack)
            return dx ? x : y;
    }
    return -1;
}

std::string Name(int players, int mode, int width, int height)
{
    // For example, 4, bmFull, 300, 336 gives pref_sheet_4_full_300x336. This string names both the
    // screenshot and the test case.
    return "pref_sheet_" + std::to_string(players) + (mode == bmFull ? "_full_" : "_compact_") + std::to_string(width) +
           "x" + std::to_string(height);
}

struct LayoutCase {
    int players, mode, width, height;
    // The FontHeight the painter must report after drawing at this size.
    int fontHeight;
};

class ScoreSheetLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    TPictureWindow window_;
};

}

TEST_P(ScoreSheetLayout, LinesFillsMiddleBoxAndFrameWhereThePartPutsThem)
{
    const LayoutCase& c = GetParam();
    Sheet sheet(c.players, c.width, c.height);
    sheet.bullet->Draw(&sheet.bitmap, c.mode);
    const testenv::Capture shot = ShowSheet(window_, sheet.bitmap, Name(c.players, c.mode, c.width, c.height));
    const Geometry g = Of(*sheet.bullet);
    const int bw = c.width, bh = c.height;
    EXPECT_EQ(c.fontHeight, sheet.bullet->FontHeight());
    // The bitmap's outer border is black at the middle of each of its four edges.
    EXPECT_EQ(kBlack, shot.At(0, bh / 2));
    EXPECT_EQ(kBlack, shot.At(bw - 1, bh / 2));
    EXPECT_EQ(kBlack, shot.At(bw / 2, 0));
    EXPECT_EQ(kBlack, shot.At(bw / 2, bh - 1));
    // The box height limit is 30 at either player count, so it is set in both branches.
    int boxWidthLimit = 100, boxHeightLimit;
    if (c.players == 4) {
        // The four-player sheet is inset by a fourteenth on each side: 300x336 gives (21, 24, 279,
        // 312).
        ASSERT_EQ(TRect(bw / 14, bh / 14, bw - bw / 14, bh - bh / 14), sheet.bullet->SheetRect());
        boxHeightLimit = 30;
        EXPECT_EQ(kFill, shot.At(g.L / 2, g.T / 2)) << "margin";
        EXPECT_EQ(kFill, shot.At(g.R + g.L / 2, g.B + g.T / 2)) << "margin";
        EXPECT_EQ(kBlack, shot.At(g.L, g.T + g.H / 4)) << "sheet edge";
        EXPECT_EQ(kBlack, shot.At(g.L + g.W / 4, g.T)) << "sheet edge";
        EXPECT_EQ(kSheet, shot.At(g.L + g.W / 2, g.T + g.H / 20)) << "whists";
        EXPECT_EQ(kFill, shot.At(g.L + g.W / 2, g.T + g.H / 10 + 3)) << "pool band";
        EXPECT_EQ(kFill, shot.At(g.L + g.W / 10 + 3, g.T + g.H / 2)) << "pool band";
        EXPECT_EQ(kSheet, shot.At(g.L + g.W / 2, g.T + g.H / 5 + 3)) << "mountain";
        EXPECT_EQ(kBlack, shot.At(g.L + g.W / 5, g.T + g.H / 2)) << "inner frame";
        EXPECT_EQ(kBlack, shot.At(g.L + g.W / 3, g.T + g.H / 20)) << "whist column";
        EXPECT_EQ(kBlack, shot.At(g.L + g.W / 20, g.B - g.H / 3)) << "whist column";
        EXPECT_EQ(kBlack, shot.At(g.L + g.W / 4, g.T + g.H / 4)) << "diagonal";
    } else {
        // The three-player sheet spans the full width and is inset only vertically: 1000x1000
        // gives (0, 71, 1000, 929).
        ASSERT_EQ(TRect(0, bh / 14, bw, bh - bh / 14), sheet.bullet->SheetRect());
        boxHeightLimit = 30;
        EXPECT_EQ(kFill, shot.At(g.W / 16, g.T / 2)) << "top margin";
        EXPECT_EQ(kFill, shot.At(g.R - g.W / 16, g.T / 2)) << "top margin";
        EXPECT_EQ(kFill, shot.At(g.W / 16, g.B + (bh - g.B) / 2)) << "bottom margin";
        // Rounding may put the divider on the centre column or the one to its left.
        EXPECT_TRUE(shot.At(g.L + g.W / 2, g.T / 2) == kBlack || shot.At(g.L + g.W / 2 - 1, g.T / 2) == kBlack) << "divider";
        EXPECT_EQ(kSheet, shot.At(g.W / 12, g.T + g.H / 4)) << "whists";
        EXPECT_EQ(kFill, shot.At(g.L + g.W / 6 + 4, g.T + g.H / 4)) << "pool band";
        EXPECT_EQ(kFill, shot.At(g.R - g.W / 6 - 4, g.T + g.H / 4)) << "pool band";
        EXPECT_EQ(kFill, shot.At(g.L + g.W / 2, g.B - g.H / 6 - 3)) << "pool band";
        EXPECT_EQ(kSheet, shot.At(g.L + g.W / 4 + g.W / 24, g.T + g.H / 4)) << "mountain";
        EXPECT_EQ(kSheet, shot.At(g.L + g.W / 2, g.B - g.H / 4 - 3)) << "mountain";
        EXPECT_EQ(kBlack, shot.At(g.L + g.W / 6, g.T + g.H / 4)) << "one sixth";
        EXPECT_EQ(kBlack, shot.At(g.L + g.W / 2, g.B - g.H / 12)) << "whist column";
    }
    // The middle box, found from its centre row and column below the title.
    const int cx = g.L + g.W / 2, cy = g.T + g.H / 2;
    // The walks start two pixels off the centre lines, so each one runs along the box's inside
    // rather than along a line of it.
    const int leftEdge = WalkToBlack(shot, cx, cy + 2, -1, 0, 200), rightEdge = WalkToBlack(shot, cx, cy + 2, 1, 0, 200);
    const int topEdge = WalkToBlack(shot, cx - 2, cy, 0, -1, 100), bottomEdge = WalkToBlack(shot, cx - 2, cy, 0, 1, 100);
    // Each walk must have found black, since -1 signals none.
    ASSERT_TRUE(leftEdge > 0 && rightEdge > 0 && topEdge > 0 && bottomEdge > 0);
    EXPECT_EQ(kFill, shot.At(leftEdge + 3, cy + 2)) << "middle box";
    // At four players 1000x1000, W = 858, so 858 / 4 = 214 is capped to 100. At 300x336, W = 258
    // gives 64.
    const int boxWidth = std::min(std::min(g.W, g.H) / 4, 100);
    EXPECT_NEAR(cx - boxWidth / 2, leftEdge, 1);
    // The box's right edge is exclusive: its two-pixel line ends one pixel before it.
    EXPECT_NEAR(cx + boxWidth / 2, rightEdge + 2, 1);
    EXPECT_LE(rightEdge - leftEdge, boxWidthLimit + 2);
    EXPECT_LE(bottomEdge - topEdge, boxHeightLimit + 2);
    // At four players 300x336, (258 + 288) / 15 = 36 is capped to 30. At three players 210x190,
    // (210 + 164) / 35 = 10 gives 20.
    const int boxHeight = c.players == 4 ? std::min((g.W + g.H) / 15, 30) : 2 * std::min((g.W + g.H) / 35, 15);
    EXPECT_NEAR(boxHeight, bottomEdge - topEdge, 2);
}

// The two smallest sheets expect font heights 13 and 12, and every other size expects 20.
INSTANTIATE_TEST_SUITE_P(ThreeAndFourPlayersFullAndCompact, ScoreSheetLayout,
                         ::testing::Values(LayoutCase{3, bmFull, 300, 336, 20}, LayoutCase{3, bmCompact, 300, 336, 20},
                                           LayoutCase{3, bmFull, 1000, 1000, 20}, LayoutCase{3, bmCompact, 1000, 1000, 20},
                                           LayoutCase{4, bmFull, 300, 336, 20}, LayoutCase{4, bmCompact, 300, 336, 20},
                                           LayoutCase{4, bmFull, 1000, 1000, 20}, LayoutCase{4, bmCompact, 1000, 1000, 20},
                                           LayoutCase{4, bmFull, 200, 224, 13}, LayoutCase{3, bmCompact, 210, 190, 12}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             const LayoutCase& c = info.param;
                             return Name(c.players, c.mode, c.width, c.height);
                         });

TEST(ScoreSheetPainters, CellsOfTheSeatsAndKindsEachSheetHas)
{
    TBitmap bitmap;
    bitmap.SetSize(300, 336);
    TBulletThree three(&bitmap);
    TBulletFour four(&bitmap);
    // Both painters draw into the one bitmap before their cells are asked for.
    three.Draw(&bitmap, bmFull);
    four.Draw(&bitmap, bmFull);
    struct Case {
        int seat, kind;
        // Opposite whists and the top seat exist only at four players. Kinds 0 and 6 and seats 4
        // and -1 fall outside both painters.
        bool three, four;
    } cases[] = {
        {bsOur, akWhistsLeft, true, true},       {bsRight, akPool, true, true},
        {bsLeft, akWhistsOpposite, false, true}, {bsTop, akMountain, false, true},
        {bsOur, 0, false, false},                {bsOur, 6, false, false},
        {4, akPool, false, false},               {-1, akPool, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + " " + std::to_string(c.kind));
        TBulletCell cell;
        EXPECT_EQ(c.three, three.GetCellRect(c.seat, c.kind, cell));
        EXPECT_EQ(c.four, four.GetCellRect(c.seat, c.kind, cell));
    }
}

// A top record and whists on the opposite player leave a three-player sheet as it was.
TEST(ScoreSheetPainters, ThreePlayersDrawNothingOfATopSeatOrOppositeWhists)
{
    TPictureWindow window;
    Sheet plain(3, 300, 336);
    plain.bullet->Draw(&plain.bitmap, bmFull);
    const testenv::Capture expected = ShowSheet(window, plain.bitmap, "pref_sheet_three_plain");

    Sheet extra(3, 300, 336);
    // The top record is bound explicitly, because Sheet binds it only for four players.
    extra.top.account.AddPool(10);
    extra.top.account.SetScore(99);
    extra.bullet->SetAccount(bsTop, &extra.top.account);
    extra.our.account.AddWhists(akWhistsOpposite, 44);
    extra.bullet->Draw(&extra.bitmap, bmFull);
    const testenv::Capture shown = ShowSheet(window, extra.bitmap, "pref_sheet_three_with_top");
    // The whole capture is compared pixel by pixel with the plain sheet.
    EXPECT_TRUE(expected.pixels == shown.pixels);
}

// Compact into one bitmap, then full into another: each keeps its own layout.
TEST(ScoreSheetPainters, EachBitmapKeepsTheLayoutItWasDrawnIn)
{
    TPictureWindow window;
    Sheet sheet(4, 300, 336);
    sheet.our.account.AddPool(10);
    TBitmap full;
    full.SetSize(300, 336);
    sheet.bullet->Draw(&sheet.bitmap, bmCompact);
    // The full drawing into a second bitmap comes after the compact one, and then both are
    // captured.
    sheet.bullet->Draw(&full, bmFull);
    const testenv::Capture compactShot = ShowSheet(window, sheet.bitmap, "pref_sheet_kept_compact");
    const testenv::Capture fullShot = ShowSheet(window, full, "pref_sheet_kept_full");

    Sheet fresh(4, 300, 336);
    fresh.our.account.AddPool(10);
    fresh.bullet->Draw(&fresh.bitmap, bmCompact);
    // The compact capture equals a fresh compact drawing, so the later full draw left the first
    // bitmap unchanged.
    EXPECT_TRUE(compactShot.pixels == ShowSheet(window, fresh.bitmap, "pref_sheet_fresh_compact").pixels);
    EXPECT_FALSE(compactShot.pixels == fullShot.pixels);
}

// No bitmap, an empty one and one of a pixel: nothing to see, nothing broken.
TEST(ScoreSheetPainters, MissingEmptyAndTinyBitmaps)
{
    for (int players : {3, 4}) {
        Sheet sheet(players, 300, 336);
        // Fifty mountain entries give the painter plenty of text to draw.
        for (int v = 0; v < 50; ++v)
            sheet.our.account.AddMountain(v);
        // A null bitmap must simply be survived.
        sheet.bullet->Draw(nullptr, bmFull);
        TBitmap empty;
        sheet.bullet->Draw(&empty, bmFull);
        EXPECT_TRUE(empty.Empty());
        TBitmap tiny;
        tiny.SetSize(1, 1);
        // A one-pixel bitmap leaves font height 0, and its pixel is black.
        sheet.bullet->Draw(&tiny, bmCompact);
        EXPECT_EQ(0, sheet.bullet->FontHeight());
        EXPECT_EQ(kBlack, COLORREF(tiny.Canvas()->Pixel(0, 0)));
    }
    TBulletThree unbound(nullptr);
    // A painter built without a bitmap reports font height 0.
    EXPECT_EQ(0, unbound.GetFontHeight());
}
