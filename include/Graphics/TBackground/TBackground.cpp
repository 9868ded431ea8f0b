/*
 * Tiles a rectangle of a bitmap over an area of a DC, starting at an origin offset into the tile,
 * or fills the area with a colour when there is no bitmap. Draw either blits the source directly
 * through RealDraw or, for a small source, first builds a larger tile made of whole copies so the
 * final pass needs fewer blits. DrawThroughLargerTile points the object at that tile for a while
 * and puts a saved copy of itself back afterwards, whether the drawing succeeds or throws.
 */
#include "Graphics/TBackground/TBackground.h"

#include <algorithm>
#include <cstdio>

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "vcl/MessageBox.h"

namespace {

const char* const kRealDraw = "TBackground::RealDraw:";

// A larger tile made of whole source tiles when the source is under a third of the area.
int TileExtent(int area, int source)
{
    // Area 300 with source 40: 120 < 300, so 300/3 = 100, then 100/40 = 2, giving 80. Source 100
    // with area 300: 300 < 300 is false, so the result stays 100.
    return 3 * source < area ? area / 3 / source * source : source;
}

}

void TBackground::SetBitmap(TBitmapTbl* bitmap, COLORREF colour)
{
    m_Surface = bitmap;
    m_Color = colour;
    // A null bitmap gives a 0 by 0 source.
    SetSourceRect(0, 0, bitmap ? bitmap->GetWidth() : 0, bitmap ? bitmap->GetHeight() : 0);
}

void TBackground::SetSourceRect(int x, int y, int width, int height)
{
    m_SourceX = x;
    m_SourceY = y;
    m_SourceWidth = width;
    m_SourceHeight = height;
}

TPoint TBackground::SetOrigin(int x, int y)
{
    const TPoint previous(m_OriginX, m_OriginY);
    m_OriginX = x;
    m_OriginY = y;
    return previous;
}

SIZE TBackground::GetTileSize() const
{
    if (!m_Surface)
        return SIZE{0, 0};
    return SIZE{m_SourceWidth, m_SourceHeight};
}

void TBackground::RealDraw(HDC dc, int x, int y, int width, int height)
{
    if (!m_Surface)
        throw ENotSurface(0, kRealDraw, "m_Surface is NULL");
    if (!dc)
        throw ENotSurface(0, kRealDraw, "_DrawSurface is NULL");
    const int w = m_SourceWidth;
    const int h = m_SourceHeight;
    // An empty source or an empty area draws nothing.
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0)
        return;

    // holder gets dc only when the bitmap has no DC of its own; its DC, with the bitmap handle
    // selected, then serves as the blit source.
    GdiScope::TMemoryDC holder(m_Surface->GetBitmapDC() ? nullptr : dc);
    HDC source = m_Surface->GetBitmapDC();
    if (!source) {
        holder.Select(m_Surface->GetBitmapHandle());
        source = holder.Get();
    }

    // The double modulo brings a negative origin into 0..h-1: origin -10 with h 64 gives 54.
    int offsetY = ((m_OriginY % h) + h) % h;
    for (int ty = 0; ty < height;) {
        // The first band runs from offsetY to the bottom of the tile; later bands start at 0 and
        // are full height or whatever remains.
        const int bandHeight = std::min(height - ty, h - offsetY);
        int offsetX = ((m_OriginX % w) + w) % w;
        for (int tx = 0; tx < width;) {
            const int pieceWidth = std::min(width - tx, w - offsetX);
            if (!::BitBlt(dc, x + tx, y + ty, pieceWidth, bandHeight, source, m_SourceX + offsetX,
                          m_SourceY + offsetY, SRCCOPY))
                throw EDrawFail(static_cast<int>(GetLastError()), kRealDraw, "BitBlt failed");
            tx += pieceWidth;
            offsetX = 0;
        }
        ty += bandHeight;
        offsetY = 0;
    }
}

// Without a bitmap, the area is filled with m_Color; a source with zero width or height draws
// nothing.
void TBackground::Draw(HDC dc, int x, int y, int width, int height)
{
    if (!m_Surface) {
        GdiScope::FillSolid(dc, RECT{x, y, x + width, y + height}, m_Color);
        return;
    }
    if (m_SourceWidth == 0 || m_SourceHeight == 0)
        return;
    const int tileWidth = TileExtent(width, m_SourceWidth);
    const int tileHeight = TileExtent(height, m_SourceHeight);
    // The source is tiled directly only when neither direction was enlarged.
    if (tileWidth == m_SourceWidth && tileHeight == m_SourceHeight)
        RealDraw(dc, x, y, width, height);
    else
        DrawThroughLargerTile(dc, x, y, width, height, tileWidth, tileHeight);
}

// The tile is filled from the current origin and then tiled at origin 0. Its sides are whole
// multiples of the source, so the pattern stays continuous across tile edges.
void TBackground::DrawThroughLargerTile(HDC dc, int x, int y, int width, int height, int tileWidth, int tileHeight)
{
    TBitmapTbl tile;
    try {
        tile.CreateBitmap(dc, tileWidth, tileHeight);
    } catch (const ECantCreateBitmap& e) {
        char text[64];
        std::snprintf(text, sizeof text, "%i %i  %p", tileWidth, tileHeight, static_cast<void*>(dc));
        ShowMessageBox(nullptr, text, "ECantCreateBitmap", MB_OK);
        // The message box shows the tile size and the DC; the failure then goes on as EDrawFail
        // with the same code, method and reason.
        throw EDrawFail(e.GetCode(), e.GetMethod(), e.GetReason());
    }
    RealDraw(tile.GetBitmapDC(), 0, 0, tileWidth, tileHeight);

    // The larger tile stands in for the source while the area is drawn.
    const TBackground saved = *this;
    SetSourceRect(0, 0, tileWidth, tileHeight);
    SetOrigin(0, 0);
    // m_Surface points at a local bitmap; both the catch and the normal path restore the saved
    // state, so it never outlives this call.
    m_Surface = &tile;
    try {
        RealDraw(dc, x, y, width, height);
    } catch (...) {
        *this = saved;
        throw;
    }
    *this = saved;
}
