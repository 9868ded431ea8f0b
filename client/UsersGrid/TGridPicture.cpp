/*
 * Turns one image of an image list into a picture that is drawn with one key colour left out. The
 * constructor renders the image over the key colour and derives a monochrome mask from it. Draw
 * then combines the mask and the picture so that only the image's own pixels reach the target, and
 * it does nothing without a mask DC.
 */
#include "UsersGrid/TGridPicture.h"

#include "vcl/ImgList.h"

namespace {
// Drawn nowhere in the pictures.
const COLORREF Transparent = RGB(255, 0, 254);
}

TGridPicture::TGridPicture(const TCustomImageList* images, int index)
{
    if (!images || index < 0 || index >= images->Count())
        return;
    const int width = images->Width(), height = images->Height();
    picture_.SetSize(width, height);
    HDC dc = picture_.Canvas()->Handle();
    HBRUSH brush = CreateSolidBrush(Transparent);
    const RECT all{0, 0, width, height};
    // The key colour fills the picture first, so pixels the image leaves undrawn keep it.
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    images->Draw(dc, 0, 0, index);

    maskDC_ = CreateCompatibleDC(nullptr);
    mask_ = CreateBitmap(width, height, 1, 1, nullptr);
    oldMask_ = SelectObject(maskDC_, mask_);
    // Pixels of the background colour become white in the mask.
    SetBkColor(dc, Transparent);
    BitBlt(maskDC_, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    // And black in the picture.
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, RGB(255, 255, 255));
    // With background black and text white, white mask pixels turn black and black ones white;
    // ANDed in, the key-colour pixels become black and the rest stay.
    BitBlt(dc, 0, 0, width, height, maskDC_, 0, 0, SRCAND);
}

TGridPicture::~TGridPicture()
{
    if (maskDC_) {
        // The first bitmap goes back into the DC so the mask is no longer selected when it is
        // deleted.
        SelectObject(maskDC_, oldMask_);
        DeleteDC(maskDC_);
    }
    if (mask_)
        DeleteObject(mask_);
}

void TGridPicture::Draw(HDC dc, int x, int y)
{
    if (!maskDC_)
        return;
    const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    // ANDing the mask clears the image's pixels on the target and keeps the rest; ORing the
    // picture, which is black outside the image, then fills them.
    BitBlt(dc, x, y, Width(), Height(), maskDC_, 0, 0, SRCAND);
    BitBlt(dc, x, y, Width(), Height(), picture_.Canvas()->Handle(), 0, 0, SRCPAINT);
    SetBkColor(dc, background);
    SetTextColor(dc, text);
}
