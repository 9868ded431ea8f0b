#pragma once
// Reading what a control shows off the screen, in the skin generator's 0xRRGGBB colours.
#include "support/TestEnv.h"
#include "vcl/Controls.h"
#include <cstdint>

namespace screenpixels {

inline COLORREF ColourOf(uint32_t rgb)
{
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A pixel of the control's client area.
inline COLORREF PixelOf(TWinControl* control, int x, int y)
{
    HDC dc = GetDC(control->Handle());
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(control->Handle(), dc);
    return colour;
}

// How many pixels of the client rectangle have the colour.
inline int CountColour(TWinControl* control, const RECT& rect, COLORREF colour)
{
    HDC dc = GetDC(control->Handle());
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += GetPixel(dc, x, y) == colour;
    ReleaseDC(control->Handle(), dc);
    return count;
}

// Paints the control and its children now.
inline void Repaint(TWinControl* control)
{
    RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testenv::Pump(30);
}

}
