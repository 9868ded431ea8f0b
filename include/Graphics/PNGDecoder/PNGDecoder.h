#pragma once
#include "Graphics/PNGDecoder/Inflate.h"
#include "Graphics/PNGDecoder/PNGExceptions.h"
#include <cstddef>
#include <cstdint>
#include <vector>

class TBitmapTbl;

namespace png {

// A decoded picture: rows of blue, green, red bytes, top row first, each row starting at a
// multiple of 4 bytes (the layout of a 24-bit DIB).
struct TImage {
    uint32_t width = 0;
    uint32_t height = 0;
    size_t stride = 0;
    std::vector<uint8_t> pixels;
    // The tRNS colour, when the picture has one.
    bool transparent = false;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
};

}

// Decoder of 8-bit truecolour, non-interlaced PNG pictures. One object decodes one picture
// at a time and can decode again afterwards; every error is a png::EBase.
class PNGDecoder : private png::IByteSource {
public:
    // The largest width and height accepted.
    static const uint32_t kMaxSide = 65535;

    PNGDecoder() = default;
    ~PNGDecoder();
    PNGDecoder(const PNGDecoder&) = delete;
    PNGDecoder& operator=(const PNGDecoder&) = delete;

    // Replaces the picture of target, which already has an image DC, by the decoded one;
    // a picture with a tRNS colour gets a mask of that colour.
    void DecodeFromMemory(const void* bytes, unsigned count, TBitmapTbl* target);
    // The decoded pixels without making a bitmap.
    void DecodeToImage(const void* bytes, unsigned count, png::TImage& image);
    void Reset();

private:
    void Decode();
    void CheckSignature();
    bool ReadChunk();
    bool ChunkIs(const char* type) const;
    void ReadIHDR();
    void ReadTRNS();
    void DecodeStream();
    void DecodeRows();
    void Unfilter(uint8_t filter, const uint8_t* raw);
    void StoreRow();
    static void CreateBitmap(const png::TImage& image, TBitmapTbl* target);
    void NextPiece(const uint8_t*& data, size_t& size) override;

    // Input: the memory block; the decoder does not own it.
    const uint8_t* input_ = nullptr;
    size_t inputSize_ = 0;
    size_t inputPos_ = 0;
    bool endOfInput_ = true;

    // Current chunk; its data stays in the input block.
    uint32_t chunkLength_ = 0;
    char chunkType_[4] = {};
    const uint8_t* chunkData_ = nullptr;

    png::TImage image_;
    uint8_t bitDepth_ = 0;
    uint8_t colorType_ = 0;
    uint8_t compression_ = 0;
    uint8_t filter_ = 0;
    uint8_t interlace_ = 0;

    png::TInflate inflate_;
    bool streamDone_ = false;
    // The row being built and the row above it, filtered bytes unfiltered.
    std::vector<uint8_t> rows_[2];
    uint8_t currentRow_ = 0;
    size_t rowLength_ = 0;
};
