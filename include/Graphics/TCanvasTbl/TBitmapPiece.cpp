#include "Graphics/TCanvasTbl/TBitmapPiece.h"

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"

// The source rectangle is clipped to the bitmap's bounds. A null bitmap has empty bounds, so
// IntersectRect fails and Source becomes all zeros.
void TBitmapPiece::Set(TBitmapTbl* bitmap, TRect source)
{
    Bitmap = bitmap;
    const RECT bounds{0, 0, bitmap ? bitmap->GetWidth() : 0, bitmap ? bitmap->GetHeight() : 0};
    RECT inside;
    if (IntersectRect(&inside, &source, &bounds))
        Source = inside;
    else
        Source = TRect();
}

void TBitmapPiece::Draw(TCanvasTbl* canvas, int x, int y)
{
    if (!canvas || !Bitmap)
        return;
    // The destination has the clipped source's size, so nothing is scaled.
    TRect dest(x, y, x + Source.Width(), y + Source.Height());
    canvas->DrawBitmap(&dest, Bitmap, &Source);
}
