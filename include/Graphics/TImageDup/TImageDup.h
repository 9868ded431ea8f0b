#pragma once
#include <windows.h>

#include "Graphics/TBackground/TBackground.h"
#include "vcl/Types.h"

class TBitmapTbl;

// A horizontal bar of left cap, tiled middle and right cap, one bitmap row per state; also a
// strip of equal cells. Row s from y = s * row height: left cap at x = 0, middle at the cap
// width, right cap at twice the cap width. The bitmap is not owned.
class TImageDup {
public:
    TImageDup() = default;
    ~TImageDup() = default;

    void SetImage(TBitmapTbl* bitmap, BYTE flag, int rowHeight, int capWidth, COLORREF colour);
    // Without a bitmap the bar is filled with the colour.
    void Draw(HDC dc, int x, int y, int width, int state);
    TBitmapTbl* GetBitmap() const { return m_Bitmap; }
    BYTE GetFlag() const { return m_Flag; }
    // (cap width, row height)
    SIZE GetPieceSize() const { return SIZE{m_CapWidth, m_RowHeight}; }
    // Cell n of the first row.
    TRect GetCellRect(int n) const;
    // Nothing without a bitmap.
    void DrawCell(HDC dc, int n, int x, int y);

private:
    TBitmapTbl* m_Bitmap = nullptr;
    COLORREF m_Color = RGB(255, 255, 255);
    BYTE m_Flag = 0;
    int m_CapWidth = 0;
    int m_RowHeight = 0;
    TBackground m_Background;
};
