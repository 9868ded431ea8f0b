/*
 * Puts std::string behind the library's str::IString interface. A null C string counts as empty
 * text in construction, assignment, comparison and concatenation. Indexed reads and writes go
 * through CheckedIndex, which throws for any position outside the text.
 */
#include "stdString.h"

#include <cstdio>
#include <cstring>

stdString::stdString(const char* text) : m_Text(text ? text : "") {}

stdString::stdString(char c) : m_Text(1, c) {}

stdString::stdString(int value)
{
    // 22 bytes hold any 32- or 64-bit int in decimal, with its sign and terminator.
    char buffer[22];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    m_Text = buffer;
}

stdString::stdString(const std::string& text) : m_Text(text) {}

int stdString::Length() const
{
    return static_cast<int>(m_Text.size());
}

bool stdString::IsEmpty() const
{
    return m_Text.empty();
}

const char* stdString::CStr() const
{
    return m_Text.c_str();
}

size_t stdString::CheckedIndex(int index) const
{
    // A negative index becomes a huge unsigned value, so the single bound test rejects it too.
    const size_t at = static_cast<unsigned>(index);
    if (at >= m_Text.size())
        throw str::IInvalidIndex();
    return at;
}

char stdString::SetChar(char c, int index)
{
    return m_Text[CheckedIndex(index)] = c;
}

char stdString::GetChar(int index) const
{
    return m_Text[CheckedIndex(index)];
}

void stdString::ReplaceLineBreaks(const char*) {}

void stdString::Trim(const char* set)
{
    // The right side is trimmed first, then the left.
    TrimRight(set);
    TrimLeft(set);
}

void stdString::TrimLeft(const char* set)
{
    if (!set || !*set)
        return;
    const size_t first = m_Text.find_first_not_of(set);
    // When nothing is outside the set, the whole text is erased: "  " trimmed of " " becomes
    // empty.
    m_Text.erase(0, first == std::string::npos ? m_Text.size() : first);
}

void stdString::TrimRight(const char* set)
{
    if (!set || !*set)
        return;
    const size_t last = m_Text.find_last_not_of(set);
    // npos means every character is in the set, so erasing from 0 empties the text.
    m_Text.erase(last == std::string::npos ? 0 : last + 1);
}

void stdString::Clear()
{
    m_Text.clear();
}

stdString& stdString::operator=(const char* text)
{
    m_Text = text ? text : "";
    return *this;
}

bool stdString::operator==(const stdString& other) const
{
    return m_Text == other.m_Text;
}

bool stdString::operator!=(const char* text) const
{
    // A null text compares as empty.
    return std::strcmp(CStr(), text ? text : "") != 0;
}

char stdString::operator[](int index) const
{
    return m_Text[CheckedIndex(index)];
}

stdString stdString::operator+(const stdString& right) const
{
    return stdString(m_Text + right.m_Text);
}

stdString stdString::operator+(const char* right) const
{
    // A null right side yields a plain copy.
    return right ? stdString(m_Text + right) : *this;
}

stdString operator+(const char* left, const stdString& right)
{
    return stdString(std::string(left ? left : "") + right.m_Text);
}

stdString& stdString::operator+=(const stdString& right)
{
    m_Text += right.m_Text;
    return *this;
}

stdString& stdString::operator+=(char c)
{
    m_Text += c;
    return *this;
}

stdString& stdString::operator+=(const char* text)
{
    // A null text is ignored.
    if (text)
        m_Text += text;
    return *this;
}
