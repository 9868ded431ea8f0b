/*
 * Checks AnsiString's value semantics, one-based indexing, substring clamping, concatenation,
 * comparison, search, trimming, case mapping and formatting, along with the integer conversions
 * and their errors. Cyrillic letters are single bytes, so lengths and offsets count bytes.
 */
#include "vcl/AnsiString.h"
#include "vcl/SysUtils.h"
#include <gtest/gtest.h>

namespace {

TEST(AnsiString, ValueSemanticsAndNeverNullText)
{
    AnsiString empty;
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_TRUE(empty.IsEmpty());
    // A null pointer gives an empty string whose c_str() is still "".
    EXPECT_STREQ(AnsiString(static_cast<const char*>(nullptr)).c_str(), "");

    AnsiString a("Шахматы");
    // Appending to the copy leaves the original unchanged.
    AnsiString b = a;
    b += "!";
    EXPECT_EQ(a, "Шахматы");
    EXPECT_EQ(b, "Шахматы!");
    EXPECT_EQ(a.Length(), 7); // one byte a letter in code page 1251
}

TEST(AnsiString, Construction)
{
    EXPECT_EQ(AnsiString('x'), "x");
    EXPECT_EQ(AnsiString(-42), "-42");
    EXPECT_EQ(AnsiString(std::string("abc")), "abc");
    EXPECT_EQ(AnsiString("abcdef", 3), "abc");
}

TEST(AnsiString, OneBasedIndexThrowsRangeErrorOutside)
{
    AnsiString s("abc");
    EXPECT_EQ(s[1], 'a');
    EXPECT_EQ(s[3], 'c');
    s[2] = 'X';
    EXPECT_EQ(s, "aXc");
    // Indexes run from 1 to Length(). 0 and Length()+1 throw, and an empty string has no valid
    // index.
    EXPECT_THROW(s[0], ERangeError);
    EXPECT_THROW(s[4], ERangeError);
    const AnsiString empty;
    EXPECT_THROW(empty[1], ERangeError);
}

TEST(AnsiString, SubString)
{
    const AnsiString s("Игрок 17");
    struct Case { int start, count; const char* expected; };
    // A start below 1 is treated as 1 without shortening the count, so {0,2} and {-3,1} both begin
    // at the first letter. A count past the end stops at the end. A start past the end, or a count
    // of 0 or less, gives an empty string.
    const Case cases[] = {
        {1, 5, "Игрок"}, {7, 2, "17"}, {7, 1000, "17"}, {8, 1, "7"}, {9, 1, ""},
        {0, 2, "Иг"}, {-3, 1, "И"}, {2, 0, ""}, {2, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.SubString(c.start, c.count), c.expected) << c.start << "," << c.count;
}

TEST(AnsiString, ConcatenationAndComparison)
{
    const AnsiString a("ab"), b("cd");
    EXPECT_EQ(a + b, "abcd");
    EXPECT_EQ(a + "x", "abx");
    EXPECT_EQ("x" + a, "xab");
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a < "b");
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE("ab" == a);
    EXPECT_FALSE(a == "abc");
    // Bytes compare unsigned: Cyrillic sorts after Latin.
    EXPECT_TRUE(AnsiString("z") < AnsiString("а"));
}

TEST(AnsiString, PosTrimCaseAndFormat)
{
    EXPECT_EQ(AnsiString("a=b=c").Pos("="), 2);
    EXPECT_EQ(AnsiString("abc").Pos("x"), 0);
    EXPECT_EQ(AnsiString(" \t ab c \r\n").Trim(), "ab c");
    EXPECT_EQ(AnsiString("Друзья abc").UpperCase(), "ДРУЗЬЯ ABC");
    EXPECT_EQ(AnsiString("ДРУЗЬЯ ABC").LowerCase(), "друзья abc");
    AnsiString f;
    EXPECT_EQ(f.sprintf("%s [%d/%03d]", "Все", 120, 9), "Все [120/009]");
}

TEST(IntConversion, RoundTripsAndRejectsBadText)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(StrToInt("14040"), 14040);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("+7"), 7);
    // Rejected: empty text, no digits, trailing junk, leading or trailing spaces, a value one past
    // the int maximum, and a sign alone. StrToIntDef returns the default for each.
    for (const char* bad : {"", "abc", "12a", " 12", "12 ", "2147483648", "-"})
    {
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
        EXPECT_EQ(StrToIntDef(bad, -1), -1) << bad;
    }
    try
    {
        StrToInt("x1");
        FAIL();
    }
    catch (const Exception& e)
    {
        // The error message includes the text that failed to convert.
        EXPECT_NE(e.Message.Pos("x1"), 0);
    }
}

}
