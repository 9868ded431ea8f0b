#pragma once
#include "stdString.h"

// Text utilities over stdString, the tokenizer of the panel modules' line parsers. Indexes are
// 0-based, "not found" is -1; a source argument is changed by the utility; none of them raises.
// They live in a namespace of their own: the client links them beside the library's utilities
// of the same names over its own string.
namespace stdstr {

// First occurrence at or after start; -1 when none, for an empty pattern or a start outside the text.
int FindFirst(const stdString& text, const stdString& pattern, int start = 0);
// Where the last occurrence begins; -1 when none or for an empty pattern.
int FindLast(const stdString& text, const stdString& pattern);
// count characters from start; empty when start is negative or the text holds fewer (nothing is
// cut short).
stdString SubString(const stdString& text, int start, int count);

// The text before the first delimiter; the source keeps what follows it. Without a delimiter the
// whole source is returned and the source becomes empty. found: a delimiter was found and the text
// before it is not empty.
stdString CutFirst(stdString& source, const stdString& delimiter);
stdString CutFirst(stdString& source, const stdString& delimiter, bool& found);
// The text after the last delimiter; the source keeps what precedes it. Without a delimiter the
// whole source is returned and the source becomes empty. found: a delimiter was found.
stdString CutLast(stdString& source, const stdString& delimiter);
stdString CutLast(stdString& source, const stdString& delimiter, bool& found);

stdString IntToText(int value);
// atol rules: leading blanks, optional sign, 0 without digits; out of range is clamped.
int TextToInt(const str::IString& text);
double TextToDouble(const stdString& text);
// A number written with the given decimal-point character, whatever the regional and runtime
// settings.
double TextToFloat(stdString text, char decimalPoint);

// The value printed with a printf format, at most 59 characters.
stdString FormatText(const char* format, double value);
stdString FormatText(const char* format, int value1, int value2);
// Hours (not wrapped), minutes and seconds printed with the format, at most 254 characters.
stdString FormatSecondsFmt(unsigned seconds, const char* format);

// Every occurrence of c replaced by the replacement text.
stdString ReplaceChar(const str::IString& text, char c, const stdString& replacement);
// Every LF replaced by the replacement text, every CR dropped.
stdString ReplaceLineBreaks(const str::IString& text, const stdString& replacement);
// Replaces every occurrence of c in place; returns the length of the text.
int ReplaceCharInPlace(str::IString& text, char c, char replacement);

}
