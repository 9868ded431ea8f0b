#pragma once
#include "vcl/Types.h"

class TBitmapTbl;
class TCanvasTbl;

// A drawable rectangle of a bitmap that it does not own.
struct TBitmapPiece {
    TBitmapTbl* Bitmap = nullptr;
    TRect Source;

    // Stores the rectangle cut to the bitmap; (0, 0, 0, 0) when nothing of it is inside.
    void Set(TBitmapTbl* bitmap, TRect source);
    void Draw(TCanvasTbl* canvas, int x, int y);
    int GetWidth() const { return Source.right - Source.left; }
    bool IsValid() const { return Bitmap != nullptr; }
};
