#pragma once

namespace PrefSkin {

const int kElementCount = 14;

// The element names of the skin data file; an element's id is its place here.
extern const char* const kElementNames[kElementCount];

}
