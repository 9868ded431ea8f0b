#pragma once
#include <windows.h>

#include "TQuitSuffix.h"
#include "bcbAnsiString/bcbAnsiString.h"

// One player's row of the leaving dialog's grid.
struct TGridUnit {
    bcbAnsiString name;
    // 0 on line, 1 waiting for the reconnection, 3 ran away; other values show no icon.
    BYTE status = 0;
    // 1 when the suffix is shown.
    BYTE answered = 0;
    TQuitSuffix suffix;
};
