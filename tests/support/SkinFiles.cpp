/*
 * Builds test images and GFU skin files byte by byte. MakePicture fills an RGB TPicture, which
 * MakePng and MakeBmp encode. The PNG route runs through UnfilteredRows, StoredZlib and PngFile,
 * and these pieces are public so tests can assemble broken files from them. TGfuWriter gathers a
 * title, a description and items through chained calls, and Build lays them out after the
 * signature.
 */
#include "support/SkinFiles.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace skinfiles {

namespace {

// PNG numbers are big-endian; Put16 and Put32 below write low byte first, as the BMP and GFU
// fields are stored.
void Put32BigEndian(Bytes& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

void Put16(Bytes& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}

uint32_t TPicture::Pixel(unsigned x, unsigned y) const
{
    // There is no bounds check: x and y must lie inside the picture.
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

TPicture MakePicture(unsigned width, unsigned height, const std::function<uint32_t(unsigned x, unsigned y)>& fill)
{
    TPicture picture;
    picture.width = width;
    picture.height = height;
    // Pixels go in row by row from the top, three bytes each, matching Pixel's index (y * width +
    // x) * 3.
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            uint32_t c = fill(x, y);
            picture.rgb.push_back(uint8_t(c >> 16));
            picture.rgb.push_back(uint8_t(c >> 8));
            picture.rgb.push_back(uint8_t(c));
        }
    return picture;
}

uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size)
{
    uint32_t s1 = 1, s2 = 0;
    for (size_t i = 0; i < size; ++i) {
        // 65521 is the Adler-32 modulus; reducing at every byte keeps both sums below it.
        s1 = (s1 + data[i]) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    return s2 << 16 | s1;
}

Bytes PngFile(const std::vector<TPngChunk>& chunks)
{
    Bytes file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const TPngChunk& chunk : chunks) {
        Put32BigEndian(file, uint32_t(chunk.data.size()));
        size_t start = file.size();
        file.insert(file.end(), chunk.type.begin(), chunk.type.end());
        file.insert(file.end(), chunk.data.begin(), chunk.data.end());
        // The CRC covers type and data, not the length in front of them.
        Put32BigEndian(file, Crc32(&file[start], file.size() - start));
    }
    return file;
}

Bytes PngHeader(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, uint8_t compression,
                uint8_t filter, uint8_t interlace)
{
    Bytes header;
    Put32BigEndian(header, width);
    Put32BigEndian(header, height);
    header.insert(header.end(), {depth, colourType, compression, filter, interlace});
    return header;
}

Bytes UnfilteredRows(const TPicture& picture)
{
    Bytes raw;
    const size_t row = size_t(picture.width) * 3;
    for (unsigned y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        // Each row is width * 3 bytes of rgb after a filter byte 0.
        raw.insert(raw.end(), picture.rgb.begin() + y * row, picture.rgb.begin() + (y + 1) * row);
    }
    return raw;
}

Bytes StoredZlib(const Bytes& raw)
{
    Bytes stream = {0x78, 0x01};
    size_t pos = 0;
    do {
        // Empty input still gets one final block of length 0 from the do-while.
        size_t n = std::min<size_t>(raw.size() - pos, 65535);
        stream.push_back(pos + n == raw.size() ? 1 : 0);
        Put16(stream, uint32_t(n));
        // NLEN, the one's complement of the length, kept to 16 bits.
        Put16(stream, uint32_t(~n & 0xFFFF));
        stream.insert(stream.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    Put32BigEndian(stream, Adler32(raw.data(), raw.size()));
    return stream;
}

Bytes MakePng(const TPicture& picture, bool transparent, uint32_t colour)
{
    std::vector<TPngChunk> chunks = {{"IHDR", PngHeader(picture.width, picture.height)}};
    if (transparent) {
        Bytes trns;
        for (int shift : {16, 8, 0})
            trns.insert(trns.end(), {0, uint8_t(colour >> shift)});
        chunks.push_back({"tRNS", trns});
    }
    chunks.push_back({"IDAT", StoredZlib(UnfilteredRows(picture))});
    chunks.push_back({"IEND", {}});
    return PngFile(chunks);
}

Bytes MakeBmp(const TPicture& picture)
{
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, rounded up to 16, so
    // one byte of padding.
    const uint32_t rowSize = (picture.width * 3 + 3) & ~3u;
    const uint32_t imageSize = rowSize * picture.height;
    // 54 is the 14-byte file header plus the 40-byte info header, where the pixel data starts.
    Bytes file = {'B', 'M'};
    Put32(file, 54 + imageSize);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, picture.width);
    Put32(file, picture.height);
    Put16(file, 1);
    Put16(file, 24);
    Put32(file, 0);
    Put32(file, imageSize);
    Put32(file, 2835);
    Put32(file, 2835);
    Put32(file, 0);
    Put32(file, 0);
    // BMP rows run bottom-up, so the last picture row is written first, each pixel as blue, green,
    // red.
    for (unsigned y = picture.height; y-- > 0;) {
        for (unsigned x = 0; x < picture.width; ++x) {
            uint32_t c = picture.Pixel(x, y);
            file.insert(file.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        }
        file.resize(file.size() + (rowSize - picture.width * 3), 0);
    }
    return file;
}

Bytes GfuItemHeader(uint16_t id, const std::string& name, uint16_t type, uint8_t argCount, uint32_t dataLength)
{
    Bytes header;
    Put16(header, id);
    Bytes nameField(62, 0);
    std::memcpy(nameField.data(), name.data(), std::min<size_t>(name.size(), 62));
    header.insert(header.end(), nameField.begin(), nameField.end());
    Put16(header, type);
    header.push_back(argCount);
    Put32(header, dataLength);
    return header;
}

TGfuWriter& TGfuWriter::Title(const std::string& title)
{
    title_ = title;
    return *this;
}

TGfuWriter& TGfuWriter::Description(const std::string& description)
{
    description_ = description;
    return *this;
}

TGfuWriter& TGfuWriter::Item(uint16_t id, const std::string& name, uint16_t type, const std::vector<int16_t>& args,
                             const Bytes& data)
{
    // A name of at most 61 bytes keeps a zero at the end of the 62-byte field; the argument count
    // is stored in one byte, hence 255.
    if (name.size() > 61 || args.size() > 255)
        throw std::invalid_argument("GFU item name or arguments too long");
    Bytes header = GfuItemHeader(id, name, type, uint8_t(args.size()), uint32_t(data.size()));
    items_.insert(items_.end(), header.begin(), header.end());
    // Arguments follow the header as 16-bit little-endian values, then the data.
    for (int16_t arg : args)
        Put16(items_, uint16_t(arg));
    items_.insert(items_.end(), data.begin(), data.end());
    return *this;
}

TGfuWriter& TGfuWriter::Raw(const Bytes& bytes)
{
    // The bytes are added unchecked, and later items follow them directly.
    items_.insert(items_.end(), bytes.begin(), bytes.end());
    return *this;
}

Bytes TGfuWriter::Build() const
{
    Bytes file = {0x1B, 0x47, 0x46, 0x55, 0x0D, 0x0A, 0x1A, 0x0A};
    // The header: 13 bytes kept by the reader, the title length and the description length.
    Bytes header(13, 0);
    // The first of the 13 header bytes is 1, the rest are 0.
    header[0] = 1;
    file.insert(file.end(), header.begin(), header.end());
    // The title length takes one byte, the description length two, low byte first.
    file.push_back(uint8_t(title_.size()));
    Put16(file, uint32_t(description_.size()));
    file.insert(file.end(), title_.begin(), title_.end());
    file.insert(file.end(), description_.begin(), description_.end());
    file.insert(file.end(), items_.begin(), items_.end());
    return file;
}

void TGfuWriter::Write(const std::string& path) const
{
    Bytes file = Build();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

}
