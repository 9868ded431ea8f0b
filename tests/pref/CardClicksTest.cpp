#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DealTableKit.h"
#include "HandClicks.h"
#include "TCard.h"
#include "TConteinerCards.h"
#include "support/PopupMenus.h"
#include "support/Screenshot.h"

using tablekit::DealTable;

using tablekit::kOurCards;
using tablekit::Sent;

class CardClicks : public DealTable {
protected:
    void SetUp() override
    {
        DealTable::SetUp();
        Deal();
    }
    void Deal()
    {
        table_->SetBounds(0, 0, 900, 650);
        table_->Show();
        Lines({std::string("YOUR_CARDS ") + kOurCards, "SHIRT_CARDS bob 10", "SHIRT_CARDS carl 10"});
        testenv::Pump(50);
        TakeSent();
    }
    TPlayerCards& Hand() { return Seat(0).GetHand(); }
    // The index in our hand of the card word.
    int IndexOf(const char* word)
    {
        for (int i = 0; i < Hand().Count(); ++i)
            if (CardToText(Hand().At(i), true) == word)
                return i;
        ADD_FAILURE() << word << " not in the hand";
        return 0;
    }
    POINT PointOf(const char* word)
    {
        const int index = IndexOf(word);
        const POINT point = tablekit::CardPoint(Hand(), index);
        EXPECT_EQ(Hand().GetCardAt(point.x, point.y), &Hand().At(index)) << word;
        return point;
    }
};

// A card is played by one click, by a double click, or raised by a first click and played by a
// second, by DROP_CARDS; the right button never plays.
TEST_F(CardClicks, EachClickModePlaysTheCardItsOwnWay)
{
    const struct {
        unsigned char mode;
        const char* steps;  // c click, d double click, r right click, each on the card of the same place
        const char* cards;
        const char* sent;
        const char* raised;
    } cases[] = {
        {0, "c", "AH", "MOVE alice AH", ""},
        {0, "r", "AH", "", ""},
        {1, "c", "AH", "", ""},
        {1, "d", "AH", "MOVE alice AH", ""},
        {1, "r", "AH", "", ""},
        {2, "c", "AH", "", "AH"},
        {2, "cc", "AHAH", "MOVE alice AH", "AH"},
        {2, "cc", "AHKH", "", "KH"},
        {2, "ccc", "AHKHKH", "MOVE alice KH", "KH"},
        {2, "d", "AH", "MOVE alice AH", "AH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.steps + " " + c.cards);
        Hand().ClearSelection();
        table_->m_Settings.MoveMode = c.mode;
        Line("WAITING_FOR_MOVE alice alice T:0:30");
        ASSERT_EQ(table_->m_State.Get(), 40);
        for (size_t i = 0; c.steps[i]; ++i) {
            const std::string word(c.cards + 2 * i, 2);
            const POINT point = PointOf(word.c_str());
            if (c.steps[i] == 'd') {
                tablekit::DoubleClickAt(table_->ImageOurPlayer, point);
            } else if (c.steps[i] == 'r') {
                testenv::MenuKeys escape({VK_ESCAPE});
                tablekit::ClickAt(table_->ImageOurPlayer, point, true);
                EXPECT_TRUE(escape.Done()) << "the right button brings the table's menu";
            } else {
                tablekit::ClickAt(table_->ImageOurPlayer, point);
            }
        }
        EXPECT_EQ(TakeSent(), Sent(c.sent));
        EXPECT_EQ(table_->m_State.Get(), *c.sent ? 0 : 40);
        std::string raised;
        for (int i = 0; i < Hand().Count(); ++i)
            if (Hand().At(i).IsSelected())
                raised += CardToText(Hand().At(i), true).CStr();
        EXPECT_EQ(raised, c.raised);
        // The played card stays until the server's MOVES takes it.
        EXPECT_EQ(Hand().Count(), 10);
    }
}

TEST_F(CardClicks, TheRaisedCardShowsAtTheNextRepaint)
{
    table_->m_Settings.MoveMode = 2;
    Line("WAITING_FOR_MOVE alice alice T:0:30");
    const POINT point = PointOf("KH");
    const int index = IndexOf("KH");
    const int top = Hand().At(index).GetTop();
    tablekit::ClickAt(table_->ImageOurPlayer, point);
    EXPECT_EQ(Hand().At(index).GetTop(), top) << "not repainted by the click";
    Seat(0).DrawCards();
    EXPECT_LT(Hand().At(index).GetTop(), top);
    testenv::Pump(100);
    testenv::SaveScreenshot(table_->Handle(), "pref_table_raised_card");
    EXPECT_TRUE(TakeSent().empty());
}

// The follow-suit and trump rule: the led suit while we hold it, else a trump while we hold one.
TEST_F(CardClicks, TheFollowSuitRule)
{
    const struct {
        const char* led;
        unsigned char trump;
        const char* hand;
        const char* card;
        bool allowed;
    } cases[] = {
        {"", 1, "7S 8H", "8H", true},            // the first card of a trick
        {"9S", 3, "7S 8H 7D", "8H", false},      // a spade led, a spade held
        {"9S", 3, "7S 8H 7D", "7S", true},
        {"9S", 4, "7C 8H", "7C", false},         // hearts trumps, a heart held
        {"9S", 4, "7C 8H", "8H", true},
        {"9S", 4, "7C 8D", "7C", true},          // no spade, no heart
        {"9S", 5, "7C 8H", "7C", true},          // no trump
        {"9S", 0, "7C 8H", "7C", true},          // misere: no card is a trump
        {"AD", 2, "7C 8D 9D", "7C", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.led) + " " + std::to_string(c.trump) + " [" + c.hand + "] " + c.card);
        table_->m_Trick->Clear();
        if (*c.led)
            table_->m_Trick->AddCardText(c.led, 1);
        table_->SetBid(8, c.trump);
        TSortContCards hand;
        std::istringstream words(c.hand);
        for (std::string word; words >> word;)
            hand.AddCardText(false, word.c_str());
        TCard card(ParseCardRank(c.card), ParseCardSuit(c.card));
        EXPECT_EQ(table_->CanPlayCard(hand, card), c.allowed);
    }
}

// A blocked card sends nothing, silently; the allowed one goes.
TEST_F(CardClicks, ABlockedCardIsNotSent)
{
    Lines({"WAITING_FOR_MOVE bob bob T:0:30", "MOVES bob QS", "WAITING_FOR_MOVE alice alice T:0:30"});
    tablekit::ClickAt(table_->ImageOurPlayer, PointOf("AH"));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(table_->m_State.Get(), 40);
    EXPECT_EQ(ShownError(), std::make_pair(std::string(), std::string()));
    tablekit::ClickAt(table_->ImageOurPlayer, PointOf("9S"));
    EXPECT_EQ(TakeSent(), Sent("MOVE alice 9S"));
}

// We play from another seat's open hand only while we move for that seat.
TEST_F(CardClicks, AnotherHandPlaysOnlyWhileWeMoveForIt)
{
    const struct {
        unsigned char state;
        int seat;
        const char* sent;
    } cases[] = {
        {44, 1, "MOVE bob 7C"}, {44, 2, ""}, {44, 3, ""}, {40, 1, ""},  {45, 1, ""},
        {45, 2, "MOVE carl 7C"}, {46, 3, "MOVE dave 7C"}, {46, 2, ""}, {0, 3, ""},
    };
    Line("TOP_PLAYER_IS dave");
    TImage* images[] = {nullptr, table_->ImageLeftPlayer, table_->ImageRightPlayer, table_->iTopCards};
    for (const char* name : {"bob", "carl", "dave"})
        Line(std::string("REVEALS_CARDS ") + name + " 7C");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " at seat " + std::to_string(c.seat));
        TPlayerCards& hand = Seat(c.seat).GetHand();
        ASSERT_EQ(hand.Count(), 1);
        images[c.seat]->Show();
        hand.Draw();
        table_->m_State.Set(c.state);
        const POINT point = tablekit::CardPoint(hand, 0);
        ASSERT_EQ(hand.GetCardAt(point.x, point.y), &hand.At(0));
        tablekit::ClickAt(images[c.seat], point);
        EXPECT_EQ(TakeSent(), Sent(c.sent));
    }
}

// A click handed over without a player says so in the error window and sends nothing.
TEST_F(CardClicks, AClickWithoutAPlayerIsReported)
{
    table_->m_State.Set(40);
    table_->OnPlayerClickCardArea(nullptr, 10, 10);
    ExpectErrorWindow("TfrmPref::OnPlayerClickCardArea: Warning", "_Player == NULL");
    EXPECT_TRUE(TakeSent().empty());
}

// An observer's clicks play and pick nothing.
TEST_F(CardClicks, AnObserverClicksInVain)
{
    Line("REVEALS_CARDS bob 7C");
    table_->ImageLeftPlayer->Show();
    Seat(1).GetHand().Draw();
    Seat(0).SetName("dave");
    const struct {
        unsigned char state;
        TImage* image;
        TPlayerCards* hand;
    } cases[] = {
        {40, table_->ImageOurPlayer, &Hand()},
        {11, table_->ImageOurPlayer, &Hand()},
        {44, table_->ImageLeftPlayer, &Seat(1).GetHand()},
    };
    for (const auto& c : cases) {
        table_->m_State.Set(c.state);
        tablekit::ClickCard(c.image, *c.hand, 0);
        EXPECT_TRUE(TakeSent().empty()) << int(c.state);
        EXPECT_EQ(c.hand->GetSelectedCount(), 0) << int(c.state);
        EXPECT_EQ(table_->m_State.Get(), c.state);
    }
    Seat(0).SetName("alice");
}
