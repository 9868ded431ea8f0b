#pragma once
// The little of <windows.h> that the rating page's tables use, for the native fuzz build.
#include <cstdint>

typedef std::uint8_t BYTE;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef DWORD COLORREF;
typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT;

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((DWORD)(BYTE)(g) << 8)) | ((DWORD)(BYTE)(b) << 16)))
