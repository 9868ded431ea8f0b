/*
 * Gives the 1-based AnsiString a 0-based str::IString face. Every index goes through InText, then
 * one is added before AnsiString sees it. SetChar and GetChar throw ERangeError for a bad index,
 * and operator[] throws str::IInvalidIndex. SubString returns an empty text rather than throwing,
 * which the cutters in StrUtils depend on.
 */
#include "bcbAnsiString/bcbAnsiString.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/SysUtils.h"
#include <cstring>
#include <utility>

namespace {
bool InSet(const char* set, char c)
{
    // '\0' is excluded because strchr also finds the set's terminator.
    return c != '\0' && std::strchr(set, c) != nullptr;
}
}

bcbAnsiString::bcbAnsiString(const char* text) : text_(text) {}

bcbAnsiString::bcbAnsiString(const AnsiString& text) : text_(text) {}

bcbAnsiString::bcbAnsiString(AnsiString&& text) noexcept : text_(std::move(text)) {}

bcbAnsiString::bcbAnsiString(char c) : text_(c) {}

bcbAnsiString::bcbAnsiString(int value) : text_(IntToStr(value)) {}

char bcbAnsiString::SetChar(char c, int index)
{
    if (!InText(index))
        throw ERangeError("bcbAnsiString::SetChar: index out of range");
    // The 0-based index i is AnsiString position i + 1.
    text_[index + 1] = c;
    return c;
}

char bcbAnsiString::GetChar(int index) const
{
    if (!InText(index))
        throw ERangeError("bcbAnsiString::GetChar: index out of range");
    return text_[index + 1];
}

// The global qualifier reaches the free function of the same name in StrUtils rather than this
// member.
void bcbAnsiString::ReplaceLineBreaks(const char* replacement)
{
    *this = ::ReplaceLineBreaks(*this, replacement);
}

void bcbAnsiString::Trim(const char* set)
{
    // Right end first, then left; with set " ", "  ab  " becomes "ab".
    TrimRight(set);
    TrimLeft(set);
}

void bcbAnsiString::TrimLeft(const char* set)
{
    if (!set || !*set)
        return;
    int first = 0;
    while (first < Length() && InSet(set, (*this)[first]))
        ++first;
    if (first > 0)
        *this = SubString(first, Length() - first);
}

void bcbAnsiString::TrimRight(const char* set)
{
    if (!set || !*set)
        return;
    int end = Length();
    while (end > 0 && InSet(set, (*this)[end - 1]))
        --end;
    if (end < Length())
        *this = SubString(0, end);
}

char bcbAnsiString::operator[](int index) const
{
    if (!InText(index))
        throw str::IInvalidIndex();
    return text_[index + 1];
}

char& bcbAnsiString::operator[](int index)
{
    if (!InText(index))
        throw str::IInvalidIndex();
    return text_[index + 1];
}

bcbAnsiString bcbAnsiString::SubString(int start, int count) const
{
    // A start equal to Length() counts as outside, so cutting right at the end of a text gives an
    // empty text.
    if (!InText(start) || count < 0)
        return bcbAnsiString();
    return bcbAnsiString(text_.SubString(start + 1, count));
}

bcbAnsiString& bcbAnsiString::operator+=(const bcbAnsiString& other)
{
    text_ += other.text_;
    return *this;
}

bcbAnsiString operator+(const bcbAnsiString& a, const bcbAnsiString& b)
{
    return bcbAnsiString(a.text_ + b.text_);
}

bcbAnsiString operator+(const bcbAnsiString& a, const char* b)
{
    return bcbAnsiString(a.text_ + b);
}
