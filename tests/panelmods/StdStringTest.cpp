/*
 * Tests stdString and the stdstr helpers: index checks that throw str::IInvalidIndex, null texts
 * read as empty, byte-wise comparison, trimming, cuts at the first or last delimiter, substrings,
 * searching, number conversion, bounded formatting and character replacement. Rows give input and
 * expected output. The cut tests run each row with and without the found flag, and both forms must
 * agree. The float test expects a comma as the system decimal separator and resets the runtime
 * locale after each row.
 */
#include "stdString.h"
#include "stdStringUtils.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <clocale>
#include <string>

namespace {

using namespace stdstr;

// Valid indexes run from 0 to Length()-1. -1, the length and beyond throw through GetChar, SetChar
// and operator[] alike, and an empty string has no valid index. SetChar returns the character it
// wrote.
TEST(StdStringTest, IndexAtOrPastTheLengthRaises)
{
    stdString text("ab");
    for (int index : {-1, 2, 100}) {
        EXPECT_THROW(text.GetChar(index), str::IInvalidIndex) << index;
        EXPECT_THROW(text.SetChar('x', index), str::IInvalidIndex) << index;
        EXPECT_THROW(text[index], str::IInvalidIndex) << index;
    }
    EXPECT_THROW(stdString().GetChar(0), str::IInvalidIndex);
    EXPECT_EQ(text.SetChar('x', 1), 'x');
    EXPECT_EQ(text.GetChar(1), 'x');
}

// A null const char* counts as empty in construction, on either side of +, in += and in
// assignment.
TEST(StdStringTest, NullTextsCountAsEmpty)
{
    const char* none = nullptr;
    stdString fromNull(none);
    EXPECT_TRUE(fromNull.IsEmpty());
    EXPECT_STREQ(fromNull.CStr(), "");
    EXPECT_TRUE(fromNull == stdString());
    stdString text("BG");
    EXPECT_EQ((text + none).Std(), "BG");
    EXPECT_EQ((none + text).Std(), "BG");
    text += none;
    EXPECT_EQ(text.Std(), "BG");
    text = none;
    EXPECT_TRUE(text.IsEmpty());
}

// Comparison is by bytes, so case and a trailing blank both matter. The int constructor prints the
// most negative int in full, and the char constructor makes one character.
TEST(StdStringTest, ConstructsAndComparesByteWise)
{
    EXPECT_FALSE(stdString("BG") != "BG");
    EXPECT_TRUE(stdString("BG") != "bg");
    EXPECT_TRUE(stdString("BG") != "BG ");
    EXPECT_FALSE(stdString("BG") == stdString("bg"));
    EXPECT_EQ(stdString(-2147483647 - 1).Std(), "-2147483648");
    EXPECT_EQ(stdString('x').Length(), 1);
    EXPECT_EQ((stdString("a") + stdString("b") + "c").Std(), "abc");
    stdString text("a");
    text += 'b';
    text += stdString("c");
    EXPECT_EQ(text.Std(), "abc");
}

struct TrimCase {
    const char* text;
    const char* set;
    const char* left;
    const char* right;
    const char* both;
};

class TrimTable : public ::testing::TestWithParam<TrimCase> {};

// Trimming removes any character of the set at the chosen end, not the set as a sequence:
// "\r\nab\n" with "\r\n" becomes "ab\n" from the left and "\r\nab" from the right. An empty set
// removes nothing.
TEST_P(TrimTable, RemovesSetCharactersAtTheEnds)
{
    const TrimCase& c = GetParam();
    stdString left(c.text), right(c.text), both(c.text);
    left.TrimLeft(c.set);
    right.TrimRight(c.set);
    both.Trim(c.set);
    EXPECT_EQ(left.Std(), c.left);
    EXPECT_EQ(right.Std(), c.right);
    EXPECT_EQ(both.Std(), c.both);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimTable,
                         ::testing::Values(TrimCase{"ab  ", " ", "ab  ", "ab", "ab"},
                                           TrimCase{" ab ", "", " ab ", " ab ", " ab "},
                                           TrimCase{"  ", " ", "", "", ""},
                                           TrimCase{"\r\nab\n", "\r\n", "ab\n", "\r\nab", "ab"},
                                           TrimCase{"", " ", "", "", ""}));

enum class Cut { First, Last };

struct CutCase {
    Cut cut;
    const char* source;
    const char* delimiter;
    const char* result;
    const char* rest;
    bool found;
};

class CutTable : public ::testing::TestWithParam<CutCase> {
protected:
    static stdString CutWithFlag(const CutCase& c, stdString& source, bool& found)
    {
        return c.cut == Cut::First ? CutFirst(source, c.delimiter, found) : CutLast(source, c.delimiter, found);
    }
    static stdString CutWithoutFlag(const CutCase& c, stdString& source)
    {
        return c.cut == Cut::First ? CutFirst(source, c.delimiter) : CutLast(source, c.delimiter);
    }
};

// found starts opposite to the expected value, so the check cannot pass just because the flag was
// left untouched.
TEST_P(CutTable, CutsAtTheFirstOrLastDelimiter)
{
    const CutCase& c = GetParam();
    stdString source(c.source);
    bool found = !c.found;
    EXPECT_EQ(CutWithFlag(c, source, found).Std(), c.result);
    EXPECT_EQ(source.Std(), c.rest);
    EXPECT_EQ(found, c.found);
    stdString again(c.source);
    EXPECT_EQ(CutWithoutFlag(c, again).Std(), c.result);
    EXPECT_EQ(again.Std(), c.rest);
}

// CutFirst returns the part before the first delimiter and keeps the rest after it; CutLast
// returns the part after the last delimiter and keeps what precedes it. With no delimiter the
// whole text is returned and the rest is empty. An empty delimiter never cuts. "a::b::c" cut last
// at "::" gives "c" and leaves "a::b".
INSTANTIATE_TEST_SUITE_P(
    Cases, CutTable,
    ::testing::Values(CutCase{Cut::First, "UPD_ROOM 12 DELETE", " ", "UPD_ROOM", "12 DELETE", true},
                      CutCase{Cut::First, "DELETE", " ", "DELETE", "", false},
                      CutCase{Cut::First, " 12", " ", "", "12", false}, CutCase{Cut::First, "A ", " ", "A", "", true},
                      CutCase{Cut::First, "", " ", "", "", false}, CutCase{Cut::First, "a::b", "::", "a", "b", true},
                      CutCase{Cut::First, "ab", "", "ab", "", false}, CutCase{Cut::Last, "BG 12", " ", "12", "BG", true},
                      CutCase{Cut::Last, "BG", " ", "BG", "", false}, CutCase{Cut::Last, "1 2 ", " ", "", "1 2", true},
                      CutCase{Cut::Last, " 1", " ", "1", "", true}, CutCase{Cut::Last, "", " ", "", "", false},
                      CutCase{Cut::Last, "a::b::c", "::", "c", "a::b", true},
                      CutCase{Cut::Last, "ab", "", "ab", "", false}));

struct SubStringCase {
    const char* text;
    int start;
    int count;
    const char* result;
};

class SubStringTable : public ::testing::TestWithParam<SubStringCase> {};

TEST_P(SubStringTable, NeverCutsShort)
{
    const SubStringCase& c = GetParam();
    EXPECT_EQ(SubString(c.text, c.start, c.count).Std(), c.result);
}

// Out-of-range arguments give an empty result, never a shortened one: "abc" from 1 for 5 gives ""
// rather than "bc". A negative start or count gives "", as does a start and count whose sum would
// overflow int.
INSTANTIATE_TEST_SUITE_P(Cases, SubStringTable,
                         ::testing::Values(SubStringCase{"abc", 1, 5, ""}, SubStringCase{"abc", 3, 0, ""},
                                           SubStringCase{"abc", 0, 3, "abc"}, SubStringCase{"abc", 1, 2, "bc"},
                                           SubStringCase{"abc", -1, 2, ""}, SubStringCase{"abc", 1, -1, ""},
                                           SubStringCase{"abc", 2147483647, 2147483647, ""}));

// FindFirst returns the index of the first match at or after the start. It returns -1 for a start
// outside the text, an empty pattern or no match. FindLast returns the start of the last match, so
// "abab" with "ab" gives 2.
TEST(FindTest, FindsWithinTheText)
{
    EXPECT_EQ(FindFirst("a b b", "b", 0), 2);
    EXPECT_EQ(FindFirst("a b b", "b", 3), 4);
    EXPECT_EQ(FindFirst("abc", "c", 3), -1);
    EXPECT_EQ(FindFirst("abc", "a", -1), -1);
    EXPECT_EQ(FindFirst("abc", "", 0), -1);
    EXPECT_EQ(FindFirst("abc", "x", 0), -1);
    EXPECT_EQ(FindLast("a b b", "b"), 4);
    EXPECT_EQ(FindLast("abab", "ab"), 2);
    EXPECT_EQ(FindLast("abc", "x"), -1);
    EXPECT_EQ(FindLast("abc", ""), -1);
}

struct IntCase {
    const char* text;
    int value;
};

class TextToIntTable : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTable, ReadsLikeAtolWithinRange)
{
    const IntCase& c = GetParam();
    EXPECT_EQ(TextToInt(stdString(c.text)), c.value);
}

// Leading blanks and a sign are read, and reading stops at the first non-digit, so "  -7x" gives
// -7 and "x1" gives 0. Values beyond int are clamped to its limits.
INSTANTIATE_TEST_SUITE_P(Cases, TextToIntTable,
                         ::testing::Values(IntCase{"12", 12}, IntCase{"  -7x", -7}, IntCase{"+3", 3}, IntCase{"x1", 0},
                                           IntCase{"", 0}, IntCase{"99999999999999999999", 2147483647},
                                           IntCase{"-99999999999999999999", -2147483647 - 1}));

TEST(IntToTextTest, PrintsDecimal)
{
    EXPECT_EQ(IntToText(-12).Std(), "-12");
    EXPECT_EQ(IntToText(2147483647).Std(), "2147483647");
}

struct FloatCase {
    const char* text;
    char point;
    double value;
};

class TextToFloatTable : public ::testing::TestWithParam<FloatCase> {
protected:
    // The runtime locale is reset after each row, so later tests read numbers with the "C" decimal
    // point.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Whatever the regional and runtime settings, the given point is the decimal point.
TEST_P(TextToFloatTable, ReadsTheGivenDecimalPoint)
{
    const FloatCase& c = GetParam();
    char separator[10] = "";
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
    EXPECT_STREQ(separator, ",") << "the tests run under a Russian regional setting";
    // The point argument alone decides the decimal point: "3,25" read with ',' is 3.25.
    EXPECT_DOUBLE_EQ(TextToFloat(c.text, c.point), c.value);
    // The row is repeated under a runtime locale whose point is a comma, when that locale can be
    // set.
    if (std::setlocale(LC_ALL, "Russian_Russia.1251") && *std::localeconv()->decimal_point == ',') {
        EXPECT_DOUBLE_EQ(TextToFloat(c.text, c.point), c.value) << "runtime locale with a comma";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextToFloatTable,
                         ::testing::Values(FloatCase{"1500.5", '.', 1500.5}, FloatCase{"3,25", ',', 3.25},
                                           FloatCase{" -0.5x", '.', -0.5}, FloatCase{"abc", '.', 0.0}));

// Output is capped at 59 characters: 1e300 printed with "%.0f" has 301 digits but yields 59, and a
// 70-wide field is cut the same way. A null format gives empty text.
TEST(FormatTextTest, StaysWithinItsBuffer)
{
    EXPECT_EQ(FormatText("%.0f", 1234.6).Std(), "1235");
    EXPECT_EQ(FormatText("%d:%d", 3, -4).Std(), "3:-4");
    EXPECT_EQ(FormatText("%.0f", 1e300).Length(), 59);
    EXPECT_EQ(FormatText("%70d%d", 1, 2).Length(), 59);
    EXPECT_EQ(FormatText(nullptr, 1.0).Std(), "");
}

// The seconds are split into hours, minutes and seconds, with hours not wrapped at 24: 3661 is 1,
// 1 and 1, and 360059 is 100, 0 and 59.
TEST(FormatSecondsFmtTest, PrintsHoursMinutesSeconds)
{
    EXPECT_EQ(FormatSecondsFmt(3661, "%02d:%02d:%02d").Std(), "01:01:01");
    EXPECT_EQ(FormatSecondsFmt(360000 + 59, "%d:%02d:%02d").Std(), "100:00:59");
}

// ReplaceLineBreaks treats "\r\n", a lone "\n" and a lone "\r" each as one break, so "a\r\n\r\nb"
// loses two breaks. ReplaceChar puts the whole given string in place of each occurrence of the
// character.
TEST(ReplaceTest, RewritesCharacters)
{
    EXPECT_EQ(ReplaceLineBreaks(stdString("a\r\nb\nc\r"), " ").Std(), "a b c");
    EXPECT_EQ(ReplaceLineBreaks(stdString("a\r\n\r\nb"), "").Std(), "ab");
    EXPECT_EQ(ReplaceChar(stdString("x#y##"), '#', "\r\n").Std(), "x\r\ny\r\n\r\n");
    EXPECT_EQ(ReplaceChar(stdString("x#y"), '#', "").Std(), "xy");
    stdString text("1.5.0");
    EXPECT_EQ(ReplaceCharInPlace(text, '.', ','), 5);
    EXPECT_EQ(text.Std(), "1,5,0");
}

}
