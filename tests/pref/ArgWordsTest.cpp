/*
 * Table tests for the argument reader: ArgWord, ArgNumber and IsWholeNumber. ArgWord cuts the text
 * before the first blank, returns it, and leaves what follows in its argument; a second blank in a
 * row therefore yields an empty word. ArgNumber reads like atol, skipping leading whitespace and
 * taking one sign, but holds results at the int limits. IsWholeNumber is true only when nothing
 * but such a number, inside the int range, fills the text.
 */
#include "ArgWords.h"
#include "PrefTestKit.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct WordsCase {
    const char* args;
    int taken; // words cut from the front
    std::vector<const char*> words;
    const char* rest;
};

class WordsTable : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsTable, WordsAreCutAtSingleBlanksAndTheRestIsKept)
{
    const WordsCase& c = GetParam();
    bcbAnsiString rest(c.args);
    for (int i = 0; i < c.taken; ++i)
        EXPECT_EQ(ArgWord(rest), c.words[i]) << i;
    // After taken cuts, the argument holds what is left. Cutting past the end yields empty words
    // and an empty rest, as the one-word case with two cuts shows.
    EXPECT_EQ(rest, c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WordsTable,
    ::testing::Values(WordsCase{"Вася 6S 10H 30", 3, {"Вася", "6S", "10H"}, "30"},
                      WordsCase{"Вася  6S", 2, {"Вася", ""}, "6S"}, WordsCase{"Вася", 2, {"Вася", ""}, ""},
                      WordsCase{"", 2, {"", ""}, ""}, WordsCase{" Вася", 1, {""}, "Вася"},
                      WordsCase{"Вася привет  всем ", 1, {"Вася"}, "привет  всем "},
                      WordsCase{"a b ", 2, {"a", "b"}, ""}, WordsCase{"\xC0\xFF \x80", 1, {"\xC0\xFF"}, "\x80"}));

struct NumberCase {
    const char* text;
    int value;
    bool whole;
};

class NumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTable, ReadLikeAtolHeldAtTheLimitsAndCheckedWhole)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(ArgNumber(c.text), c.value);
    // Trailing text makes a number not whole ("42 ", "42x"), but leading blanks do not. A value
    // past either limit reads as that limit and is never whole.
    EXPECT_EQ(IsWholeNumber(c.text), c.whole);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTable,
    ::testing::Values(NumberCase{"42", 42, true}, NumberCase{"-42", -42, true}, NumberCase{"+42", 42, true},
                      NumberCase{"  42", 42, true}, NumberCase{"\t42", 42, true}, NumberCase{"42 ", 42, false},
                      NumberCase{"42x", 42, false}, NumberCase{"x42", 0, false}, NumberCase{"", 0, false},
                      NumberCase{" ", 0, false}, NumberCase{"-", 0, false}, NumberCase{"+-1", 0, false},
                      NumberCase{"007", 7, true}, NumberCase{"4.5", 4, false}, NumberCase{":", 0, false},
                      NumberCase{"2147483647", 2147483647, true}, NumberCase{"-2147483648", -2147483647 - 1, true},
                      NumberCase{"2147483648", 2147483647, false}, NumberCase{"-2147483649", -2147483647 - 1, false},
                      NumberCase{"4294967297", 2147483647, false}, NumberCase{"-4294967297", -2147483647 - 1, false},
                      NumberCase{"99999999999999999999", 2147483647, false},
                      NumberCase{"-99999999999999999999x", -2147483647 - 1, false},
                      NumberCase{"00000000000000000000000000001", 1, true}, NumberCase{"\xB9\xFF", 0, false}));

// Checks that the value saturates instead of overflowing on a very long run of digits. The word
// cut stops at the single blank and leaves the second copy.
TEST(ArgWords, HundredThousandDigitsSaturate)
{
    const bcbAnsiString digits = Repeated('9', 100000);
    EXPECT_EQ(ArgNumber(digits), 2147483647);
    EXPECT_FALSE(IsWholeNumber(digits));
    bcbAnsiString rest = digits + " " + digits;
    EXPECT_EQ(ArgWord(rest), digits);
    EXPECT_EQ(rest, digits);
}

}
