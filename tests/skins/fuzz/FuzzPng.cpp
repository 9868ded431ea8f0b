// A whole PNG file through the decoder, up to the pixel buffer.
#include "Graphics/PNGDecoder/PNGDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PNGDecoder decoder;
    png::TImage image;
    try {
        decoder.DecodeToImage(data, unsigned(size), image);
        if (image.pixels.size() < image.stride * image.height)
            __builtin_trap();
    } catch (const png::EBase&) {
    }
    return 0;
}
