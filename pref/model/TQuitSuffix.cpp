/*
 * Reads and writes the seven quit flags as a text of "+" and "-".
 */
#include "TQuitSuffix.h"

void TQuitSuffix::Parse(const bcbAnsiString& text)
{
    if (text.IsEmpty())
        return;
    if (text.Length() != kFlagCount)
        throw TErrSuffix(text.SubString(0, 64));
    // The flags are built in a local value and stored only at the end, so a throw leaves the old
    // flags in place. Any character other than "+" clears its flag: "+-+----" gives 5.
    unsigned char flags = 0;
    for (int i = 0; i < kFlagCount; ++i) {
        if (text[i] == '+')
            flags |= static_cast<unsigned char>(1u << i);
    }
    flags_ = flags;
}

bcbAnsiString TQuitSuffix::ToText() const
{
    char text[kFlagCount + 1] = {};
    for (int i = 0; i < kFlagCount; ++i)
        text[i] = Test(i) ? '+' : '-';
    return bcbAnsiString(text);
}

TQuitSuffix& TQuitSuffix::Set(int n)
{
    if (n >= 0 && n < kFlagCount)
        flags_ |= static_cast<unsigned char>(1u << n);
    return *this;
}
