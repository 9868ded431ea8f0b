#pragma once
#include <string>

namespace skinpaths {

// The largest skin data file that is read.
const unsigned long long kMaxSkinFileBytes = 32ull << 20;

// The file exists, is not over kMaxSkinFileBytes and its records give the card faces and the
// card back as whole BMP images, and no element's arguments are out of their bounds: the table
// can draw a hand from it.
bool ReadsAsSkin(const std::string& path);

}
