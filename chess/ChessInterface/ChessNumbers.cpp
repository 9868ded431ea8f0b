#include "ChessInterface/ChessNumbers.h"
#include <climits>

int ReadLineInt(const bcbAnsiString& text)
{
    const char* p = text.CStr();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value <= INT_MAX)
            value = value * 10 + (*p - '0');
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int ReadLineCount(const bcbAnsiString& text)
{
    const int value = ReadLineInt(text);
    return value < 0 ? 0 : value > LineNumberLimit ? LineNumberLimit : value;
}
