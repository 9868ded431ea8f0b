#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <ctime>

#ifdef _WIN32
// commdlg.h maps FindText to FindTextA; the name here is the text search below.
#include <windows.h>
#include <commdlg.h>
#undef FindText
#endif

// Text utilities over bcbAnsiString: the tokenizer of every line parser. Indexes are 0-based,
// "not found" is -1. A source argument is changed by the utility.

// First occurrence at or after start; -1 when none or start is outside the text.
// str::IInvalidIndex for an empty pattern.
int FindFirst(const bcbAnsiString& text, const bcbAnsiString& pattern, int start = 0);
// Last occurrence within the first (length - skip) characters; -1 when none.
int FindLast(const bcbAnsiString& text, const bcbAnsiString& pattern, int skip = 0);
int FindText(const bcbAnsiString& text, const bcbAnsiString& pattern);

// The text before the first delimiter; the source keeps what follows it. Without a delimiter
// the whole source is returned and the source becomes empty. found: a delimiter was found and
// the text before it is not empty.
bcbAnsiString CutFirst(bcbAnsiString& source, const bcbAnsiString& delimiter);
bcbAnsiString CutFirst(bcbAnsiString& source, const bcbAnsiString& delimiter, bool& found);
// Like CutFirst, but delimiters inside brackets do not count: one bracket character toggles
// (a quote), two characters open and close (nesting).
bcbAnsiString CutFirstOutside(bcbAnsiString& source, char delimiter, const bcbAnsiString& brackets);
// The text after the last delimiter; the source keeps what precedes it.
bcbAnsiString CutLast(bcbAnsiString& source, const bcbAnsiString& delimiter);

bcbAnsiString TextBeforeChar(const bcbAnsiString& text, char c);
bcbAnsiString TextAfterLastChar(const bcbAnsiString& text, char c);
bool EqualStr(const char* a, const char* b);

bcbAnsiString ReplaceChar(const bcbAnsiString& text, char c, const bcbAnsiString& replacement);
void ReplaceCharInPlace(bcbAnsiString& text, char c, char replacement);
bcbAnsiString ReplaceLineBreaks(const bcbAnsiString& text, const bcbAnsiString& replacement);
void TrimLeadingBackslashes(bcbAnsiString& text);

bcbAnsiString IntToText(int value);
// atol rules: leading blanks, optional sign, 0 without digits; out of range is clamped.
int TextToInt(const str::IString& text);
double TextToDouble(const bcbAnsiString& text);
// A number written with the given decimal-point character, whatever the regional setting.
double TextToFloat(const bcbAnsiString& text, char decimalPoint);

// Prints two 32-bit values with a printf format, at most 23 characters. A floating conversion
// takes both values as the low and high words of one double.
bcbAnsiString FormatText(const char* format, int value1, int value2);
// The same with a double for the two values, as a floating conversion takes it ("%.3f").
bcbAnsiString FormatText(const char* format, double value);
// HH:MM:SS, each field at least two digits; hours kept in one byte.
bcbAnsiString FormatSeconds(unsigned seconds);
// Hours, minutes and seconds printed with the caller's format (three ints).
bcbAnsiString FormatSecondsFmt(unsigned seconds, const char* format);
// MM:SS, minutes not wrapped.
bcbAnsiString FormatMinutesSeconds(unsigned seconds);
// Local time as YYYY-MM-D HH:MM.
bcbAnsiString FormatDateTime(time_t time);
