/*
 * Walks the records of a skin data file held in memory with a cursor that refuses to step past the
 * end, and decodes the arguments and picture size of the first record with the wanted name.
 * Records before it are read and skipped whole, so a broken earlier record ends the search as
 * Broken.
 */
#include "SkinRecords.h"

#include <cstring>

#include "Graphics/TBitmapTbl/BmpCheck.h"

namespace PrefSkin {

namespace {

// A cursor that never moves past the end.
class TCursor {
public:
    TCursor(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Left() const { return size_ - pos_; }
    const unsigned char* Here() const { return data_ + pos_; }
    // The count is 64-bit so a large 2 * count or a 32-bit length cannot wrap; a refused skip
    // leaves the position as it was.
    bool Skip(std::uint64_t count)
    {
        if (count > Left())
            return false;
        pos_ += std::size_t(count);
        return true;
    }
    bool ReadLe(std::uint32_t& value, int bytes)
    {
        if (Left() < std::size_t(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint32_t(data_[pos_ + i]) << (8 * i);
        pos_ += std::size_t(bytes);
        return true;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}

TFind FindElement(const unsigned char* data, std::size_t size, const std::string& name, TElementBytes& out)
{
    TCursor in(data, size);
    for (;;) {
        if (in.Left() < kNameSize)
            return TFind::Missing;
        const char* recordName = reinterpret_cast<const char*>(in.Here());
        const std::size_t nameLength = strnlen(recordName, kNameSize);
        // All 255 bytes without a zero make the name, and so the rest, unreadable.
        if (nameLength == kNameSize)
            return TFind::Broken;
        if (nameLength == 0)
            return TFind::Missing;
        const bool match = name.size() == nameLength && std::memcmp(recordName, name.data(), nameLength) == 0;
        in.Skip(kNameSize);
        std::uint32_t count = 0;
        if (!in.ReadLe(count, 1))
            return TFind::Broken;
        const unsigned char* args = in.Here();
        std::uint32_t length = 0;
        if (!in.Skip(2 * std::uint64_t(count)) || !in.ReadLe(length, 4))
            return TFind::Broken;
        const unsigned char* image = in.Here();
        if (!in.Skip(length))
            return TFind::Broken;
        if (!match)
            continue;
        if (bmp::CheckBytes(image, length) != bmp::TCheck::Ok)
            return TFind::BadImage;
        out.args.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            out.args.push_back(std::int16_t(std::uint16_t(args[2 * i] | args[2 * i + 1] << 8)));
        out.image = image;
        out.length = length;
        std::int32_t width = 0, height = 0;
        // Width and height follow the file header at offsets 4 and 8 of the info header; a
        // negative height marks top-down rows and is kept as its size.
        std::memcpy(&width, image + bmp::kFileHeaderSize + 4, sizeof width);
        std::memcpy(&height, image + bmp::kFileHeaderSize + 8, sizeof height);
        out.width = width;
        out.height = int(height < 0 ? -std::int64_t(height) : std::int64_t(height));
        return TFind::Found;
    }
}

}
