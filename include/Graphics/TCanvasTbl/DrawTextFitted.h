#pragma once
#include <windows.h>

#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Types.h"

class TCanvasTbl;

// One line of text, vertically centred in the rectangle: left (0), centred (1) or right (2)
// when it fits; otherwise cut from the end and followed by the suffix, from the left edge.
// Returns whether the text was cut.
bool DrawTextFitted(TCanvasTbl* canvas, TRect* rect, const bcbAnsiString& text, BYTE alignment,
                    const bcbAnsiString& suffix);
