// The inflate on its own: the first two bytes ask for a number of decompressed bytes, the
// third cuts the stream into pieces of that size, the rest is the zlib stream.
#include "Graphics/PNGDecoder/Inflate.h"
#include "Graphics/PNGDecoder/PNGExceptions.h"
#include <algorithm>

namespace {

class TPieces : public png::IByteSource {
public:
    TPieces(const uint8_t* data, size_t size, size_t piece) : data_(data), end_(data + size), piece_(piece) {}
    void First(const uint8_t*& data, size_t& size) { NextPiece(data, size); }
    void NextPiece(const uint8_t*& data, size_t& size) override
    {
        if (data_ == end_)
            throw png::EBase("Unexpected EOF");
        data = data_;
        size = std::min(piece_, size_t(end_ - data_));
        data_ += size;
    }

private:
    const uint8_t* data_;
    const uint8_t* end_;
    size_t piece_;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const size_t wanted = size_t(data[0]) << 8 | data[1];
    const size_t piece = data[2] ? data[2] : 1 << 20;
    TPieces pieces(data + 3, size - 3, piece);
    png::TInflate inflate;
    try {
        const uint8_t* first = nullptr;
        size_t firstSize = 0;
        pieces.First(first, firstSize);
        inflate.StartStream(pieces, first, firstSize, wanted);
        // Asked for in rows of 97 bytes and the rest, as the PNG decoder asks.
        size_t done = 0;
        while (done < wanted) {
            size_t n = std::min<size_t>(97, wanted - done);
            const uint8_t* out = inflate.Read(n);
            volatile uint8_t sink = out[0] ^ out[n - 1];
            (void)sink;
            done += n;
        }
        inflate.FinishStream();
    } catch (const png::EBase&) {
    }
    return 0;
}
