#pragma once
#include <cstdint>

#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Graphics.h"

// One entry of the bidding history: a bid (round number, data row and column, colour), a round
// mark (round number and data row) or a column header (text and grid column in number).
struct TGridCellUnit {
    bcbAnsiString text;
    int32_t number = 0;
    int16_t row = 0;
    int16_t column = 0;
    TColor colour = 0;
};
