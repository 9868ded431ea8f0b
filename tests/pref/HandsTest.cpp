/*
 * Checks the sortable hand container: cards added as words, the sort each change triggers,
 * removals by name or index, selection marks, suit counts and a card's rectangle. Words turns a
 * hand back into a space-separated string, so every expected order reads as a literal. Deal adds
 * each word unselected. CountingHand counts OnSorted calls to show when a sort actually happened.
 * The sort table pairs each of the four modes and both directions with the exact order they give
 * for one eight-card deal.
 */
#include "PrefTestKit.h"
#include "TSortContCards.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace {

// A hand that counts its sorts.
class CountingHand : public TSortContCards {
public:
    // Each call is treated as one finished sort.
    void OnSorted() override { ++sorts; }
    int sorts = 0;
};

std::string Words(const TSortContCards& hand)
{
    std::string words;
    for (int i = 0; i < hand.Count(); ++i)
        words += (i ? " " : "") + std::string(CardToText(hand.At(i), true).CStr());
    return words;
}

void Deal(TSortContCards& hand, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        hand.AddCardText(false, word);
}

struct SortCase {
    int mode;
    bool direction;
    const char* order;
};

class SortTable : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTable, GroupsSuitsInModeOrderAndRanksByDirection)
{
    const SortCase& c = GetParam();
    CountingHand hand;
    Deal(hand, {"AS", "KH", "7C", "10D", "2H", "QS", "JD", "AC"});
    hand.SetSortMode(c.mode, c.direction);
    EXPECT_EQ(Words(hand), c.order);
    EXPECT_EQ(hand.GetSortMode(), c.mode);
    EXPECT_EQ(hand.GetDirection(), c.direction);
}

// Read from the cases: mode 0 orders suits spades, clubs, diamonds, hearts; mode 1 spades,
// diamonds, clubs, hearts; mode 2 hearts, diamonds, clubs, spades; mode 3 hearts, clubs, diamonds,
// spades. Direction false puts the higher card of a suit first (AS before QS, KH before 2H). True
// reverses only the order within each suit.
INSTANTIATE_TEST_SUITE_P(
    Modes, SortTable,
    ::testing::Values(SortCase{0, false, "AS QS AC 7C JD 10D KH 2H"}, SortCase{1, false, "AS QS JD 10D AC 7C KH 2H"},
                      SortCase{2, false, "KH 2H JD 10D AC 7C AS QS"}, SortCase{3, false, "KH 2H AC 7C JD 10D AS QS"},
                      SortCase{0, true, "QS AS 7C AC 10D JD 2H KH"}, SortCase{1, true, "QS AS 10D JD 7C AC 2H KH"},
                      SortCase{2, true, "2H KH 10D JD 7C AC QS AS"}, SortCase{3, true, "2H KH 7C AC 10D JD QS AS"}));

TEST(Hands, DefaultModeIsHeartsClubsDiamondsSpadesAndDirectionReverses)
{
    TSortContCards hand;
    Deal(hand, {"AS", "KH", "7C", "10D", "2H"});
    // With no mode set the order equals mode 3, direction false.
    EXPECT_EQ(Words(hand), "KH 2H 7C 10D AS");
    hand.SetSortMode(3, true);
    EXPECT_EQ(Words(hand), "2H KH 7C 10D AS");
}

TEST(Hands, ModeOutsideTheFourChangesNothingAndDoesNotSort)
{
    // Modes 4, -1 and 255 all fall outside 0 to 3. Each must keep mode 1 with direction true and
    // trigger no sort, as the unchanged count shows.
    for (int mode : {4, -1, 255}) {
        CountingHand hand;
        hand.SetSortMode(1, true);
        Deal(hand, {"AS", "KH"});
        const int sorts = hand.sorts;
        hand.SetSortMode(mode, false);
        EXPECT_EQ(hand.GetSortMode(), 1);
        EXPECT_TRUE(hand.GetDirection());
        EXPECT_EQ(Words(hand), "AS KH");
        EXPECT_EQ(hand.sorts, sorts);
    }
}

TEST(Hands, EverySortEndsInOnSortedButAnEmptyHandIsNotSorted)
{
    CountingHand hand;
    // Sorting an empty hand, directly or by setting a mode, never reaches OnSorted.
    hand.SortCard();
    hand.SetSortMode(0, false);
    EXPECT_EQ(hand.sorts, 0);
    Deal(hand, {"AS", "KH", ""});
    // Two sorts for three words: the empty word adds no card and so brings no sort.
    EXPECT_EQ(hand.sorts, 2);
    hand.RemoveCardText("AS");
    hand.RemoveCardAt(0);
    // Removals bring no sort, even when they empty the hand.
    EXPECT_EQ(hand.sorts, 2);
    EXPECT_EQ(hand.Count(), 0);
}

TEST(Hands, RemovalsTakeTheCardNamedOrAtAnIndexAndIgnoreTheRest)
{
    TSortContCards hand;
    Deal(hand, {"AS", "KH", "7C", "10D", "2H"});
    hand.RemoveCardText("10D");
    hand.RemoveCardText("QS");
    hand.RemoveCardText("");
    // After the earlier removals the hand reads KH 2H 7C AS. The expected words show RemoveCard(2,
    // 4) took KH.
    hand.RemoveCard(2, 4);
    EXPECT_EQ(Words(hand), "2H 7C AS");
    // Index 3 is past the last of three cards and -1 is before the first, so both are ignored.
    // Index 1 then removes 7C.
    hand.RemoveCardAt(3);
    hand.RemoveCardAt(-1);
    hand.RemoveCardAt(1);
    EXPECT_EQ(Words(hand), "2H AS");
    hand.Clear();
    EXPECT_EQ(hand.Count(), 0);
}

TEST(Hands, SelectedMarkStaysWithItsCardThroughSorts)
{
    TSortContCards hand;
    hand.AddCardText(true, "AS");
    Deal(hand, {"KH", "7C"});
    hand.SetSortMode(0, false);
    ASSERT_EQ(Words(hand), "AS 7C KH");
    // AS was added selected and must keep its mark after the sort moves the cards.
    EXPECT_TRUE(hand.At(0).IsSelected());
    EXPECT_FALSE(hand.At(1).IsSelected());
    EXPECT_FALSE(hand.At(2).IsSelected());
}

TEST(Hands, SuitCountsGroupsAndLongestSuit)
{
    TSortContCards hand;
    // An empty hand gives 0 for both forms of the query.
    EXPECT_EQ(hand.GetLongestSuit(true), 0);
    EXPECT_EQ(hand.GetLongestSuit(false), 0);
    Deal(hand, {"AH", "KH", "7H", "AS", "9S", "8S", "10C"});
    EXPECT_EQ(hand.GetSuitCount(4), 3);
    EXPECT_EQ(hand.GetSuitCount(1), 3);
    EXPECT_EQ(hand.GetSuitCount(3), 0);
    EXPECT_EQ(hand.GetSuitGroupCount(), 3);
    // The flag picks the answer: true gives the suit, false gives its length. With three hearts
    // and three spades the tie goes to suit 4. A fourth spade makes suit 1 longest, with length 4.
    EXPECT_EQ(hand.GetLongestSuit(true), 4);
    EXPECT_EQ(hand.GetLongestSuit(false), 3);
    Deal(hand, {"10S"});
    EXPECT_EQ(hand.GetLongestSuit(true), 1);
    EXPECT_EQ(hand.GetLongestSuit(false), 4);
}

TEST(Hands, WordsOfNoHandSuitLeaveTheHandAsItWas)
{
    TSortContCards hand;
    // A word whose suit letter or rank is not a card (9N, 7X, ZZ, 1S) is dropped without a trace.
    Deal(hand, {"AS", "9N", "7X", "ZZ", "1S"});
    EXPECT_EQ(Words(hand), "AS");
}

TEST(Hands, CardRectangleContainsOnlyStrictlyInsidePoints)
{
    // The edge checks show the constructor takes left, top, right, bottom. A point on any edge is
    // outside.
    TRCard card(10, 20, 81, 116);
    EXPECT_TRUE(card.Contains(11, 21));
    EXPECT_FALSE(card.Contains(10, 50));
    EXPECT_FALSE(card.Contains(40, 20));
    EXPECT_FALSE(card.Contains(81, 50));
    EXPECT_FALSE(card.Contains(40, 116));
    // The getters show SetRect's third argument becomes the bottom and its fourth the right.
    card.SetRect(0, 5, 100, 71);
    EXPECT_EQ(card.GetLeft(), 0);
    EXPECT_EQ(card.GetTop(), 5);
    EXPECT_EQ(card.GetBottom(), 100);
    EXPECT_EQ(card.GetRight(), 71);
}

}
