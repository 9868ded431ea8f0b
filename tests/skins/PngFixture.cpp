/*
 * Builds the PNG inputs the decoder tests feed in. Pattern gives a fixed picture, FilterRows turns
 * its rows into PNG filtered bytes, Compress runs zlib over them with a chosen block kind, and
 * PngChunks wraps the stream in IHDR, IDAT and IEND chunks. The calls are chained in that order,
 * and each output is the next call's input.
 */
#include "PngFixture.h"
#include <cstdlib>
#include <stdexcept>
#include <zlib.h>

namespace skintest {

namespace {

// Returns whichever of a, b or c is nearest to a + b - c, with ties going to a and then b. For
// example, a=10, b=20, c=15 gives p=15, pa=5, pb=5 and pc=0, so c is chosen.
int Paeth(int a, int b, int c)
{
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

uint32_t PatternPixel(unsigned x, unsigned y)
{
    // Blocks 5 wide and 3 tall are set to magenta wherever (x/5 + y/3) % 4 is 0, starting at
    // (0,0), so every picture that is big enough has pixels matching the transparent key.
    if ((x / 5 + y / 3) % 4 == 0)
        return 0xFF00FF;
    uint32_t noise = (x * 7919u + y * 104729u) * 2654435761u >> 24;
    return uint32_t((x * 9) & 0xFF) << 16 | uint32_t((y * 5 + noise % 7) & 0xFF) << 8 | ((x ^ y) & 0xFF);
}

}

Bytes FilterRows(const skinfiles::TPicture& picture, int (*filterOf)(unsigned y))
{
    const size_t n = size_t(picture.width) * 3;
    Bytes raw;
    for (unsigned y = 0; y < picture.height; ++y) {
        int filter = filterOf(y);
        raw.push_back(uint8_t(filter));
        const uint8_t* row = &picture.rgb[y * n];
        const uint8_t* up = y ? &picture.rgb[(y - 1) * n] : nullptr;
        for (size_t i = 0; i < n; ++i) {
            // For each byte, a is the same channel of the pixel to the left, b is the byte above
            // and c is the byte above-left; each is 0 past the top or left edge. The subtraction
            // wraps modulo 256 through uint8_t.
            int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
            int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
            raw.push_back(uint8_t(row[i] - predictor));
        }
    }
    return raw;
}

Bytes Compress(const Bytes& raw, TDeflateMode mode)
{
    z_stream z{};
    int level = mode == StoredBlocks ? 0 : 9;
    int strategy = mode == FixedBlocks ? Z_FIXED : Z_DEFAULT_STRATEGY;
    // Level 0 gives stored blocks and Z_FIXED gives fixed Huffman codes. The 15 window bits make
    // the zlib header that the decoder reads.
    if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // The buffer is sized by deflateBound, so the single Z_FINISH call can finish the stream; if
    // it does not reach Z_STREAM_END, Compress throws.
    Bytes out(deflateBound(&z, uLong(raw.size())));
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

std::vector<skinfiles::TPngChunk> PngChunks(unsigned width, unsigned height, const Bytes& stream, size_t piece)
{
    std::vector<skinfiles::TPngChunk> chunks = {{"IHDR", skinfiles::PngHeader(width, height)}};
    // Each IDAT holds at most piece bytes and the last one holds the remainder. An empty stream
    // gives no IDAT at all.
    for (size_t i = 0; i < stream.size(); i += piece)
        chunks.push_back({"IDAT", Bytes(stream.begin() + i, stream.begin() + std::min(stream.size(), i + piece))});
    chunks.push_back({"IEND", {}});
    return chunks;
}

skinfiles::TPicture Pattern(unsigned width, unsigned height)
{
    return skinfiles::MakePicture(width, height, PatternPixel);
}

}
