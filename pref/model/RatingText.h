#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// A minimum rating as a decimal number with "." as its point, read as strtod reads decimal text:
// leading blanks, sign, digits, point, exponent, reading stopped at the first other character,
// 0 when no number begins the text. false for infinity, NaN and hexadecimal forms and for a
// number beyond the range of a 32-bit float.
bool ReadRating(const bcbAnsiString& text, float& rating);
// At most 15 significant digits, no trailing zeros, "." as the point.
bcbAnsiString RatingText(float rating);
