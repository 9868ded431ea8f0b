#pragma once
#include "vcl/Classes.h"
#include <windows.h>
#include <commctrl.h>

// A list of pictures of one size over a system image list, with a mask for transparency.
class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* AOwner, int width = 16, int height = 16);
    ~TCustomImageList() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const;
    // Drops every picture and takes the new size.
    void SetSize(int width, int height);

    // Appends a copy of the bitmap; its pixels of the colour become transparent. The index, -1 on failure.
    int AddMasked(HBITMAP image, COLORREF maskColor);
    // Draws the picture transparently; false for an index outside the list.
    bool Draw(HDC dc, int x, int y, int index) const;
    // A new icon of the picture (the caller owns it); nullptr for an index outside the list.
    HICON GetIcon(int index) const;
    HIMAGELIST Handle() const { return list_; }

private:
    void Create();

    int width_;
    int height_;
    HIMAGELIST list_ = nullptr;
};

class TImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
};
