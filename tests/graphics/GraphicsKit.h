#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"

namespace gfxtest {

using PixelFn = std::function<COLORREF(int x, int y)>;

// The bytes of a bottom-up 24-bit BMP file.
std::vector<unsigned char> MakeBmp24(int width, int height, const PixelFn& pixel);

// A bitmap in the screen's colour format, painted pixel by pixel.
std::unique_ptr<TBitmapTbl> MakeBitmap(int width, int height, const PixelFn& pixel);
// A bitmap filled with one colour.
std::unique_ptr<TBitmapTbl> MakeSolid(int width, int height, COLORREF colour);

// Pixels of a bitmap's image row by row.
std::vector<COLORREF> Pixels(const TBitmapTbl& bitmap);
// Expected pixels from a function, same order.
std::vector<COLORREF> Expected(int width, int height, const PixelFn& pixel);

}
