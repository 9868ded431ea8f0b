#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DealTableKit.h"
#include "HandClicks.h"
#include "TCard.h"
#include "support/Screenshot.h"

using tablekit::DealTable;
using tablekit::Text;

using tablekit::kOurCards;
using tablekit::Sent;

class ActionButtons : public DealTable {
protected:
    TButton* Button(char which) const
    {
        return which == 'D' ? table_->sbDropCards : which == 'A' ? table_->bAgree : table_->bHalfWhist;
    }
    void ExpectAllHidden()
    {
        for (TButton* button : {table_->sbDropCards, table_->bAgree, table_->bHalfWhist}) {
            EXPECT_FALSE(button->Visible()) << button->Name.c_str();
            EXPECT_FALSE(button->Enabled()) << button->Name.c_str();
        }
    }
};

// Each button in each state: the line it sends, the state it leaves, and no button left to press.
TEST_F(ActionButtons, EachButtonSendsTheLineOfTheState)
{
    const struct {
        unsigned char state;
        char button;  // D sbDropCards, A bAgree, H bHalfWhist
        int tag;
        const char* line;
        unsigned char after;
    } cases[] = {
        {19, 'D', 0, "WHIST Y", 0},         {19, 'A', 0, "WHIST N", 19},       {19, 'H', 0, "WHIST H", 19},
        {23, 'D', 0, "PLAY_SELF Y", 0},     {23, 'A', 0, "PLAY_SELF N", 0},    {27, 'D', 0, "PLAY_TYPE L", 0},
        {27, 'A', 0, "PLAY_TYPE D", 27},    {31, 'D', 0, "TAKE_BOUGHT N", 0},  {31, 'A', 0, "TAKE_BOUGHT Y", 0},
        {35, 'D', 1, "HAND bob", 0},        {35, 'A', 2, "HAND carl", 0},      {35, 'D', 3, "", 35},
        {35, 'A', 200, "", 35},             {0, 'D', 0, "NO_COMPROMICE", 0},   {7, 'A', 0, "SUGGEST bob 6", 7},
        {7, 'H', 0, "", 7},                 {27, 'H', 0, "", 27},
    };
    table_->Show();
    table_->m_SuggestTo = "bob";
    table_->m_SuggestValue = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.button + " " + std::to_string(c.tag));
        table_->m_State.Set(c.state);
        TButton* button = Button(c.button);
        button->Tag = c.tag;
        button->Show();
        button->SetEnabled(true);
        SendMessageA(button->Handle(), BM_CLICK, 0, 0);
        EXPECT_EQ(TakeSent(), Sent(c.line));
        EXPECT_EQ(table_->m_State.Get(), c.after);
        ExpectAllHidden();
    }
}

// "Продолжить" after the deal clears the table before the next one is asked for.
TEST_F(ActionButtons, ContinueResetsTheDealFirst)
{
    Lines({std::string("YOUR_CARDS ") + kOurCards, "SHIRT_CARDS bob 10", "CALLS bob 6S"});
    table_->m_State.Set(49);
    table_->sbDropCards->Show();
    table_->sbDropCards->Click();
    EXPECT_EQ(TakeSent(), Sent("CONTINUE_GAME"));
    EXPECT_EQ(table_->m_State.Get(), 0);
    EXPECT_EQ(Seat(0).GetHand().Count(), 0);
    EXPECT_EQ(table_->m_BidKind, 0);
}

// At most two cards are picked by clicks; "Снос" is usable with two and sends them in hand order.
TEST_F(ActionButtons, TheDiscardIsPickedByClicks)
{
    table_->SetBounds(0, 0, 900, 650);
    table_->Show();
    Lines({"BOUGHT alice 7C 8C", std::string("YOUR_CARDS ") + kOurCards, "WAITING_FOR_DROP alice T:0:30"});
    TPlayerCards& hand = Seat(0).GetHand();
    ASSERT_EQ(hand.Count(), 12);
    ASSERT_EQ(table_->m_State.Get(), 11);
    const std::string first = CardToText(hand.At(2), true).CStr();
    const std::string second = CardToText(hand.At(9), true).CStr();

    tablekit::ClickCard(table_->ImageOurPlayer, hand, 9);
    EXPECT_EQ(hand.GetSelectedCount(), 1);
    EXPECT_FALSE(table_->sbDropCards->Enabled());
    tablekit::ClickCard(table_->ImageOurPlayer, hand, 2);
    EXPECT_TRUE(table_->sbDropCards->Enabled());
    tablekit::ClickCard(table_->ImageOurPlayer, hand, 5);
    EXPECT_FALSE(hand.At(5).IsSelected()) << "a third card";
    EXPECT_EQ(hand.GetSelectedCount(), 2);
    EXPECT_TRUE(table_->sbDropCards->Enabled());
    testenv::Pump(100);
    testenv::SaveScreenshot(table_->Handle(), "pref_table_discard");
    // The button lies above the laid cards: the pointer at its centre is over it.
    const TButton* drop = table_->sbDropCards;
    const POINT centre{drop->Left() + drop->Width() / 2, drop->Top() + drop->Height() / 2};
    EXPECT_EQ(ChildWindowFromPointEx(table_->Panel2->Handle(), centre, CWP_SKIPINVISIBLE),
              table_->sbDropCards->Handle());

    // Unselecting one disables the button again.
    tablekit::ClickCard(table_->ImageOurPlayer, hand, 2);
    EXPECT_FALSE(table_->sbDropCards->Enabled());
    tablekit::ClickCard(table_->ImageOurPlayer, hand, 2);
    ASSERT_TRUE(table_->sbDropCards->Enabled());
    TakeSent();
    SendMessageA(table_->sbDropCards->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(TakeSent(), Sent("DROP " + first + " " + second));
    EXPECT_EQ(table_->m_State.Get(), 0);
    EXPECT_EQ(hand.Count(), 10);
    EXPECT_EQ(hand.GetSelectedCount(), 0);
    EXPECT_FALSE(table_->sbDropCards->Visible());
}

// Clicks on our hand pick nothing outside the discard, and the button sends nothing without two cards.
TEST_F(ActionButtons, TheDiscardNeedsTheDiscardStateAndTwoCards)
{
    table_->SetBounds(0, 0, 900, 650);
    table_->Show();
    Lines({"BOUGHT alice 7C 8C", std::string("YOUR_CARDS ") + kOurCards, "WAITING_FOR_DROP alice T:0:30"});
    TPlayerCards& hand = Seat(0).GetHand();
    tablekit::ClickCard(table_->ImageOurPlayer, hand, 0);
    table_->sbDropCards->Click();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(hand.Count(), 12);
    EXPECT_EQ(table_->m_State.Get(), 11);
    for (unsigned char state : {0, 7, 19}) {
        table_->m_State.Set(state);
        tablekit::ClickCard(table_->ImageOurPlayer, hand, 4);
        EXPECT_FALSE(hand.At(4).IsSelected()) << int(state);
    }
}

// The pointer over a visible button shows the long part of its hint; the table's status text stays.
TEST_F(ActionButtons, ThePointerOverAButtonShowsItsLongHint)
{
    table_->Show();
    Line("WAITING_FOR_HALF_WHIST alice T:0:30");
    ASSERT_TRUE(table_->bHalfWhist->Visible());
    const struct {
        TButton* button;
        const char* status;
    } cases[] = {
        {table_->bAgree, "Нажмите если хотите спасовать"},
        {table_->bHalfWhist, "Нажмите если хотите уйти за свои"},
        {table_->sbDropCards, "Нажмите если Вы хотите вистовать"},
    };
    for (const auto& c : cases) {
        SendMessageA(c.button->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        EXPECT_EQ(Status(), c.status);
    }
    EXPECT_EQ(Text(table_->m_StatusText), "Вистуете или пасуете?");

    // A hidden button or one without a hint leaves the status alone.
    table_->bAgree->Hint = "";
    SendMessageA(table_->bAgree->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    table_->bHalfWhist->Hide();
    SendMessageA(table_->bHalfWhist->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(Status(), "Нажмите если Вы хотите вистовать");
    // A hint without a bar shows whole.
    table_->sbDropCards->Hint = "Снос";
    SendMessageA(table_->sbDropCards->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(Status(), "Снос");
}

// The choices coded for the whist and play-type questions go out only in their own state.
TEST_F(ActionButtons, ChoicesAreSentOnlyInTheirQuestion)
{
    const struct {
        int code;
        unsigned char state;
        const char* line;
    } cases[] = {
        {1, 19, "WHIST N"},     {2, 19, "WHIST Y"},     {3, 19, "WHIST H"}, {4, 27, "PLAY_TYPE L"},
        {5, 27, "PLAY_TYPE D"}, {1, 27, ""},            {4, 19, ""},        {0, 19, ""},
        {6, 27, ""},            {2, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " in " + std::to_string(c.state));
        table_->m_State.Set(c.state);
        table_->SendChoice(c.code);
        EXPECT_EQ(TakeSent(), Sent(c.line));
        EXPECT_EQ(table_->m_State.Get(), c.state);
    }
}
