#pragma once
#include "vcl/Graphics.h"

class TCustomImageList;

// A picture of an image list copied into a bitmap of its own with a mask, drawn with two
// blits: a cheap draw for pictures that a grid draws in every row.
class TGridPicture {
public:
    TGridPicture(const TCustomImageList* images, int index);
    ~TGridPicture();
    TGridPicture(const TGridPicture&) = delete;
    TGridPicture& operator=(const TGridPicture&) = delete;

    int Width() const { return picture_.Width(); }
    int Height() const { return picture_.Height(); }
    void Draw(HDC dc, int x, int y);

private:
    // Black where the picture is transparent.
    TBitmap picture_;
    // White where the picture is transparent, black elsewhere; selected into its own DC.
    HDC maskDC_ = nullptr;
    HBITMAP mask_ = nullptr;
    HGDIOBJ oldMask_ = nullptr;
};
