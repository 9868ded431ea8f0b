/*
 * Reads and writes the minimum-rating number with "." as the point, whatever the C locale says.
 * ReadRating scans the leading number by hand to find where it ends and converts only that prefix.
 * RatingText prints with printf and then puts "." back in place of the locale's point.
 */
#include "RatingText.h"
#include "bcbAnsiString/StrUtils.h"
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool StartsNoCase(const char* p, const char* word)
{
    for (; *word; ++p, ++word) {
        // Matches the lower-case word letter for letter and also accepts each letter's upper-case
        // form. The text's terminating zero never matches, so a text shorter than the word fails.
        if (*p != *word && *p != *word - 'a' + 'A')
            return false;
    }
    return true;
}

}

bool ReadRating(const bcbAnsiString& text, float& rating)
{
    const char* begin = text.CStr();
    const char* p = begin;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    if (StartsNoCase(p, "inf") || StartsNoCase(p, "nan") || StartsNoCase(p, "0x"))
        return false;
    bool digits = false;
    for (; IsDigit(*p); ++p)
        digits = true;
    if (*p == '.') {
        for (++p; IsDigit(*p); ++p)
            digits = true;
    }
    // A text with no digit before or after the point, such as "abc" or ".", reads as 0 and still
    // succeeds.
    if (!digits) {
        rating = 0.0f;
        return true;
    }
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        // An "e" without exponent digits is not taken: "1e5x" ends after the 5, and "1e" ends
        // after the 1.
        if (IsDigit(*exponent)) {
            for (p = exponent; IsDigit(*p); ++p) {
            }
        }
    }
    const double value = TextToFloat(text.SubString(0, static_cast<int>(p - begin)), '.');
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return false;
    rating = static_cast<float>(value);
    return true;
}

bcbAnsiString RatingText(float rating)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", static_cast<double>(rating));
    const char point = *std::localeconv()->decimal_point;
    if (point != '.') {
        if (char* at = std::strchr(buffer, point))
            *at = '.';
    }
    return bcbAnsiString(buffer);
}
