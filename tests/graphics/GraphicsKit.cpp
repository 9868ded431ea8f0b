/*
 * Builds test images from a per-pixel colour function, either as BMP file bytes or as a
 * screen-compatible bitmap. Pixels reads any bitmap back as row-major colours, the same order
 * Expected produces, so whole images can be compared with one equality.
 */
#include "GraphicsKit.h"

#include <cstdint>
#include <cstring>

namespace gfxtest {

namespace {
// Copies the value's bytes at a byte offset in host order, which is little-endian on Windows as
// BMP needs.
template <typename T>
void Put(std::vector<unsigned char>& bytes, size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
}

std::vector<unsigned char> MakeBmp24(int width, int height, const PixelFn& pixel)
{
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, rounded up to 16.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    // A 14-byte file header plus a 40-byte info header. Compression and the remaining fields stay
    // zero.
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
        // A positive height means bottom-up storage, so image row y goes to stored row height - 1
        // - y.
        unsigned char* row = bytes.data() + offset + size_t(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            // Each stored pixel is blue, green, red.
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
    // The bitmap takes the screen's format; the screen DC is released at once and pixels are then
    // set one by one.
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
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so the bits start at row 0 like Expected.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // Copying into a 32-bit section gives one fixed layout whatever the source format. GdiFlush
    // makes sure the blit is done before the bits are read.
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, section);
    BitBlt(dc, 0, 0, width, height, bitmap.GetBitmapDC(), 0, 0, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> result;
    const auto* quads = static_cast<const RGBQUAD*>(bits);
    for (int i = 0; i < width * height; ++i)
        result.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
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

}
