#include "vcl/ImgList.h"

TCustomImageList::TCustomImageList(TComponent* AOwner, int width, int height)
    : TComponent(AOwner), width_(width), height_(height)
{
    Create();
}

TCustomImageList::~TCustomImageList()
{
    if (list_)
        ImageList_Destroy(list_);
}

void TCustomImageList::Create()
{
    list_ = ImageList_Create(width_, height_, ILC_COLORDDB | ILC_MASK, 4, 4);
    if (!list_)
        RaiseLastOSError("ImageList_Create");
    ImageList_SetBkColor(list_, CLR_NONE);
}

int TCustomImageList::Count() const
{
    return ImageList_GetImageCount(list_);
}

void TCustomImageList::SetSize(int width, int height)
{
    if (list_)
        ImageList_Destroy(list_);
    list_ = nullptr;
    width_ = width;
    height_ = height;
    Create();
}

int TCustomImageList::AddMasked(HBITMAP image, COLORREF maskColor)
{
    BITMAP info{};
    if (!GetObjectA(image, sizeof info, &info))
        return -1;
    // The mask: 1 where the image has the key colour.
    HDC imageDC = CreateCompatibleDC(nullptr);
    HDC maskDC = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
    HGDIOBJ oldImage = SelectObject(imageDC, image);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    SetBkColor(imageDC, maskColor);
    BitBlt(maskDC, 0, 0, info.bmWidth, info.bmHeight, imageDC, 0, 0, SRCCOPY);
    SelectObject(maskDC, oldMask);
    SelectObject(imageDC, oldImage);
    DeleteDC(maskDC);
    DeleteDC(imageDC);
    const int index = ImageList_Add(list_, image, mask);
    DeleteObject(mask);
    return index;
}

bool TCustomImageList::Draw(HDC dc, int x, int y, int index) const
{
    if (index < 0 || index >= Count())
        return false;
    return ImageList_Draw(list_, index, dc, x, y, ILD_TRANSPARENT) != FALSE;
}

HICON TCustomImageList::GetIcon(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return ImageList_GetIcon(list_, index, ILD_NORMAL);
}
