/*
 * Gives bounds-checked access to an item's 16-bit arguments and decodes them from the file's
 * little-endian byte pairs.
 */
#include "Graphics/TCustomSkin/TExtArgUnit.h"
#include "Graphics/TCustomSkin/GfuExceptions.h"

namespace ExtArg {

namespace {

[[noreturn]] void ThrowInvalidIndex(unsigned index)
{
    throw EGfuInvalidIndex(int(index), "EGfuInvalidIndex", "TExtArgUnit::operator[]");
}

}

int16_t& TExtArgUnit::operator[](unsigned index)
{
    if (index >= args_.size())
        ThrowInvalidIndex(index);
    return args_[index];
}

const int16_t& TExtArgUnit::operator[](unsigned index) const
{
    if (index >= args_.size())
        ThrowInvalidIndex(index);
    return args_[index];
}

void TExtArgUnit::Assign(const uint8_t* bytes, unsigned count)
{
    args_.clear();
    // An odd last byte is dropped, so 5 bytes give 2 values; e.g. the pair 0x34 0x12 becomes
    // 0x1234.
    for (unsigned i = 0; i + 1 < count; i += 2)
        args_.push_back(int16_t(bytes[i] | bytes[i + 1] << 8));
}

}
