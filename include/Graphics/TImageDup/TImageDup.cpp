/*
 * Draws a horizontal bar from one bitmap row per state, and copies single cells out of the
 * bitmap's first row. SetImage only stores the bitmap, colour and geometry; Draw and DrawCell read
 * them on every call. Draw sends each of its three pieces through the one shared background
 * object.
 */
#include "Graphics/TImageDup/TImageDup.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"

void TImageDup::SetImage(TBitmapTbl* bitmap, BYTE flag, int rowHeight, int capWidth, COLORREF colour)
{
    m_Bitmap = bitmap;
    m_Flag = flag;
    m_RowHeight = rowHeight;
    m_CapWidth = capWidth;
    m_Color = colour;
}

void TImageDup::Draw(HDC dc, int x, int y, int width, int state)
{
    const int cw = m_CapWidth;
    const int rh = m_RowHeight;
    if (!m_Bitmap) {
        GdiScope::FillSolid(dc, RECT{x, y, x + width, y + rh}, m_Color);
        return;
    }
    // The row for the state: with a row height of 20, state 2 takes its pieces from y = 40.
    const int top = state * rh;
    m_Background.SetBitmap(m_Bitmap, m_Color);
    m_Background.SetSourceRect(0, top, cw, rh);
    m_Background.Draw(dc, x, y, cw, rh);
    m_Background.SetSourceRect(cw, top, cw, rh);
    // The one cap-wide middle piece fills the width left between the caps: a width of 100 with a
    // cap of 8 gives 84 pixels from x + 8.
    m_Background.Draw(dc, x + cw, y, width - 2 * cw, rh);
    m_Background.SetSourceRect(2 * cw, top, cw, rh);
    m_Background.Draw(dc, x + width - cw, y, cw, rh);
}

TRect TImageDup::GetCellRect(int n) const
{
    // Cells are cap-wide: cell 3 with a cap width of 16 spans x 48 to 64.
    return TRect(n * m_CapWidth, 0, n * m_CapWidth + m_CapWidth, m_RowHeight);
}

void TImageDup::DrawCell(HDC dc, int n, int x, int y)
{
    TRect source = GetCellRect(n);
    TRect dest(x, y, x + source.Width(), y + source.Height());
    TCanvasTbl canvas(dc);
    // SRCCOPY copies the cell's pixels unchanged onto the target.
    canvas.SetCopyMode(SRCCOPY);
    canvas.BitBlt(&dest, m_Bitmap, &source);
}
