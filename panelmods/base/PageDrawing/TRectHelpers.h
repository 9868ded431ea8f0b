#pragma once
#include <windows.h>

// The rectangle operations of the information pages' hand-made layouts. Those that change a
// rectangle return it.
namespace TRectHelpers {

RECT& Set(RECT& rect, int left, int top, int right, int bottom);
RECT& SetBounds(RECT& rect, int x, int y, int width, int height);
RECT& Clear(RECT& rect);
// Not clamped: negative when the edges are crossed.
int Width(const RECT& rect);
int Height(const RECT& rect);
// The four fields one by one.
RECT& Copy(RECT& rect, const RECT& source);
// The whole rectangle in one move.
RECT& Assign(RECT& rect, const RECT& source);
RECT& Offset(RECT& rect, int dx, int dy);
// Negative values deflate.
RECT& Inflate(RECT& rect, int dx, int dy);

}
