/*
 * Reads server numbers with ReadTextNumber, either unbounded or bounded to 0 through
 * LineNumberLimit, and returns the value as an int.
 */
#include "ChessInterface/ChessNumbers.h"
#include "TextScan/TextScan.h"

int ReadLineInt(const bcbAnsiString& text)
{
    return static_cast<int>(ReadTextNumber(text.CStr()).value);
}

int ReadLineCount(const bcbAnsiString& text)
{
    return static_cast<int>(ReadTextNumber(text.CStr(), 0, LineNumberLimit).value);
}
