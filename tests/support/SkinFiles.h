#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Pictures and GFU skin files made by the tests themselves.
namespace skinfiles {

using Bytes = std::vector<uint8_t>;

// A picture as rows of red, green, blue bytes, top row first.
struct TPicture {
    unsigned width = 0;
    unsigned height = 0;
    Bytes rgb;
    uint32_t Pixel(unsigned x, unsigned y) const;  // 0xRRGGBB
};

// width x height of one colour, then fill(x, y) -> 0xRRGGBB over it.
TPicture MakePicture(unsigned width, unsigned height, const std::function<uint32_t(unsigned x, unsigned y)>& fill);

// One chunk of a PNG file; the CRC is written for it.
struct TPngChunk {
    std::string type;
    Bytes data;
};

uint32_t Crc32(const uint8_t* data, size_t size);
uint32_t Adler32(const uint8_t* data, size_t size);

// The signature and the chunks.
Bytes PngFile(const std::vector<TPngChunk>& chunks);
// The 13 bytes of an IHDR chunk.
Bytes PngHeader(uint32_t width, uint32_t height, uint8_t depth = 8, uint8_t colourType = 2,
                uint8_t compression = 0, uint8_t filter = 0, uint8_t interlace = 0);
// The rows of a picture, each with filter type 0 before it.
Bytes UnfilteredRows(const TPicture& picture);
// A zlib stream of stored blocks.
Bytes StoredZlib(const Bytes& raw);
// An 8-bit RGB PNG of the picture; with transparent, a tRNS chunk of that colour (0xRRGGBB).
Bytes MakePng(const TPicture& picture, bool transparent = false, uint32_t colour = 0);
// A 24-bit bottom-up BMP file of the picture.
Bytes MakeBmp(const TPicture& picture);

// Writes GFU skin files: signature, header, title, description and items.
class TGfuWriter {
public:
    enum TType : uint16_t { Bmp = 1, Png = 2 };

    TGfuWriter& Title(const std::string& title);
    TGfuWriter& Description(const std::string& description);
    // An item; the name is written with its terminating zero in 62 bytes.
    TGfuWriter& Item(uint16_t id, const std::string& name, uint16_t type, const std::vector<int16_t>& args,
                     const Bytes& data);
    // Bytes as they are, for items that break the format.
    TGfuWriter& Raw(const Bytes& bytes);
    Bytes Build() const;
    void Write(const std::string& path) const;

private:
    std::string title_;
    std::string description_;
    Bytes items_;
};

// The 71-byte item header as the file holds it.
Bytes GfuItemHeader(uint16_t id, const std::string& name, uint16_t type, uint8_t argCount, uint32_t dataLength);

}
