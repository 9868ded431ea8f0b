/*
 * Thin wrappers over CutFirst and ReadTextNumber; IsWholeNumber also demands that the number read
 * reach the end of the text, so "12 " fails.
 */
#include "ArgWords.h"
#include "TextScan/TextScan.h"
#include "bcbAnsiString/StrUtils.h"

bcbAnsiString ArgWord(bcbAnsiString& rest)
{
    return CutFirst(rest, " ");
}

int ArgNumber(const bcbAnsiString& text)
{
    return static_cast<int>(ReadTextNumber(text.CStr()).value);
}

bool IsWholeNumber(const bcbAnsiString& text)
{
    const TTextNumber number = ReadTextNumber(text.CStr());
    return number.digits && !number.clamped && number.length == static_cast<size_t>(text.Length());
}
