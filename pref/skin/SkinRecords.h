#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The records of a Preferans skin data file, read from memory: a name in 255 bytes ending in a
// zero, a count byte, count 16-bit little-endian arguments, a 32-bit length and that many bytes
// of a BMP file. An empty name or the end of the bytes ends the records. No Win32 here.
namespace PrefSkin {

const std::size_t kNameSize = 255;

enum class TFind {
    Found,     // the element with a whole BMP image
    Missing,   // the records end without it
    Broken,    // a record runs past the end or its name has no zero: the rest cannot be read
    BadImage,  // the element is there but its bytes are not a whole BMP file
};

struct TElementBytes {
    std::vector<int16_t> args;
    const unsigned char* image = nullptr;
    std::size_t length = 0;
    int width = 0;   // of the picture, from its info header
    int height = 0;  // rows, whichever way they run
};

// The first record named name (exact, case-sensitive); out is filled only when Found.
TFind FindElement(const unsigned char* data, std::size_t size, const std::string& name, TElementBytes& out);

}
