#pragma once
#include <cstdint>
#include <vector>

namespace skintest {

using Bytes = std::vector<uint8_t>;

// One step of a Huffman block: a literal byte, a match, or a bare code of either alphabet
// (to write symbols that no well-formed stream holds).
struct TOp {
    enum TKind { Literal, Match, LiteralCode, DistanceCode } kind;
    unsigned a;
    unsigned b;
    static TOp Lit(uint8_t byte) { return {Literal, byte, 0}; }
    static TOp Copy(unsigned length, unsigned distance) { return {Match, length, distance}; }
    static TOp LitCode(unsigned symbol) { return {LiteralCode, symbol, 0}; }
    static TOp DistCode(unsigned symbol) { return {DistanceCode, symbol, 0}; }
};

// One code-length instruction of a dynamic block header: a symbol 0-18 and its extra bits.
struct TLengthOp {
    unsigned symbol;
    unsigned extra;
};

// Writes a zlib stream block by block, with every detail chosen by the test; keeps the
// bytes the stream stands for, so that its Adler-32 can be written right or wrong.
class TDeflateWriter {
public:
    explicit TDeflateWriter(uint8_t cmf = 0x78, uint8_t flg = 0x01);

    void Stored(const Bytes& data, bool final, bool badComplement = false);
    void Fixed(const std::vector<TOp>& ops, bool final, bool endOfBlock = true);
    // A dynamic block with the given code lengths, written as plain lengths.
    void Dynamic(const std::vector<uint8_t>& literalLengths, const std::vector<uint8_t>& distanceLengths,
                 const std::vector<TOp>& ops, bool final, bool endOfBlock = true);
    // A dynamic block whose code lengths are written with the given instructions; the
    // lengths they stand for are given too, to write the ops.
    void DynamicWith(unsigned literalCount, unsigned distanceCount, const std::vector<TLengthOp>& lengthOps,
                     const std::vector<uint8_t>& literalLengths, const std::vector<uint8_t>& distanceLengths,
                     const std::vector<TOp>& ops, bool final, bool endOfBlock = true);
    void BlockHeader(bool final, unsigned type);
    // Ends the stream: pads to a byte and writes the Adler-32 (plus delta).
    Bytes Finish(uint32_t adlerDelta = 0);
    const Bytes& Raw() const { return raw_; }

    void Bits(unsigned value, unsigned count);

private:
    void Code(const std::vector<uint8_t>& lengths, unsigned symbol);
    void Ops(const std::vector<uint8_t>& literalLengths, const std::vector<uint8_t>& distanceLengths,
             const std::vector<TOp>& ops, bool endOfBlock);

    Bytes out_;
    unsigned bitBuffer_ = 0;
    unsigned bitCount_ = 0;
    Bytes raw_;
};

std::vector<uint8_t> FixedLiteralLengths();
std::vector<uint8_t> FixedDistanceLengths();

}
