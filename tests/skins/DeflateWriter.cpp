/*
 * Builds zlib streams bit by bit for the skin tests, with every header field, code and checksum
 * chosen by the caller. Bits packs values least significant bit first into out_. Code sends a
 * symbol's canonical Huffman code, taken from a table of code lengths, most significant bit first,
 * as DEFLATE requires. Stored, Fixed and Dynamic/DynamicWith each write a block header and a body,
 * and Ops mirrors the bytes each literal or match stands for into raw_. Finish pads the last
 * partial byte and appends the Adler-32 of raw_, so it has to come after the last block.
 */
#include "DeflateWriter.h"
#include <stdexcept>
#include <zlib.h>

namespace skintest {

namespace {

// The DEFLATE base lengths and extra bit counts for length codes 257-285. For example, length 12
// picks index 8 (base 11), which is code 265 with one extra bit of value 1.
const unsigned kLengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                  35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const unsigned kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                   3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The distance bases and extra bit counts for distance codes 0-29. For example, distance 100 picks
// code 13 (base 97) with five extra bits of value 3.
const unsigned kDistanceBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385,
                                    513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const unsigned kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6,
                                     7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the 3-bit lengths of the 19 code-length symbols go into a dynamic block
// header.
const unsigned kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A complete code for the 19 code-length symbols: 0-12 in 4 bits, 13-18 in 5 bits.
std::vector<uint8_t> CodeLengthLengths()
{
    // Thirteen codes of 4 bits and six of 5 bits fill the code space exactly: 13/16 + 6/32 = 1.
    std::vector<uint8_t> lengths(19, 4);
    for (unsigned s = 13; s < 19; ++s)
        lengths[s] = 5;
    return lengths;
}

// The canonical code of a symbol, bits in the order they are sent.
unsigned CanonicalCode(const std::vector<uint8_t>& lengths, unsigned symbol)
{
    unsigned count[16] = {};
    for (uint8_t l : lengths)
        ++count[l];
    // Symbols of length 0 have no code, so they must not advance the starting codes.
    count[0] = 0;
    unsigned next[16] = {};
    unsigned code = 0;
    for (unsigned len = 1; len < 16; ++len) {
        // The first code of each length follows from the counts of shorter lengths. For the fixed
        // literal lengths (24 of 7 bits, 152 of 8 bits, 112 of 9 bits), next[8] = 24 << 1 = 48 and
        // next[9] = (48 + 152) << 1 = 400.
        code = (code + count[len - 1]) << 1;
        next[len] = code;
    }
    // Each earlier symbol of the same length moves the code up by one, which is linear in the
    // symbol number. Literal 0 gets 48 and literal 1 gets 49.
    for (unsigned s = 0; s < symbol; ++s)
        if (lengths[s] == lengths[symbol])
            ++next[lengths[symbol]];
    return next[lengths[symbol]];
}

}

std::vector<uint8_t> FixedLiteralLengths()
{
    // The fixed code lengths: literals 0-143 take 8 bits, 144-255 take 9 bits, 256-279 take 7
    // bits, and 280-287 take 8 bits.
    std::vector<uint8_t> lengths(288, 8);
    for (unsigned s = 144; s < 256; ++s)
        lengths[s] = 9;
    for (unsigned s = 256; s < 280; ++s)
        lengths[s] = 7;
    return lengths;
}

std::vector<uint8_t> FixedDistanceLengths()
{
    return std::vector<uint8_t>(32, 5);
}

TDeflateWriter::TDeflateWriter(uint8_t cmf, uint8_t flg) : out_{cmf, flg} {}

void TDeflateWriter::Bits(unsigned value, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        // Puts bit i of value at the next free position of the current byte, and pushes the byte
        // once eight bits are filled.
        bitBuffer_ |= ((value >> i) & 1) << bitCount_;
        if (++bitCount_ == 8) {
            out_.push_back(uint8_t(bitBuffer_));
            bitBuffer_ = 0;
            bitCount_ = 0;
        }
    }
}

void TDeflateWriter::Code(const std::vector<uint8_t>& lengths, unsigned symbol)
{
    // Refuses to send a symbol that has no code, instead of writing a length-0 code.
    if (symbol >= lengths.size() || lengths[symbol] == 0)
        throw std::logic_error("symbol without a code");
    unsigned code = CanonicalCode(lengths, symbol);
    // Huffman codes go out most significant bit first, unlike the fields written with Bits.
    for (int i = lengths[symbol] - 1; i >= 0; --i)
        Bits((code >> i) & 1, 1);
}

void TDeflateWriter::BlockHeader(bool final, unsigned type)
{
    Bits(final ? 1 : 0, 1);
    Bits(type, 2);
}

void TDeflateWriter::Stored(const Bytes& data, bool final, bool badComplement)
{
    BlockHeader(final, 0);
    // A stored block's LEN field starts at a byte boundary, so the remaining bits of the current
    // byte are zero-filled after the 3-bit header.
    if (bitCount_)
        Bits(0, 8 - bitCount_);
    unsigned length = unsigned(data.size());
    unsigned complement = ~length & 0xFFFF;
    // Flipping the lowest bit makes NLEN differ from the one's complement of LEN.
    if (badComplement)
        complement ^= 1;
    Bits(length, 16);
    Bits(complement, 16);
    out_.insert(out_.end(), data.begin(), data.end());
    // Stored bytes are part of the decoded data, so they count toward the Adler-32.
    raw_.insert(raw_.end(), data.begin(), data.end());
}

void TDeflateWriter::Fixed(const std::vector<TOp>& ops, bool final, bool endOfBlock)
{
    BlockHeader(final, 1);
    Ops(FixedLiteralLengths(), FixedDistanceLengths(), ops, endOfBlock);
}

void TDeflateWriter::Dynamic(const std::vector<uint8_t>& literalLengths, const std::vector<uint8_t>& distanceLengths,
                             const std::vector<TOp>& ops, bool final, bool endOfBlock)
{
    // Each length is sent as the plain code-length symbol 0-15, so no repeat symbols and no extra
    // bits are used.
    std::vector<TLengthOp> lengthOps;
    for (uint8_t l : literalLengths)
        lengthOps.push_back({l, 0});
    for (uint8_t l : distanceLengths)
        lengthOps.push_back({l, 0});
    DynamicWith(unsigned(literalLengths.size()), unsigned(distanceLengths.size()), lengthOps, literalLengths,
                distanceLengths, ops, final, endOfBlock);
}

void TDeflateWriter::DynamicWith(unsigned literalCount, unsigned distanceCount, const std::vector<TLengthOp>& lengthOps,
                                 const std::vector<uint8_t>& literalLengths, const std::vector<uint8_t>& distanceLengths,
                                 const std::vector<TOp>& ops, bool final, bool endOfBlock)
{
    BlockHeader(final, 2);
    // HLIT and HDIST hold the counts minus 257 and minus 1; HCLEN is always 15, which means all 19
    // code-length codes follow.
    Bits(literalCount - 257, 5);
    Bits(distanceCount - 1, 5);
    Bits(19 - 4, 4);
    const std::vector<uint8_t> codeLengths = CodeLengthLengths();
    for (unsigned i = 0; i < 19; ++i)
        Bits(codeLengths[kOrder[i]], 3);
    for (const TLengthOp& op : lengthOps) {
        Code(codeLengths, op.symbol);
        // The repeat symbols 16, 17 and 18 carry 2, 3 and 7 extra bits; the caller supplies extra
        // already minus its base.
        if (op.symbol == 16)
            Bits(op.extra, 2);
        else if (op.symbol == 17)
            Bits(op.extra, 3);
        else if (op.symbol == 18)
            Bits(op.extra, 7);
    }
    Ops(literalLengths, distanceLengths, ops, endOfBlock);
}

void TDeflateWriter::Ops(const std::vector<uint8_t>& literalLengths, const std::vector<uint8_t>& distanceLengths,
                         const std::vector<TOp>& ops, bool endOfBlock)
{
    for (const TOp& op : ops) {
        switch (op.kind) {
        case TOp::Literal:
            Code(literalLengths, op.a);
            raw_.push_back(uint8_t(op.a));
            break;
        case TOp::Match: {
            // Steps down to the largest base that does not exceed the length; a length of 258
            // stops at index 28 with no extra bits.
            unsigned l = 28;
            while (kLengthBase[l] > op.a)
                --l;
            Code(literalLengths, 257 + l);
            Bits(op.a - kLengthBase[l], kLengthExtra[l]);
            unsigned d = 29;
            while (kDistanceBase[d] > op.b)
                --d;
            Code(distanceLengths, d);
            Bits(op.b - kDistanceBase[d], kDistanceExtra[d]);
            for (unsigned i = 0; i < op.a; ++i)
                raw_.push_back(op.b <= raw_.size() ? raw_[raw_.size() - op.b] : 0);
            break;
        }
        // Bare codes send only the symbol, with no extra bits and nothing added to raw_.
        case TOp::LiteralCode:
            Code(literalLengths, op.a);
            break;
        case TOp::DistanceCode:
            Code(distanceLengths, op.a);
            break;
        }
    }
    // Leaving out code 256 lets a test write a block with no end-of-block code.
    if (endOfBlock)
        Code(literalLengths, 256);
}

Bytes TDeflateWriter::Finish(uint32_t adlerDelta)
{
    if (bitCount_)
        Bits(0, 8 - bitCount_);
    // The checksum covers the decoded bytes, not the compressed ones; a non-zero delta gives a
    // wrong checksum on purpose.
    uint32_t adler = uint32_t(adler32(1, raw_.data(), uInt(raw_.size()))) + adlerDelta;
    Bytes stream = out_;
    // Adler-32 is appended most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(uint8_t(adler >> shift));
    return stream;
}

}
