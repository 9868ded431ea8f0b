/*
 * Resets a cell's attributes; a derived cell's rectangle stays untouched.
 */
#include "CStringAttr.h"

void CStringAttr::Reset()
{
    Text.Clear();
    Indent = 0;
    Colour = 0;
    Flag = false;
    Centred = false;
    Visible = true;
}
