/*
 * Draws the turn arrow onto the bitmap the target image shows, centred in rect_, and invalidates
 * the image so it repaints.
 */
#include "TArrow.h"

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "TPictureCard.h"
#include "vcl/ExtCtrls.h"

void TArrow::SetDirection(uint8_t frame)
{
    frame_ = frame;
    Draw();
}

void TArrow::Draw()
{
    if (frame_ == 255 || !target_ || !pictures_)
        return;
    TBitmap* picture = target_->Picture()->Bitmap();
    if (picture->Empty())
        return;
    TBitmapTbl arrow;
    pictures_->GetArrowFrame(frame_, &arrow);
    const int width = arrow.GetWidth();
    const int height = arrow.GetHeight();
    if (width <= 0 || height <= 0)
        return;
    // Centring example: a rectangle from 100 to 200 and an arrow 20 wide give x = 50 + 100 - 10 =
    // 140.
    const int x = (rect_.right - rect_.left) / 2 + rect_.left - width / 2;
    const int y = (rect_.bottom - rect_.top) / 2 + rect_.top - height / 2;
    TRect dest(x, y, x + width, y + height);
    TRect source(0, 0, width, height);
    TCanvasTbl canvas(picture->Canvas()->Handle());
    canvas.DrawBitmap(&dest, &arrow, &source);
    target_->Invalidate();
}
