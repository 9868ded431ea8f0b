/*
 * Small RECT setters and measures for hand-laid layouts; those that change a rectangle return it
 * for chaining.
 */
#include "TRectHelpers.h"

namespace TRectHelpers {

RECT& Set(RECT& rect, int left, int top, int right, int bottom)
{
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

RECT& SetBounds(RECT& rect, int x, int y, int width, int height)
{
    // Width and height become the right and bottom edges: x 10 and width 5 give right 15.
    return Set(rect, x, y, x + width, y + height);
}

RECT& Clear(RECT& rect)
{
    return Set(rect, 0, 0, 0, 0);
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

RECT& Copy(RECT& rect, const RECT& source)
{
    return Set(rect, source.left, source.top, source.right, source.bottom);
}

RECT& Assign(RECT& rect, const RECT& source)
{
    rect = source;
    return rect;
}

RECT& Offset(RECT& rect, int dx, int dy)
{
    // The Win32 call's success result is ignored; the rectangle is returned either way.
    OffsetRect(&rect, dx, dy);
    return rect;
}

RECT& Inflate(RECT& rect, int dx, int dy)
{
    InflateRect(&rect, dx, dy);
    return rect;
}

}
