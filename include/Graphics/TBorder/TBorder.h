#pragma once
#include <windows.h>

class TBitmapTbl;

// A frame from eight pieces of a strip bitmap (not owned), a two-tone frame, or a plain one.
// Strip pieces left to right: top-left, top, top-right, right, bottom-right, bottom,
// bottom-left, left.
struct TBorder {
    enum { ModeTwoTone = 1 };
    enum { SideLeft = 1, SideRight = 2, SideTop = 4, SideBottom = 8 };

    TBitmapTbl* Bitmap = nullptr;
    COLORREF Color = 0;
    int PieceWidth = 0;
    int PieceHeight = 0;
    BYTE Mode = 0;
    BYTE Sides = 0;

    void Draw(HDC dc, int x, int y, int width, int height);
};
