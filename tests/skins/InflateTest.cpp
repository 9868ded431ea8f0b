// The image stream: crafted deflate blocks, each well-formed one decoded to its bytes and
// each malformed one refused with its error.
#include "DeflateWriter.h"
#include "PngFixture.h"
#include "PngTestUtil.h"
#include <functional>
#include <gtest/gtest.h>

using namespace skintest;
using skinfiles::PngFile;

namespace {

// One picture a stream is decoded into: width x height, rows of filter type 0.
struct TStreamCase {
    // The test name, built by the generator at the bottom with every non-alphanumeric character
    // turned into '_'.
    const char* name;
    unsigned width;
    unsigned height;
    // Built only when the test runs; the result is reused for both chunk splittings.
    std::function<Bytes()> stream;
    // An empty string means the stream must decode, and only then are width, height and pixels
    // checked.
    const char* error;
    Bytes pixels;  // RGB of the decoded picture, when it decodes
};

// Returns count code lengths indexed by symbol, with every symbol not in set left at 0 (unused).
// Each listed symbol must be below count.
std::vector<uint8_t> Lengths(std::initializer_list<std::pair<unsigned, uint8_t>> set, unsigned count)
{
    std::vector<uint8_t> lengths(count, 0);
    for (auto& [symbol, length] : set)
        lengths[symbol] = length;
    return lengths;
}

// Literals 0-3 in 3 bits, end of block and length 3 in 2 bits: a complete code.
std::vector<uint8_t> SmallLiterals(unsigned count = 286)
{
    // The code is complete because four 3-bit codes use 4/8 of the code space and two 2-bit codes
    // use 2/4, which sum to 1. The refusal cases below break this rule on purpose: 257 lengths of
    // 8 bits need more than the 256 codes available, 257 of 9 bits fill only 257 of 512, and three
    // 1-bit distance lengths need 3 of 2.
    return Lengths({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {256, 2}, {257, 2}}, count);
}

// Emits one literal op per byte and no matches, so the output repeats bytes exactly.
std::vector<TOp> Literals(const Bytes& bytes)
{
    std::vector<TOp> ops;
    for (uint8_t b : bytes)
        ops.push_back(TOp::Lit(b));
    return ops;
}

// Two rows of a 1x2 picture, each made of filter byte 0 and then the bytes 1, 2, 3. They decode to
// the pixels {1,2,3, 1,2,3}.
const Bytes kTwoRows = {0, 1, 2, 3, 0, 1, 2, 3};

std::vector<TStreamCase> Cases()
{
    // In the header cases, the first byte's low nibble is the method and its high nibble is the
    // window size's log minus 8, so 0x88 means 2^16. Bit 0x20 of the second byte flags a
    // dictionary, and the two bytes read as one number must be a multiple of 31: 0x789C = 30876 =
    // 31 x 996, while 0x789D is one more.
    return {
        {"header 78 9C", 1, 2, [] { TDeflateWriter w(0x78, 0x9C); w.Stored(kTwoRows, true); return w.Finish(); },
         "", {1, 2, 3, 1, 2, 3}},
        {"header 78 9D", 1, 2, [] { TDeflateWriter w(0x78, 0x9D); w.Stored(kTwoRows, true); return w.Finish(); },
         "Compress header is invalid", {}},
        {"compression method 9", 1, 2, [] { TDeflateWriter w(0x79, 0x5E); w.Stored(kTwoRows, true); return w.Finish(); },
         "Unknown compression method, expected Deflate(8)", {}},
        {"preset dictionary", 1, 2, [] { TDeflateWriter w(0x78, 0xBB); w.Stored(kTwoRows, true); return w.Finish(); },
         "Dictionary is present", {}},
        {"window of 64 KB", 1, 2, [] { TDeflateWriter w(0x88, 0x1C); w.Stored(kTwoRows, true); return w.Finish(); },
         "Window size too large", {}},
        {"block type 3", 1, 2, [] { TDeflateWriter w; w.BlockHeader(true, 3); return w.Finish(); },
         "Unknown compression method", {}},
        {"stored length without its complement", 1, 2,
         [] { TDeflateWriter w; w.Stored(kTwoRows, true, true); return w.Finish(); }, "Invalid Literal Count", {}},
        {"wrong Adler-32", 1, 2, [] { TDeflateWriter w; w.Stored(kTwoRows, true); return w.Finish(1); },
         "Stream ADLER checksum error", {}},
        {"stored bytes after the last row", 1, 2,
         [] { TDeflateWriter w; w.Stored({0, 1, 2, 3, 0, 1, 2, 3, 9}, true); return w.Finish(); }, "Extra data", {}},
        {"final stored block too short", 1, 2,
         [] { TDeflateWriter w; w.Stored({0, 1, 2, 3, 0, 1, 2}, true); return w.Finish(); }, "Premature End-Of-File", {}},
        {"literal after the last row", 1, 2,
         [] { TDeflateWriter w; auto ops = Literals(kTwoRows); ops.push_back(TOp::Lit(5)); w.Fixed(ops, true); return w.Finish(); },
         "Missing End Marker", {}},
        {"literal in a block after the last row", 1, 2,
         [] { TDeflateWriter w; w.Fixed(Literals(kTwoRows), false); w.Fixed({TOp::Lit(5)}, true); return w.Finish(); },
         "Missing end marker", {}},
        {"end of the final block before the last row", 1, 2,
         [] { TDeflateWriter w; w.Fixed(Literals({0, 1, 2, 3, 0, 1}), true); return w.Finish(); }, "Unexpected EOF", {}},
        {"run of distance 1", 3, 1,
         [] { TDeflateWriter w; w.Fixed({TOp::Lit(0), TOp::Lit(7), TOp::Copy(8, 1)}, true); return w.Finish(); },
         "", Bytes(9, 7)},
        {"fixed block copying from a stored block", 1, 2,
         [] { TDeflateWriter w; w.Stored({0, 1, 2, 3}, false); w.Fixed({TOp::Copy(4, 4)}, true); return w.Finish(); },
         "", {1, 2, 3, 1, 2, 3}},
        {"a thousand empty blocks before the data", 1, 2,
         [] { TDeflateWriter w; for (int i = 0; i < 1000; ++i) w.Fixed({}, false); w.Stored(kTwoRows, true); return w.Finish(); },
         "", {1, 2, 3, 1, 2, 3}},
        {"distance before the first byte", 1, 2,
         [] { TDeflateWriter w; w.Fixed({TOp::Lit(0), TOp::Copy(3, 2)}, true); return w.Finish(); },
         "Invalid Huffman Distance Value", {}},
        {"distance symbol 30", 1, 2,
         [] { TDeflateWriter w; w.Fixed({TOp::Lit(0), TOp::LitCode(257), TOp::DistCode(30)}, true, false); return w.Finish(); },
         "Invalid Huffman Distance Value", {}},
        {"literal/length symbol 286", 1, 2,
         [] { TDeflateWriter w; w.Fixed({TOp::LitCode(286)}, true, false); return w.Finish(); },
         "Invalid Huffman Literal Value", {}},
        {"18-repeat running from literal into distance lengths", 1, 2,
         [] {
             // The second field of each op is the repeat's extra value, and code 18 repeats zero
             // 11 plus that value times. So 127 gives 138 and 103 gives 114, making the 252 zeros,
             // and 20 gives 31. Literal and distance lengths are read as one sequence, which lets
             // that last run cross from one into the other.
             TDeflateWriter w;
             // 0-3: 3 bits; 4-255: 252 zeros; 256, 257: 2 bits; 258-285 and distances 0-2: 31 zeros;
             // distances 3 and 4: 1 bit.
             std::vector<TLengthOp> lengths = {{3, 0}, {3, 0}, {3, 0}, {3, 0}, {18, 127}, {18, 103},
                                               {2, 0}, {2, 0}, {18, 20}, {1, 0}, {1, 0}};
             // HLIT is 286 and HDIST is 5, so 4 + 252 + 2 + 31 + 2 = 291 lengths in all. Copy(3,4)
             // uses distance symbol 3, which has a 1-bit code; it copies 0, 1, 2 from the first
             // row, and Lit(3) then completes the second row.
             w.DynamicWith(286, 5, lengths, SmallLiterals(), Lengths({{3, 1}, {4, 1}}, 5),
                           {TOp::Lit(0), TOp::Lit(1), TOp::Lit(2), TOp::Lit(3), TOp::Copy(3, 4), TOp::Lit(3)}, true);
             return w.Finish();
         },
         "", {1, 2, 3, 1, 2, 3}},
        {"a single distance code of one bit", 1, 2,
         [] {
             TDeflateWriter w;
             // Only distance symbol 3 has a length, and it is 1 bit. The set is incomplete, but it
             // must still be accepted.
             w.Dynamic(SmallLiterals(), Lengths({{3, 1}}, 4),
                       {TOp::Lit(0), TOp::Lit(1), TOp::Lit(2), TOp::Lit(3), TOp::Copy(3, 4), TOp::Lit(3)}, true);
             return w.Finish();
         },
         "", {1, 2, 3, 1, 2, 3}},
        {"match without any distance code", 1, 2,
         [] {
             TDeflateWriter w;
             // The single distance length is 0, so the length symbol 257 that follows has no
             // distance code to read.
             w.Dynamic(SmallLiterals(), Lengths({}, 1), {TOp::Lit(0), TOp::LitCode(257)}, true, false);
             return w.Finish();
         },
         "Bad Huffman Code Length", {}},
        {"over-subscribed literal lengths", 1, 2,
         [] { TDeflateWriter w; w.Dynamic(std::vector<uint8_t>(257, 8), {1, 1}, {}, true, false); return w.Finish(); },
         "Bad Huffman Code Length", {}},
        {"incomplete literal lengths", 1, 2,
         [] { TDeflateWriter w; w.Dynamic(std::vector<uint8_t>(257, 9), {1, 1}, {}, true, false); return w.Finish(); },
         "Bad Huffman Code Length", {}},
        {"over-subscribed distance lengths", 1, 2,
         [] { TDeflateWriter w; w.Dynamic(SmallLiterals(), {1, 1, 1}, {}, true, false); return w.Finish(); },
         "Bad Huffman Code Length", {}},
        {"repeat code 16 first", 1, 2,
         [] {
             TDeflateWriter w;
             // Code 16 repeats the previous length, but none has been read yet.
             w.DynamicWith(257, 1, {{16, 0}}, std::vector<uint8_t>(257, 0), {0}, {}, true, false);
             return w.Finish();
         },
         "Length Command Out of Range", {}},
        {"repeat past the last length", 1, 2,
         [] {
             TDeflateWriter w;
             // Two runs of 138 zeros make 276, which is more than the 257 + 1 lengths declared.
             w.DynamicWith(257, 1, {{18, 127}, {18, 127}}, std::vector<uint8_t>(257, 0), {0}, {}, true, false);
             return w.Finish();
         },
         "Length Command Out of Range", {}},
    };
}

class StreamCases : public testing::TestWithParam<TStreamCase> {};

TEST_P(StreamCases, DecodesOrRefusesWithItsError)
{
    const TStreamCase& c = GetParam();
    // The stream is built once so that both splittings decode exactly the same bytes.
    Bytes stream = c.stream();
    // The stream also split into chunks of 3 bytes: the same result either way.
    for (size_t piece : {size_t(1) << 20, size_t(3)}) {
        png::TImage image;
        // Pieces of 3 bytes spread the stream over many IDAT chunks, so the decoder must carry bit
        // and window state across chunk boundaries.
        EXPECT_EQ(DecodeError(PngFile(PngChunks(c.width, c.height, stream, piece)), &image), c.error)
            << "pieces of " << piece;
        if (*c.error)
            continue;
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        // The image is stored BGR, with rows stride bytes apart, while c.pixels is RGB. 2 - k
        // swaps the order, so k=0 (blue) reads c.pixels[2].
        for (unsigned y = 0; y < c.height; ++y)
            for (unsigned x = 0; x < c.width; ++x)
                for (unsigned k = 0; k < 3; ++k)
                    EXPECT_EQ(image.pixels[y * image.stride + x * 3 + k], c.pixels[(y * c.width + x) * 3 + 2 - k]);
    }
}

// gtest accepts only letters, digits and '_' in parameter names, and they must be unique within
// the suite. For example, "header 78 9C" becomes "header_78_9C".
INSTANTIATE_TEST_SUITE_P(Inflate, StreamCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TStreamCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(Inflate, StreamCutOffInsideTheImageData)
{
    // Filter 1 on every row, with a 20x20 picture of 61-byte rows.
    Bytes raw = FilterRows(Pattern(20, 20), [](unsigned) { return 1; });
    for (TDeflateMode mode : {StoredBlocks, FixedBlocks, DynamicBlocks}) {
        Bytes stream = Compress(raw, mode);
        // Half of the stream ends inside the compressed data, whichever block kind was used.
        stream.resize(stream.size() / 2);
        EXPECT_EQ(DecodeError(PngFile(PngChunks(20, 20, stream, 100))), "Unexpected EOF") << mode;
    }
}

}
