/*
 * Checks the text forms of cards and bids. CardToText, ParseCardRank, ParseCardSuit and BidToText
 * are run over a table of ranks and suits and over lists of single words. Rank codes run from 1
 * for the ace to 13 for the deuce, and suit codes from 1 for spades to 5 for no-trump. The tables
 * give each code its Latin word, Russian word and markup tag. The round-trip test uses every pair
 * from the tables, and the parameterized suites cover partial and malformed words.
 */
#include "PrefTestKit.h"
#include "TCard.h"
#include <gtest/gtest.h>

namespace {

// One rank: its code, the Latin letter used in card words, the Russian word of plain text, and the
// value tag of markup.
struct RankRow {
    unsigned char code;
    const char* latin;
    const char* russian;
    const char* tag;
};

const RankRow kRanks[] = {
    {1, "A", "Т", "<VA>"},  {2, "K", "К", "<VK>"},  {3, "Q", "Д", "<VQ>"},  {4, "J", "В", "<VJ>"},
    {5, "10", "10", "<V10>"}, {6, "9", "9", "<V9>"}, {7, "8", "8", "<V8>"},  {8, "7", "7", "<V7>"},
    {9, "6", "6", "<V6>"},  {10, "5", "5", "<V5>"}, {11, "4", "4", "<V4>"}, {12, "3", "3", "<V3>"},
    {13, "2", "2", "<V2>"},
};

struct SuitRow {
    unsigned char code;
    const char* letter;
    const char* word;
    const char* tag;
};

// The N row's tag is the plain text " БК", not a symbol tag, so markup for a no-trump bid ends in
// text; for example, "10N" gives "<V10> БК".
const SuitRow kSuits[] = {
    {1, "S", "пик", "<SS>"}, {2, "C", "треф", "<SC>"}, {3, "D", "бубн", "<SD>"},
    {4, "H", "чирв", "<SH>"}, {5, "N", "БК", " БК"},
};

TEST(Cards, EveryRankAndSuitGoesToItsWordAndBack)
{
    for (const RankRow& rank : kRanks) {
        for (const SuitRow& suit : kSuits) {
            SCOPED_TRACE(std::string(rank.latin) + suit.letter);
            const TCard card(rank.code, suit.code);
            // The Latin word is what the parsers read back. It is also fed to BidToText, which
            // gives the same plain text as the card but the tags as markup.
            const bcbAnsiString word = bcbAnsiString(rank.latin) + suit.letter;
            EXPECT_EQ(CardToText(card, true), word);
            EXPECT_EQ(CardToText(card, false), bcbAnsiString(rank.russian) + " " + suit.word);
            EXPECT_EQ(ParseCardRank(word), rank.code);
            EXPECT_EQ(ParseCardSuit(word), suit.code);
            EXPECT_EQ(BidToText(word, false), bcbAnsiString(rank.russian) + " " + suit.word);
            EXPECT_EQ(BidToText(word, true), bcbAnsiString(rank.tag) + suit.tag);
        }
    }
}

TEST(Cards, RankOrSuitOutsideTheTablesGiveTheEmptyText)
{
    // Each card has a rank or suit just outside the tables (0, 14, 6), far outside (255), or is
    // default-built, and each must give the empty text in both forms.
    const TCard cards[] = {TCard(0, 1), TCard(1, 0), TCard(14, 1), TCard(1, 6), TCard(255, 255), TCard()};
    for (const TCard& card : cards) {
        EXPECT_EQ(CardToText(card, true), "");
        EXPECT_EQ(CardToText(card, false), "");
    }
}

struct ParseCase {
    const char* word;
    unsigned char rank;
    unsigned char suit;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, ReadsRankFromFirstCharacterAndSuitFromItsLetter)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseCardRank(c.word), c.rank);
    EXPECT_EQ(ParseCardSuit(c.word), c.suit);
}

// "10S" gives rank 5 and suit 1, but "1S" gives rank 5 and no suit: a leading 1 reads as ten, and
// the suit is looked for after a two-character rank. Lower-case letters and "T" are not ranks. A
// bad rank does not stop the suit ("XS" gives suit 1), nor does a bad suit stop the rank ("7X"
// gives rank 8).
INSTANTIATE_TEST_SUITE_P(Words, ParseTable,
                         ::testing::Values(ParseCase{"10S", 5, 1}, ParseCase{"1S", 5, 0}, ParseCase{"10", 5, 0},
                                           ParseCase{"T", 0, 0}, ParseCase{"a", 0, 0}, ParseCase{"as", 0, 0},
                                           ParseCase{"", 0, 0}, ParseCase{"A", 1, 0}, ParseCase{"7X", 8, 0},
                                           ParseCase{"XS", 0, 1}, ParseCase{"6H", 9, 4}, ParseCase{"2D", 13, 3},
                                           ParseCase{"9N", 6, 5}, ParseCase{"AH", 1, 4}));

struct BidCase {
    const char* word;
    const char* plain;
    const char* markup;
};

class BidTable : public ::testing::TestWithParam<BidCase> {};

TEST_P(BidTable, GivesPlainTextAndMarkup)
{
    const BidCase& c = GetParam();
    EXPECT_EQ(BidToText(c.word, false), c.plain);
    EXPECT_EQ(BidToText(c.word, true), c.markup);
}

// P, M, W and H alone give fixed words and no markup tags. Lower-case "p", the doubled "PP" and
// the empty word give the empty text. A word whose suit does not read keeps only its rank ("1S",
// "7X"), and one whose rank does not read keeps only its suit ("XS").
INSTANTIATE_TEST_SUITE_P(
    Words, BidTable,
    ::testing::Values(BidCase{"P", "Пас", "Пас"}, BidCase{"M", "Мизер", "Мизер"}, BidCase{"W", "Вист", "Вист"},
                      BidCase{"H", "За свои", "За свои"}, BidCase{"6H", "6 чирв", "<V6><SH>"},
                      BidCase{"AH", "Т чирв", "<VA><SH>"}, BidCase{"10H", "10 чирв", "<V10><SH>"},
                      BidCase{"7S", "7 пик", "<V7><SS>"}, BidCase{"10N", "10 БК", "<V10> БК"},
                      BidCase{"8H", "8 чирв", "<V8><SH>"}, BidCase{"QD", "Д бубн", "<VQ><SD>"},
                      BidCase{"10S", "10 пик", "<V10><SS>"}, BidCase{"1S", "10", "<V10>"},
                      BidCase{"7X", "7", "<V7>"}, BidCase{"9N", "9 БК", "<V9> БК"},
                      BidCase{"XS", " пик", "<SS>"}, BidCase{"p", "", ""}, BidCase{"PP", "", ""},
                      BidCase{"", "", ""}));

}
