#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace png {

// A canonical Huffman code (RFC 1951) as a lookup table over the next input bits, least
// significant bit first: a root table of rootBits bits, and sub-tables for longer codes.
class THuffmanTable {
public:
    enum TResult { hrOk, hrOverSubscribed, hrIncomplete };
    // Which incomplete codes are accepted besides complete ones: a single code of one bit
    // (RFC 1951 allows it for one used distance) and, for distances, no code at all.
    enum TIncomplete { icNone, icSingle, icSingleOrEmpty };

    TResult Build(const uint8_t* lengths, unsigned count, unsigned rootBits, TIncomplete accepted);

    // The entry of the code that starts the given bits: Length 0 and Symbol kNoSymbol when
    // no code starts so.
    uint32_t Lookup(uint64_t bits) const
    {
        uint32_t e = table_[bits & rootMask_];
        if (e & kLink)
            e = table_[(e >> 16) + ((bits >> rootBits_) & ((1u << (e & 0xFF)) - 1))];
        return e;
    }
    static unsigned Length(uint32_t entry) { return entry & 0xFF; }
    static unsigned Symbol(uint32_t entry) { return entry >> 16; }

    static constexpr unsigned kMaxBits = 15;
    static constexpr unsigned kNoSymbol = 0xFFFF;

private:
    static constexpr uint32_t kLink = 0x100;
    static constexpr uint32_t kInvalid = uint32_t(kNoSymbol) << 16;
    std::vector<uint32_t> table_;
    unsigned rootBits_ = 0;
    uint64_t rootMask_ = 0;
};

}
