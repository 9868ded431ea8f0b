// PNG pictures made here, decoded and compared pixel by pixel with their source; each
// malformed file refused with its error.
#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "PngFixture.h"
#include "PngTestUtil.h"
#include <gtest/gtest.h>

using namespace skintest;
using skinfiles::PngFile;
using skinfiles::TPngChunk;

namespace {

// Checks size, stride and every pixel against the source picture, and stops at the first mismatch.
void ExpectSamePixels(const png::TImage& image, const skinfiles::TPicture& picture)
{
    ASSERT_EQ(image.width, picture.width);
    ASSERT_EQ(image.height, picture.height);
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, and (15 + 3) / 4 * 4 = 16.
    ASSERT_EQ(image.stride, (picture.width * 3 + 3) / 4 * 4);
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x) {
            const uint8_t* bgr = &image.pixels[y * image.stride + x * 3];
            // Rebuilds 0xRRGGBB from the stored B, G, R bytes so it can be compared with Pixel.
            uint32_t decoded = uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0];
            ASSERT_EQ(decoded, picture.Pixel(x, y)) << "pixel " << x << "," << y;
        }
}

// Five patterns use one filter for every row. The last gives rows 0-4 filters 1, 4, 2, 0, 3, so
// every five rows use each filter once.
int (*const kFilterPatterns[])(unsigned) = {
    [](unsigned) { return 0; }, [](unsigned) { return 1; }, [](unsigned) { return 2; },
    [](unsigned) { return 3; }, [](unsigned) { return 4; }, [](unsigned y) { return int((y * 3 + 1) % 5); },
};

TEST(PngDecoder, DecodesEveryFilterSizeAndBlockKind)
{
    // Sizes include a single pixel, odd widths whose rows need padding, and a wide picture only
    // two rows tall.
    const unsigned sizes[][2] = {{1, 1}, {4, 3}, {5, 7}, {33, 17}, {64, 40}, {300, 2}};
    for (auto& size : sizes)
        for (auto filterOf : kFilterPatterns)
            for (TDeflateMode mode : {StoredBlocks, FixedBlocks, DynamicBlocks}) {
                skinfiles::TPicture picture = Pattern(size[0], size[1]);
                Bytes stream = Compress(FilterRows(picture, filterOf), mode);
                // Pieces of 1 + size/3 split the stream into at most three IDAT chunks.
                std::vector<TPngChunk> chunks = PngChunks(size[0], size[1], stream, 1 + stream.size() / 3);
                // Transparency alternates with the width and the block kind, so every mode is
                // tried both with and without tRNS.
                const bool transparent = (size[0] + mode) % 2 == 0;
                // The tRNS chunk for an RGB picture holds three 16-bit samples, 0x00FF, 0x0000 and
                // 0x00FF, which is the key 0xFF00FF. It goes right after IHDR.
                if (transparent)
                    chunks.insert(chunks.begin() + 1, TPngChunk{"tRNS", {0, 0xFF, 0, 0x00, 0, 0xFF}});
                png::TImage image;
                SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " filter of row 1: " << filterOf(1)
                                                << " blocks " << mode);
                ASSERT_EQ(DecodeError(PngFile(chunks), &image), "");
                ExpectSamePixels(image, picture);
                EXPECT_EQ(image.transparent, transparent);
                if (transparent) {
                    EXPECT_EQ(image.red << 16 | image.green << 8 | image.blue, 0xFF00FF);
                }
            }
}

TEST(PngDecoder, StrideOfNarrowPictures)
{
    // Each row of 3 x width bytes is rounded up to 4: 3 becomes 4, 12 stays 12, and 15 becomes 16.
    for (auto [width, stride] : {std::pair<unsigned, size_t>{1, 4}, {4, 12}, {5, 16}}) {
        png::TImage image;
        ASSERT_EQ(DecodeError(skinfiles::MakePng(Pattern(width, 2)), &image), "");
        EXPECT_EQ(image.stride, stride);
        EXPECT_EQ(image.pixels.size(), stride * 2);
    }
}

TEST(PngDecoder, IgnoresAncillaryAndEmptyChunks)
{
    skinfiles::TPicture picture = Pattern(9, 6);
    Bytes stream = Compress(FilterRows(picture, kFilterPatterns[5]), DynamicBlocks);
    std::vector<TPngChunk> chunks = PngChunks(9, 6, stream, 10);
    // Ancillary chunks go right after IHDR, one of them with no data. A lowercase first letter
    // marks a chunk that may be skipped.
    chunks.insert(chunks.begin() + 1, {TPngChunk{"gAMA", {0, 0, 0xB1, 0x8F}}, TPngChunk{"tEXt", {'a', 0, 'b'}},
                                       TPngChunk{"zERO", {}}});
    // An empty IDAT inside the run and text after it.
    chunks.insert(chunks.begin() + 5, TPngChunk{"IDAT", {}});
    // Placed just before IEND, after the image data.
    chunks.insert(chunks.end() - 1, TPngChunk{"tEXt", {'c', 0, 'd'}});
    png::TImage image;
    ASSERT_EQ(DecodeError(PngFile(chunks), &image), "");
    ExpectSamePixels(image, picture);
    EXPECT_FALSE(image.transparent);
}

TEST(PngDecoder, AcceptsAFileWithoutIEND)
{
    skinfiles::TPicture picture = Pattern(3, 3);
    std::vector<TPngChunk> chunks = PngChunks(3, 3, Compress(FilterRows(picture, kFilterPatterns[4]), FixedBlocks));
    // Removes IEND, which is the last chunk.
    chunks.pop_back();
    png::TImage image;
    ASSERT_EQ(DecodeError(PngFile(chunks), &image), "");
    ExpectSamePixels(image, picture);
}

struct TBadFile {
    const char* name;
    Bytes file;
    const char* error;
};

// Offsets used below: the signature is 8 bytes and IHDR takes 4 + 4 + 13 + 4 = 25, so the first
// IDAT's length starts at byte 33.
std::vector<TBadFile> BadFiles()
{
    skinfiles::TPicture picture = Pattern(4, 4);
    Bytes stream = Compress(FilterRows(picture, kFilterPatterns[5]), DynamicBlocks);
    const std::vector<TPngChunk> good = PngChunks(4, 4, stream, 20);
    auto with = [&good](size_t at, TPngChunk chunk) {
        std::vector<TPngChunk> chunks = good;
        chunks.insert(chunks.begin() + at, chunk);
        return PngFile(chunks);
    };
    auto header = [&good](Bytes ihdr) {
        std::vector<TPngChunk> chunks = good;
        chunks[0].data = ihdr;
        return PngFile(chunks);
    };
    auto withoutIdat = [&good]() {
        std::vector<TPngChunk> chunks;
        for (const TPngChunk& c : good)
            if (c.type != "IDAT")
                chunks.push_back(c);
        return PngFile(chunks);
    };
    Bytes goodFile = PngFile(good);
    Bytes badSignature = goodFile;
    // Flips a bit in byte 3 of the signature.
    badSignature[3] ^= 1;
    Bytes badCrc = goodFile;
    badCrc[8 + 8 + 5] ^= 0x10;  // a byte of the IHDR data
    Bytes badIdatCrc = goodFile;
    badIdatCrc[8 + 25 + 8 + 3] ^= 0x01;  // a byte of the first IDAT's data
    Bytes hugeLength = goodFile;
    hugeLength[8 + 25] = 0x80;  // the first IDAT's length: 2^31 and more
    Bytes longerThanFile = goodFile;
    longerThanFile[8 + 25 + 1] = 0x01;  // 65536 more bytes than there are
    // 14 is the 12 bytes of the empty IEND chunk plus 2 bytes of the IDAT CRC before it.
    Bytes cutCrc(goodFile.begin(), goodFile.end() - 14);  // IEND gone, the last IDAT's CRC cut

    std::vector<TPngChunk> imageTwice = good;
    // A tEXt chunk ends the first IDAT run, and copies of every IDAT then form a second run before
    // IEND.
    imageTwice.insert(imageTwice.end() - 1, TPngChunk{"tEXt", {'x', 0}});
    for (const TPngChunk& c : good)
        if (c.type == "IDAT")
            imageTwice.insert(imageTwice.end() - 1, c);

    // Cuts the 13-byte header to 12 bytes.
    Bytes shortHeader = skinfiles::PngHeader(4, 4);
    shortHeader.pop_back();
    Bytes badFilterRows = FilterRows(picture, kFilterPatterns[0]);
    // Each row is 13 bytes (a filter byte and 12 sample bytes), so index 26 is the third row's
    // filter byte. 5 lies outside the filter types 0-4.
    badFilterRows[(4 * 3 + 1) * 2] = 5;

    return {
        {"wrong signature", badSignature, "Wrong file signature"},
        {"shorter than the signature", Bytes(goodFile.begin(), goodFile.begin() + 5), "Wrong file signature"},
        {"first chunk not IHDR", with(0, TPngChunk{"gAMA", {0, 0, 0xB1, 0x8F}}), "Missing IHDR chunk"},
        {"nothing after the signature", Bytes(goodFile.begin(), goodFile.begin() + 8), "Missing IHDR chunk"},
        {"corrupted IHDR byte", badCrc, "Invalid chunk CRC code"},
        {"corrupted IDAT byte", badIdatCrc, "Invalid chunk CRC code"},
        {"IHDR of 12 bytes", header(shortHeader), "IHDR chunk too short"},
        {"palette picture", header(skinfiles::PngHeader(4, 4, 8, 3)), "Working only with RGB color type"},
        {"RGBA picture", header(skinfiles::PngHeader(4, 4, 8, 6)), "Working only with RGB color type"},
        {"filter method 1", header(skinfiles::PngHeader(4, 4, 8, 2, 0, 1)), "Unknown filter method, expected 0"},
        {"16-bit samples", header(skinfiles::PngHeader(4, 4, 16)), "Working only with 8-bit samples"},
        {"compression method 1", header(skinfiles::PngHeader(4, 4, 8, 2, 1)), "Unknown compression method, expected 0"},
        {"interlaced", header(skinfiles::PngHeader(4, 4, 8, 2, 0, 0, 1)), "Interlaced images are not supported"},
        {"width 0", header(skinfiles::PngHeader(0, 4)), "Invalid image size"},
        {"width 65536", header(skinfiles::PngHeader(65536, 4)), "Invalid image size"},
        {"height 2^32 - 1", header(skinfiles::PngHeader(4, 0xFFFFFFFFu)), "Invalid image size"},
        {"chunk length of 2^31", hugeLength, "Chunk too large, wrong format"},
        {"chunk longer than the file", longerThanFile, "Chunk too large, wrong format"},
        {"chunk CRC cut off", cutCrc, "Chunk too large, wrong format"},
        {"tRNS of 4 bytes", with(1, TPngChunk{"tRNS", {0, 1, 0, 2}}), "tRNS chunk too short"},
        {"second IDAT run after the image", PngFile(imageTwice), "Extra IDAT chunk after the image data"},
        {"no IDAT", withoutIdat(), "Missing IDAT chunk"},
        {"row filter type 5", PngFile(PngChunks(4, 4, Compress(badFilterRows, FixedBlocks))), "Invalid Filter Method"},
    };
}

TEST(PngDecoder, RefusesEachMalformedFileWithItsError)
{
    // Each file goes through a fresh decoder, so one refusal cannot affect the next.
    for (const TBadFile& bad : BadFiles())
        EXPECT_EQ(DecodeError(bad.file), bad.error) << bad.name;
}

TEST(PngDecoder, DecodesAgainAfterAnError)
{
    // The same decoder is used for both calls, so a thrown error must leave it able to decode the
    // next file.
    PNGDecoder decoder;
    png::TImage image;
    Bytes good = skinfiles::MakePng(Pattern(7, 5));
    Bytes bad = good;
    // Cutting 30 bytes removes IEND and part of the image data.
    bad.resize(bad.size() - 30);
    EXPECT_THROW(decoder.DecodeToImage(bad.data(), unsigned(bad.size()), image), png::EBase);
    decoder.DecodeToImage(good.data(), unsigned(good.size()), image);
    ExpectSamePixels(image, Pattern(7, 5));
}

TEST(PngDecoder, MakesABitmapWithTheTransparentColourMasked)
{
    skinfiles::TPicture picture = Pattern(13, 7);
    GdiScope::TWindowDC screen(nullptr);
    TBitmapTbl bitmap;
    // A 1x1 bitmap is made first, to be replaced by the decoded picture.
    bitmap.CreateBitmap(screen.Get(), 1, 1);
    PNGDecoder decoder;
    // Magenta is the transparent key, and Pattern has magenta blocks, so both masked and unmasked
    // pixels are checked.
    Bytes file = skinfiles::MakePng(picture, true, 0xFF00FF);
    decoder.DecodeFromMemory(file.data(), unsigned(file.size()), &bitmap);
    ASSERT_EQ(bitmap.GetWidth(), 13);
    ASSERT_EQ(bitmap.GetHeight(), 7);
    ASSERT_TRUE(bitmap.IsTransparent());
    EXPECT_EQ(bitmap.GetTransparentColor(), RGB(255, 0, 255));
    for (unsigned y = 0; y < 7; ++y)
        for (unsigned x = 0; x < 13; ++x) {
            uint32_t c = picture.Pixel(x, y);
            EXPECT_EQ(bitmap.GetPixel(x, y), RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF)) << x << "," << y;
            // The mask is non-black exactly where the pixel equals the key.
            const bool masked = GetPixel(bitmap.GetMaskDC(), x, y) != RGB(0, 0, 0);
            EXPECT_EQ(masked, c == 0xFF00FF) << x << "," << y;
        }
}

TEST(PngDecoder, LeavesTheBitmapAsItWasOnAnError)
{
    GdiScope::TWindowDC screen(nullptr);
    TBitmapTbl bitmap;
    bitmap.CreateBitmap(screen.Get(), 1, 1);
    HBITMAP placeholder = bitmap.GetBitmapHandle();
    Bytes file = skinfiles::MakePng(Pattern(3, 3));
    // Byte 20 is IHDR data byte 4 (8 signature bytes plus 8 of length and type come first), so the
    // IHDR CRC no longer matches.
    file[20] ^= 1;
    PNGDecoder decoder;
    EXPECT_THROW(decoder.DecodeFromMemory(file.data(), unsigned(file.size()), &bitmap), png::EInvalidChunkCRC);
    // The placeholder survives: neither the handle nor the size changes.
    EXPECT_EQ(bitmap.GetBitmapHandle(), placeholder);
    EXPECT_EQ(bitmap.GetWidth(), 1);
}

}
