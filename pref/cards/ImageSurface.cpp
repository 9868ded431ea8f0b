/*
 * Every drawing on a hand or table image goes through CanvasOf, which keeps a non-empty picture
 * bitmap the size of its control before handing out the canvas. FillGreen paints the background,
 * and the Copy functions blit from a TBitmapTbl's device context.
 */
#include "ImageSurface.h"

#include <algorithm>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"

namespace ImageSurface {

TCanvas* CanvasOf(TImage* image)
{
    TBitmap* picture = image->Picture()->Bitmap();
    // A control of zero width or height still gets a 1-pixel picture.
    const int width = std::max(1, image->Width());
    const int height = std::max(1, image->Height());
    if (!picture->Empty() && (picture->Width() != width || picture->Height() != height))
        picture->SetSize(width, height);
    return image->Canvas();
}

void FillGreen(TImage* image)
{
    TCanvas* canvas = CanvasOf(image);
    canvas->Brush()->SetColor(clGreen);
    canvas->FillRect(TRect(0, 0, image->Width(), image->Height()));
    canvas->Brush()->SetColor(clWhite);
}

void Copy(TImage* image, int x, int y, const TBitmapTbl& bitmap, const TRect& source, DWORD rop)
{
    if (!bitmap.GetBitmapDC())
        return;
    BitBlt(CanvasOf(image)->Handle(), x, y, source.Width(), source.Height(), bitmap.GetBitmapDC(), source.left,
           source.top, rop);
}

void CopyWhole(TImage* image, int x, int y, const TBitmapTbl& bitmap)
{
    Copy(image, x, y, bitmap, TRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight()), SRCCOPY);
}

}
