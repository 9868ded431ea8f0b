/*
 * Tests TImageList::AddMasked and Draw with GDI: a magenta-keyed picture with a red middle is
 * added twice, then drawn onto white, and two pixels check that the key colour became transparent.
 */
#include "vcl/ImgList.h"
#include <gtest/gtest.h>

namespace {

// A 16 x 16 picture: a red square in the middle of the key colour.
HBITMAP Picture(HDC screen)
{
    // A bitmap compatible with the screen has the screen's colour depth.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 16, 16}, middle{4, 4, 12, 12};
    HBRUSH key = CreateSolidBrush(RGB(255, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, key);
    FillRect(dc, &middle, red);
    DeleteObject(key);
    DeleteObject(red);
    // The bitmap is taken out of the memory DC before the DC is deleted, so the caller gets a free
    // bitmap and must delete it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

TEST(ImageList, MaskedPictureIsDrawnWithoutItsKeyColour)
{
    TImageList images(nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP picture = Picture(screen);
    EXPECT_EQ(images.AddMasked(picture, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.AddMasked(picture, RGB(255, 0, 255)), 1);
    // The source bitmap is deleted right after adding, and Draw still works, so the list keeps its
    // own pixels.
    DeleteObject(picture);
    EXPECT_EQ(images.Count(), 2);

    HDC dc = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(dc, target);
    RECT all{0, 0, 16, 16};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    EXPECT_TRUE(images.Draw(dc, 0, 0, 1));
    // The list holds indices 0 and 1 only, so 2 and -1 make Draw return false.
    EXPECT_FALSE(images.Draw(dc, 0, 0, 2));
    EXPECT_FALSE(images.Draw(dc, 0, 0, -1));
    EXPECT_EQ(GetPixel(dc, 8, 8), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

}
