/*
 * Checks the string helpers built on bcbAnsiString: cutting at delimiters, searching, sub-strings,
 * trimming, replacing, number conversion and index checks. It also checks that EBaseExcept keeps
 * its reason and place within fixed limits. Most checks are value-parameterised tables. For cut
 * operations, result is the returned text and rest is what stays in the source.
 */
#include "EBaseExcept/EBaseExcept.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/SysUtils.h"
#include <gtest/gtest.h>
#include <ostream>

// Makes gtest print bcbAnsiString values in quotes in failure messages; the path tests use it
// through a declaration.
void PrintTo(const bcbAnsiString& s, std::ostream* os)
{
    *os << "\"" << s.CStr() << "\"";
}

namespace {

struct CutCase {
    const char* source;
    const char* delimiter;
    const char* result;
    const char* rest;
    bool found;
};

class CutFirstTable : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutFirstTable, CutsAtFirstDelimiter)
{
    const CutCase& c = GetParam();
    bcbAnsiString source(c.source);
    // found starts as the opposite of the expected value, so the check passes only if CutFirst
    // writes it. The overload without found must cut the same way.
    bool found = !c.found;
    EXPECT_EQ(CutFirst(source, c.delimiter, found), c.result);
    EXPECT_EQ(source, c.rest);
    EXPECT_EQ(found, c.found);
    bcbAnsiString again(c.source);
    EXPECT_EQ(CutFirst(again, c.delimiter), c.result);
    EXPECT_EQ(again, c.rest);
}

// With no delimiter the whole source is returned and the source is emptied. "A " finds the space
// and leaves an empty rest. A two-character delimiter like "::" is cut as a unit.
INSTANTIATE_TEST_SUITE_P(Cases, CutFirstTable,
                         ::testing::Values(CutCase{"LOGIN NAME", " ", "LOGIN", "NAME", true},
                                           CutCase{"NAME", " ", "NAME", "", false},
                                           CutCase{" NAME", " ", "", "NAME", false},
                                           CutCase{"A ", " ", "A", "", true},
                                           CutCase{"", " ", "", "", false},
                                           CutCase{"a::b::c", "::", "a", "b::c", true},
                                           CutCase{"abc", "", "abc", "", false},
                                           CutCase{"Игра 1", " ", "Игра", "1", true}));

struct CutOutsideCase {
    const char* source;
    char delimiter;
    const char* brackets;
    const char* result;
    const char* rest;
};

class CutFirstOutsideTable : public ::testing::TestWithParam<CutOutsideCase> {};

TEST_P(CutFirstOutsideTable, SkipsDelimitersInsideBrackets)
{
    const CutOutsideCase& c = GetParam();
    bcbAnsiString source(c.source);
    EXPECT_EQ(CutFirstOutside(source, c.delimiter, c.brackets), c.result);
    EXPECT_EQ(source, c.rest);
}

// Delimiters inside brackets are skipped and nesting is counted: in "a((b;c);d);e" only the final
// ';' is outside. A single quote character opens and closes its own pair. With an unclosed bracket
// the whole source becomes the result.
INSTANTIATE_TEST_SUITE_P(Cases, CutFirstOutsideTable,
                         ::testing::Values(CutOutsideCase{"a{b;c};d", ';', "{}", "a{b;c}", "d"},
                                           CutOutsideCase{"x='a b' y", ' ', "'", "x='a b'", "y"},
                                           CutOutsideCase{"a(b;c", ';', "()", "a(b;c", ""},
                                           CutOutsideCase{"a((b;c);d);e", ';', "()", "a((b;c);d)", "e"},
                                           CutOutsideCase{"a;b", ';', "()", "a", "b"},
                                           CutOutsideCase{";b", ';', "", "", "b"},
                                           CutOutsideCase{"abc", ';', "", "abc", ""},
                                           CutOutsideCase{"", ';', "()", "", ""}));

TEST(CutFirstOutside, EmptyBracketsRaiseWhenTextPrecedesTheDelimiter)
{
    bcbAnsiString source("a;b");
    EXPECT_THROW(CutFirstOutside(source, ';', ""), str::IInvalidIndex);
}

class CutLastTable : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLastTable, CutsAtLastDelimiter)
{
    const CutCase& c = GetParam();
    bcbAnsiString source(c.source);
    EXPECT_EQ(CutLast(source, c.delimiter), c.result);
    EXPECT_EQ(source, c.rest);
}

// CutLast returns the text after the last delimiter and keeps what precedes it, so a trailing
// delimiter gives an empty result.
INSTANTIATE_TEST_SUITE_P(Cases, CutLastTable,
                         ::testing::Values(CutCase{"1 2 3", " ", "3", "1 2", true}, CutCase{"123", " ", "123", "", false},
                                           CutCase{"1 2 ", " ", "", "1 2", true}, CutCase{"", " ", "", "", false},
                                           CutCase{"a--b--c", "--", "c", "a--b", true}));

struct FindCase {
    const char* text;
    const char* pattern;
    int argument;
    int first; // FindFirst from the argument
    int last;  // FindLast skipping the argument
};

class FindTable : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTable, FindsFirstAndLast)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(FindFirst(c.text, c.pattern, c.argument), c.first);
    EXPECT_EQ(FindLast(c.text, c.pattern, c.argument), c.last);
}

// The cases fit FindLast leaving out the last argument characters: with 2, "abcabc" is searched as
// "abca" and gives 1, and with 0 it gives 4. Overlapping matches count, so "aa" is found in "aaa"
// at 0 forward and 1 backward.
INSTANTIATE_TEST_SUITE_P(Cases, FindTable,
                         ::testing::Values(FindCase{"abcabc", "bc", 0, 1, 4}, FindCase{"abcabc", "bc", 2, 4, 1},
                                           FindCase{"abcabc", "bc", 1, 1, 1}, FindCase{"abcabc", "x", 0, -1, -1},
                                           FindCase{"abc", "c", 3, -1, -1}, FindCase{"abc", "a", -1, -1, 0},
                                           FindCase{"", "a", 0, -1, -1}, FindCase{"aaa", "aa", 0, 0, 1}));

// An empty pattern makes FindFirst throw, while FindLast and FindText return -1. FindText gives
// the first match, 1 in "abcbc".
TEST(Find, EmptyPatternRules)
{
    EXPECT_THROW(FindFirst("abc", "", 0), str::IInvalidIndex);
    EXPECT_EQ(FindLast("abc", "", 0), -1);
    EXPECT_EQ(FindText("abc", ""), -1);
    EXPECT_EQ(FindText("abcbc", "bc"), 1);
    EXPECT_EQ(FindText("abc", "x"), -1);
}

struct SubCase {
    const char* text;
    int start;
    int count;
    const char* result;
};

class SubStringTable : public ::testing::TestWithParam<SubCase> {};

TEST_P(SubStringTable, TakesPartOfTheText)
{
    const SubCase& c = GetParam();
    EXPECT_EQ(bcbAnsiString(c.text).SubString(c.start, c.count), c.result);
}

// Start is zero-based. A count past the end is clipped. A negative or too-large start, or a count
// of zero or less, gives an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, SubStringTable,
                         ::testing::Values(SubCase{"abcdef", -1, 3, ""}, SubCase{"abcdef", 6, 1, ""},
                                           SubCase{"abcdef", 1, 1000, "bcdef"}, SubCase{"abcdef", 2, 2, "cd"},
                                           SubCase{"abcdef", 0, -1, ""}, SubCase{"abcdef", 0, 0, ""},
                                           SubCase{"", 0, 1, ""}));

struct TrimCase {
    const char* text;
    const char* set;
    const char* left;
    const char* right;
    const char* both;
};

class TrimTable : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTable, RemovesSetCharactersAtTheEnds)
{
    const TrimCase& c = GetParam();
    bcbAnsiString left(c.text), right(c.text), both(c.text);
    left.TrimLeft(c.set);
    right.TrimRight(c.set);
    both.Trim(c.set);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(both, c.both);
}

// Any character of the set is removed at the ends, in any order, and an empty set removes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, TrimTable,
                         ::testing::Values(TrimCase{"ab  ", " ", "ab  ", "ab", "ab"},
                                           TrimCase{" ab ", "", " ab ", " ab ", " ab "},
                                           TrimCase{"\r\n x\r\n", "\r\n ", "x\r\n", "\r\n x", "x"},
                                           TrimCase{"----", "-", "", "", ""}, TrimCase{"", " ", "", "", ""}));

TEST(bcbAnsiStringTest, ConstructsFromEveryKind)
{
    // A null pointer and the default constructor both give an empty string whose CStr is "".
    EXPECT_EQ(bcbAnsiString(), "");
    EXPECT_EQ(bcbAnsiString(static_cast<const char*>(nullptr)), "");
    EXPECT_STREQ(bcbAnsiString().CStr(), "");
    EXPECT_TRUE(bcbAnsiString().IsEmpty());
    EXPECT_EQ(bcbAnsiString('x'), "x");
    EXPECT_EQ(bcbAnsiString(-1234), "-1234");
    EXPECT_EQ(bcbAnsiString(AnsiString("Мир")), "Мир");
    EXPECT_EQ(AnsiString(bcbAnsiString("abc")), "abc");
    EXPECT_EQ(bcbAnsiString("Мир").Length(), 3);
    EXPECT_NE(bcbAnsiString("abc"), "ABC");
}

// Writing s[1] leaves the earlier copy with its old text. operator[] throws str::IInvalidIndex out
// of range, while SetChar and GetChar throw ERangeError. The failed SetChar leaves the text as it
// was.
TEST(bcbAnsiStringTest, CharacterAccessChecksTheIndex)
{
    bcbAnsiString s("abc");
    bcbAnsiString shared = s;
    s[1] = 'X';
    EXPECT_EQ(s, "aXc");
    EXPECT_EQ(shared, "abc");
    const bcbAnsiString& cs = s;
    EXPECT_EQ(cs[2], 'c');
    EXPECT_THROW(cs[3], str::IInvalidIndex);
    EXPECT_THROW(s[-1], str::IInvalidIndex);
    EXPECT_EQ(s.SetChar('Y', 0), 'Y');
    EXPECT_EQ(s.GetChar(0), 'Y');
    EXPECT_THROW(s.SetChar('Z', 3), ERangeError);
    EXPECT_THROW(s.GetChar(-1), ERangeError);
    EXPECT_EQ(s, "YXc");
}

TEST(bcbAnsiStringTest, JoinsTexts)
{
    bcbAnsiString a("ab");
    EXPECT_EQ(a + bcbAnsiString("cd"), "abcd");
    EXPECT_EQ(a + "ef", "abef");
    // A null pointer appends nothing.
    EXPECT_EQ(a + static_cast<const char*>(nullptr), "ab");
    a += bcbAnsiString("!");
    EXPECT_EQ(a, "ab!");
}

struct ReplaceCase {
    const char* text;
    char c;
    const char* replacement;
    const char* result;
};

class ReplaceCharTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceCharTable, ReplacesEveryOccurrence)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceChar(c.text, c.c, c.replacement), c.result);
}

// Each occurrence is replaced by the whole replacement, which may be empty or longer than one
// character.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceCharTable,
                         ::testing::Values(ReplaceCase{"CHESS 1 2", ' ', "/", "CHESS/1/2"},
                                           ReplaceCase{"a b", ' ', "", "ab"}, ReplaceCase{"a", 'a', "xyz", "xyz"},
                                           ReplaceCase{"", 'a', "x", ""}));

TEST(TextUtils, LineBreaksBecomeTheReplacement)
{
    // CRLF counts as one break, so "a\r\nb" gives "a b" rather than two replacements. The member
    // form changes the string in place.
    EXPECT_EQ(ReplaceLineBreaks("a\r\nb\nc\r", " "), "a b c");
    bcbAnsiString s("one\r\ntwo");
    s.ReplaceLineBreaks("<br>");
    EXPECT_EQ(s, "one<br>two");
}

TEST(TextUtils, CharacterHelpers)
{
    // Both helpers return the whole text when the character is absent. A trailing dot gives an
    // empty tail.
    EXPECT_EQ(TextBeforeChar("a.b.c", '.'), "a");
    EXPECT_EQ(TextBeforeChar("abc", '.'), "abc");
    EXPECT_EQ(TextAfterLastChar("a.b.c", '.'), "c");
    EXPECT_EQ(TextAfterLastChar("abc.", '.'), "");
    EXPECT_EQ(TextAfterLastChar("abc", '.'), "abc");
    bcbAnsiString path("\\\\CHESS\\x");
    // Only the leading backslashes go; the inner one stays.
    TrimLeadingBackslashes(path);
    EXPECT_EQ(path, "CHESS\\x");
    bcbAnsiString dots("1.5.6");
    ReplaceCharInPlace(dots, '.', ',');
    EXPECT_EQ(dots, "1,5,6");
    // EqualStr is case-sensitive and treats null as empty.
    EXPECT_TRUE(EqualStr("Мир", "Мир"));
    EXPECT_FALSE(EqualStr("abc", "ABC"));
    EXPECT_TRUE(EqualStr(nullptr, ""));
}

struct IntCase {
    const char* text;
    int value;
};

class TextToIntTable : public ::testing::TestWithParam<IntCase> {};

TEST_P(TextToIntTable, ReadsLikeAtol)
{
    // Leading spaces and a sign are accepted, reading stops at the first non-digit, and text
    // without digits gives 0; "12 34" gives 12.
    EXPECT_EQ(TextToInt(bcbAnsiString(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextToIntTable,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"  -17x", -17}, IntCase{"+5", 5}, IntCase{"abc", 0},
                                           IntCase{"", 0}, IntCase{"12 34", 12}, IntCase{"-2147483648", INT_MIN}));

TEST(TextUtils, IntToTextPrintsAnyInteger)
{
    // Both ends of the int range print in full, including the sign of INT_MIN.
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToText(INT_MAX), "2147483647");
}

// A 400-character reason comes back as its first 254 characters, and a short place is kept whole,
// also in a copy. A null reason and an omitted place both read as empty.
TEST(EBaseExceptTest, KeepsReasonAndPlaceWithinTheirBuffers)
{
    const std::string longReason(400, 'r');
    EBaseExcept e(longReason.c_str(), "TTest::Method");
    EBaseExcept copy = e;
    EXPECT_EQ(std::string(copy.Reason()), longReason.substr(0, 254));
    EXPECT_STREQ(copy.Place(), "TTest::Method");
    EXPECT_STREQ(EBaseExcept(nullptr).Reason(), "");
    EXPECT_STREQ(EBaseExcept("x").Place(), "");
}

}
