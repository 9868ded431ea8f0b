/*
 * Checks the bytes of a BMP file before any GDI call sees them. CheckBytes reads the 14-byte file
 * header and the 40-byte info header with unaligned-safe copies, then turns down short, compressed
 * or oddly shaped images. It also checks that the palette and every pixel row lie inside the given
 * size. PixelOffset reads the offset of the pixel rows and is only meaningful after CheckBytes
 * returned Ok.
 */
#include "Graphics/TBitmapTbl/BmpCheck.h"

#include <cstring>

namespace bmp {
namespace {

const std::size_t kMinimumFileSize = 58;
const std::uint32_t kUncompressed = 0;

// Copies sizeof(T) bytes into a local value, so fields at any byte offset are read without an
// aligned pointer access; values come out in host byte order.
template <class T> T Read(const unsigned char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

}

std::uint32_t PixelOffset(const unsigned char* bytes)
{
    return Read<std::uint32_t>(bytes + 10);
}

TCheck CheckBytes(const unsigned char* bytes, std::size_t size)
{
    // Every field read below lies within the first 58 bytes, so this test guards all of them; the
    // info header's colour count ends at byte 50.
    if (size < kMinimumFileSize)
        return TCheck::UnknownFormat;
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return TCheck::NotBitmap;

    const unsigned char* info = bytes + kFileHeaderSize;
    const std::uint32_t infoSize = Read<std::uint32_t>(info);
    const std::int32_t width = Read<std::int32_t>(info + 4);
    const std::int32_t height = Read<std::int32_t>(info + 8);
    const std::uint16_t planes = Read<std::uint16_t>(info + 12);
    const std::uint16_t bits = Read<std::uint16_t>(info + 14);
    const std::uint32_t compression = Read<std::uint32_t>(info + 16);
    const std::uint32_t colorsUsed = Read<std::uint32_t>(info + 32);
    // Only the plain 40-byte info header is accepted, so the palette is known to start right at
    // byte 54.
    if (infoSize != kInfoHeaderSize || compression != kUncompressed)
        return TCheck::UnknownFormat;

    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (width <= 0 || height == 0 || planes != 1 || !knownDepth)
        return TCheck::UnknownFormat;

    // For 8 bits or fewer, a count of zero means the full palette: 8 bits gives 256 entries, 1024
    // bytes, so the file must hold at least 54 + 1024 = 1078 bytes.
    std::uint64_t paletteEntries = colorsUsed;
    if (bits <= 8) {
        const std::uint64_t maxEntries = std::uint64_t(1) << bits;
        if (paletteEntries > maxEntries)
            return TCheck::UnknownFormat;
        if (paletteEntries == 0)
            paletteEntries = maxEntries;
    }
    const std::uint64_t headersEnd = kFileHeaderSize + kInfoHeaderSize;
    if (headersEnd + paletteEntries * 4 > size)
        return TCheck::UnknownFormat;

    const std::uint64_t offset = PixelOffset(bytes);
    // Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes.
    const std::uint64_t rowBytes = (std::uint64_t(width) * bits + 31) / 32 * 4;
    // A negative height marks a top-down image; widening to 64 bits first lets even the most
    // negative height be negated.
    const std::uint64_t rows = height < 0 ? std::uint64_t(-std::int64_t(height)) : std::uint64_t(height);
    // Because offset > size is tested first, size - offset never wraps below zero when the row
    // total is compared.
    if (offset < headersEnd || offset > size || rowBytes * rows > size - offset)
        return TCheck::UnknownFormat;
    return TCheck::Ok;
}

}
