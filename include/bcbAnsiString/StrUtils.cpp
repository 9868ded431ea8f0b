/*
 * Search, cut, replace and number helpers over bcbAnsiString. Most of them look at the characters
 * as a string_view, work out positions there, and build their result with SubString or a
 * std::string. The cutters change their source argument: the piece returned is removed, along with
 * the delimiter. CutFirst relies on TextScan's CutTextWord, and TextToInt on ReadTextNumber.
 */
#include "bcbAnsiString/StrUtils.h"
#include "TextScan/TextScan.h"
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

int Index(size_t pos)
{
    // npos becomes -1; any other position is narrowed to int.
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Splits the source at [p, p + length): the source keeps what follows, the result is before.
bcbAnsiString CutAt(bcbAnsiString& source, int p, int length)
{
    // When the cut reaches the end of the source, SubString's rule for a start outside the text
    // leaves the source empty.
    bcbAnsiString before = source.SubString(0, p);
    source = source.SubString(p + length, source.Length());
    return before;
}

bcbAnsiString TakeAll(bcbAnsiString& source)
{
    bcbAnsiString all = source;
    source = bcbAnsiString();
    return all;
}

// Moves the bracket depth over one character: one bracket character toggles, two open and close.
void CountBracket(int& depth, char c, const bcbAnsiString& brackets)
{
    // With one character such as '"' each occurrence flips between inside and outside; with two
    // such as "()" the depth counts nesting.
    if (brackets.Length() == 1) {
        if (c == brackets[0])
            depth = depth == 0 ? 1 : 0;
    } else if (c == brackets[0]) {
        ++depth;
    } else if (c == brackets[1]) {
        --depth;
    }
}

}

int FindFirst(const bcbAnsiString& text, const bcbAnsiString& pattern, int start)
{
    // An empty pattern throws here, while FindLast and FindText return -1 for it.
    if (pattern.IsEmpty())
        throw str::IInvalidIndex();
    if (start < 0 || start >= text.Length())
        return -1;
    return Index(ViewOf(text).find(ViewOf(pattern), static_cast<size_t>(start)));
}

int FindLast(const bcbAnsiString& text, const bcbAnsiString& pattern, int skip)
{
    if (pattern.IsEmpty() || skip >= text.Length())
        return -1;
    // A negative skip counts as 0. Example: "a.b.c" with skip 2 searches "a.b" and finds '.' at 1.
    int considered = text.Length() - (skip > 0 ? skip : 0);
    return Index(ViewOf(text).substr(0, static_cast<size_t>(considered)).rfind(ViewOf(pattern)));
}

int FindText(const bcbAnsiString& text, const bcbAnsiString& pattern)
{
    if (pattern.IsEmpty())
        return -1;
    return Index(ViewOf(text).find(ViewOf(pattern)));
}

bcbAnsiString CutFirst(bcbAnsiString& source, const bcbAnsiString& delimiter, bool& found)
{
    const TTextWord cut = CutTextWord(ViewOf(source), ViewOf(delimiter));
    // ",x" with delimiter "," gives an empty word and found false, and the source becomes "x".
    found = cut.delimited && !cut.word.empty();
    // The word is copied before the source is assigned, because cut's views point into the
    // source's characters.
    const bcbAnsiString word = TextOfView(cut.word);
    source = TextOfView(cut.rest);
    return word;
}

bcbAnsiString CutFirst(bcbAnsiString& source, const bcbAnsiString& delimiter)
{
    bool found;
    return CutFirst(source, delimiter, found);
}

bcbAnsiString CutFirstOutside(bcbAnsiString& source, char delimiter, const bcbAnsiString& brackets)
{
    if (source.IsEmpty())
        return bcbAnsiString();
    std::string_view text = ViewOf(source);
    int depth = 0;
    size_t scanned = 0;
    size_t p = 0;
    // scanned only moves forward, so each character's bracket is counted once across all the
    // delimiters tried. With delimiter ',' and brackets "()", "a(b,c),d": the ',' at 3 lies at
    // depth 1 and is skipped, the ',' at 6 lies at depth 0, so the result is "a(b,c)" and the
    // source becomes "d".
    for (size_t searchFrom = 0;; searchFrom = p + 1) {
        p = text.find(delimiter, searchFrom);
        // No delimiter outside brackets: the whole source is returned and the source is left
        // empty.
        if (p == std::string_view::npos)
            return TakeAll(source);
        for (; scanned < p; ++scanned) {
            // Empty brackets throw only once there are characters before a delimiter to scan: a
            // delimiter at position 0, or no delimiter at all, returns before this point.
            if (brackets.IsEmpty())
                throw str::IInvalidIndex();
            CountBracket(depth, text[scanned], brackets);
        }
        if (depth == 0)
            break;
    }
    return CutAt(source, static_cast<int>(p), 1);
}

bcbAnsiString CutLast(bcbAnsiString& source, const bcbAnsiString& delimiter)
{
    if (source.IsEmpty())
        return bcbAnsiString();
    // An empty delimiter makes FindLast return -1, so the whole source is taken.
    int p = FindLast(source, delimiter, 0);
    if (p < 0)
        return TakeAll(source);
    // "a/b/c" with "/" returns "c" and leaves "a/b".
    bcbAnsiString after = source.SubString(p + delimiter.Length(), source.Length());
    source = source.SubString(0, p);
    return after;
}

bcbAnsiString TextBeforeChar(const bcbAnsiString& text, char c)
{
    // Without c the whole text is returned.
    int p = Index(ViewOf(text).find(c));
    return p < 0 ? text : text.SubString(0, p);
}

bcbAnsiString TextAfterLastChar(const bcbAnsiString& text, char c)
{
    int p = Index(ViewOf(text).rfind(c));
    return p < 0 ? text : text.SubString(p + 1, text.Length());
}

bool EqualStr(const char* a, const char* b)
{
    // A null pointer compares as an empty text.
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

bcbAnsiString ReplaceChar(const bcbAnsiString& text, char c, const bcbAnsiString& replacement)
{
    std::string result;
    for (char ch : ViewOf(text)) {
        if (ch == c)
            result += ViewOf(replacement);
        else
            result += ch;
    }
    return bcbAnsiString(AnsiString(result));
}

void ReplaceCharInPlace(bcbAnsiString& text, char c, char replacement)
{
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] == c)
            text[i] = replacement;
    }
}

bcbAnsiString ReplaceLineBreaks(const bcbAnsiString& text, const bcbAnsiString& replacement)
{
    std::string result;
    for (char ch : ViewOf(text)) {
        // A CR is dropped wherever it appears and an LF is replaced: "a\r\nb" with " " gives "a
        // b".
        if (ch == '\n')
            result += ViewOf(replacement);
        else if (ch != '\r')
            result += ch;
    }
    return bcbAnsiString(AnsiString(result));
}

void TrimLeadingBackslashes(bcbAnsiString& text)
{
    int n = 0;
    while (n < text.Length() && text[n] == '\\')
        ++n;
    // When every character is a backslash, n equals Length() and SubString gives an empty text.
    text = text.SubString(n, text.Length());
}

bcbAnsiString IntToText(int value)
{
    // 16 bytes hold the longest int text, "-2147483648", together with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    return bcbAnsiString(buffer);
}

int TextToInt(const str::IString& text)
{
    // The default bounds are INT_MIN and INT_MAX, so the cast keeps the value exactly:
    // "99999999999" gives INT_MAX.
    return static_cast<int>(ReadTextNumber(text.CStr()).value);
}

double TextToDouble(const bcbAnsiString& text)
{
    // strtod stops at the first character it cannot read, and gives 0 when it reads nothing.
    return std::strtod(text.CStr(), nullptr);
}

double TextToFloat(const bcbAnsiString& text, char decimalPoint)
{
    // strtod reads the runtime's own decimal point, not the system's regional setting:
    // the given point becomes the runtime's.
    bcbAnsiString copy = text;
    // With ',' given and a runtime point of '.', "3,5" becomes "3.5", which reads as 3.5.
    ReplaceCharInPlace(copy, decimalPoint, *std::localeconv()->decimal_point);
    return TextToDouble(copy);
}
