/*
 * Decodes a zlib stream (an RFC 1950 header and trailer around RFC 1951 deflate blocks) on demand.
 * StartStream checks the header and reads the first block header; each Read then yields exactly
 * the bytes asked for, and FinishStream checks that the blocks end there and that the Adler-32
 * trailer matches. Input comes in pieces from an IByteSource into a bit buffer read least
 * significant bit first. Output lands in a window that keeps up to 32 KiB of history for matches;
 * a match cut off at the end of a Read resumes in the next one.
 */
#include "Graphics/PNGDecoder/Inflate.h"
#include "Graphics/PNGDecoder/Checksums.h"
#include "Graphics/PNGDecoder/PNGExceptions.h"
#include <algorithm>
#include <cstring>

namespace png {

namespace {

const unsigned kLiteralRootBits = 11;
const unsigned kDistanceRootBits = 8;
const unsigned kCodeLengthRootBits = 7;
// kHistory is the farthest distance deflate allows and is kept when the window slides; e.g. an
// expected size of 1 MiB gives a window of 32768 + 262144 + 16 = 294928 bytes.
const size_t kHistory = 32768;
const size_t kWork = 256 * 1024;
// Match copies write in steps of 8 bytes and may run up to 7 bytes past their end.
const size_t kSlack = 16;

// Indexed by symbol minus 257 and by distance code; e.g. symbol 269 is index 12, with base 19 and
// 2 extra bits, covering lengths 19 to 22.
const uint16_t kLengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                  35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                  3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097,
                                    6145, 8193, 12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6,
                                    7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Holds the fixed code of RFC 1951 section 3.2.6, built once on first use; symbols 286 and 287 and
// distance codes 30 and 31 exist in its tables, but the decoder rejects them.
struct TFixedTables {
    THuffmanTable literals;
    THuffmanTable distances;
    TFixedTables()
    {
        uint8_t lengths[288];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        literals.Build(lengths, 288, kLiteralRootBits, THuffmanTable::icNone);
        std::fill(lengths, lengths + 32, 5);
        distances.Build(lengths, 32, kDistanceRootBits, THuffmanTable::icNone);
    }
};

const TFixedTables& FixedTables()
{
    static const TFixedTables tables;
    return tables;
}

void BuildOrThrow(THuffmanTable& table, const uint8_t* lengths, unsigned count, unsigned rootBits,
                  THuffmanTable::TIncomplete accepted)
{
    if (table.Build(lengths, count, rootBits, accepted) != THuffmanTable::hrOk)
        throw EBase("Bad Huffman Code Length");
}

// Copies a match byte by byte in effect (the source may overlap what it writes), in
// steps of 8 bytes: a distance below 8 is widened to a multiple of itself of at least 8.
void CopyMatch(uint8_t* out, unsigned distance, size_t count)
{
    size_t i = 0;
    size_t step = distance;
    const uint8_t* source = out - distance;
    // For distance 3 the step is 3 * 3 = 9: the first 6 bytes are copied one by one from 3 back,
    // then each 8-byte block copies from 9 back, from bytes already written; the period 3 divides
    // 9, so the pattern stays the same.
    if (distance < 8) {
        step = distance * ((8 + distance - 1) / distance);
        for (; i < count && i < step - distance; ++i)
            out[i] = source[i];
    }
    source = out - step;
    // Writes whole blocks of 8, even past count; kSlack covers the overrun, and later output
    // overwrites the extra bytes.
    for (; i < count; i += 8)
        std::memcpy(out + i, source + i, 8);
}

}

void TInflate::StartStream(IByteSource& source, const uint8_t* data, size_t size, uint64_t expected)
{
    // The window holds the whole image when it is small, else history plus one work area; a Read
    // larger than that grows it in MakeRoom.
    windowSize_ = size_t(std::min<uint64_t>(expected, kHistory + kWork)) + kSlack;
    source_ = &source;
    in_ = data;
    inEnd_ = data + size;
    bits_ = 0;
    bitCount_ = 0;
    writePos_ = 0;
    total_ = 0;
    copyLength_ = 0;
    adler_ = 1;
    finalBlock_ = false;
    storedBlock_ = false;
    storedLeft_ = 0;

    // Reads CMF and then FLG, and requires method 8, no preset dictionary, their 16-bit value a
    // multiple of 31, and a window exponent of 7 (32 KiB) at most.
    unsigned cmf = ReadWholeByte();
    unsigned flg = ReadWholeByte();
    if ((cmf & 0x0F) != 8)
        throw EBase("Unknown compression method, expected Deflate(8)");
    if (flg & 0x20)
        throw EBase("Dictionary is present");
    if ((cmf * 256 + flg) % 31 != 0)
        throw EBase("Compress header is invalid");
    if ((cmf >> 4) > 7)
        throw EBase("Window size too large");
    ReadBlockHeader();
}

void TInflate::Reset()
{
    std::vector<uint8_t>().swap(window_);
    source_ = nullptr;
    in_ = inEnd_ = nullptr;
    writePos_ = 0;
}

const uint8_t* TInflate::Read(size_t count)
{
    // The pointer returned stays valid only until the next Read, as MakeRoom may move the bytes or
    // reallocate the window.
    MakeRoom(count);
    uint8_t* start = window_.data() + writePos_;
    uint8_t* out = start;
    uint8_t* end = start + count;
    // A match left over from the last Read goes first; the fast decoder runs while the piece still
    // has 8 bytes, and symbol-by-symbol decoding takes over near the piece's end.
    while (out < end) {
        if (copyLength_ > 0)
            out = ContinueCopy(out, end);
        else if (storedBlock_)
            out = CopyStored(out, end);
        else if (inEnd_ - in_ >= 8)
            out = DecodeFast(out, end, start);
        else
            out = DecodeOneSymbol(out, end, start);
    }
    adler_ = Adler32(adler_, start, count);
    total_ += count;
    writePos_ += count;
    return start;
}

void TInflate::FinishStream()
{
    // After the last Read, the current block must end at once: a stored block must have nothing
    // left, or the end symbol 256 must come next; any further blocks up to the final one must be
    // empty too.
    bool firstBlock = true;
    for (;;) {
        if (storedBlock_) {
            if (storedLeft_ > 0)
                throw EBase("Extra data");
        } else {
            RefillFromPiece();
            if (DecodeSymbol(*literals_) != 256)
                throw EBase(firstBlock ? "Missing End Marker" : "Missing end marker");
        }
        if (finalBlock_)
            break;
        ReadBlockHeader();
        firstBlock = false;
    }
    uint32_t stored = 0;
    // The Adler-32 is stored big-endian after the deflate data and starts on a byte boundary,
    // which ReadWholeByte aligns to.
    for (int i = 0; i < 4; ++i)
        stored = stored << 8 | ReadWholeByte();
    if (stored != adler_)
        throw EBase("Stream ADLER checksum error");
}

void TInflate::MakeRoom(size_t count)
{
    if (window_.empty())
        window_.resize(std::max(windowSize_, count + kSlack));
    // Slides when the bytes to write plus the slack do not fit; e.g. writePos_ 290000 with 10000
    // to read in a 294928-byte window keeps bytes 257232 to 289999 and writes from 32768.
    if (writePos_ + count + kSlack > window_.size()) {
        size_t keep = std::min(writePos_, kHistory);
        std::memmove(window_.data(), window_.data() + writePos_ - keep, keep);
        writePos_ = keep;
        if (writePos_ + count + kSlack > window_.size())
            window_.resize(writePos_ + count + kSlack);
    }
}

void TInflate::ReadBlockHeader()
{
    finalBlock_ = ReadBits(1) != 0;
    switch (ReadBits(2)) {
    case 0: {
        storedBlock_ = true;
        // LEN and NLEN are read on a byte boundary, little-endian; NLEN must be the one's
        // complement of LEN.
        unsigned length = ReadWholeByte();
        length |= unsigned(ReadWholeByte()) << 8;
        unsigned complement = ReadWholeByte();
        complement |= unsigned(ReadWholeByte()) << 8;
        if (length != (~complement & 0xFFFF))
            throw EBase("Invalid Literal Count");
        storedLeft_ = length;
        break;
    }
    case 1:
        storedBlock_ = false;
        literals_ = &FixedTables().literals;
        distances_ = &FixedTables().distances;
        break;
    case 2:
        storedBlock_ = false;
        ReadDynamicTables();
        break;
    default:
        throw EBase("Unknown compression method");
    }
}

void TInflate::ReadDynamicTables()
{
    unsigned literalCount = ReadBits(5) + 257;
    unsigned distanceCount = ReadBits(5) + 1;
    unsigned codeLengthCount = ReadBits(4) + 4;
    uint8_t codeLengthLengths[19] = {};
    for (unsigned i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[kCodeLengthOrder[i]] = uint8_t(ReadBits(3));
    THuffmanTable code;
    BuildOrThrow(code, codeLengthLengths, 19, kCodeLengthRootBits, THuffmanTable::icNone);

    uint8_t lengths[288 + 32];
    // Literal and distance lengths are read as one run, because a repeat may cross from one into
    // the other.
    ReadCodeLengths(code, lengths, literalCount + distanceCount);
    BuildOrThrow(dynamicLiterals_, lengths, literalCount, kLiteralRootBits, THuffmanTable::icSingle);
    BuildOrThrow(dynamicDistances_, lengths + literalCount, distanceCount, kDistanceRootBits,
                 THuffmanTable::icSingleOrEmpty);
    literals_ = &dynamicLiterals_;
    distances_ = &dynamicDistances_;
}

void TInflate::ReadCodeLengths(const THuffmanTable& code, uint8_t* lengths, unsigned count)
{
    unsigned filled = 0;
    while (filled < count) {
        RefillFromPiece();
        unsigned symbol = DecodeSymbol(code);
        if (symbol < 16) {
            lengths[filled++] = uint8_t(symbol);
            continue;
        }
        uint8_t value = 0;
        unsigned repeat;
        // 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros, and 18 writes 11
        // to 138 zeros.
        if (symbol == 16) {
            // A repeat needs a length before it.
            if (filled == 0)
                throw EBase("Length Command Out of Range");
            value = lengths[filled - 1];
            repeat = 3 + ReadBits(2);
        } else if (symbol == 17) {
            repeat = 3 + ReadBits(3);
        } else {
            repeat = 11 + ReadBits(7);
        }
        if (filled + repeat > count)
            throw EBase("Length Command Out of Range");
        std::memset(lengths + filled, value, repeat);
        filled += repeat;
    }
}

void TInflate::FetchPiece()
{
    size_t size = 0;
    do
        source_->NextPiece(in_, size);
    while (size == 0);
    inEnd_ = in_ + size;
}

void TInflate::FetchByte()
{
    if (in_ == inEnd_)
        FetchPiece();
    // DecodeFast can leave stale bits in bits_ above bitCount_; they are cleared before the new
    // byte is ORed in.
    bits_ &= (uint64_t(1) << bitCount_) - 1;
    bits_ |= uint64_t(*in_++) << bitCount_;
    bitCount_ += 8;
}

void TInflate::RefillFromPiece()
{
    // Stops at 48 so the next 8 bits still fit in 64, and never fetches a new piece.
    while (bitCount_ <= 48 && in_ < inEnd_) {
        bits_ &= (uint64_t(1) << bitCount_) - 1;
        bits_ |= uint64_t(*in_++) << bitCount_;
        bitCount_ += 8;
    }
}

unsigned TInflate::ReadBits(unsigned count)
{
    while (bitCount_ < count)
        FetchByte();
    unsigned value = unsigned(bits_ & ((uint64_t(1) << count) - 1));
    bits_ >>= count;
    bitCount_ -= count;
    return value;
}

uint8_t TInflate::ReadWholeByte()
{
    unsigned partial = bitCount_ & 7;
    bits_ >>= partial;
    bitCount_ -= partial;
    if (bitCount_ >= 8) {
        uint8_t value = uint8_t(bits_);
        bits_ >>= 8;
        bitCount_ -= 8;
        return value;
    }
    bits_ = 0;
    if (in_ == inEnd_)
        FetchPiece();
    return *in_++;
}

// Takes input only while the bits at hand do not hold a whole code; a bit pattern that
// starts no code fails once all 15 bits of the longest code are in.
unsigned TInflate::DecodeSymbol(const THuffmanTable& table)
{
    for (;;) {
        uint32_t entry = table.Lookup(bits_);
        unsigned length = THuffmanTable::Length(entry);
        // Length 0 marks that no code starts here; a code longer than the bits at hand needs
        // another byte first.
        if (length != 0 && length <= bitCount_) {
            bits_ >>= length;
            bitCount_ -= length;
            return THuffmanTable::Symbol(entry);
        }
        if (length == 0 && bitCount_ >= THuffmanTable::kMaxBits)
            throw EBase("Bad Huffman Code Length");
        FetchByte();
    }
}

void TInflate::EndOfBlock()
{
    // The image needs more bytes than the stream holds.
    if (finalBlock_)
        throw EBase("Unexpected EOF");
    ReadBlockHeader();
}

uint8_t* TInflate::StartCopy(uint8_t* out, uint8_t* end, const uint8_t* start, unsigned length,
                             unsigned distance)
{
    // The distance may reach only bytes already produced: total_ before this Read plus those
    // written in it; e.g. after 2 bytes of a stream, distance 3 fails.
    if (distance > total_ + uint64_t(out - start))
        throw EBase("Invalid Huffman Distance Value");
    copyLength_ = length;
    copyDistance_ = distance;
    return ContinueCopy(out, end);
}

uint8_t* TInflate::ContinueCopy(uint8_t* out, uint8_t* end)
{
    // A match longer than the room left stops at end; copyLength_ keeps the rest for the next
    // Read.
    size_t count = std::min<size_t>(copyLength_, size_t(end - out));
    CopyMatch(out, copyDistance_, count);
    copyLength_ -= unsigned(count);
    return out + count;
}

uint8_t* TInflate::CopyStored(uint8_t* out, uint8_t* end)
{
    // At the end of a stored block, the next header is read and control returns to Read, which
    // picks the decoder for the new block.
    if (storedLeft_ == 0) {
        if (finalBlock_)
            throw EBase("Premature End-Of-File");
        ReadBlockHeader();
        return out;
    }
    size_t count = std::min<size_t>(storedLeft_, size_t(end - out));
    storedLeft_ -= unsigned(count);
    // The block starts on a byte boundary: whole bytes at hand first, then the input.
    while (count > 0 && bitCount_ >= 8) {
        *out++ = uint8_t(bits_);
        bits_ >>= 8;
        bitCount_ -= 8;
        --count;
    }
    if (bitCount_ == 0)
        bits_ = 0;
    while (count > 0) {
        if (in_ == inEnd_)
            FetchPiece();
        size_t piece = std::min<size_t>(count, size_t(inEnd_ - in_));
        std::memcpy(out, in_, piece);
        in_ += piece;
        out += piece;
        count -= piece;
    }
    return out;
}

uint8_t* TInflate::DecodeOneSymbol(uint8_t* out, uint8_t* end, const uint8_t* start)
{
    RefillFromPiece();
    unsigned symbol = DecodeSymbol(*literals_);
    if (symbol < 256) {
        *out++ = uint8_t(symbol);
        return out;
    }
    if (symbol == 256) {
        EndOfBlock();
        return out;
    }
    if (symbol > 285)
        throw EBase("Invalid Huffman Literal Value");
    // The extra bits follow the length code, then come the distance code and its own extra bits,
    // in that order in the stream.
    unsigned length = kLengthBase[symbol - 257] + ReadBits(kLengthExtra[symbol - 257]);
    unsigned code = DecodeSymbol(*distances_);
    if (code >= 30)
        throw EBase("Invalid Huffman Distance Value");
    unsigned distance = kDistanceBase[code] + ReadBits(kDistanceExtra[code]);
    return StartCopy(out, end, start, length, distance);
}

// The same steps as DecodeOneSymbol while at least 8 bytes of the current piece are left:
// one refill then holds every bit of a length and distance pair.
uint8_t* TInflate::DecodeFast(uint8_t* out, uint8_t* end, const uint8_t* start)
{
    const THuffmanTable& literals = *literals_;
    const THuffmanTable& distances = *distances_;
    // Bits are kept in locals and written back on every exit that does not throw; EndOfBlock reads
    // the next header from the members, so they are stored first.
    uint64_t bits = bits_;
    unsigned bitCount = bitCount_;
    while (out < end && inEnd_ - in_ >= 8) {
        // At least 56 bits at hand after this.
        uint64_t next;
        std::memcpy(&next, in_, 8);
        bits |= next << bitCount;
        // Advances in_ only by the whole bytes that now fit; e.g. bitCount 10 moves 6 bytes and
        // gives 58 bits, the same as 10 | 56. The bits above that hold the next byte's low bits,
        // which the next refill ORs in again with the same values.
        in_ += (63 - bitCount) >> 3;
        bitCount |= 56;

        // A pattern that starts no code has the symbol kNoSymbol and length 0.
        uint32_t entry = literals.Lookup(bits);
        unsigned symbol = THuffmanTable::Symbol(entry);
        unsigned length = THuffmanTable::Length(entry);
        if (symbol < 256) {
            // Up to three literals a refill: 45 bits at most.
            bits >>= length;
            bitCount -= length;
            *out++ = uint8_t(symbol);
            for (int more = 0; more < 2 && out < end; ++more) {
                entry = literals.Lookup(bits);
                symbol = THuffmanTable::Symbol(entry);
                if (symbol >= 256)
                    break;
                length = THuffmanTable::Length(entry);
                bits >>= length;
                bitCount -= length;
                *out++ = uint8_t(symbol);
            }
            continue;
        }
        bits >>= length;
        bitCount -= length;
        if (length == 0)
            throw EBase("Bad Huffman Code Length");
        if (symbol == 256) {
            bits_ = bits;
            bitCount_ = bitCount;
            EndOfBlock();
            return out;
        }
        if (symbol > 285)
            throw EBase("Invalid Huffman Literal Value");
        unsigned extra = kLengthExtra[symbol - 257];
        // A match needs at most 15 + 5 + 15 + 13 = 48 bits, which fits within the 56 bits from the
        // refill.
        unsigned matchLength = kLengthBase[symbol - 257] + unsigned(bits & ((1u << extra) - 1));
        bits >>= extra;
        bitCount -= extra;

        entry = distances.Lookup(bits);
        length = THuffmanTable::Length(entry);
        if (length == 0)
            throw EBase("Bad Huffman Code Length");
        bits >>= length;
        bitCount -= length;
        unsigned code = THuffmanTable::Symbol(entry);
        if (code >= 30)
            throw EBase("Invalid Huffman Distance Value");
        extra = kDistanceExtra[code];
        unsigned distance = kDistanceBase[code] + unsigned(bits & ((1u << extra) - 1));
        bits >>= extra;
        bitCount -= extra;
        out = StartCopy(out, end, start, matchLength, distance);
    }
    bits_ = bits;
    bitCount_ = bitCount;
    return out;
}

}
