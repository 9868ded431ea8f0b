/*
 * Reads an atol-style decimal number with clamping to caller-given bounds, and cuts a text at the
 * first occurrence of a delimiter. ReadTextNumber accumulates the magnitude in an unsigned value
 * that saturates rather than wraps, then picks the sign and clamps. CutWordOff is CutTextWord
 * applied in place, with its result views pointing into the caller's text.
 */
#include "TextScan/TextScan.h"

namespace {

bool IsBlank(char c)
{
    // Blanks are the space and the control characters tab through carriage return (9 to 13).
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One more than the largest long long: the magnitude of the smallest.
const unsigned long long Beyond = static_cast<unsigned long long>(LLONG_MAX) + 1;

}

TTextNumber ReadTextNumber(std::string_view text, long long lowest, long long highest)
{
    TTextNumber number;
    std::size_t p = 0;
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    // Held at Beyond + 1 once past it: every bound lies below.
    unsigned long long magnitude = 0;
    // Beyond / 10 times 10 plus 9 equals Beyond + 1, so the largest value this branch can make is
    // Beyond + 1 and the unsigned value never wraps.
    for (; p < text.size() && IsDigit(text[p]); ++p) {
        number.digits = true;
        if (magnitude <= Beyond / 10)
            magnitude = magnitude * 10 + static_cast<unsigned>(text[p] - '0');
        else
            magnitude = Beyond + 1;
    }
    // Without a digit the blanks and sign taken count for nothing: "  -x" gives length 0 and value
    // 0.
    if (!number.digits)
        p = 0;
    number.length = p;
    long long value;
    // A magnitude of exactly Beyond becomes LLONG_MIN directly, since negating it as a long long
    // is not possible.
    if (negative)
        value = magnitude >= Beyond ? LLONG_MIN : -static_cast<long long>(magnitude);
    else
        value = magnitude >= Beyond ? LLONG_MAX : static_cast<long long>(magnitude);
    // With the default bounds, "3000000000" lies above INT_MAX, so it is clamped and the value is
    // INT_MAX.
    number.clamped = magnitude > (negative ? Beyond : Beyond - 1) || value < lowest || value > highest;
    number.value = value < lowest ? lowest : value > highest ? highest : value;
    return number;
}

TTextWord CutTextWord(std::string_view text, std::string_view delimiter)
{
    const std::size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    if (at == std::string_view::npos)
        return TTextWord{text, std::string_view(), false};
    return TTextWord{text.substr(0, at), text.substr(at + delimiter.size()), true};
}

std::string_view CutWordOff(std::string_view& text, std::string_view delimiter)
{
    const TTextWord cut = CutTextWord(text, delimiter);
    text = cut.rest;
    return cut.word;
}
