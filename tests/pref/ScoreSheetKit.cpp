/*
 * Helpers for the sheet pixel checks. ShowSheet copies a bitmap into a screen-compatible bitmap,
 * shows it in the window and returns the capture. The ink tests sort colours into blue, red or
 * black text. InkBox, for a capture or a bitmap, goes through one shared scan that boxes the
 * matching pixels. Differences counts mismatched pixels against a reference. MeasureText and
 * Reference build their fonts through the same MakeFont, so measured widths match the reference
 * drawings.
 */
#include "ScoreSheetKit.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"

#include <algorithm>
#include <climits>

namespace sheetkit {

testenv::Capture ShowSheet(TPictureWindow& window, TBitmap& bitmap, const std::string& screenshot)
{
    // A null window gives the screen DC, and the copy is made compatible with it before the whole
    // bitmap is blitted across.
    TBitmapTbl shown;
    GdiScope::TWindowDC screen(nullptr);
    shown.CreateBitmap(screen.Get(), bitmap.Width(), bitmap.Height());
    BitBlt(shown.GetBitmapDC(), 0, 0, bitmap.Width(), bitmap.Height(), bitmap.Canvas()->Handle(), 0, 0, SRCCOPY);
    return window.Show(shown, screenshot);
}

// Blue must beat green by more than 60: kBlue gives 255, and kSheet gives 225 - 255 = -30, so it
// is not ink.
bool BlueInk(COLORREF c)
{
    return int(GetBValue(c)) - int(GetGValue(c)) > 60;
}

bool RedInk(COLORREF c)
{
    // kRed gives 255 - 0; kSheet gives 0, so it is not ink.
    return int(GetRValue(c)) - int(GetGValue(c)) > 60;
}

bool BlackInk(COLORREF c)
{
    // kFill (239, 237, 233) fails all three limits, while kBlack passes.
    return GetRValue(c) < 160 && GetGValue(c) < 160 && GetBValue(c) < 160;
}

namespace {

RECT InkBoxOf(int width, int height, const std::function<COLORREF(int, int)>& pixel, const RECT& area, const InkTest& ink)
{
    // The box starts inverted, so the first ink pixel sets all four edges.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    // The area is clamped to the image, so it may extend past the edges.
    for (int y = std::max(0, int(area.top)); y < std::min(int(area.bottom), height); ++y) {
        for (int x = std::max(0, int(area.left)); x < std::min(int(area.right), width); ++x) {
            if (!ink(pixel(x, y)))
                continue;
            box.left = std::min(int(box.left), x);
            box.top = std::min(int(box.top), y);
            box.right = std::max(int(box.right), x + 1);
            box.bottom = std::max(int(box.bottom), y + 1);
        }
    }
    // No ink leaves the box inverted, and it is returned as all zero.
    return IsEmpty(box) ? RECT{0, 0, 0, 0} : box;
}

}

RECT InkBox(const testenv::Capture& shot, const RECT& area, const InkTest& ink)
{
    return InkBoxOf(shot.width, shot.height, [&](int x, int y) { return shot.At(x, y); }, area, ink);
}

RECT InkBox(TBitmap& bitmap, const RECT& area, const InkTest& ink)
{
    TCanvas* canvas = bitmap.Canvas();
    return InkBoxOf(bitmap.Width(), bitmap.Height(), [&](int x, int y) { return COLORREF(canvas->Pixel(x, y)); }, area, ink);
}

// True for zero width or height, and for the inverted box InkBoxOf starts from.
bool IsEmpty(const RECT& box)
{
    return box.right <= box.left || box.bottom <= box.top;
}

// The area is not clamped here, so callers keep it inside both images.
int Differences(const testenv::Capture& shot, TBitmap& reference, const RECT& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // The reference pixel is masked to its low 24 bits, so only RGB is compared.
            if (shot.At(x, y) != COLORREF(reference.Canvas()->Pixel(x, y) & 0xFFFFFF))
                ++count;
        }
    }
    return count;
}

namespace {

HFONT MakeFont(int height, bool bold, int escapement)
{
    LOGFONTA lf{};
    // A negative height asks GDI for character height rather than cell height.
    lf.lfHeight = -height;
    lf.lfEscapement = escapement;
    // Setting orientation equal to escapement turns the glyphs together with the line of text.
    lf.lfOrientation = escapement;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = RUSSIAN_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lstrcpynA(lf.lfFaceName, "Arial Cyr", LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

}

// Uses escapement 0, and the old font is put back before the TObject frees the new one.
SIZE MeasureText(const std::string& text, int height, bool bold)
{
    GdiScope::TMemoryDC dc(nullptr);
    GdiScope::TObject font(MakeFont(height, bold, 0));
    HGDIOBJ old = SelectObject(dc.Get(), font.Get());
    SIZE size{};
    GetTextExtentPoint32A(dc.Get(), text.c_str(), int(text.size()), &size);
    SelectObject(dc.Get(), old);
    return size;
}

std::unique_ptr<TBitmap> Reference(int width, int height, COLORREF background, int fontHeight,
                                   const std::vector<Piece>& pieces)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    HDC dc = bitmap->Canvas()->Handle();
    RECT all{0, 0, width, height};
    GdiScope::FillSolid(dc, all, background);
    // A transparent background keeps each text's cell from painting over the fill or over earlier
    // pieces.
    SetBkMode(dc, TRANSPARENT);
    for (const Piece& piece : pieces) {
        GdiScope::TObject font(MakeFont(fontHeight, piece.bold, piece.escapement));
        HGDIOBJ old = SelectObject(dc, font.Get());
        // Each piece's x and y are read against its own alignment, so TA_RIGHT places the text's
        // end at x.
        SetTextAlign(dc, piece.align);
        SetTextColor(dc, piece.colour);
        TextOutA(dc, piece.x, piece.y, piece.text.c_str(), int(piece.text.size()));
        SelectObject(dc, old);
    }
    return bitmap;
}

}
