#pragma once
#include "support/SkinFiles.h"
#include <vector>

namespace skintest {

using skinfiles::Bytes;

enum TDeflateMode { StoredBlocks, FixedBlocks, DynamicBlocks };

// The picture's rows, row y filtered with filterOf(y) (0-4) as PNG defines them.
Bytes FilterRows(const skinfiles::TPicture& picture, int (*filterOf)(unsigned y));
// zlib's compression of raw in blocks of one kind.
Bytes Compress(const Bytes& raw, TDeflateMode mode);
// IHDR, optional tRNS, the stream in IDAT chunks of at most piece bytes, IEND.
std::vector<skinfiles::TPngChunk> PngChunks(unsigned width, unsigned height, const Bytes& stream,
                                            size_t piece = 1 << 20);
// A picture with runs, gradients and noise, so that matches of all kinds occur.
skinfiles::TPicture Pattern(unsigned width, unsigned height);

}
