#include "ArgWords.h"
#include "bcbAnsiString/StrUtils.h"
#include <climits>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the number at p as atol does; p ends after its digits. overflow: beyond 32 bits.
long long ReadNumber(const char*& p, bool& digits, bool& overflow)
{
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long value = 0;
    digits = false;
    overflow = false;
    for (; IsDigit(*p); ++p) {
        digits = true;
        if (!overflow)
            value = value * 10 + (*p - '0');
        if (value > limit) {
            overflow = true;
            value = limit;
        }
    }
    return negative ? -value : value;
}

}

bcbAnsiString ArgWord(bcbAnsiString& rest)
{
    return CutFirst(rest, " ");
}

int ArgNumber(const bcbAnsiString& text)
{
    const char* p = text.CStr();
    bool digits;
    bool overflow;
    return static_cast<int>(ReadNumber(p, digits, overflow));
}

bool IsWholeNumber(const bcbAnsiString& text)
{
    const char* p = text.CStr();
    bool digits;
    bool overflow;
    ReadNumber(p, digits, overflow);
    return digits && !overflow && p == text.CStr() + text.Length();
}
