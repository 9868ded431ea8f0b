/*
 * Decodes a PNG held in memory into a TImage whose rows are blue, green, red, top row first,
 * padded to a multiple of 4 bytes. DecodeToImage sets the input and calls Decode, which checks the
 * signature, requires IHDR first and then walks the chunks; ReadChunk checks each chunk's length
 * and CRC and advances inputPos_. At the first IDAT, DecodeStream starts the inflater on that
 * chunk's data, and the inflater pulls later chunks through NextPiece, which calls ReadChunk, so
 * Decode and the inflater share one position in the input. Rows are unfiltered against the
 * previous row, which is kept in one of two buffers used in turn, and appended in BGR order.
 * TResetAtEnd clears every field after each decode, whether it succeeds or throws, so the object
 * can be used again.
 */
#include "Graphics/PNGDecoder/PNGDecoder.h"
#include "Graphics/PNGDecoder/Checksums.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// CheckSignature compares the first eight input bytes against these.
const uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
const size_t kBytesPerPixel = 3;
// The most bytes one byte of deflate data can stand for (a 258-byte match in two bits).
const size_t kMaxInflateRatio = 1032;

// Most significant byte first: the bytes 00 00 01 02 give 258.
uint32_t BigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Returns whichever of left (a), above (b) and upper-left (c) is closest to a + b - c, with ties
// going to a, then b. For a=10, b=20, c=15: p=15, pa=5, pb=5, pc=0, so c is returned.
uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c)
{
    int p = int(a) + b - c;
    int pa = std::abs(p - a);
    int pb = std::abs(p - b);
    int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Runs Reset when a decode ends, normally or by an exception.
class TResetAtEnd {
public:
    explicit TResetAtEnd(PNGDecoder& decoder) : decoder_(decoder) {}
    ~TResetAtEnd() { decoder_.Reset(); }

private:
    PNGDecoder& decoder_;
};

}

PNGDecoder::~PNGDecoder()
{
    Reset();
}

// Puts every field back to its starting value; endOfInput_ true means there is no input.
void PNGDecoder::Reset()
{
    input_ = nullptr;
    inputSize_ = inputPos_ = 0;
    endOfInput_ = true;
    chunkLength_ = 0;
    std::memset(chunkType_, 0, sizeof chunkType_);
    chunkData_ = nullptr;
    image_ = png::TImage();
    bitDepth_ = colorType_ = compression_ = filter_ = interlace_ = 0;
    inflate_.Reset();
    streamDone_ = false;
    // Swapping with an empty vector frees the buffer's memory; clear would keep it allocated.
    for (auto& row : rows_)
        std::vector<uint8_t>().swap(row);
    currentRow_ = 0;
    rowLength_ = 0;
}

// The guard is made before any state is set, so an exception anywhere in Decode still leaves the
// decoder reset. A null bytes pointer counts as empty input, which CheckSignature rejects.
void PNGDecoder::DecodeToImage(const void* bytes, unsigned count, png::TImage& image)
{
    TResetAtEnd reset(*this);
    input_ = static_cast<const uint8_t*>(bytes);
    inputSize_ = bytes ? count : 0;
    endOfInput_ = false;
    Decode();
    // This must happen before the guard's Reset replaces image_ with an empty image.
    image = std::move(image_);
}

// Chunks other than IDAT and tRNS are skipped once their CRC is checked. The loop ends at IEND, at
// the exact end of the input, or when fewer than 8 bytes remain.
void PNGDecoder::Decode()
{
    CheckSignature();
    if (!ReadChunk() || !ChunkIs("IHDR"))
        throw png::EMissIHDR();
    ReadIHDR();
    while (!endOfInput_) {
        if (!ReadChunk())
            break;
        if (ChunkIs("IDAT")) {
            // The image data is one run of IDAT chunks; another after it would write past the picture.
            if (streamDone_)
                throw png::EBase("Extra IDAT chunk after the image data");
            DecodeStream();
        } else if (ChunkIs("tRNS")) {
            ReadTRNS();
        }
    }
    if (!streamDone_)
        throw png::EBase("Missing IDAT chunk");
}

void PNGDecoder::CheckSignature()
{
    // The length test comes first, so memcmp never reads past a short input.
    if (inputSize_ < sizeof kSignature || std::memcmp(input_, kSignature, sizeof kSignature) != 0)
        throw png::EWrongSignature();
    inputPos_ = sizeof kSignature;
}

// Reads the next chunk and checks its CRC. No chunk (false) when the input ends before a
// whole chunk header; IEND and reaching the end of the input set the end-of-input flag.
bool PNGDecoder::ReadChunk()
{
    size_t left = inputSize_ - inputPos_;
    // A trailing fragment shorter than a chunk header ends the walk without an error.
    if (left < 8) {
        inputPos_ = inputSize_;
        endOfInput_ = true;
        return false;
    }
    const uint8_t* header = input_ + inputPos_;
    chunkLength_ = BigEndian32(header);
    std::memcpy(chunkType_, header + 4, 4);
    // The length is compared with left - 8 before left - 8 - chunkLength_ is computed, so the
    // subtraction cannot wrap. With 20 bytes left, the data may be at most 8 bytes (8 header + 8
    // data + 4 CRC).
    if (chunkLength_ >= 0x80000000u || chunkLength_ > left - 8 || left - 8 - chunkLength_ < 4)
        throw png::EChunkTooLarge();
    chunkData_ = header + 8;
    // The CRC covers the type and the data but not the length field.
    uint32_t crc = png::Crc32(png::Crc32(0, header + 4, 4), chunkData_, chunkLength_);
    if (crc != BigEndian32(chunkData_ + chunkLength_))
        throw png::EInvalidChunkCRC();
    inputPos_ += 8 + size_t(chunkLength_) + 4;
    // Any bytes after IEND are ignored.
    if (inputPos_ == inputSize_ || ChunkIs("IEND"))
        endOfInput_ = true;
    return true;
}

bool PNGDecoder::ChunkIs(const char* type) const
{
    return std::memcmp(chunkType_, type, 4) == 0;
}

// Only colour type 2 at 8 bits gets through, so each pixel is exactly 3 bytes. The stride rounds
// the row up to a multiple of 4: width 5 gives rowLength_ 15 and stride 16.
void PNGDecoder::ReadIHDR()
{
    if (chunkLength_ < 13)
        throw png::EBase("IHDR chunk too short");
    image_.width = BigEndian32(chunkData_);
    image_.height = BigEndian32(chunkData_ + 4);
    bitDepth_ = chunkData_[8];
    colorType_ = chunkData_[9];
    compression_ = chunkData_[10];
    filter_ = chunkData_[11];
    interlace_ = chunkData_[12];
    if (filter_ != 0)
        throw png::EBase("Unknown filter method, expected 0");
    if (colorType_ != 2)
        throw png::EBase("Working only with RGB color type");
    if (bitDepth_ != 8)
        throw png::EBase("Working only with 8-bit samples");
    if (compression_ != 0)
        throw png::EBase("Unknown compression method, expected 0");
    if (interlace_ != 0)
        throw png::EBase("Interlaced images are not supported");
    if (image_.width == 0 || image_.height == 0 || image_.width > kMaxSide || image_.height > kMaxSide)
        throw png::EBase("Invalid image size");
    rowLength_ = size_t(image_.width) * kBytesPerPixel;
    image_.stride = (rowLength_ + 3) & ~size_t(3);
}

void PNGDecoder::ReadTRNS()
{
    if (chunkLength_ < 6)
        throw png::EBase("tRNS chunk too short");
    // Each colour is a 16-bit big-endian sample.
    image_.red = uint16_t(chunkData_[0] << 8 | chunkData_[1]);
    image_.green = uint16_t(chunkData_[2] << 8 | chunkData_[3]);
    image_.blue = uint16_t(chunkData_[4] << 8 | chunkData_[5]);
    image_.transparent = true;
}

void PNGDecoder::DecodeStream()
{
    // One filter byte plus rowLength_ bytes per row: width 5 and height 2 expect (15 + 1) * 2 = 32
    // bytes.
    inflate_.StartStream(*this, chunkData_, chunkLength_, uint64_t(rowLength_ + 1) * image_.height);
    // Zero-filled buffers give the first row an all-zero row above it, which the Up, Average and
    // Paeth filters read.
    for (auto& row : rows_)
        row.assign(rowLength_, 0);
    currentRow_ = 0;
    // Only as much as the rest of the input can fill; the buffer grows if a row needs more.
    size_t justified = (inputSize_ - inputPos_ + chunkLength_) * kMaxInflateRatio;
    // The extra stride lets the reservation cover one row past what the remaining compressed bytes
    // could fill.
    image_.pixels.reserve(std::min(image_.stride * image_.height, justified + image_.stride));
    DecodeRows();
    inflate_.FinishStream();
    // This is set only after FinishStream succeeds, so Decode rejects any IDAT that follows.
    streamDone_ = true;
}

// The inflater calls this when it needs more input. Each chunk read here is used up by the stream,
// so Decode's loop never sees it.
void PNGDecoder::NextPiece(const uint8_t*& data, size_t& size)
{
    // The stream goes on in the next chunk, whatever its type: IDAT chunks are consecutive.
    if (!ReadChunk() || endOfInput_)
        throw png::EBase("Unexpected EOF");
    data = chunkData_;
    size = chunkLength_;
}

void PNGDecoder::DecodeRows()
{
    for (uint32_t y = 0; y < image_.height; ++y) {
        // The returned pointer is used only before the next Read, because Read may overwrite it.
        const uint8_t* raw = inflate_.Read(rowLength_ + 1);
        Unfilter(raw[0], raw + 1);
        StoreRow();
        // The row just built becomes the row above for the next one.
        currentRow_ ^= 1;
    }
}

// x is the row being built and b is the row above. The first 3 bytes have no left neighbour and
// take 0 for it: Sub copies them, Average adds b/2, and Paeth with a=c=0 picks b. Every sum wraps
// modulo 256 through the uint8_t cast.
void PNGDecoder::Unfilter(uint8_t filter, const uint8_t* raw)
{
    uint8_t* x = rows_[currentRow_].data();
    const uint8_t* b = rows_[currentRow_ ^ 1].data();
    const size_t n = rowLength_;
    const size_t bpp = kBytesPerPixel;
    switch (filter) {
    case 0:
        std::memcpy(x, raw, n);
        break;
    case 1:
        for (size_t i = 0; i < bpp; ++i)
            x[i] = raw[i];
        for (size_t i = bpp; i < n; ++i)
            x[i] = uint8_t(raw[i] + x[i - bpp]);
        break;
    case 2:
        for (size_t i = 0; i < n; ++i)
            x[i] = uint8_t(raw[i] + b[i]);
        break;
    case 3:
        for (size_t i = 0; i < bpp; ++i)
            x[i] = uint8_t(raw[i] + (b[i] >> 1));
        // The sum is computed in int, so two bytes up to 510 are halved without overflow: 200 and
        // 100 give 150.
        for (size_t i = bpp; i < n; ++i)
            x[i] = uint8_t(raw[i] + ((x[i - bpp] + b[i]) >> 1));
        break;
    case 4:
        for (size_t i = 0; i < bpp; ++i)
            x[i] = uint8_t(raw[i] + b[i]);
        for (size_t i = bpp; i < n; ++i)
            x[i] = uint8_t(raw[i] + Paeth(x[i - bpp], b[i], b[i - bpp]));
        break;
    default:
        // Filter types above 4 reach this point.
        throw png::EBase("Invalid Filter Method");
    }
}

// Appends one stride-sized row and turns RGB into BGR. resize zero-fills the 0 to 3 padding bytes
// at the end of the row.
void PNGDecoder::StoreRow()
{
    size_t offset = image_.pixels.size();
    image_.pixels.resize(offset + image_.stride);
    uint8_t* out = image_.pixels.data() + offset;
    const uint8_t* in = rows_[currentRow_].data();
    for (size_t i = 0; i < rowLength_; i += kBytesPerPixel) {
        out[i] = in[i + 2];
        out[i + 1] = in[i + 1];
        out[i + 2] = in[i];
    }
}
