/*
 * Builds a two-level decode table from code lengths: it checks that the lengths form a valid
 * prefix code, assigns canonical codes, reverses them into input bit order, and fills the root and
 * sub-table entries.
 */
#include "Graphics/PNGDecoder/HuffmanTable.h"

namespace png {

namespace {

// Reverses the low length bits, e.g. 110 of length 3 becomes 011, because deflate packs a code
// from its first bit down into bits that are read least significant first.
unsigned Reverse(unsigned code, unsigned length)
{
    unsigned r = 0;
    for (unsigned i = 0; i < length; ++i, code >>= 1)
        r = r << 1 | (code & 1);
    return r;
}

}

THuffmanTable::TResult THuffmanTable::Build(const uint8_t* lengths, unsigned count,
                                            unsigned rootBits, TIncomplete accepted)
{
    unsigned perLength[kMaxBits + 1] = {};
    for (unsigned s = 0; s < count; ++s)
        ++perLength[lengths[s]];
    perLength[0] = 0;

    // left counts the codes still free at each length; e.g. lengths 1, 2, 2 give 2 - 1 = 1, then 2
    // - 2 = 0, a complete code, while a value below 0 means more codes are used than exist.
    int left = 1;
    unsigned maxLength = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
        left = left * 2 - int(perLength[len]);
        if (left < 0)
            return hrOverSubscribed;
        if (perLength[len] > 0)
            maxLength = len;
    }
    if (left > 0) {
        bool single = maxLength == 1 && perLength[1] == 1;
        bool empty = maxLength == 0;
        bool ok = (single && accepted != icNone) || (empty && accepted == icSingleOrEmpty);
        if (!ok)
            return hrIncomplete;
    }

    // First code of each length, as RFC 1951 section 3.2.2 assigns them.
    unsigned next[kMaxBits + 1] = {};
    unsigned code = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
        // e.g. lengths 2, 1, 3, 3 give first codes 0, 2 and 6 for lengths 1, 2 and 3, so the four
        // symbols get 10, 0, 110 and 111.
        code = (code + perLength[len - 1]) << 1;
        next[len] = code;
    }
    unsigned codes[320];
    for (unsigned s = 0; s < count; ++s)
        codes[s] = lengths[s] ? Reverse(next[lengths[s]]++, lengths[s]) : 0;

    rootBits_ = rootBits;
    rootMask_ = (uint64_t(1) << rootBits) - 1;
    const unsigned rootSize = 1u << rootBits;

    // Width of the sub-table under each root prefix that longer codes share.
    std::vector<uint8_t> subBits(rootSize, 0);
    for (unsigned s = 0; s < count; ++s)
        if (lengths[s] > rootBits) {
            uint8_t& bits = subBits[codes[s] & (rootSize - 1)];
            if (lengths[s] - rootBits > bits)
                bits = uint8_t(lengths[s] - rootBits);
        }
    table_.assign(rootSize, kInvalid);
    for (unsigned prefix = 0; prefix < rootSize; ++prefix)
        if (subBits[prefix]) {
            // A link entry holds the sub-table's offset in the high 16 bits, then kLink, then the
            // sub-table's width in the low byte.
            table_[prefix] = uint32_t(table_.size()) << 16 | kLink | subBits[prefix];
            table_.resize(table_.size() + (size_t(1) << subBits[prefix]), kInvalid);
        }

    for (unsigned s = 0; s < count; ++s) {
        unsigned len = lengths[s];
        if (len == 0)
            continue;
        uint32_t entry = uint32_t(s) << 16 | len;
        if (len <= rootBits) {
            // A short code fills every root slot whose low len bits match it, because the bits
            // above those belong to the next code.
            for (unsigned i = codes[s]; i < rootSize; i += 1u << len)
                table_[i] = entry;
        } else {
            uint32_t link = table_[codes[s] & (rootSize - 1)];
            unsigned base = link >> 16;
            unsigned size = 1u << (link & 0xFF);
            for (unsigned i = codes[s] >> rootBits; i < size; i += 1u << (len - rootBits))
                table_[base + i] = entry;
        }
    }
    return hrOk;
}

}
