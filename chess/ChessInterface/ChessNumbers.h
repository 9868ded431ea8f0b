#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// Numbers read from server lines. A count (minutes, seconds) is bounded so that minutes * 60
// plus seconds, and play time * 60, stay well inside an int.
const int LineNumberLimit = 1000000;

// atol's rules (leading blanks, a sign, digits; 0 without), saturated to the int range.
int ReadLineInt(const bcbAnsiString& text);
// ReadLineInt kept within 0 to LineNumberLimit.
int ReadLineCount(const bcbAnsiString& text);
