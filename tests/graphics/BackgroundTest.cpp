/*
 * Checks the tiled and framed drawing classes against per-pixel models: TBackground tiling a
 * source rectangle from an origin, TBorder drawing eight pieces by side or plain frames, TImageDup
 * stretching three-slice rows by state, and TImageLevel's cell geometry. Each drawing test fills a
 * target with grey, draws into it, and compares every pixel with a model that is grey outside what
 * should be drawn. The error cases check the exception type and the method and reason it carries.
 */
#include <gtest/gtest.h>

#include "GraphicsKit.h"
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TImageDup/TImageDup.h"
#include "Graphics/TImageLevel/TImageLevel.h"

using namespace gfxtest;

namespace {

const COLORREF kGrey = RGB(90, 90, 90);

// C++ % keeps the sign of a negative dividend, so the sum is wrapped again to give 0 to b - 1:
// Mod(-1, 10) = 9.
int Mod(int a, int b)
{
    return ((a % b) + b) % b;
}

// Every pixel of a sheet tells where it is.
COLORREF Sheet(int x, int y)
{
    // On the 30 x 30 sheet, red is unique for each column (7 * 29 = 203) and green for each row (5
    // * 29 = 145), so a wrong source pixel shows.
    return RGB(7 * x % 256, 5 * y % 256, (x * y) % 256);
}

}

// Whatever route Draw takes (direct, or through a larger tile), the picture is the naive tiling
// of the source rectangle from the origin.
TEST(Background, TilingMatchesNaiveTiling)
{
    struct Case {
        const char* name;
        TRect source;
        TPoint origin;
        TRect area;
    };
    const Case cases[] = {
        {"10x10 over 25x25, direct", TRect(0, 0, 10, 10), TPoint(0, 0), TRect(3, 4, 28, 29)},
        {"10x10 over 100x40, 30x10 tile", TRect(0, 0, 10, 10), TPoint(0, 0), TRect(0, 0, 100, 40)},
        {"origin (3, 0)", TRect(0, 0, 10, 10), TPoint(3, 0), TRect(2, 2, 40, 25)},
        {"origin (3, 6), larger tile", TRect(0, 0, 10, 10), TPoint(3, 6), TRect(1, 1, 119, 97)},
        {"inner source", TRect(5, 7, 12, 13), TPoint(2, 1), TRect(0, 3, 70, 50)},
        {"4x4 over 300x300", TRect(20, 20, 24, 24), TPoint(1, 3), TRect(0, 0, 300, 300)},
        {"area smaller than the tile", TRect(0, 0, 10, 10), TPoint(4, 4), TRect(5, 5, 8, 7)},
    };
    auto sheet = MakeBitmap(30, 30, Sheet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two pixels past the area on the right and bottom stay grey, which catches a tiling that
        // draws too far.
        auto target = MakeSolid(c.area.right + 2, c.area.bottom + 2, kGrey);
        TBackground background;
        background.SetBitmap(sheet.get(), 0);
        // Before SetSourceRect the tile is the whole sheet, 30 pixels wide.
        EXPECT_EQ(30, background.GetTileSize().cx);
        background.SetSourceRect(c.source.left, c.source.top, c.source.Width(), c.source.Height());
        // SetOrigin returns the origin it replaces, here the starting (0, 0).
        EXPECT_EQ(TPoint(0, 0), background.SetOrigin(c.origin.x, c.origin.y));
        background.Draw(target->GetBitmapDC(), c.area.left, c.area.top, c.area.Width(), c.area.Height());
        EXPECT_EQ(Expected(target->GetWidth(), target->GetHeight(), [&](int x, int y) {
                      if (!c.area.Contains(TPoint(x, y)))
                          return kGrey;
                      // The source column is the origin plus the offset into the area, wrapped by
                      // the source width: with origin 3, area left 2 and width 10, x = 2 takes
                      // column 3 and x = 9 wraps to column 0.
                      return Sheet(c.source.left + Mod(c.origin.x + x - c.area.left, c.source.Width()),
                                   c.source.top + Mod(c.origin.y + y - c.area.top, c.source.Height()));
                  }),
                  Pixels(*target));
        // Getting c.origin back shows that Draw left the origin unchanged.
        EXPECT_EQ(c.origin, background.SetOrigin(0, 0)) << "the larger tile leaves the origin as it was";
        // After Draw the tile size is the source width again, even where a larger tile was used.
        EXPECT_EQ(c.source.Width(), background.GetTileSize().cx);
    }
}

TEST(Background, ColourWithoutBitmapAndErrors)
{
    auto target = MakeSolid(6, 6, kGrey);
    TBackground background;
    EXPECT_EQ(0, background.GetTileSize().cx);
    background.SetBitmap(nullptr, RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), background.GetColor());
    background.Draw(target->GetBitmapDC(), 1, 1, 3, 2);
    // Draw(1, 1, 3, 2) fills columns 1 to 3 and rows 1 to 2, so (3, 2) is filled and (4, 2) and
    // (3, 3) stay grey.
    EXPECT_EQ(RGB(1, 2, 3), target->GetPixel(3, 2));
    EXPECT_EQ(kGrey, target->GetPixel(4, 2));
    EXPECT_EQ(kGrey, target->GetPixel(3, 3));

    try {
        // RealDraw refuses to run with no bitmap set, even though Draw fills with the colour.
        background.RealDraw(target->GetBitmapDC(), 0, 0, 5, 5);
        FAIL();
    } catch (const ENotSurface& e) {
        EXPECT_STREQ("TBackground::RealDraw:", e.GetMethod());
        EXPECT_STREQ("m_Surface is NULL", e.GetReason());
    }
    background.SetBitmap(target.get(), 0);
    try {
        // A bitmap alone is not enough; RealDraw also refuses a null DC, with a different reason.
        background.RealDraw(nullptr, 0, 0, 5, 5);
        FAIL();
    } catch (const ENotSurface& e) {
        EXPECT_STREQ("_DrawSurface is NULL", e.GetReason());
    }
}

namespace {

const int kPw = 3;
const int kPh = 4;

// Piece n of the strip, each pixel telling its piece and place.
COLORREF StripPixel(int x, int y)
{
    // Red gives the piece (x / 3, 10 to 220 for the eight pieces), green the column within it,
    // blue the row.
    return RGB(30 * (x / kPw) + 10, 40 * (x % kPw), 50 * y);
}

COLORREF Piece(int n, int px, int py)
{
    // Wraps the offsets, so an edge longer than a piece repeats the piece.
    return StripPixel(n * kPw + Mod(px, kPw), Mod(py, kPh));
}

// The frame over (x, y, w, h) drawn piece by piece, edges tiled from their own start.
COLORREF FramePixel(int sides, int x, int y, int w, int h, int px, int py)
{
    // l, t, r and b are the distances from the four edges of the frame; any negative one means
    // outside it.
    const int l = px - x, t = py - y, r = x + w - 1 - px, b = y + h - 1 - py;
    if (l < 0 || t < 0 || r < 0 || b < 0)
        return kGrey;
    const bool left = l < kPw, right = r < kPw, top = t < kPh, bottom = b < kPh;
    // ox and oy are offsets from the start of the right and bottom pieces, so right and bottom
    // corners use their pieces in full.
    const int ox = px - (x + w - kPw), oy = py - (y + h - kPh);
    if (top && left)
        return sides & (TBorder::SideTop | TBorder::SideLeft) ? Piece(0, l, t) : kGrey;
    if (top && right)
        return sides & (TBorder::SideTop | TBorder::SideRight) ? Piece(2, ox, t) : kGrey;
    if (bottom && right)
        return sides & (TBorder::SideBottom | TBorder::SideRight) ? Piece(4, ox, oy) : kGrey;
    if (bottom && left)
        return sides & (TBorder::SideBottom | TBorder::SideLeft) ? Piece(6, l, oy) : kGrey;
    if (top)
        return sides & TBorder::SideTop ? Piece(1, l - kPw, t) : kGrey;
    if (right)
        return sides & TBorder::SideRight ? Piece(3, ox, t - kPh) : kGrey;
    if (bottom)
        return sides & TBorder::SideBottom ? Piece(5, l - kPw, oy) : kGrey;
    if (left)
        return sides & TBorder::SideLeft ? Piece(7, l, t - kPh) : kGrey;
    return kGrey;
}

}

TEST(Border, EightPiecesBySide)
{
    auto strip = MakeBitmap(8 * kPw, kPh, StripPixel);
    // Sides 0 draws nothing, so the target must stay all grey.
    for (int sides : {15, int(TBorder::SideTop), TBorder::SideLeft | TBorder::SideBottom, 0}) {
        SCOPED_TRACE(sides);
        auto target = MakeSolid(40, 30, kGrey);
        TBorder border;
        border.Bitmap = strip.get();
        border.PieceWidth = kPw;
        border.PieceHeight = kPh;
        border.Sides = static_cast<BYTE>(sides);
        border.Draw(target->GetBitmapDC(), 2, 1, 35, 27);
        EXPECT_EQ(Expected(40, 30, [&](int x, int y) { return FramePixel(sides, 2, 1, 35, 27, x, y); }),
                  Pixels(*target));
    }
}

TEST(Border, TwoToneAndPlainFrames)
{
    auto strip = MakeBitmap(8 * kPw, kPh, StripPixel);
    auto target = MakeSolid(10, 10, kGrey);
    TBorder border;
    border.Bitmap = strip.get();
    border.Mode = TBorder::ModeTwoTone;
    border.Sides = 15;
    border.PieceWidth = kPw;
    border.PieceHeight = kPh;
    border.Draw(target->GetBitmapDC(), 1, 1, 8, 8);
    // A null DC must leave everything as it was, so the picture checked next comes from the first
    // Draw alone.
    border.Draw(nullptr, 1, 1, 8, 8);
    EXPECT_EQ(Expected(10, 10, [](int x, int y) {
                  // Two-tone ignores the strip: the outer ring of the 8 x 8 area at (1, 1) is grey
                  // 128 and the ring inside it white, with the centre untouched.
                  const int ring = std::min(std::min(x, y), std::min(9 - x, 9 - y));
                  return ring == 1 ? RGB(128, 128, 128) : ring == 2 ? RGB(255, 255, 255) : kGrey;
              }),
              Pixels(*target));

    auto plain = MakeSolid(6, 6, kGrey);
    TBorder frame;
    frame.Color = RGB(0, 0, 200);
    // A border with only a colour draws a one-pixel outline of the 6 x 5 area: rows 0 and 4,
    // columns 0 and 5; row 5 stays grey.
    frame.Draw(plain->GetBitmapDC(), 0, 0, 6, 5);
    EXPECT_EQ(Expected(6, 6, [](int x, int y) {
                  const bool edge = y < 5 && (x == 0 || x == 5 || y == 0 || y == 4);
                  return edge ? RGB(0, 0, 200) : kGrey;
              }),
              Pixels(*plain));
}

namespace {
const int kCap = 4;
const int kRow = 3;

// Row s of the strip: left cap, middle, right cap, each pixel telling its row and place.
COLORREF DupPixel(int x, int y)
{
    // Red gives the state (y / 3), green the column, blue the row within the state.
    return RGB(60 * (y / kRow) + 5, 20 * x, 70 * (y % kRow));
}
}

TEST(ImageDup, ThreeSliceRowsByState)
{
    // The 12 x 9 strip has three states of three rows; columns 0 to 3 are the left cap, 4 to 7 the
    // middle, 8 to 11 the right cap.
    auto strip = MakeBitmap(3 * kCap, 3 * kRow, DupPixel);
    TImageDup image;
    image.SetImage(strip.get(), 1, kRow, kCap, 0);
    EXPECT_EQ(kCap, image.GetPieceSize().cx);
    EXPECT_EQ(kRow, image.GetPieceSize().cy);
    // Cell n lies n pieces across the first row: cell 2 covers columns 8 to 11.
    EXPECT_EQ(TRect(8, 0, 12, 3), image.GetCellRect(2));
    EXPECT_EQ(strip.get(), image.GetBitmap());
    EXPECT_EQ(1, image.GetFlag());

    for (int state : {0, 2}) {
        SCOPED_TRACE(state);
        const int width = 21;
        auto target = MakeSolid(25, 5, kGrey);
        // For a width of 21, the left cap fills columns 0 to 3, the right cap 17 to 20, and the
        // middle piece repeats over the 13 columns between, starting at column 4; the state picks
        // the band of rows.
        image.Draw(target->GetBitmapDC(), 2, 1, width, state);
        EXPECT_EQ(Expected(25, 5, [&](int x, int y) {
                      const int bx = x - 2, by = y - 1;
                      if (bx < 0 || bx >= width || by < 0 || by >= kRow)
                          return kGrey;
                      const int sy = state * kRow + by;
                      if (bx < kCap)
                          return DupPixel(bx, sy);
                      if (bx >= width - kCap)
                          return DupPixel(2 * kCap + bx - (width - kCap), sy);
                      return DupPixel(kCap + (bx - kCap) % kCap, sy);
                  }),
                  Pixels(*target));
    }

    auto cell = MakeSolid(6, 6, kGrey);
    // Cell 1 (columns 4 to 7, rows 0 to 2) is drawn with its top left at (2, 3), so (5, 5) takes
    // its last pixel and (1, 3) stays grey.
    image.DrawCell(cell->GetBitmapDC(), 1, 2, 3);
    EXPECT_EQ(DupPixel(kCap, 0), cell->GetPixel(2, 3));
    EXPECT_EQ(DupPixel(2 * kCap - 1, kRow - 1), cell->GetPixel(5, 5));
    EXPECT_EQ(kGrey, cell->GetPixel(1, 3));
}

TEST(ImageDup, ColourWithoutBitmap)
{
    TImageDup image;
    image.SetImage(nullptr, 0, 2, 5, RGB(0, 99, 0));
    auto target = MakeSolid(8, 4, kGrey);
    // Without a bitmap the area is filled with the colour, as high as the piece height given to
    // SetImage.
    image.Draw(target->GetBitmapDC(), 1, 1, 6, 0);
    EXPECT_EQ(Expected(8, 4, [](int x, int y) {
                  return x >= 1 && x < 7 && y >= 1 && y < 3 ? RGB(0, 99, 0) : kGrey;
              }),
              Pixels(*target));
}

TEST(ImageLevel, CellsOfTheSheet)
{
    auto sheet = MakeSolid(90, 80, kGrey);
    TImageLevel levels(sheet.get());
    levels.SetCount(3);
    // In this geometry the levels are 20, 30 and 40 pixels and lie side by side from x = 0, 20 and
    // 50; index 1 starts at y = 40.
    levels.SetGeometry(SIZE{10, 10}, 20, 20);
    TRect rect;
    levels.GetBitmapRect(1, 2, &rect);
    EXPECT_EQ(TRect(50, 40, 90, 80), rect);
    levels.GetBitmapRect(1, 7, &rect);
    // Level 7 does not exist, so level 0's column and size are used, with the row of index 1.
    EXPECT_EQ(TRect(0, 40, 20, 60), rect) << "a bad level is level 0";
    EXPECT_EQ(1, levels.GetLevelBySize(SIZE{35, 35}));
    EXPECT_EQ(2, levels.GetLevelBySize(SIZE{100, 40}));
    // The largest level that fits both dimensions is chosen: 29 pixels wide admits only the
    // 20-pixel level.
    EXPECT_EQ(0, levels.GetLevelBySize(SIZE{29, 100}));
    EXPECT_EQ(50, levels.GetLevelLeft(2));
    EXPECT_EQ(30, levels.GetLevelSize(1).cy);

    try {
        levels.GetBitmapRect(-1, 0, &rect);
        FAIL();
    } catch (const EInvalidIndex& e) {
        EXPECT_EQ(-1, e.GetIndex());
        EXPECT_STREQ("TImageLevel::GetBitmapRect()", e.GetMethod());
    }
    // Index 2 would start at y = 80, the bottom of the 80-pixel sheet.
    EXPECT_THROW(levels.GetBitmapRect(2, 0, &rect), EOutOfRegion);

    TImageLevel empty(nullptr);
    try {
        empty.GetBitmapRect(0, 0, &rect);
        FAIL();
    } catch (const EInvalidStorager& e) {
        EXPECT_TRUE(e.GetMethod() == "TImageLevel::GetBitmapRect()");
    }
}
