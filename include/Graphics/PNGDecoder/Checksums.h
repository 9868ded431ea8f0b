#pragma once
#include <cstddef>
#include <cstdint>

namespace png {

// CRC-32 of the PNG chunks (reflected polynomial 0xEDB88320); start with 0.
uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size);

// Adler-32 of a zlib stream; start with 1.
uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size);

}
