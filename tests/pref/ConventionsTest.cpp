/*
 * Checks how TPrefConventions reads the rule lines of a conventions block, keeps them as codes and
 * writes them back, one key at a time through FormatKey or as a whole block through BlockLines.
 * Receive splits each line as the server sends it and hands key and value to ParseLine. The kRules
 * table drives both the preset test and the round-trip test. PARTY_END, PLAYERS, PASSES_NOTRICKS
 * and MIN_R parse differently and get tests of their own.
 */
#include "PrefTestKit.h"
#include "TPrefConventions.h"
#include "bcbAnsiString/StrUtils.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {

using Key = TPrefConventions::TKey;

// Lines of a block as the server sends them: each line's first word is the key.
void Receive(TPrefConventions& conventions, std::initializer_list<const char*> lines)
{
    for (const char* line : lines) {
        bcbAnsiString value(line);
        // CutFirst returns the first word and leaves the rest in value, so "PARTY_END TIME_PLAY
        // 90" becomes key PARTY_END with value "TIME_PLAY 90".
        const bcbAnsiString key = CutFirst(value, " ");
        // The result is dropped on purpose: the begin and end words are refused by ParseLine and
        // change nothing.
        conventions.ParseLine(key, value);
    }
}

// One row per coded rule: name is the key word on the wire, and the index of each entry in words
// is its code in rules, except for UNDERTAKE_COEFF, which stores its number. The last three fields
// are the word each preset must leave.
struct RuleRow {
    Key key;
    const char* name;
    std::vector<const char*> words;
    const char* sochi;
    const char* leningrad;
    const char* rostov;
};

// Keys missing from the table behave differently under a preset: PLAYERS, PARTY_END and MIN_R keep
// their values, while PASSES_NOTRICKS goes back to 1.
const std::vector<RuleRow> kRules = {
    {TPrefConventions::ckConsolation, "CONSOLATION", {"0", "X1", "X2", "10"}, "X1", "X2", "10"},
    {TPrefConventions::ckFirstMove, "FIRST_MOVE", {"LIGHT", "DARK"}, "DARK", "DARK", "DARK"},
    {TPrefConventions::ckGentlemanWhist, "GENTLEMAN_WHIST", {"ON", "OFF"}, "OFF", "ON", "ON"},
    {TPrefConventions::ckJumpsInTrading, "JUMPS_IN_TRADING", {"ON", "OFF"}, "ON", "ON", "ON"},
    {TPrefConventions::ckMiserTrade, "MISER_TRADE", {"9_STOP", "9_MNB_9NB", "10_STOP", "10_MNB_10NB"}, "9_MNB_9NB",
     "9_MNB_9NB", "9_MNB_9NB"},
    {TPrefConventions::ckPassesBought, "PASSES_BOUGHT", {"SHOW", "HIDE"}, "SHOW", "SHOW", "HIDE"},
    {TPrefConventions::ckPassesEnd, "PASSES_END", {"6_6", "6_7_7", "6_7_8_8", "6_7_8X3_6", "6_7_8_9_9"}, "6_7_8X3_6",
     "6_7_7", "6_6"},
    {TPrefConventions::ckPassesProgress, "PASSES_PROGRESS", {"1_1", "1_2_3_3", "1_2_4_4", "1_2_3_4", "1_2_4_8"},
     "1_2_3_3", "1_2_3_3", "1_1"},
    {TPrefConventions::ckPassesTo, "PASSES_TO", {"W5", "M1", "M2"}, "M1", "M2", "W5"},
    {TPrefConventions::ckPlayKind, "PLAY_KIND", {"SOCHI", "LENINGRAD", "ROSTOV", "CUSTOM"}, "SOCHI", "LENINGRAD",
     "ROSTOV"},
    {TPrefConventions::ckPoolEnd, "POOL_END", {"SINGLE", "COMMON"}, "SINGLE", "COMMON", "SINGLE"},
    {TPrefConventions::ckResponcibleWhist, "RESPONCIBLE_WHIST", {"ON", "OFF"}, "ON", "OFF", "OFF"},
    {TPrefConventions::ckStalingrad, "STALINGRAD", {"ON", "OFF"}, "ON", "OFF", "OFF"},
    {TPrefConventions::ckUndertakeCoeff, "UNDERTAKE_COEFF", {"1", "2"}, "1", "2", "1"},
    {TPrefConventions::ckWhist89Responcible, "WHIST_8_9_RESPONCIBLE", {"LAST", "BOTH"}, "BOTH", "LAST", "BOTH"},
    {TPrefConventions::ckWhist10, "WHIST_10", {"WHIST", "CHECK"}, "CHECK", "CHECK", "CHECK"},
    {TPrefConventions::ckWhistPassHalf, "WHIST_PASS_HALF", {"ON", "OFF"}, "ON", "ON", "ON"},
    {TPrefConventions::ckWithout3, "WITHOUT_3", {"ON", "OFF"}, "ON", "ON", "ON"},
    {TPrefConventions::ckPassesSlide, "PASSES_SLIDE", {"OFF", "ON"}, "ON", "ON", "ON"},
};

// A fresh object is a Sochi 21-point pool for three players with no minimum; an unset minimum is
// stored as -1000 and written as NONE.
TEST(Conventions, NewRecordFormatsSochiPoolOf21WithoutMinimum)
{
    const TPrefConventions conventions;
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayKind, 1), "SOCHI");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPartyEnd, 1), "POOL 21");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckMinR, 1), "NONE");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayers, 1), "3");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPassesNoTricks, 1), "1");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPassesSlide, 1), "ON");
    EXPECT_FALSE(conventions.minRatingSet);
    EXPECT_EQ(conventions.minRating, -1000.0f);
}

TEST(Conventions, EachPresetSetsItsRulesAndPassesNoTricksOnly)
{
    // Each preset starts from the same received state, so the checks show which fields it
    // overwrites.
    for (int preset = 0; preset < 3; ++preset) {
        TPrefConventions conventions;
        // PLAY_KIND CUSTOM and WHIST_10 WHIST differ from every preset's word, so seeing the
        // preset words afterwards proves they were overwritten.
        Receive(conventions, {"PLAYERS 4", "PARTY_END TIME_PLAY 90", "MIN_R 1200", "PLAY_KIND CUSTOM", "WHIST_10 WHIST"});
        // A value other than 1 makes the preset's reset of passes-no-tricks visible.
        conventions.SetPassesNoTricks(7);
        if (preset == 0)
            conventions.SetSochi();
        else if (preset == 1)
            conventions.SetLeningrad();
        else
            conventions.SetRostov();
        for (const RuleRow& rule : kRules) {
            const char* expected = preset == 0 ? rule.sochi : preset == 1 ? rule.leningrad : rule.rostov;
            EXPECT_EQ(conventions.FormatKey(rule.key, 1), expected) << rule.name << " preset " << preset;
        }
        // Of the fields outside the table, only passes-no-tricks is reset; players, party end and
        // minimum keep what was received.
        EXPECT_EQ(conventions.GetPassesNoTricks(), 1);
        EXPECT_EQ(conventions.GetPlayers(), 4);
        EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPartyEnd, 1), "TIME_PLAY 90");
        EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckMinR, 1), "1200");
    }
}

TEST(Conventions, EveryValueWordOfEveryRuleIsReadAndWrittenBack)
{
    // Each rule gets a fresh object, and its words are read in turn, each one replacing the word
    // read before it.
    for (const RuleRow& rule : kRules) {
        TPrefConventions conventions;
        for (const char* word : rule.words) {
            EXPECT_TRUE(conventions.ParseLine(rule.name, word));
            EXPECT_EQ(conventions.FormatKey(rule.key, 1), word) << rule.name;
            // Level 0 gives the key and a space, level 1 the bare value, and any level from 2 up,
            // 9 here, the full line.
            EXPECT_EQ(conventions.FormatKey(rule.key, 0), bcbAnsiString(rule.name) + " ");
            EXPECT_EQ(conventions.FormatKey(rule.key, 2), bcbAnsiString(rule.name) + " " + word);
            EXPECT_EQ(conventions.FormatKey(rule.key, 9), bcbAnsiString(rule.name) + " " + word);
            // An unknown value, or a known one in other case, is accepted and changes nothing.
            EXPECT_TRUE(conventions.ParseLine(rule.name, "5"));
            EXPECT_TRUE(conventions.ParseLine(rule.name, bcbAnsiString(word) + " "));
            EXPECT_TRUE(conventions.ParseLine(rule.name, "on"));
            EXPECT_EQ(conventions.FormatKey(rule.key, 1), word) << rule.name;
        }
    }
}

TEST(Conventions, RuleCodesAreWordPositionsButUndertakeCoeffHoldsItsNumber)
{
    TPrefConventions conventions;
    Receive(conventions, {"PASSES_SLIDE OFF", "PASSES_END 6_7_8_9_9", "UNDERTAKE_COEFF 2"});
    // rules is indexed by key, and OFF is code 0 because it is first in PASSES_SLIDE's {OFF, ON};
    // 6_7_8_9_9 is fifth in its list, so it is 4.
    EXPECT_EQ(conventions.rules[TPrefConventions::ckPassesSlide], 0);
    EXPECT_EQ(conventions.rules[TPrefConventions::ckPassesEnd], 4);
    // UNDERTAKE_COEFF 2 stores the number 2, not its word index 1.
    EXPECT_EQ(conventions.rules[TPrefConventions::ckUndertakeCoeff], 2);
    // Codes beyond a key's words give an empty value; UNDERTAKE_COEFF gives "2" for every code but 1.
    conventions.rules[TPrefConventions::ckPassesSlide] = 2;
    conventions.rules[TPrefConventions::ckPassesEnd] = 5;
    conventions.rules[TPrefConventions::ckUndertakeCoeff] = 0;
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPassesSlide, 2), "PASSES_SLIDE ");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPassesEnd, 1), "");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckUndertakeCoeff, 1), "2");
    // No mode word is written for mode 3, so the level-2 line ends after the key and space.
    conventions.partyEndMode = 3;
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPartyEnd, 2), "PARTY_END ");
}

// One PARTY_END value, the mode expected after reading it, and the number GetPartyEndValue should
// then return.
struct PartyEndCase {
    const char* value;
    unsigned char mode;
    int length;
};

class PartyEndTable : public ::testing::TestWithParam<PartyEndCase> {};

TEST_P(PartyEndTable, ModeFromFirstWordAndValueFromLastWord)
{
    const PartyEndCase& c = GetParam();
    TPrefConventions conventions;
    // Mode starts at 1, so a first word that is not recognised shows as the mode staying 1 rather
    // than POOL's 0.
    conventions.partyEndMode = 1;
    EXPECT_TRUE(conventions.ParseLine("PARTY_END", c.value));
    EXPECT_EQ(conventions.partyEndMode, c.mode);
    EXPECT_EQ(conventions.GetPartyEndValue(), c.length);
}

// Traced cases: "TIME_PLAY 1 2 30" takes 30 from the last word; "POOL  -7x" reads sign and digits
// and drops the rest, giving -7; a twenty-digit number clamps to 2147483647; lowercase "pool 5"
// keeps mode 1 yet still takes 5; "POOL" alone and the empty value give 0.
INSTANTIATE_TEST_SUITE_P(
    Values, PartyEndTable,
    ::testing::Values(PartyEndCase{"TIME_FINISH 90", 2, 90}, PartyEndCase{"SOMETHING 40", 1, 40},
                      PartyEndCase{"POOL", 0, 0}, PartyEndCase{"POOL 21", 0, 21}, PartyEndCase{"TIME_PLAY 1 2 30", 1, 30},
                      PartyEndCase{"POOL  -7x", 0, -7}, PartyEndCase{"POOL 99999999999999999999", 0, 2147483647},
                      PartyEndCase{"", 1, 0}, PartyEndCase{"pool 5", 1, 5}));

TEST(Conventions, PlayersTakesTheLastWordPassesNoTricksIsAcceptedButNotTaken)
{
    TPrefConventions conventions;
    EXPECT_TRUE(conventions.ParseLine("PLAYERS", "4"));
    EXPECT_EQ(conventions.GetPlayers(), 4);
    // Only the last word counts, so "x 9" gives 9.
    EXPECT_TRUE(conventions.ParseLine("PLAYERS", "x 9"));
    EXPECT_EQ(conventions.GetPlayers(), 9);
    // Unlike the coded rules, level 0 gives PLAYERS with no trailing space.
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayers, 0), "PLAYERS");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayers, 2), "PLAYERS 9");
    // The line is accepted, yet the count stays 1 after reading 3.
    EXPECT_TRUE(conventions.ParseLine("PASSES_NOTRICKS", "3"));
    EXPECT_EQ(conventions.GetPassesNoTricks(), 1);
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPassesNoTricks, 0), "PASSES_NOTRICKS");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPassesNoTricks, 2), "PASSES_NOTRICKS 1");
}

TEST(Conventions, UnknownKeysAreRefusedAndChangeNothing)
{
    TPrefConventions conventions;
    // BlockLines serves as a snapshot of every stored value, to compare after the refused lines.
    const std::vector<bcbAnsiString> before = conventions.BlockLines();
    // Keys must match exactly: lowercase, empty, the block's begin word, an unrelated command and
    // a trailing space are all refused.
    for (const char* key : {"consolation", "", "CHAT_MSG", "CONVENTIONS", "PLAY_KIND "})
        EXPECT_FALSE(conventions.ParseLine(key, "X2")) << key;
    // A known key with an unknown value is accepted but stores nothing.
    EXPECT_TRUE(conventions.ParseLine("CONSOLATION", "5"));
    EXPECT_EQ(conventions.BlockLines(), before);
}

struct MinCase {
    const char* value;
    bool set;
    float rating;
};

class MinRatingTable : public ::testing::TestWithParam<MinCase> {};

TEST_P(MinRatingTable, ReadsDecimalNumbersOnly)
{
    const MinCase& c = GetParam();
    TPrefConventions conventions;
    // Starting from a set minimum of 777 shows that refused numbers reset to -1000 and unset
    // rather than keeping 777.
    Receive(conventions, {"MIN_R 777"});
    EXPECT_TRUE(conventions.ParseLine("MIN_R", c.value));
    EXPECT_EQ(conventions.minRatingSet, c.set);
    EXPECT_EQ(conventions.minRating, c.rating);
}

// Traced cases: uppercase NONE clears the minimum; text with no leading number, lowercase none and
// the empty value set it to 0; reading stops at a comma or a stray letter, so "1500,5" is 1500 and
// " -12.25e1x" is -122.5 after skipping the space; a bare "1e" is 1; out-of-range values, NaN,
// infinities and hexadecimal forms clear it.
INSTANTIATE_TEST_SUITE_P(
    Values, MinRatingTable,
    ::testing::Values(MinCase{"1500", true, 1500.0f}, MinCase{"NONE", false, -1000.0f}, MinCase{"abc", true, 0.0f},
                      MinCase{"1e50", false, -1000.0f}, MinCase{"-1e50", false, -1000.0f},
                      MinCase{"1500.5", true, 1500.5f}, MinCase{"1500,5", true, 1500.0f},
                      MinCase{" -12.25e1x", true, -122.5f}, MinCase{"1e", true, 1.0f}, MinCase{"", true, 0.0f},
                      MinCase{"nan", false, -1000.0f}, MinCase{"NAN(1)", false, -1000.0f},
                      MinCase{"inf", false, -1000.0f}, MinCase{"-Infinity", false, -1000.0f},
                      MinCase{"0x10", false, -1000.0f}, MinCase{"0X1p4", false, -1000.0f},
                      MinCase{"none", true, 0.0f}));

TEST(Conventions, MinimumIsWrittenWithAPointAndReadsBackTheSame)
{
    // Fractions a float holds inexactly, such as 0.1, and exponent form are included, so the check
    // compares the float read back, not the text.
    for (const char* value : {"1500", "1500.5", "1234.567", "-0.125", "0.1", "99999.99", "3e-3"}) {
        TPrefConventions conventions;
        // An empty MIN_R value sets the minimum to 0, so each value is read over a minimum that is
        // already set.
        Receive(conventions, {bcbAnsiString("MIN_R ").CStr()});
        conventions.ParseLine("MIN_R", value);
        const bcbAnsiString written = conventions.FormatKey(TPrefConventions::ckMinR, 1);
        // The written form must use a point, because the parser stops at a comma and would read
        // "1500,5" as 1500.
        EXPECT_EQ(FindFirst(written, ","), -1) << written.CStr();
        TPrefConventions again;
        again.ParseLine("MIN_R", written);
        EXPECT_TRUE(again.minRatingSet);
        EXPECT_EQ(again.minRating, conventions.minRating) << value << " written " << written.CStr();
    }
    TPrefConventions conventions;
    conventions.ParseLine("MIN_R", "1500.5");
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckMinR, 2), "MIN_R 1500.5");
    conventions.ParseLine("MIN_R", "1500");
    // A whole value is written without a fractional part.
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckMinR, 2), "MIN_R 1500");
}

TEST(Conventions, ReceivedBlockWithoutMinimumKeepsTheEarlierOne)
{
    TPrefConventions conventions;
    Receive(conventions, {"CONVENTIONS", "PLAY_KIND SOCHI", "MIN_R 1500", "PLAYERS 3", "END_CONVENTIONS"});
    // The second block has no MIN_R line; starting a new block does not clear the stored minimum,
    // while the other values are replaced.
    Receive(conventions, {"CONVENTIONS", "PLAY_KIND ROSTOV", "PARTY_END POOL 30", "PLAYERS 4", "END_CONVENTIONS"});
    EXPECT_TRUE(conventions.minRatingSet);
    EXPECT_EQ(conventions.minRating, 1500.0f);
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayKind, 1), "ROSTOV");
    EXPECT_EQ(conventions.GetPartyEndValue(), 30);
    EXPECT_EQ(conventions.GetPlayers(), 4);
}

TEST(Conventions, RecordedBlockIsReadWholeAndSentBackLineByLine)
{
    // The recorded block is in the order BlockLines writes it, and every coded rule differs from
    // its Sochi preset word, so no default can hide a lost value.
    const std::vector<const char*> block = {
        "CONVENTIONS", "PLAY_KIND CUSTOM", "PARTY_END TIME_FINISH 120", "CONSOLATION 10", "FIRST_MOVE LIGHT",
        "GENTLEMAN_WHIST ON", "JUMPS_IN_TRADING OFF", "MISER_TRADE 10_MNB_10NB", "PASSES_BOUGHT HIDE",
        "PASSES_END 6_7_8_9_9", "PASSES_PROGRESS 1_2_4_8", "PASSES_TO M2", "POOL_END COMMON", "RESPONCIBLE_WHIST OFF",
        "STALINGRAD OFF", "UNDERTAKE_COEFF 2", "WHIST_8_9_RESPONCIBLE LAST", "WHIST_10 WHIST", "WHIST_PASS_HALF OFF",
        "WITHOUT_3 OFF", "PASSES_NOTRICKS 1", "PLAYERS 4", "PASSES_SLIDE OFF", "END_CONVENTIONS"};
    TPrefConventions conventions;
    for (const char* line : block)
        Receive(conventions, {line});
    const std::vector<bcbAnsiString> sent = conventions.BlockLines();
    // 24 lines with no MIN_R, because no minimum has been set yet.
    ASSERT_EQ(sent.size(), 24u);
    for (size_t i = 0; i < block.size(); ++i)
        EXPECT_EQ(sent[i], block[i]) << i;

    conventions.ParseLine("MIN_R", "1650");
    const std::vector<bcbAnsiString> withMinimum = conventions.BlockLines();
    ASSERT_EQ(withMinimum.size(), 25u);
    EXPECT_EQ(withMinimum[1], "PLAY_KIND CUSTOM");
    // Once a minimum is set, its line goes right after PLAY_KIND and shifts every later line down
    // by one.
    EXPECT_EQ(withMinimum[2], "MIN_R 1650");
    EXPECT_EQ(withMinimum[3], "PARTY_END TIME_FINISH 120");
    EXPECT_EQ(withMinimum[24], "END_CONVENTIONS");
    EXPECT_STREQ(TPrefConventions::BeginWord(), "CONVENTIONS");
    EXPECT_STREQ(TPrefConventions::EndWord(), "END_CONVENTIONS");
}

}
