#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <ostream>
#include <string>

inline void PrintTo(const bcbAnsiString& s, std::ostream* os)
{
    *os << "\"" << s.CStr() << "\"";
}

// A text of n copies of one character.
inline bcbAnsiString Repeated(char c, size_t n)
{
    return bcbAnsiString(AnsiString(std::string(n, c)));
}
