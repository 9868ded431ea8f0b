/*
 * Computes the two checksums of a PNG: CRC-32 with tables that fold eight bytes a step, and
 * Adler-32 with its reduction deferred; both take a running value, so data can be checked in
 * pieces.
 */
#include "Graphics/PNGDecoder/Checksums.h"

namespace png {

namespace {

// Table 0 is the standard byte table; tables 1-7 let eight bytes be folded at a time.
struct TCrcTables {
    uint32_t t[8][256];
    TCrcTables()
    {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        // t[k][n] is the CRC of byte n followed by k zero bytes, each table built from the
        // previous one by one more byte step.
        for (uint32_t n = 0; n < 256; ++n)
            for (int k = 1; k < 8; ++k)
                t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    }
};

const TCrcTables& CrcTables()
{
    static const TCrcTables tables;
    return tables;
}

}

uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size)
{
    const auto& t = CrcTables().t;
    // The inversion at both ends lets a result be passed back in: Crc32(Crc32(0, a), b) equals the
    // CRC of a followed by b.
    crc = ~crc;
    for (; size >= 8; size -= 8, data += 8) {
        // The running CRC is XORed into the first four bytes, read little-endian; all eight bytes
        // then go through one lookup each.
        uint32_t lo = crc ^ (data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24);
        uint32_t hi = data[4] | data[5] << 8 | data[6] << 16 | uint32_t(data[7]) << 24;
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24]
            ^ t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    for (; size > 0; --size)
        crc = t[0][(crc ^ *data++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size)
{
    const uint32_t base = 65521;
    // The largest run of bytes whose sums cannot overflow 32 bits before the reduction.
    const size_t runMax = 5552;
    // s1 sums the bytes starting from 1, and s2 sums the successive s1 values; e.g. the single
    // byte 97 from 1 gives s1 = s2 = 98, so the result is 0x00620062.
    uint32_t s1 = adler & 0xFFFF;
    uint32_t s2 = adler >> 16;
    while (size > 0) {
        size_t run = size < runMax ? size : runMax;
        size -= run;
        for (; run >= 8; run -= 8, data += 8) {
            s1 += data[0]; s2 += s1;
            s1 += data[1]; s2 += s1;
            s1 += data[2]; s2 += s1;
            s1 += data[3]; s2 += s1;
            s1 += data[4]; s2 += s1;
            s1 += data[5]; s2 += s1;
            s1 += data[6]; s2 += s1;
            s1 += data[7]; s2 += s1;
        }
        for (; run > 0; --run) {
            s1 += *data++;
            s2 += s1;
        }
        s1 %= base;
        s2 %= base;
    }
    return s2 << 16 | s1;
}

}
