/*
 * Checks the canvas wrapper against real GDI state. Each test takes a kit bitmap's DC, builds a
 * canvas on it, and then reads back either the DC's current objects or the bitmap's pixels.
 * Readings are compared with GDI queries or with a whole image built by Expected from a pixel
 * function. The state tests follow pen and font handles through SetPenColor, SelectFont, Reset,
 * Attach and Detach. The error tests record message boxes through a scoped answer object, so none
 * waits for a user.
 */
#include <gtest/gtest.h>

#include "GraphicsKit.h"
#include "Graphics/TCanvasTbl/TBitmapPiece.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "Graphics/TCanvasTbl/WinError.h"
#include "support/Boxes.h"

using namespace gfxtest;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kGrey = RGB(90, 90, 90);
const COLORREF kKey = RGB(255, 0, 255);

// Gives each pixel a distinct colour, so a shifted copy shows up. RGB casts each channel to BYTE,
// so large coordinates wrap: x = 7 gives 280, stored as 24.
COLORREF Pattern(int x, int y)
{
    return RGB(40 * x, 30 * y, 100);
}

// A 4 x 4 sprite: a 2 x 2 red square in the middle, the key colour around it.
std::unique_ptr<TBitmapTbl> MakeSprite()
{
    auto sprite = MakeBitmap(4, 4, [](int x, int y) { return x >= 1 && x <= 2 && y >= 1 && y <= 2 ? kRed : kKey; });
    sprite->CreateMask(kKey);
    return sprite;
}

// Expected colour at target (x, y) when MakeSprite's image is drawn with its top-left at (left,
// top). Only the 2 x 2 red core shows; every other pixel, key-coloured border included, keeps what
// under gives. For left 3 and top 2, red covers x 4..5 and y 3..4.
COLORREF SpriteOver(int x, int y, int left, int top, const PixelFn& under)
{
    const int sx = x - left;
    const int sy = y - top;
    if (sx >= 1 && sx <= 2 && sy >= 1 && sy <= 2)
        return kRed;
    return under(x, y);
}

}

// A pen of the DC's current colour makes no new pen, and each newer colour deletes the pen the
// canvas made before. Detach ignores a DC it is not attached to. Detach on its own DC puts the
// original pen back, deletes the last pen made and clears the handle.
TEST(CanvasState, PenChangesAreUndoneByReset)
{
    auto target = MakeSolid(2, 2, 0);
    const HDC dc = target->GetBitmapDC();
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_PEN);
    TCanvasTbl canvas(dc);

    canvas.SetPenColor(RGB(0, 0, 0)); // the stock black pen already has it
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_PEN));

    canvas.SetPenColor(kRed);
    const HGDIOBJ first = GetCurrentObject(dc, OBJ_PEN);
    canvas.SetPenColor(kGreen);
    const HGDIOBJ second = GetCurrentObject(dc, OBJ_PEN);
    // GetObjectType returns 0 for a deleted handle, which is how deletion is observed here.
    EXPECT_EQ(0u, GetObjectType(first)) << "the first pen made is deleted";
    LOGPEN pen{};
    GetObject(second, sizeof pen, &pen);
    EXPECT_EQ(kGreen, pen.lopnColor);

    // The screen DC is only a different handle to hand to Detach, and it is released straight away
    // since nothing is drawn on it.
    const HDC other = GetDC(nullptr);
    canvas.Detach(other);
    ReleaseDC(nullptr, other);
    EXPECT_EQ(second, GetCurrentObject(dc, OBJ_PEN)) << "another DC leaves the canvas attached";
    canvas.Detach(dc);
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(0u, GetObjectType(second));
    EXPECT_EQ(nullptr, canvas.GetHandle());
}

// SelectFont returns the font selected before it. Leaving the scope must restore both the font and
// the pen the DC had when the canvas took it.
TEST(CanvasState, FontsComeBackAndSelectingTheFirstOneForgetsIt)
{
    auto target = MakeSolid(2, 2, 0);
    const HDC dc = target->GetBitmapDC();
    const HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    HFONT f1 = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    HFONT f2 = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    {
        TCanvasTbl canvas(dc);
        EXPECT_EQ(original, canvas.SelectFont(f1));
        EXPECT_EQ(f1, canvas.SelectFont(f2));
        canvas.SetPenColor(kRed);
    }
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_FONT)) << "the DC leaves the canvas as it came in";
    // The fresh memory DC is expected to start with the stock black pen, so restoring means
    // getting that pen back after SetPenColor(kRed).
    EXPECT_EQ(GetStockObject(BLACK_PEN), GetCurrentObject(dc, OBJ_PEN));

    TCanvasTbl canvas(dc);
    // Selecting the original font again makes the canvas forget it. Reset therefore restores
    // nothing, and f2, selected behind the canvas's back, stays.
    canvas.SelectFont(f1);
    canvas.SelectFont(static_cast<HFONT>(original));
    SelectObject(dc, f2);
    canvas.Reset();
    EXPECT_EQ(f2, GetCurrentObject(dc, OBJ_FONT)) << "nothing remembered, nothing selected back";
    SelectObject(dc, original);

    // Attaching null after SelectFont must still bring the original font back, which shows Attach
    // resets before taking the new DC.
    canvas.Attach(dc);
    canvas.SelectFont(f1);
    canvas.Attach(nullptr);
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_FONT)) << "Attach resets first";
}

// SetCopyMode returns the previous mode, SRCCOPY at first, and an unmasked DrawBitmap uses the
// mode set. With SRCINVERT each covered pixel becomes source XOR grey. The source at (1,1) lands
// at (1,2), so target (x, y) takes Pattern(x, y - 1).
TEST(CanvasBlit, PlainBlitHonoursTheCopyMode)
{
    auto target = MakeSolid(6, 6, kGrey);
    auto picture = MakeBitmap(4, 4, Pattern);
    TCanvasTbl canvas(target->GetBitmapDC());
    TRect dest(1, 2, 3, 4), src(1, 1, 3, 3);
    EXPECT_EQ(SRCCOPY, canvas.SetCopyMode(SRCINVERT));
    EXPECT_TRUE(canvas.DrawBitmap(&dest, picture.get(), &src));
    EXPECT_EQ(Expected(6, 6, [](int x, int y) {
                  const bool in = x >= 1 && x < 3 && y >= 2 && y < 4;
                  return in ? (Pattern(x, y - 1) ^ kGrey) : kGrey;
              }),
              Pixels(*target));
}

// In both mask modes the key-coloured pixels keep the target and the copy mode is not used.
TEST(CanvasBlit, MaskedBlitKeepsTheBackground)
{
    // Modes 0 and 1 are the two mask modes. BLACKNESS would blacken the whole rectangle if the
    // copy mode were used. The DC's background and text colours are set beforehand and must come
    // back unchanged.
    for (BYTE mode : {BYTE(0), BYTE(1)}) {
        SCOPED_TRACE(int(mode));
        auto target = MakeBitmap(8, 8, Pattern);
        auto sprite = MakeSprite();
        const HDC dc = target->GetBitmapDC();
        SetBkColor(dc, kGreen);
        SetTextColor(dc, kGrey);
        TCanvasTbl canvas(dc);
        canvas.SetMaskMode(mode);
        canvas.SetCopyMode(BLACKNESS);
        TRect dest(3, 2, 7, 6);
        EXPECT_TRUE(canvas.DrawWholeBitmap(&dest, sprite.get()));
        EXPECT_EQ(Expected(8, 8, [](int x, int y) { return SpriteOver(x, y, 3, 2, Pattern); }), Pixels(*target));
        EXPECT_EQ(kGreen, GetBkColor(dc));
        EXPECT_EQ(kGrey, GetTextColor(dc));
    }
}

// The destination is 8 x 8 but the source only 4 x 4. The expected image shows the sprite unscaled
// at (2,2) and the rest of the destination untouched.
TEST(CanvasBlit, CompositeWithALargerDestinationDrawsOnlyTheSource)
{
    auto target = MakeBitmap(10, 10, Pattern);
    auto sprite = MakeSprite();
    TCanvasTbl canvas(target->GetBitmapDC());
    TRect dest(2, 2, 10, 10), src(0, 0, 4, 4);
    EXPECT_TRUE(canvas.DrawBitmap(&dest, sprite.get(), &src));
    EXPECT_EQ(Expected(10, 10, [](int x, int y) { return SpriteOver(x, y, 2, 2, Pattern); }), Pixels(*target));
}

// Without a target DC the direct mode reports false and the composite throws after its box.
TEST(CanvasBlit, FailedMaskedBlit)
{
    auto sprite = MakeSprite();
    TRect dest(0, 0, 4, 4);
    // With no DC, mask mode 1 only returns false.
    TCanvasTbl canvas(nullptr);
    canvas.SetMaskMode(1);
    EXPECT_FALSE(canvas.DrawWholeBitmap(&dest, sprite.get()));

    // While this object lives, boxes are recorded instead of shown. Mode 0 must throw EDrawFail,
    // and any box it showed must carry the WinError caption and the canvas source path.
    testenv::ScopedBoxAnswer boxes;
    canvas.SetMaskMode(0);
    EXPECT_THROW(canvas.DrawWholeBitmap(&dest, sprite.get()), EDrawFail);
    for (const auto& box : boxes.Boxes()) {
        EXPECT_EQ(0u, box.caption.find("WinError: "));
        EXPECT_NE(std::string::npos, box.text.find("file: ..\\..\\..\\include\\Graphics\\TCanvasTbl\\TCanvasTbl.cpp"));
    }
}

// Set clips the source rectangle to the bitmap: (2,1,9,3) on a 4 x 4 image becomes (2,1,4,3),
// width 2. A rectangle lying wholly outside becomes all zeros. Draw with a null canvas must leave
// the target alone.
TEST(CanvasBlit, BitmapPieceIsClippedToItsBitmap)
{
    auto picture = MakeBitmap(4, 4, Pattern);
    TBitmapPiece piece;
    EXPECT_FALSE(piece.IsValid());
    piece.Set(picture.get(), TRect(2, 1, 9, 3));
    EXPECT_TRUE(piece.IsValid());
    EXPECT_EQ(TRect(2, 1, 4, 3), piece.Source);
    EXPECT_EQ(2, piece.GetWidth());

    auto target = MakeSolid(5, 5, kGrey);
    TCanvasTbl canvas(target->GetBitmapDC());
    piece.Draw(&canvas, 1, 2);
    piece.Draw(nullptr, 0, 0);
    EXPECT_EQ(Expected(5, 5, [](int x, int y) {
                  const bool in = x >= 1 && x < 3 && y >= 2 && y < 4;
                  // Source (2,1) is drawn at (1,2), so target (x, y) shows Pattern(x + 1, y - 1).
                  return in ? Pattern(x + 1, y - 1) : kGrey;
              }),
              Pixels(*target));

    piece.Set(picture.get(), TRect(5, 5, 8, 8));
    EXPECT_EQ(TRect(0, 0, 0, 0), piece.Source);
    EXPECT_EQ(0, piece.GetWidth());
}

// A one-row rectangle gets the end colour, and the first row of a taller band is one step past the
// start. The last row reaches the end colour within rounding. Pixels at the rectangle's right
// edge, which is exclusive, stay grey, and an empty rectangle draws nothing.
TEST(CanvasDraw, GradientRows)
{
    auto target = MakeSolid(3, 40, kGrey);
    TCanvasTbl canvas(target->GetBitmapDC());
    TRect one(0, 0, 3, 1);
    canvas.DrawGradient(&one);
    EXPECT_EQ(RGB(214, 223, 255), target->GetPixel(2, 0));

    TRect band(0, 2, 2, 40);
    canvas.DrawGradient(&band);
    EXPECT_EQ(RGB(177, 196, 222), target->GetPixel(0, 2)) << "one step past the start";
    const COLORREF last = target->GetPixel(1, 39);
    EXPECT_EQ(214, GetRValue(last));
    EXPECT_NEAR(223, GetGValue(last), 1);
    EXPECT_NEAR(255, GetBValue(last), 1);
    EXPECT_EQ(kGrey, target->GetPixel(2, 39));

    TRect empty(0, 0, 3, 0);
    canvas.DrawGradient(&empty);
    EXPECT_EQ(RGB(214, 223, 255), target->GetPixel(0, 0));
}

// ShowWinError puts the code in the caption, with file and line after the system's message.
// CheckLastError shows a box only for a nonzero last error, and leaves the place out when the file
// is null. So two boxes are expected from the three calls.
TEST(WinErrorBox, CaptionTextAndPlace)
{
    testenv::ScopedBoxAnswer boxes;
    ShowWinError(ERROR_FILE_NOT_FOUND, "a.cpp", 12);
    SetLastError(0);
    CheckLastError("b.cpp", 1);
    SetLastError(ERROR_ACCESS_DENIED);
    CheckLastError(nullptr, 0);
    const auto seen = boxes.Boxes();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("WinError: 2", seen[0].caption);
    EXPECT_NE(std::string::npos, seen[0].text.find("\nfile: a.cpp\nline: 12"));
    EXPECT_GT(seen[0].text.find("\nfile:"), 0u) << "the system's text comes first";
    EXPECT_EQ(UINT(MB_ICONINFORMATION), seen[0].flags & MB_ICONMASK);
    EXPECT_EQ("WinError: 5", seen[1].caption);
    EXPECT_EQ(std::string::npos, seen[1].text.find("file:"));
}
