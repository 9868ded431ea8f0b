/*
 * Checks TQuitSuffix, a set of seven flags read from and written as a seven-character text with
 * '+' for a set flag. The parameterized table parses each text and compares every flag and the
 * text written back. The other two tests check that a text of the wrong length throws TErrSuffix
 * and keeps the old flags, that an empty text changes nothing, and that Set ignores any index
 * outside 0 to 6.
 */
#include "PrefTestKit.h"
#include "TQuitSuffix.h"
#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    const char* flags; // "+" where the flag is set
};

class SuffixTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SuffixTable, SevenCharactersGiveSevenFlags)
{
    const ParseCase& c = GetParam();
    TQuitSuffix suffix(c.text);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(suffix.Test(i), c.flags[i] == '+') << i;
    EXPECT_EQ(suffix.ToText(), c.flags);
}

// Any character other than '+' reads as an unset flag, so the fifth case gives alternating flags.
// The empty text gives all seven unset.
INSTANTIATE_TEST_SUITE_P(Texts, SuffixTable,
                         ::testing::Values(ParseCase{"+------", "+------"}, ParseCase{"-------", "-------"},
                                           ParseCase{"+++++++", "+++++++"}, ParseCase{"-+-+--+", "-+-+--+"},
                                           ParseCase{"x+0+ +\xFF", "-+-+-+-"}, ParseCase{"", "-------"}));

TEST(QuitSuffix, WrongLengthThrowsAndEmptyTextChangesNothing)
{
    TQuitSuffix suffix("-+-----");
    for (const char* text : {"+", "++++++", "++++++++", "+-+-+-+-+-+-+"}) {
        EXPECT_THROW(suffix.Parse(text), TErrSuffix) << text;
        EXPECT_EQ(suffix.ToText(), "-+-----");
    }
    EXPECT_THROW(TQuitSuffix(Repeated('+', 100000)), TErrSuffix);
    suffix.Parse("");
    EXPECT_EQ(suffix.ToText(), "-+-----");
    suffix.Parse("------+");
    EXPECT_EQ(suffix.ToText(), "------+");
}

TEST(QuitSuffix, SetTakesFlagsZeroToSixAndNothingElse)
{
    TQuitSuffix suffix;
    EXPECT_EQ(suffix.Set(1).Set(6).ToText(), "-+----+");
    // Each index is out of range, including the lowest int, so every Set here must leave the two
    // flags set above alone.
    for (int n : {7, 8, -1, 31, 32, 64, -32, 100, -2147483647 - 1}) {
        suffix.Set(n);
        EXPECT_EQ(suffix.ToText(), "-+----+") << n;
        EXPECT_FALSE(suffix.Test(n)) << n;
    }
    EXPECT_EQ(TQuitSuffix().Set(0).ToText(), "+------");
    EXPECT_EQ(TQuitSuffix().Set(3).ToText(), "---+---");
}

}
