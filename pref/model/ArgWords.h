#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// The argument text of a server command is taken apart word by word at single blanks: two
// blanks in a row give an empty word; what is left is used unchanged.

// The text before the first blank; the rest keeps what follows it (empty when no blank is left).
bcbAnsiString ArgWord(bcbAnsiString& rest);
// A decimal integer as atol reads it (leading blanks, optional sign, digits up to the first other
// character, 0 without digits), held at the 32-bit limits when the digits go beyond them.
int ArgNumber(const bcbAnsiString& text);
// Leading blanks, an optional sign, one or more digits and nothing else, within 32 bits.
bool IsWholeNumber(const bcbAnsiString& text);
