#pragma once
#include "vcl/AnsiString.h"
#include <windows.h>

namespace GridTbl {

enum TCellAlign : BYTE { caLeft = 0, caCenter = 1, caRight = 2 };

// One cell of the grid: empty, left-aligned and not bold when new.
struct TGridItem {
    AnsiString Text;
    BYTE Alignment = caLeft;
    BYTE Bold = 0;
};

}
