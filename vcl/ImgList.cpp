/*
 * Wraps a system image list and keeps change links in step with its handle. Each link registers
 * itself in links_ through SetList and is told the handle at once. When SetSize makes a new system
 * list, every link is told the new handle, and when the image list is destroyed, every link is
 * moved to nullptr.
 */
#include "vcl/ImgList.h"
#include <algorithm>

TCustomImageList::TCustomImageList(TComponent* AOwner, int width, int height)
    : TComponent(AOwner), width_(width), height_(height), list_(NewList(width, height))
{
}

TCustomImageList::~TCustomImageList()
{
    // A copy is walked because SetList(nullptr) erases each link from links_.
    const std::vector<TChangeLink*> links = links_;
    for (TChangeLink* link : links)
        link->SetList(nullptr);
    if (list_)
        ImageList_Destroy(list_);
}

HIMAGELIST TCustomImageList::NewList(int width, int height)
{
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLORDDB | ILC_MASK, 4, 4);
    if (!list)
        RaiseLastOSError("ImageList_Create");
    // With no background colour, drawing lets masked pixels show what is underneath.
    ImageList_SetBkColor(list, CLR_NONE);
    return list;
}

int TCustomImageList::Count() const
{
    return ImageList_GetImageCount(list_);
}

// The users get the new list before the old one goes.
void TCustomImageList::SetSize(int width, int height)
{
    HIMAGELIST old = list_;
    list_ = NewList(width, height);
    width_ = width;
    height_ = height;
    NotifyLinks();
    if (old)
        ImageList_Destroy(old);
}

void TCustomImageList::NotifyLinks() const
{
    for (TChangeLink* link : links_)
        link->Changed(list_);
}

// ---- TChangeLink

TChangeLink::~TChangeLink()
{
    if (list_)
        list_->links_.erase(std::find(list_->links_.begin(), list_->links_.end(), this));
}

void TChangeLink::SetList(TCustomImageList* list)
{
    if (list_ != list) {
        if (list_)
            list_->links_.erase(std::find(list_->links_.begin(), list_->links_.end(), this));
        list_ = list;
        if (list_)
            list_->links_.push_back(this);
    }
    // The handle is reported even when the list did not change.
    Changed(list_ ? list_->list_ : nullptr);
}

void TChangeLink::Changed(HIMAGELIST handle) const
{
    if (changed_)
        changed_(handle);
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
    // ImageList_Add copies both bitmaps, so the mask is deleted here and the caller keeps its
    // image.
    const int index = ImageList_Add(list_, image, mask);
    DeleteObject(mask);
    return index;
}

bool TCustomImageList::Draw(HDC dc, int x, int y, int index) const
{
    // Checked first, so an outside index returns false instead of reaching the system list.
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
