#pragma once
#include "Graphics/PNGDecoder/HuffmanTable.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace png {

// Hands out the compressed bytes of a stream piece by piece (the PNG decoder: one chunk's
// data at a time). Throws when the input has ended.
class IByteSource {
public:
    virtual void NextPiece(const uint8_t*& data, size_t& size) = 0;

protected:
    ~IByteSource() = default;
};

// Decompressor of a zlib stream (RFC 1950) of deflate data (RFC 1951). Bytes leave it
// exactly as many as are asked for, and input is taken from the source only when a bit of
// it is needed, so a stream fails at the same place whatever the pieces are.
class TInflate {
public:
    // Reads the zlib header and the first block header from the given first piece on;
    // expected: how many bytes the reader will ask for in all (sizes the window).
    void StartStream(IByteSource& source, const uint8_t* data, size_t size, uint64_t expected);
    // The next count decompressed bytes, valid until the next call.
    const uint8_t* Read(size_t count);
    // After the last byte the reader needs: end of block, end of the final block, Adler-32.
    void FinishStream();
    // Frees the window.
    void Reset();

private:
    void ReadBlockHeader();
    void ReadDynamicTables();
    void ReadCodeLengths(const THuffmanTable& code, uint8_t* lengths, unsigned count);
    unsigned ReadBits(unsigned count);
    uint8_t ReadWholeByte();
    void FetchPiece();
    void FetchByte();
    void RefillFromPiece();
    unsigned DecodeSymbol(const THuffmanTable& table);
    void EndOfBlock();

    uint8_t* DecodeFast(uint8_t* out, uint8_t* end, const uint8_t* start);
    uint8_t* DecodeOneSymbol(uint8_t* out, uint8_t* end, const uint8_t* start);
    uint8_t* StartCopy(uint8_t* out, uint8_t* end, const uint8_t* start, unsigned length, unsigned distance);
    uint8_t* ContinueCopy(uint8_t* out, uint8_t* end);
    uint8_t* CopyStored(uint8_t* out, uint8_t* end);
    void MakeRoom(size_t count);

    IByteSource* source_ = nullptr;
    const uint8_t* in_ = nullptr;
    const uint8_t* inEnd_ = nullptr;
    uint64_t bits_ = 0;
    unsigned bitCount_ = 0;

    // Decompressed bytes: at least the last 32 KB before the write position.
    std::vector<uint8_t> window_;
    size_t windowSize_ = 0;
    size_t writePos_ = 0;
    uint64_t total_ = 0;
    unsigned copyLength_ = 0;
    unsigned copyDistance_ = 0;

    const THuffmanTable* literals_ = nullptr;
    const THuffmanTable* distances_ = nullptr;
    THuffmanTable dynamicLiterals_;
    THuffmanTable dynamicDistances_;

    uint32_t adler_ = 1;
    bool finalBlock_ = false;
    bool storedBlock_ = false;
    unsigned storedLeft_ = 0;
};

}
