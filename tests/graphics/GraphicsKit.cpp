#include "GraphicsKit.h"

#include <cstdint>
#include <cstring>

namespace gfxtest {

namespace {
template <typename T>
void Put(std::vector<unsigned char>& bytes, size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
}

std::vector<unsigned char> MakeBmp24(int width, int height, const PixelFn& pixel)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const size_t offset = 54;
    std::vector<unsigned char> bytes(offset + size_t(rowBytes) * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put<std::uint32_t>(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put<std::uint32_t>(bytes, 10, static_cast<std::uint32_t>(offset));
    Put<std::uint32_t>(bytes, 14, 40);
    Put<std::int32_t>(bytes, 18, width);
    Put<std::int32_t>(bytes, 22, height);
    Put<std::uint16_t>(bytes, 26, 1);
    Put<std::uint16_t>(bytes, 28, 24);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = bytes.data() + offset + size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    return bytes;
}

std::unique_ptr<TBitmapTbl> MakeBitmap(int width, int height, const PixelFn& pixel)
{
    auto bitmap = std::make_unique<TBitmapTbl>();
    HDC screen = GetDC(nullptr);
    bitmap->CreateBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixelV(bitmap->GetBitmapDC(), x, y, pixel(x, y));
    return bitmap;
}

std::unique_ptr<TBitmapTbl> MakeSolid(int width, int height, COLORREF colour)
{
    return MakeBitmap(width, height, [colour](int, int) { return colour; });
}

std::vector<COLORREF> Pixels(const TBitmapTbl& bitmap)
{
    std::vector<COLORREF> result;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            result.push_back(bitmap.GetPixel(x, y));
    return result;
}

std::vector<COLORREF> Expected(int width, int height, const PixelFn& pixel)
{
    std::vector<COLORREF> result;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.push_back(pixel(x, y));
    return result;
}

DWORD GdiObjects()
{
    return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
}

}
