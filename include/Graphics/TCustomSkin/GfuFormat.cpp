/*
 * Parses the GFU layout from any IInput: ReadFileHeader first, then ReadItemHeader repeatedly,
 * each header followed by ReadItemBody or SkipItemBody so the position lands on the next item
 * header. TMemoryInput serves the same calls from a block of memory.
 */
#include "Graphics/TCustomSkin/GfuFormat.h"
#include <algorithm>
#include <cstring>

namespace GfuFormat {

namespace {

const uint8_t kSignature[8] = {0x1B, 0x47, 0x46, 0x55, 0x0D, 0x0A, 0x1A, 0x0A};

// Each argument takes 2 bytes, and the sum is done in 64 bits so 255 arguments plus a data length
// near 4 GB cannot wrap; e.g. 3 arguments and 10 data bytes give 16.
uint64_t BodySize(const TItemHeader& header)
{
    return uint64_t(header.argCount) * 2 + header.dataLength;
}

}

bool ReadFileHeader(IInput& input, TFileHeader& header)
{
    uint8_t signature[8];
    if (input.Read(signature, 8) != 8 || std::memcmp(signature, kSignature, 8) != 0)
        return false;
    if (input.Read(header.bytes, 16) != 16)
        return false;
    // Byte 13 of the 16 header bytes is the title's length (0 to 255), and bytes 14 and 15 are the
    // description's little-endian length; e.g. 0x10 0x01 gives 272.
    const size_t titleLength = header.bytes[13];
    const size_t descriptionLength = header.bytes[14] | size_t(header.bytes[15]) << 8;
    header.title.assign(titleLength, '\0');
    if (titleLength > 0 && input.Read(&header.title[0], titleLength) != titleLength)
        return false;
    header.description.clear();
    if (descriptionLength > 0) {
        std::string bytes(descriptionLength, '\0');
        // A short description read is accepted as long as at least one byte came, and the text
        // stops at its first zero.
        size_t got = input.Read(&bytes[0], descriptionLength);
        if (got == 0)
            return false;
        header.description = bytes.substr(0, std::min(got, std::strlen(bytes.c_str())));
    }
    return true;
}

TItemStart ReadItemHeader(IInput& input, TItemHeader& header)
{
    size_t got = input.Read(&header, sizeof header);
    if (got == 0)
        return isEnd;
    if (got != sizeof header)
        return isBroken;
    // The name must hold a zero within its 62 bytes, so ItemName always gets a bounded string.
    if (std::memchr(header.name, 0, sizeof header.name) == nullptr)
        return isBroken;
    // Checked here, so a huge count is rejected before any vector is sized for it.
    if (BodySize(header) > input.Left())
        return isBroken;
    return isItem;
}

std::string ItemName(const TItemHeader& header)
{
    return std::string(header.name, strnlen(header.name, sizeof header.name));
}

bool ReadItemBody(IInput& input, const TItemHeader& header, std::vector<uint8_t>& args, std::vector<uint8_t>& data)
{
    if (BodySize(header) > input.Left())
        return false;
    args.resize(size_t(header.argCount) * 2);
    if (input.Read(args.data(), args.size()) != args.size())
        return false;
    data.resize(header.dataLength);
    return header.dataLength == 0 || input.Read(data.data(), header.dataLength) == header.dataLength;
}

bool SkipItemBody(IInput& input, const TItemHeader& header)
{
    return BodySize(header) <= input.Left() && input.Skip(BodySize(header));
}

size_t TMemoryInput::Read(void* buffer, size_t count)
{
    // Clamped to what is left, so pos_ never passes size_.
    size_t n = std::min(count, size_ - pos_);
    if (n > 0)
        std::memcpy(buffer, data_ + pos_, n);
    pos_ += n;
    return n;
}

bool TMemoryInput::Skip(uint64_t count)
{
    if (count > Left())
        return false;
    pos_ += size_t(count);
    return true;
}

}
