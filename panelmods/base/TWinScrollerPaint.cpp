/*
 * Paints the page rectangle by rectangle from the window's update region. Each rectangle first
 * gets the background, with every item's rectangle clipped out. Then every item meeting it is
 * drawn into an item-sized bitmap and copied to the window. Items are kept in row order, so the
 * loop stops at the first item below the visible bottom.
 */
#include "TWinScroller.h"

#include <algorithm>

namespace {

// Restores the DC state at scope end, so the excluded clip areas do not outlive FillBackground.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : m_DC(dc), m_Saved(SaveDC(dc)) {}
    ~TSavedDC() { RestoreDC(m_DC, m_Saved); }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC m_DC;
    int m_Saved;
};

// The rectangles of the window's update region.
std::vector<RECT> UpdateRectangles(HWND wnd)
{
    GdiScope::TObject region(CreateRectRgn(0, 0, 0, 0));
    const HRGN rgn = static_cast<HRGN>(region.Get());
    // A result at or below NULLREGION means an error or an empty region, so there is nothing to
    // paint.
    if (!rgn || GetUpdateRgn(wnd, rgn, FALSE) <= NULLREGION)
        return {};
    // The first call only asks for the size the data needs.
    const DWORD size = GetRegionData(rgn, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER))
        return {};
    // RECT elements keep the buffer aligned, and the size is rounded up: 50 bytes with 16-byte
    // RECTs gives 4.
    std::vector<RECT> buffer((size + sizeof(RECT) - 1) / sizeof(RECT));
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (GetRegionData(rgn, size, data) != size)
        return {};
    const RECT* first = reinterpret_cast<const RECT*>(data->Buffer);
    // Caps the count at what the returned bytes actually hold.
    const DWORD room = static_cast<DWORD>((size - sizeof(RGNDATAHEADER)) / sizeof(RECT));
    return std::vector<RECT>(first, first + std::min(data->rdh.nCount, room));
}

}

void TWinScroller::OnPaint()
{
    if (!m_Window)
        return;
    // The rectangles are taken before the paint cycle begins, because a validated window has an
    // empty update region.
    const std::vector<RECT> areas = UpdateRectangles(m_Window);
    GdiScope::TPaintCycle paint(m_Window);
    const HDC dc = paint.Begin();
    for (const RECT& area : areas)
        PaintArea(dc, area);
}

void TWinScroller::PaintArea(HDC dc, const TRect& area)
{
    FillBackground(dc, area);
    RECT content = area;
    OffsetRect(&content, -m_HOffset, -m_VOffset);
    // Client bottom in content coordinates: height 400 with m_VOffset -200 gives 600.
    const int visibleBottom = ClientHeight() - m_VOffset;
    for (TGlyph* item : m_Items) {
        // Stopping here relies on items being in row order.
        if (item->Position().top > visibleBottom)
            break;
        RECT overlap;
        // The comparison is made in content coordinates, because the area was shifted back by the
        // offsets.
        if (IntersectRect(&overlap, &item->Position(), &content))
            DrawItemBuffered(dc, item);
    }
}

// The background only where no item covers the area: items paint their whole rectangle.
void TWinScroller::FillBackground(HDC dc, const TRect& area)
{
    TSavedDC saved(dc);
    for (const TGlyph* item : m_Items) {
        const TRect rect = WindowRect(item);
        RECT overlap;
        if (IntersectRect(&overlap, &rect, &area))
            ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    // Fills only what the clipping left.
    FillRect(dc, &area, static_cast<HBRUSH>(m_Background.Get()));
}

void TWinScroller::DrawItemBuffered(HDC dc, TGlyph* item)
{
    const int width = item->Width();
    const int height = item->Height();
    if (width <= 0 || height <= 0)
        return;
    // The bitmap is rebuilt only when the item's size differs, so items of one size share it.
    if (!m_ItemBuffer.GetBitmapDC() || m_ItemBuffer.GetWidth() != width || m_ItemBuffer.GetHeight() != height)
        m_ItemBuffer.CreateBitmap(dc, width, height);
    const HDC buffer = m_ItemBuffer.GetBitmapDC();
    const RECT whole{0, 0, width, height};
    // Background first, so the parts the item leaves unpainted match the page.
    FillRect(buffer, &whole, static_cast<HBRUSH>(m_Background.Get()));
    {
        // A canvas of its own: the list's canvas may be attached to a window DC further up the stack.
        TCanvasTbl canvas(buffer);
        canvas.SetMaskMode(1);
        item->Draw(&canvas);
    }
    const TRect target = WindowRect(item);
    // Copies the whole item to its window position; the DC's clip trims what lies outside.
    BitBlt(dc, target.left, target.top, width, height, buffer, 0, 0, SRCCOPY);
}
