#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DealTableKit.h"
#include "HandClicks.h"
#include "TCard.h"
#include "UTrade.h"

using tablekit::DealTable;
using tablekit::Text;
using tablekit::kOurCards;

namespace {

// What the player can do: the state, the hand and the three buttons as a text.
struct TChoice {
    int state;
    std::string hand;
    std::string buttons;
    bool operator==(const TChoice& other) const
    {
        return state == other.state && hand == other.hand && buttons == other.buttons;
    }
};

std::ostream& operator<<(std::ostream& out, const TChoice& choice)
{
    return out << choice.state << " [" << choice.hand << "] " << choice.buttons;
}

}

// An answer the server refuses with an error before any other line of the deal gives the player
// the same choice again; any other line of the deal means it was taken.
class RetryAction : public DealTable {
protected:
    TChoice Choice()
    {
        TChoice choice{table_->m_State.Get(), "", ""};
        TPlayerCards& hand = Seat(0).GetHand();
        for (int i = 0; i < hand.Count(); ++i)
            choice.hand += std::string(CardToText(hand.At(i), true).CStr()) + (hand.At(i).IsSelected() ? "* " : " ");
        for (TButton* button : {table_->sbDropCards, table_->bAgree, table_->bHalfWhist})
            choice.buttons += std::string(button->Visible() ? "V" : "-") + (button->Enabled() ? "E" : "-") + " " +
                              Text(button->Caption()) + " " + Text(button->Hint) + " " +
                              std::to_string(button->Tag) + "; ";
        // The bidding dialog: its caption and the bids it offers.
        if (TfrmTrade* dialog = Trade()) {
            choice.buttons += Text(dialog->Caption()) + ":";
            for (TSpeedButton* bid : dialog->Bids())
                choice.buttons += IsWindowEnabled(bid->Handle()) ? "E" : "-";
        }
        return choice;
    }

    // The bidding dialog while it is shown.
    TfrmTrade* Trade() const
    {
        TForm* dialog = table_->m_TradeForm;
        return dialog && IsWindowVisible(dialog->Handle()) ? static_cast<TfrmTrade*>(dialog) : nullptr;
    }

    struct TCase {
        const char* name;
        std::vector<std::string> prompt;
        std::function<void()> act;
        // Clicks that pick what the answer sends, before it.
        std::function<void()> pick = [] {};
    };
    std::vector<TCase> Cases()
    {
        return {
            {"the discard",
             {"BOUGHT alice 7C 8C", "WAITING_FOR_DROP alice T:0:30"},
             [this] { SendMessageA(table_->sbDropCards->Handle(), BM_CLICK, 0, 0); },
             [this] {
                 tablekit::ClickCard(table_->ImageOurPlayer, Seat(0).GetHand(), 1);
                 tablekit::ClickCard(table_->ImageOurPlayer, Seat(0).GetHand(), 10);
             }},
            {"a whist",
             {"CALLS bob 7S", "WAITING_FOR_HALF_WHIST alice T:0:30"},
             [this] { SendMessageA(table_->sbDropCards->Handle(), BM_CLICK, 0, 0); }},
            {"a pass",
             {"CALLS bob 7S", "WAITING_FOR_WHIST alice T:0:30"},
             [this] { SendMessageA(table_->bAgree->Handle(), BM_CLICK, 0, 0); }},
            {"the hand to open",
             {"CALLS alice 6S", "WAITING_FOR_CHOSE_HAND alice T:0:30"},
             [this] { SendMessageA(table_->bAgree->Handle(), BM_CLICK, 0, 0); }},
            {"a card",
             {"WAITING_FOR_MOVE alice alice T:0:30"},
             [this] {
                 tablekit::ClickCard(table_->ImageOurPlayer, Seat(0).GetHand(), 3);
             }},
            {"the contract",
             {"WAITING_FOR_CALL alice 7S T:0:30"},
             [this] {
                 ASSERT_NE(Trade(), nullptr);
                 SendMessageA(Trade()->Bids()[6]->Handle(), BM_CLICK, 0, 0);
                 testenv::Pump(30);
             }},
        };
    }

    // Our cards dealt, then the prompt.
    void Prompt(const TCase& c)
    {
        Reopen();
        table_->SetBounds(0, 0, 900, 650);
        table_->Show();
        Lines({std::string("YOUR_CARDS ") + kOurCards, "SHIRT_CARDS bob 10", "SHIRT_CARDS carl 10"});
        Lines(c.prompt);
        testenv::Pump(30);
        c.pick();
        TakeSent();
    }
};

TEST_F(RetryAction, AnErrorGivesTheSameChoiceAgain)
{
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Prompt(c);
        const TChoice before = Choice();
        c.act();
        const std::vector<std::string> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_FALSE(Choice() == before);
        // Our own notices do not count as lines of the deal, nor does a chat line.
        table_->ProcessCommand(TInputMessage(TPath(), "OPT_SOUND 0"));
        Line("CHAT_MSG bob привет");
        Line("ERROR 5");
        EXPECT_EQ(ShownError().second, "Неверный процесс авторизации");
        EXPECT_EQ(Choice(), before);
        // Chosen again, the same line goes out; a second error brings it back once more.
        c.act();
        EXPECT_EQ(TakeSent(), sent);
        Line("ERROR 5");
        EXPECT_EQ(Choice(), before);
    }
}

TEST_F(RetryAction, AnotherLineOfTheDealTakesTheAnswer)
{
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Prompt(c);
        c.act();
        const TChoice after = Choice();
        Line("PLAYED_TIME 61");
        Line("ERROR 5");
        EXPECT_EQ(Choice(), after);
    }
}

// An error with nothing pending changes nothing.
TEST_F(RetryAction, AnErrorWithoutAnAnswerRestoresNothing)
{
    const TCase discard = Cases().front();
    Prompt(discard);
    const TChoice before = Choice();
    Line("ERROR 5");
    EXPECT_EQ(Choice(), before);
    discard.act();
    Line("ERROR 5");
    const TChoice restored = Choice();
    Line("ERROR 5");
    EXPECT_EQ(Choice(), restored);
}
