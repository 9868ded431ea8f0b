// The few Windows types the profile table's cells use, for the native fuzz build.
#pragma once
#include <cstdint>

typedef int32_t LONG;
typedef uint32_t COLORREF;
struct RECT {
    LONG left, top, right, bottom;
};
#define RGB(r, g, b) ((COLORREF)(((uint8_t)(r)) | ((uint32_t)(uint8_t)(g) << 8) | ((uint32_t)(uint8_t)(b) << 16)))
