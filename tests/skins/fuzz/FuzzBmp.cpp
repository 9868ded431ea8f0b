// BMP bytes through the header check; every byte that a bitmap would then be made from
// (headers, palette, pixel rows) is read, so that a check that passes too much reads past the end.
#include "Graphics/TBitmapTbl/BmpCheck.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (bmp::CheckBytes(data, size) != bmp::TCheck::Ok)
        return 0;
    int32_t width, height;
    uint16_t bits;
    uint32_t colorsUsed;
    std::memcpy(&width, data + 18, 4);
    std::memcpy(&height, data + 22, 4);
    std::memcpy(&bits, data + 28, 2);
    std::memcpy(&colorsUsed, data + 46, 4);
    uint64_t palette = bits <= 8 ? (colorsUsed ? colorsUsed : 1u << bits) : 0;
    uint64_t rows = height < 0 ? uint64_t(-int64_t(height)) : uint64_t(height);
    uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    volatile uint8_t sum = 0;
    for (uint64_t i = 0; i < bmp::kFileHeaderSize + bmp::kInfoHeaderSize + palette * 4; ++i)
        sum += data[i];
    const uint8_t* pixels = data + bmp::PixelOffset(data);
    for (uint64_t i = 0; i < rowBytes * rows; ++i)
        sum += pixels[i];
    return 0;
}
