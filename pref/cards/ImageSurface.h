#pragma once
#include "vcl/ExtCtrls.h"
#include "vcl/Types.h"

class TBitmapTbl;

// Drawing into the picture of an image control, kept at the control's size.
namespace ImageSurface {

// The canvas of the image's picture; a picture of another size is made anew at the control's.
TCanvas* CanvasOf(TImage* image);
// Fills the whole image with clGreen and leaves the canvas brush clWhite.
void FillGreen(TImage* image);
// Copies the source rectangle of the bitmap to (x, y) of the image with the raster operation.
void Copy(TImage* image, int x, int y, const TBitmapTbl& bitmap, const TRect& source, DWORD rop);
// The whole bitmap at (x, y).
void CopyWhole(TImage* image, int x, int y, const TBitmapTbl& bitmap);

}
