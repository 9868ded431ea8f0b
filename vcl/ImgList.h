#pragma once
#include "vcl/Classes.h"
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <vector>

class TCustomImageList;

// A control's hold on an image list: told the list's new handle when the list makes a new one,
// and nullptr when the list goes. It lets go of the list when it goes itself.
class TChangeLink {
public:
    explicit TChangeLink(std::function<void(HIMAGELIST)> changed) : changed_(std::move(changed)) {}
    ~TChangeLink();
    TChangeLink(const TChangeLink&) = delete;
    TChangeLink& operator=(const TChangeLink&) = delete;

    TCustomImageList* List() const { return list_; }
    // Follows the list (nullptr: none) and tells its handle at once.
    void SetList(TCustomImageList* list);

private:
    friend class TCustomImageList;
    void Changed(HIMAGELIST handle) const;

    std::function<void(HIMAGELIST)> changed_;
    TCustomImageList* list_ = nullptr;
};

// A list of pictures of one size over a system image list, with a mask for transparency.
class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* AOwner, int width = 16, int height = 16);
    ~TCustomImageList() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const;
    // Drops every picture and takes the new size, in a new system list.
    void SetSize(int width, int height);

    // Appends a copy of the bitmap; its pixels of the colour become transparent. The index, -1 on failure.
    int AddMasked(HBITMAP image, COLORREF maskColor);
    // Draws the picture transparently; false for an index outside the list.
    bool Draw(HDC dc, int x, int y, int index) const;
    // A new icon of the picture (the caller owns it); nullptr for an index outside the list.
    HICON GetIcon(int index) const;
    HIMAGELIST Handle() const { return list_; }

private:
    friend class TChangeLink;
    static HIMAGELIST NewList(int width, int height);
    void NotifyLinks() const;

    std::vector<TChangeLink*> links_;

    int width_;
    int height_;
    HIMAGELIST list_ = nullptr;
};

class TImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
};
