/*
 * Parses and prints the six quit flags as "+" and "-" text. Both index operators throw
 * EInvalidQuitIndex outside 0–5. Set ignores an index that is out of range, and because the index
 * is unsigned a negative value arrives as a large number and is ignored too. ToText writes the
 * flags in order, flag 0 first.
 */
#include "QuitSuffix/CQSuffix.h"

void CQSuffix::Parse(const bcbAnsiString& text)
{
    if (text.Length() != FlagCount)
        throw EInvalidQuitSuffix();
    for (int i = 0; i < FlagCount; ++i) {
        if (text[i] == '+')
            flags_[i] = true;
        else if (text[i] == '-')
            flags_[i] = false;
        else
            throw EInvalidQuitSuffix();
    }
}

bool& CQSuffix::operator[](int index)
{
    if (index < 0 || index >= FlagCount)
        throw EInvalidQuitIndex();
    return flags_[index];
}

bool CQSuffix::operator[](int index) const
{
    if (index < 0 || index >= FlagCount)
        throw EInvalidQuitIndex();
    return flags_[index];
}

CQSuffix& CQSuffix::Set(unsigned index)
{
    if (index < FlagCount)
        flags_[index] = true;
    return *this;
}

bcbAnsiString CQSuffix::ToText() const
{
    bcbAnsiString text;
    for (bool flag : flags_)
        text += bcbAnsiString(flag ? '+' : '-');
    return text;
}
