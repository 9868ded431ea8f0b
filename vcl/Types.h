/*
 * TPoint and TRect extend the Win32 POINT and RECT with constructors, equality and size helpers,
 * and they still pass wherever the plain structures are expected. Rect and Point are short
 * factories for them.
 */
#pragma once
#include <windows.h>

struct TPoint : POINT {
    TPoint() : POINT{0, 0} {}
    TPoint(int ax, int ay) : POINT{ax, ay} {}
    TPoint(const POINT& p) : POINT(p) {}
    bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const TPoint& o) const { return !(*this == o); }
};

struct TRect : RECT {
    TRect() : RECT{0, 0, 0, 0} {}
    TRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    TRect(const TPoint& topLeft, const TPoint& bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}
    TRect(const RECT& r) : RECT(r) {}
    /* Width and Height are right minus left and bottom minus top, so reversed edges give negative
       values. */
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    TPoint TopLeft() const { return TPoint(left, top); }
    TPoint BottomRight() const { return TPoint(right, bottom); }
    /* The rectangle is half-open: its left and top edges are inside and its right and bottom edges
       are outside. For example, Rect(0,0,10,10) contains (0,0) and (9,9) but not (10,5). */
    bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const TRect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
    bool operator!=(const TRect& o) const { return !(*this == o); }
};

inline TRect Rect(int left, int top, int right, int bottom) { return TRect(left, top, right, bottom); }
inline TPoint Point(int x, int y) { return TPoint(x, y); }
