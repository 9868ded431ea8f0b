/*
 * Checks ReadTextNumber and CutTextWord against parameter tables, compares ReadTextNumber with
 * atol on random short texts, and checks that TextToInt saturates. Each NumberCase row gives the
 * text, the bounds and the four expected result fields, and the table test checks all four. The
 * random test checks only the value, since atol has no digits, clamp or length result. Each
 * WordCase row gives the expected word before the first delimiter, the rest after it, and whether
 * a delimiter was found.
 */
#include "TextScan/TextScan.h"
#include "bcbAnsiString/StrUtils.h"
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// One expected ReadTextNumber result: length counts every character taken, leading whitespace and
// sign included, so " \t\n\v\f\r7 8" takes 7 (six whitespace characters plus the 7).
struct NumberCase {
    const char* text;
    long long lowest, highest;
    long long value;
    // digits is false when no digit follows the optional sign. clamped can still be true then:
    // with bounds 1..9, "x" reads as 0 and is raised to the lowest bound, 1.
    bool digits, clamped;
    std::size_t length;
};

class ReadTextNumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadTextNumberTable, ReadsAsAtolAndClampsToTheBounds)
{
    const NumberCase& c = GetParam();
    const TTextNumber n = ReadTextNumber(c.text, c.lowest, c.highest);
    EXPECT_EQ(n.value, c.value);
    EXPECT_EQ(n.digits, c.digits);
    EXPECT_EQ(n.clamped, c.clamped);
    EXPECT_EQ(n.length, c.length);
}

// Short names keep the table rows on one line each.
const long long I0 = INT_MIN, I1 = INT_MAX, L0 = LLONG_MIN, L1 = LLONG_MAX;

// "0x1A" stops after the 0 (length 1). "-0" takes both characters and gives 0. A sign followed by
// anything but a digit gives 0 with nothing taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextNumberTable,
    ::testing::Values(
        // Signs, spaces, stops.
        NumberCase{"42", I0, I1, 42, true, false, 2}, NumberCase{"+5", I0, I1, 5, true, false, 2},
        NumberCase{"-17x", I0, I1, -17, true, false, 3}, NumberCase{" \t\n\v\f\r7 8", I0, I1, 7, true, false, 7},
        NumberCase{"00012", I0, I1, 12, true, false, 5}, NumberCase{"0x1A", I0, I1, 0, true, false, 1},
        NumberCase{"-0", I0, I1, 0, true, false, 2}, NumberCase{"12:30", I0, I1, 12, true, false, 2},
        // No number: 0, nothing taken.
        NumberCase{"", I0, I1, 0, false, false, 0}, NumberCase{"   ", I0, I1, 0, false, false, 0},
        NumberCase{"-", I0, I1, 0, false, false, 0}, NumberCase{"+-5", I0, I1, 0, false, false, 0},
        NumberCase{"- 5", I0, I1, 0, false, false, 0}, NumberCase{"abc", I0, I1, 0, false, false, 0},
        NumberCase{"\xB3" "5", I0, I1, 0, false, false, 0},
        // The int bounds and beyond.
        NumberCase{"2147483647", I0, I1, I1, true, false, 10}, NumberCase{"-2147483648", I0, I1, I0, true, false, 11},
        NumberCase{"2147483648", I0, I1, I1, true, true, 10}, NumberCase{"-2147483649", I0, I1, I0, true, true, 11},
        NumberCase{"99999999999999999999999999", I0, I1, I1, true, true, 26},
        NumberCase{"-99999999999999999999999999 1", I0, I1, I0, true, true, 27},
        // The long long bounds and beyond.
        NumberCase{"9223372036854775807", L0, L1, L1, true, false, 19},
        NumberCase{"-9223372036854775808", L0, L1, L0, true, false, 20},
        NumberCase{"9223372036854775808", L0, L1, L1, true, true, 19},
        NumberCase{"-9223372036854775809", L0, L1, L0, true, true, 20},
        NumberCase{"18446744073709551616", L0, L1, L1, true, true, 20},
        NumberCase{"184467440737095516150", L0, L1, L1, true, true, 21},
        // Narrow bounds.
        NumberCase{"-3", 0, 100, 0, true, true, 2}, NumberCase{"250", 0, 100, 100, true, true, 3},
        NumberCase{"100", 0, 100, 100, true, false, 3}, NumberCase{"x", 1, 9, 1, false, true, 0}));

// Texts of at most nine characters, numbers within any range: the results are atol's.
TEST(ReadTextNumber, AgreesWithAtolWithinItsRange)
{
    // A fixed seed makes every run use the same texts, so a failure can be reproduced.
    std::mt19937 random(7);
    // The alphabet holds whitespace, both signs, the digits and one stop character.
    const char pieces[] = " \t+-0123456789x";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Sizes are 0 to 9. Nine digits stay at most 999999999, below 2147483647, so atol cannot
        // overflow even with a 32-bit long, and the values can be compared directly.
        const int size = static_cast<int>(random() % 10);
        for (int i = 0; i < size; ++i)
            text += pieces[random() % (sizeof pieces - 1)];
        EXPECT_EQ(ReadTextNumber(text, LONG_MIN, LONG_MAX).value, std::atol(text.c_str())) << "\"" << text << "\"";
    }
}

// 4294967338 is 4294967296 + 42, so a conversion that wrapped at 32 bits would give 42 instead of
// INT_MAX.
TEST(TextToInt, SaturatesBeyondTheIntRange)
{
    EXPECT_EQ(TextToInt(bcbAnsiString("4294967338")), INT_MAX);
    EXPECT_EQ(TextToInt(bcbAnsiString("-4294967338")), INT_MIN);
    EXPECT_EQ(TextToInt(bcbAnsiString("12345678901234567890123")), INT_MAX);
}

struct WordCase {
    std::string text;
    // A C string, so a delimiter can be longer than one character, such as "::".
    const char* delimiter;
    std::string word, rest;
    bool delimited;
};

class CutTextWordTable : public ::testing::TestWithParam<WordCase> {};

TEST_P(CutTextWordTable, CutsAtTheFirstDelimiter)
{
    const WordCase& c = GetParam();
    const TTextWord cut = CutTextWord(c.text, c.delimiter);
    EXPECT_EQ(cut.word, c.word);
    EXPECT_EQ(cut.rest, c.rest);
    EXPECT_EQ(cut.delimited, c.delimited);
}

// Only the first delimiter splits, so "a  b" keeps a space in its rest. A trailing delimiter gives
// an empty rest with delimited true. An empty delimiter matches nothing. The explicit length 5
// keeps the embedded null in the text.
INSTANTIATE_TEST_SUITE_P(Cases, CutTextWordTable,
                         ::testing::Values(WordCase{"MOVE e2 e4", " ", "MOVE", "e2 e4", true},
                                           WordCase{"MOVE", " ", "MOVE", "", false},
                                           WordCase{" MOVE", " ", "", "MOVE", true},
                                           WordCase{"MOVE ", " ", "MOVE", "", true},
                                           WordCase{"a  b", " ", "a", " b", true}, WordCase{"", " ", "", "", false},
                                           WordCase{"a::b::c", "::", "a", "b::c", true},
                                           WordCase{"a:b", "::", "a:b", "", false},
                                           WordCase{"abc", "", "abc", "", false},
                                           WordCase{std::string("a\0b c", 5), " ", std::string("a\0b", 3), "c", true}));

}
