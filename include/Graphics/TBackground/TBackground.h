#pragma once
#include <windows.h>

#include "vcl/Types.h"

class TBitmapTbl;

// Fills an area by tiling a rectangle of a bitmap that it does not own, or with a colour.
class TBackground {
public:
    TBackground() = default;
    ~TBackground() = default;

    // The whole bitmap becomes the source; the origin stays.
    void SetBitmap(TBitmapTbl* bitmap, COLORREF colour);
    void SetSourceRect(int x, int y, int width, int height);
    // Offset inside the source at which the first tile starts; returns the previous one.
    TPoint SetOrigin(int x, int y);
    COLORREF GetColor() const { return m_Color; }
    // Source size, (0, 0) without a bitmap.
    SIZE GetTileSize() const;

    // Tiles the area, building a larger tile first when the source is small.
    void Draw(HDC dc, int x, int y, int width, int height);
    // Tiles the area with the source itself, one blit a piece.
    void RealDraw(HDC dc, int x, int y, int width, int height);

private:
    void DrawThroughLargerTile(HDC dc, int x, int y, int width, int height, int tileWidth, int tileHeight);

    TBitmapTbl* m_Surface = nullptr;
    int m_SourceX = 0;
    int m_SourceY = 0;
    int m_SourceWidth = 0;
    int m_SourceHeight = 0;
    int m_OriginX = 0;
    int m_OriginY = 0;
    COLORREF m_Color = 0;
};
