#include "MarkupScratch.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "TPictureCard.h"

namespace {

// The background of the scratch: symbols are combined with it by AND, and it is left out when
// the scratch is drawn.
const COLORREF kClear = RGB(255, 255, 255);

}

void TMarkupScratch::Render(TPictureCard& pictures, HFONT font, COLORREF colour, int height,
                            const bcbAnsiString& text)
{
    bitmap_.Clear();
    if (height <= 0)
        return;
    GdiScope::TWindowDC screen(nullptr);
    bitmap_.CreateBitmap(screen.Get(), 1, height);
    HDC dc = bitmap_.GetBitmapDC();
    GdiScope::FillSolid(dc, RECT{0, 0, 1, bitmap_.GetHeight()}, kClear);
    SetBkColor(dc, kClear);
    SetTextColor(dc, colour);
    if (font)
        SelectObject(dc, font);
    pictures.DrawMarkupText(&bitmap_, text);
    // The font is not the scratch's: the DC lets it go before anyone may delete it.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    bitmap_.CreateMask(kClear);
}

void TMarkupScratch::CutTo(int width)
{
    if (width <= 0 || bitmap_.GetWidth() <= width)
        return;
    GdiScope::TWindowDC screen(nullptr);
    HBITMAP cut = CreateCompatibleBitmap(screen.Get(), width, bitmap_.GetHeight());
    if (!cut)
        return;
    {
        GdiScope::TMemoryDC copy(screen.Get());
        copy.Select(cut);
        BitBlt(copy.Get(), 0, 0, width, bitmap_.GetHeight(), bitmap_.GetBitmapDC(), 0, 0, SRCCOPY);
    }
    bitmap_.AttachBitmap(cut);
    bitmap_.CreateMask(kClear);
}

void TMarkupScratch::DrawCentred(HDC dc, const TRect& area)
{
    if (!bitmap_.GetBitmapDC())
        return;
    const int width = bitmap_.GetWidth();
    const int height = bitmap_.GetHeight();
    const int x = area.left + area.Width() / 2 - width / 2;
    const int y = area.top + area.Height() / 2 - height / 2;
    TRect target(x, y, x + width, y + height);
    TRect source(0, 0, width, height);
    TCanvasTbl canvas(dc);
    canvas.DrawBitmap(&target, &bitmap_, &source);
}
