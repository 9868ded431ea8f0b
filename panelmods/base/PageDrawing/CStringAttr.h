#pragma once
#include <windows.h>

#include "stdString.h"

// One cell of an information page's text table: a text with its drawing attributes.
class CStringAttr {
public:
    CStringAttr() { Reset(); }

    // Empty, not indented, black, not centred and visible.
    void Reset();

    stdString Text;
    // Pixels by which a label is drawn right of its column.
    int Indent = 0;
    COLORREF Colour = 0;
    bool Flag = false;
    bool Centred = false;
    // A row whose label cell is not visible is neither drawn nor counted.
    bool Visible = true;
};

// The profile page's cell: also the rectangle in which its value was last drawn, which the reset
// leaves alone.
class CStringAttrRect : public CStringAttr {
public:
    RECT Rect{0, 0, 0, 0};
};
