/*
 * Holds the out-of-line members of the 1-based AnsiString and the free conversion helpers built on
 * them. Two anonymous-namespace helpers do the checking: CheckIndex guards both subscript
 * operators, and ParseInt backs StrToInt, which throws, and StrToIntDef, which returns a fallback.
 * Each caller position is 1-based and becomes a 0-based std::string offset just before the access.
 */
#include "vcl/AnsiString.h"
#include "vcl/SysUtils.h"
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <vector>

namespace {
// Accepts 1 through length inclusive, so on an empty string every index throws.
void CheckIndex(int index, int length)
{
    if (index < 1 || index > length)
        throw ERangeError("String index out of range: " + IntToStr(index));
}

// Reports failure by result so that each caller picks its own reaction. "42" gives 42. "4x" stops
// at 'x', leaving end short of the terminator. "3000000000" fits a long long but exceeds INT_MAX.
bool ParseInt(const AnsiString& text, int& value)
{
    const char* begin = text.c_str();
    // strtoll would skip leading whitespace, so a leading space or tab is refused here: " 5"
    // fails.
    if (*begin == '\0' || *begin == ' ' || *begin == '\t')
        return false;
    // strtoll sets errno only on overflow and never clears it, so a stale value must be reset
    // first.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(begin, &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}
}

AnsiString::AnsiString(int value) : s_(std::to_string(value)) {}

char AnsiString::operator[](int index) const
{
    CheckIndex(index, Length());
    return s_[index - 1];
}

char& AnsiString::operator[](int index)
{
    CheckIndex(index, Length());
    return s_[index - 1];
}

AnsiString AnsiString::SubString(int start, int count) const
{
    if (start < 1)
        start = 1;
    if (start > Length() || count <= 0)
        return AnsiString();
    // substr clamps count to what remains: "Hello".SubString(4, 10) gives "lo".
    return AnsiString(s_.substr(start - 1, count));
}

int AnsiString::Pos(const AnsiString& sub) const
{
    if (sub.IsEmpty())
        return 0;
    const std::string::size_type at = s_.find(sub.s_);
    // The 0-based offset plus one: "abc".Pos("c") gives 3.
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

AnsiString AnsiString::Trim() const
{
    std::string::size_type first = 0, last = s_.size();
    // Every byte at or below space counts as blank. The unsigned cast keeps 1251 letters above 127
    // from comparing as negative and being trimmed.
    while (first < last && static_cast<unsigned char>(s_[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(s_[last - 1]) <= ' ')
        --last;
    return AnsiString(s_.substr(first, last - first));
}

AnsiString& AnsiString::sprintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // A sizing pass with a null buffer. It uses a copy because a va_list can be consumed only
    // once.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(needed > 0 ? needed + 1 : 1);
    if (needed > 0)
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    // Keeps exactly the formatted characters without the terminator; a zero or negative count
    // leaves the string empty.
    s_.assign(buffer.data(), needed > 0 ? needed : 0);
    return *this;
}

AnsiString IntToStr(int value) { return AnsiString(value); }

int StrToInt(const AnsiString& text)
{
    int value = 0;
    if (!ParseInt(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

int StrToIntDef(const AnsiString& text, int fallback)
{
    int value = 0;
    return ParseInt(text, value) ? value : fallback;
}

AnsiString Trim(const AnsiString& text) { return text.Trim(); }
