#pragma once
#include "Graphics/TImageDup/TImageDup.h"

// Skin of a grid; the header image (left cap, middle tile, right cap) is not owned.
struct TGridSkin {
    TImageDup* HeaderImage = nullptr;
    COLORREF HeaderTextColor = 0;
    COLORREF GridLineColor = 0;
    DWORD Reserved = 0; // kept for the skin's owner
};
