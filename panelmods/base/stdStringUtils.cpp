/*
 * Provides the search, cut, number and format helpers over stdString. Search results map
 * std::string::npos to -1 through Index. The cut functions change their source in place and return
 * the piece taken off. The number readers go through strtod and ReadTextNumber. The format helpers
 * print into fixed stack buffers that snprintf truncates.
 */
#include "stdStringUtils.h"
#include "TextScan/TextScan.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace stdstr {

namespace {

const size_t kFormatTextBuffer = 60;
const size_t kFormatSecondsBuffer = 255;

int Index(size_t pos)
{
    // npos becomes the -1 used for "not found".
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

stdString TakeAll(stdString& source)
{
    // Returns the whole text and leaves the source empty.
    stdString all = source;
    source.Clear();
    return all;
}

}

int FindFirst(const stdString& text, const stdString& pattern, int start)
{
    // A start at or past the end is rejected before find runs.
    if (pattern.IsEmpty() || start < 0 || start >= text.Length())
        return -1;
    return Index(text.Std().find(pattern.Std(), static_cast<size_t>(start)));
}

int FindLast(const stdString& text, const stdString& pattern)
{
    if (pattern.IsEmpty())
        return -1;
    return Index(text.Std().rfind(pattern.Std()));
}

stdString SubString(const stdString& text, int start, int count)
{
    // The sum is taken in long long so that start + count cannot overflow int.
    if (start < 0 || count < 0 || static_cast<long long>(start) + count > text.Length())
        return stdString();
    return stdString(text.Std().substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

stdString CutFirst(stdString& source, const stdString& delimiter, bool& found)
{
    const TTextWord cut = CutTextWord(source.Std(), delimiter.Std());
    // An empty word before the delimiter counts as not found, even when a delimiter was there.
    found = cut.delimited && !cut.word.empty();
    stdString before(std::string(cut.word));
    source = stdString(std::string(cut.rest));
    return before;
}

stdString CutFirst(stdString& source, const stdString& delimiter)
{
    bool found;
    return CutFirst(source, delimiter, found);
}

stdString CutLast(stdString& source, const stdString& delimiter, bool& found)
{
    found = false;
    // An empty source gives empty text, and found stays false.
    if (source.IsEmpty())
        return stdString();
    const int p = FindLast(source, delimiter);
    // An empty delimiter also lands here, because FindLast gives -1 for it.
    if (p < 0)
        return TakeAll(source);
    // For "a b c" and " ", p is 3: "c" is returned and "a b" stays in the source.
    stdString after(source.Std().substr(static_cast<size_t>(p + delimiter.Length())));
    source = SubString(source, 0, p);
    found = true;
    return after;
}

stdString CutLast(stdString& source, const stdString& delimiter)
{
    bool found;
    return CutLast(source, delimiter, found);
}

stdString IntToText(int value)
{
    return stdString(value);
}

int TextToInt(const str::IString& text)
{
    // ReadTextNumber's value is narrowed to int.
    return static_cast<int>(ReadTextNumber(text.CStr()).value);
}

double TextToDouble(const stdString& text)
{
    return std::strtod(text.CStr(), nullptr);
}

double TextToFloat(stdString text, char decimalPoint)
{
    // strtod reads the runtime's own decimal point, not the system's regional setting:
    // the given point becomes the runtime's.
    ReplaceCharInPlace(text, decimalPoint, *std::localeconv()->decimal_point);
    return TextToDouble(text);
}

stdString FormatText(const char* format, double value)
{
    char buffer[kFormatTextBuffer];
    // A null format prints empty text, and the buffer caps the result at 59 characters.
    std::snprintf(buffer, sizeof buffer, format ? format : "", value);
    return stdString(buffer);
}

stdString FormatText(const char* format, int value1, int value2)
{
    char buffer[kFormatTextBuffer];
    std::snprintf(buffer, sizeof buffer, format ? format : "", value1, value2);
    return stdString(buffer);
}

stdString FormatSecondsFmt(unsigned seconds, const char* format)
{
    char buffer[kFormatSecondsBuffer];
    // For 3725 seconds, the values are 1, 2 and 5. Hours are not wrapped, so 90000 gives 25 hours.
    std::snprintf(buffer, sizeof buffer, format ? format : "", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return stdString(buffer);
}

stdString ReplaceChar(const str::IString& text, char c, const stdString& replacement)
{
    stdString result;
    for (int i = 0; i < text.Length(); ++i) {
        const char ch = text.GetChar(i);
        if (ch == c)
            result += replacement;
        else
            result += ch;
    }
    return result;
}

stdString ReplaceLineBreaks(const str::IString& text, const stdString& replacement)
{
    stdString result;
    for (int i = 0; i < text.Length(); ++i) {
        const char ch = text.GetChar(i);
        if (ch == '\n')
            result += replacement;
        else if (ch != '\r')
            result += ch;
    }
    return result;
}

int ReplaceCharInPlace(str::IString& text, char c, char replacement)
{
    // Works through IString's GetChar and SetChar, so any implementation of the interface can be
    // changed.
    for (int i = 0; i < text.Length(); ++i) {
        if (text.GetChar(i) == c)
            text.SetChar(replacement, i);
    }
    return text.Length();
}

}
