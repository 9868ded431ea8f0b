// Decodes the same inputs with our inflate and PNG decoder and with zlib, side by side,
// and prints the throughput of each and their ratio.
#include "Graphics/PNGDecoder/Checksums.h"
#include "Graphics/PNGDecoder/Inflate.h"
#include "Graphics/PNGDecoder/PNGDecoder.h"
#include <zlib.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A photograph-like picture: smooth shapes, gradients and sensor noise.
Bytes MakePhoto(unsigned width, unsigned height)
{
    // Three bytes per pixel in R, G, B order, with rows top to bottom and no padding. The fixed
    // seed gives every run the same picture.
    Bytes rgb(size_t(width) * height * 3);
    std::mt19937 rng(12345);
    std::normal_distribution<double> noise(0.0, 3.0);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            double u = double(x) / width, v = double(y) / height;
            double base[3] = {
                120 + 80 * std::sin(6.0 * u + 2.0 * v) + 30 * std::cos(17.0 * v),
                110 + 70 * std::cos(5.0 * v - 3.0 * u) + 25 * std::sin(23.0 * u * v),
                100 + 60 * std::sin(9.0 * (u - v)) + 40 * u,
            };
            for (int c = 0; c < 3; ++c) {
                // Noise can push a channel outside 0..255, so it is clamped: 253.4 plus 4.1 stores
                // 255.
                double value = base[c] + noise(rng);
                rgb[(size_t(y) * width + x) * 3 + c] = uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
            }
        }
    return rgb;
}

// The Paeth predictor picks whichever of left (a), above (b) or upper-left (c) is closest to a + b
// - c, with ties going to a, then b. For a=10, b=20, c=15, p is 15, the distances are 5, 5 and 0,
// so c wins.
int PaethOf(int a, int b, int c)
{
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Filtered rows: each row with the filter of the smallest sum of absolute differences.
Bytes FilterRows(const Bytes& rgb, unsigned width, unsigned height)
{
    const size_t n = size_t(width) * 3;
    Bytes raw;
    Bytes candidate(n);
    Bytes best(n);
    for (unsigned y = 0; y < height; ++y) {
        const uint8_t* row = &rgb[y * n];
        // The first row has nothing above it, so up is null and b and c count as 0.
        const uint8_t* up = y ? &rgb[(y - 1) * n] : nullptr;
        long bestSum = -1;
        int bestFilter = 0;
        for (int filter = 0; filter < 5; ++filter) {
            long sum = 0;
            for (size_t i = 0; i < n; ++i) {
                int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
                // Filters 0 to 4 are None, Sub, Up, Average (rounded down) and Paeth. Differences
                // wrap modulo 256 and are sized as signed bytes, so 255 counts as 1.
                int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : PaethOf(a, b, c);
                candidate[i] = uint8_t(row[i] - predictor);
                sum += std::abs(int8_t(candidate[i]));
            }
            // The strict less-than keeps the lowest-numbered filter on a tie.
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                bestFilter = filter;
                best = candidate;
            }
        }
        // Each row is written as its filter byte followed by n bytes, so raw holds height * (3 *
        // width + 1) bytes.
        raw.push_back(uint8_t(bestFilter));
        raw.insert(raw.end(), best.begin(), best.end());
    }
    return raw;
}

Bytes Compress(const Bytes& raw)
{
    // compressBound gives zlib's largest possible output; compress2 writes back the real size,
    // which the buffer is then cut to.
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, raw.data(), uLong(raw.size()), 6) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

void PutChunk(Bytes& file, const char* type, const uint8_t* data, size_t size)
{
    auto put32 = [&file](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(uint8_t(v >> shift));
    };
    // A chunk is a big-endian length, the type, the data, and a CRC-32 over the type and data
    // only, hence the size + 4 bytes starting at start.
    put32(uint32_t(size));
    size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data, data + size);
    put32(png::Crc32(0, &file[start], size + 4));
}

Bytes MakePng(unsigned width, unsigned height, const Bytes& stream)
{
    Bytes file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // IHDR holds the width and height big-endian, bit depth 8, colour type 2 (RGB), then
    // compression, filter and interlace methods of 0.
    uint8_t header[13] = {uint8_t(width >> 24), uint8_t(width >> 16), uint8_t(width >> 8), uint8_t(width),
                          uint8_t(height >> 24), uint8_t(height >> 16), uint8_t(height >> 8), uint8_t(height),
                          8, 2, 0, 0, 0};
    PutChunk(file, "IHDR", header, sizeof header);
    const size_t piece = 65536;
    // IDAT chunks carry at most 64 KiB each: a 150000-byte stream gives chunks of 65536, 65536 and
    // 18928 bytes.
    for (size_t i = 0; i < stream.size(); i += piece)
        PutChunk(file, "IDAT", &stream[i], std::min(piece, stream.size() - i));
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

// The whole compressed stream as one piece.
class TWholeStream : public png::IByteSource {
public:
    // StartStream gets the whole stream, so any request for another piece means the data ran out
    // early.
    void NextPiece(const uint8_t*&, size_t&) override { throw png::EBase("Unexpected EOF"); }
};

// Our inflate, in rows as the PNG decoder asks for them, each row copied out.
uint32_t OurInflate(const Bytes& stream, size_t rowLength, unsigned rows, Bytes& out)
{
    TWholeStream source;
    png::TInflate inflate;
    // The wanted size counts each row's filter byte as well as its pixels.
    inflate.StartStream(source, stream.data(), stream.size(), uint64_t(rowLength) * rows);
    out.resize(rowLength * rows);
    for (unsigned y = 0; y < rows; ++y)
        std::memcpy(&out[y * rowLength], inflate.Read(rowLength), rowLength);
    inflate.FinishStream();
    inflate.Reset();
    // The first byte is returned only so that Throughput has a result to fold into its sink.
    return out[0];
}

uint32_t ZlibInflate(const Bytes& stream, size_t rawSize, Bytes& out)
{
    out.resize(rawSize);
    uLongf size = uLongf(rawSize);
    // A short output also counts as failure, so both inflates must produce exactly rawSize bytes.
    if (uncompress(out.data(), &size, stream.data(), uLong(stream.size())) != Z_OK || size != rawSize)
        throw std::runtime_error("uncompress failed");
    return out[0];
}

uint32_t OurPng(const Bytes& file, Bytes& pixels)
{
    PNGDecoder decoder;
    png::TImage image;
    decoder.DecodeToImage(file.data(), unsigned(file.size()), image);
    pixels = std::move(image.pixels);
    return pixels[0];
}

// The same decode with zlib: chunks with zlib's CRC, the IDAT data inflated at once,
// then unfiltered into 24-bit DIB rows.
uint32_t ZlibPng(const Bytes& file, Bytes& pixels)
{
    size_t pos = 8;
    uint32_t width = 0, height = 0;
    Bytes stream;
    auto get32 = [&file](size_t at) {
        return uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 | file[at + 3];
    };
    // Each chunk takes 12 bytes besides its data, and the loop stops when fewer remain. IHDR's
    // width and height start its data, at pos + 8 and pos + 12.
    while (pos + 12 <= file.size()) {
        uint32_t length = get32(pos);
        const uint8_t* type = &file[pos + 4];
        if (crc32(0, type, length + 4) != get32(pos + 8 + length))
            throw std::runtime_error("bad crc");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            width = get32(pos + 8);
            height = get32(pos + 12);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            stream.insert(stream.end(), type + 4, type + 4 + length);
        }
        pos += 12 + length;
    }
    const size_t n = size_t(width) * 3;
    // DIB rows are padded to a multiple of 4 bytes: width 5 gives n = 15 and stride 16.
    const size_t stride = (n + 3) & ~size_t(3);
    Bytes raw((n + 1) * height);
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, stream.data(), uLong(stream.size())) != Z_OK)
        throw std::runtime_error("uncompress failed");
    pixels.assign(stride * height, 0);
    // The current row and the row above alternate between these two buffers. rows[1] starts as
    // zeros, so for y = 0 the row above reads as 0.
    Bytes rows[2] = {Bytes(n, 0), Bytes(n, 0)};
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* in = &raw[y * (n + 1)];
        uint8_t* x = rows[y & 1].data();
        const uint8_t* b = rows[(y & 1) ^ 1].data();
        const uint8_t* d = in + 1;
        switch (in[0]) {
        case 0:
            std::memcpy(x, d, n);
            break;
        case 1:
            for (size_t i = 0; i < n; ++i)
                x[i] = uint8_t(d[i] + (i >= 3 ? x[i - 3] : 0));
            break;
        case 2:
            for (size_t i = 0; i < n; ++i)
                x[i] = uint8_t(d[i] + b[i]);
            break;
        case 3:
            for (size_t i = 0; i < n; ++i)
                x[i] = uint8_t(d[i] + ((i >= 3 ? x[i - 3] : 0) + b[i]) / 2);
            break;
        // Filter 4 (Paeth) is handled here. For i < 3 the left and upper-left bytes are 0, so
        // Paeth gives b.
        default:
            for (size_t i = 0; i < n; ++i)
                x[i] = uint8_t(d[i] + (i >= 3 ? PaethOf(x[i - 3], b[i], b[i - 3]) : b[i]));
            break;
        }
        uint8_t* out = &pixels[y * stride];
        // The DIB takes B, G, R, so the first and third bytes of each pixel trade places.
        for (size_t i = 0; i < n; i += 3) {
            out[i] = x[i + 2];
            out[i + 1] = x[i + 1];
            out[i + 2] = x[i];
        }
    }
    return pixels[0];
}

// Best of several runs, in megabytes of output per second.
double Throughput(size_t outputBytes, const std::function<uint32_t()>& run)
{
    // The fastest of seven runs is kept, and the volatile sink keeps each result used. For
    // example, 12002000 bytes in a best time of 0.04 s reports 300.05 MB/s.
    double best = 1e30;
    volatile uint32_t sink = 0;
    for (int i = 0; i < 7; ++i) {
        auto start = std::chrono::steady_clock::now();
        sink = sink + run();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return outputBytes / best / 1e6;
}

void Report(const char* what, double ours, double zlib)
{
    std::printf("%-34s ours %8.1f MB/s   zlib %8.1f MB/s   ratio %.2f\n", what, ours, zlib, ours / zlib);
}

}

int main(int argc, char** argv)
{
    // The default side of 2000 gives 2000 * 6001 = 12002000 bytes of filtered data and 12000000
    // bytes of pixels.
    unsigned side = argc > 1 ? unsigned(std::atoi(argv[1])) : 2000;
    try {
        const Bytes rgb = MakePhoto(side, side);
        const Bytes raw = FilterRows(rgb, side, side);
        const Bytes stream = Compress(raw);
        const Bytes file = MakePng(side, side, stream);
        const size_t rowLength = size_t(side) * 3 + 1;
        Bytes ours, theirs;
        // Outputs are compared once before any timing; same is taken before ours and theirs are
        // reused for the whole-file decode.
        OurInflate(stream, rowLength, side, ours);
        ZlibInflate(stream, raw.size(), theirs);
        bool same = ours == theirs;
        OurPng(file, ours);
        ZlibPng(file, theirs);
        if (!same || ours != theirs)
            throw std::runtime_error("the decoders disagree");
        std::printf("Photograph-like picture %u x %u: %zu bytes of image data, %zu bytes compressed\n",
                    side, side, raw.size(), stream.size());
        Report("inflate of the image data",
               Throughput(raw.size(), [&] { return OurInflate(stream, rowLength, side, ours); }),
               Throughput(raw.size(), [&] { return ZlibInflate(stream, raw.size(), theirs); }));
        const size_t pixels = size_t(side) * side * 3;
        Report("whole PNG decode", Throughput(pixels, [&] { return OurPng(file, ours); }),
               Throughput(pixels, [&] { return ZlibPng(file, theirs); }));
    } catch (const png::EBase& e) {
        std::fprintf(stderr, "decode failed: %s\n", e.Message());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
