#pragma once
#include <cstddef>
#include <cstdint>

// Byte-level check of a BMP file image, free of Win32 so that it also builds natively.
namespace bmp {

enum class TCheck { Ok, NotBitmap, UnknownFormat };

// Checks the headers, palette and pixel rows against the bytes that are there, so that no
// bitmap is ever made from a read past the end.
TCheck CheckBytes(const unsigned char* bytes, std::size_t size);

// Offset of the pixel rows; valid after a successful check.
std::uint32_t PixelOffset(const unsigned char* bytes);

const std::size_t kFileHeaderSize = 14;
const std::size_t kInfoHeaderSize = 40;

}
