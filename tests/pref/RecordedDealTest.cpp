// A recorded deal played against the shown table, the player's part given by the mouse.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DealTableKit.h"
#include "TCard.h"
#include "TConteinerCards.h"
#include "TStatisticGame.h"
#include "UTrade.h"
#include "support/MouseClicks.h"
#include "support/PrefSkinFiles.h"
#include "support/Screenshot.h"

using tablekit::Text;

namespace {

// Ten cards in the text form CardToText writes. They are dealt by YOUR_CARDS and looked up again
// by ClickCard.
const char* const kOurCards = "7S 8S 9S 10S JS QH KH AH 7D 8D";
// This is the prefix of each line the table sends to the party, and Sent strips it, so "COMMAND
// PREF 1 7 OFFER 7S" compares as "OFFER 7S".
const std::string kCommand = "COMMAND PREF 1 7 ";

// Fixture on DealTable's table, shown and laid out. It scripts server lines into the table, clicks
// its controls with the mouse and reads back what the table sent.
class RecordedDeal : public tablekit::DealTable {
protected:
    void SetUp() override
    {
        DealTable::SetUp();
        Lay();
    }

    // Shows the table at a fixed 900 by 680 size with three players and the standard skin. The
    // pump lets the layout settle before any click is aimed at a card.
    void Lay()
    {
        table_->Show();
        table_->SetBounds(0, 0, 900, 680);
        table_->m_Conventions.SetPlayers(3);
        table_->OnSkinChanged(prefskin::StandardLook().name.c_str());
        testenv::Pump(100);
    }

    // The recorded server lines, each in its envelope, then what the table must answer.
    ::testing::AssertionResult Play(const std::vector<std::string>& lines, const std::vector<std::string>& answers = {})
    {
        testenv::PartyDriver driver = Driver();
        std::string script;
        // Every line is sent before any answer is expected, so an answer is matched only after the
        // whole batch has been handled.
        for (const std::string& line : lines)
            script += driver.Send(line);
        for (const std::string& answer : answers)
            script += driver.Expect(answer);
        ::testing::AssertionResult played = driver.Play(script);
        // A script that played still fails when the table sent lines beyond the expected ones.
        if (played && !driver.TakeUnexpected().empty())
            return ::testing::AssertionFailure() << "more was sent";
        return played;
    }

    // The party's commands the table sent once it has handled the clicks, without their prefix.
    std::vector<std::string> Sent()
    {
        // Playing an empty script makes the driver handle what is pending before the sent lines
        // are taken.
        EXPECT_TRUE(Driver().Play(""));
        std::vector<std::string> words;
        for (const std::string& line : TakeSent())
            words.push_back(line.compare(0, kCommand.size(), kCommand) == 0 ? line.substr(kCommand.size()) : line);
        return words;
    }

    // A new table, shown and laid out.
    void Fresh()
    {
        // Reopen gives a new table, which needs showing and laying out again just as in SetUp.
        Reopen();
        Lay();
    }

    void Click(TWinControl* control, POINT at, int times = 1)
    {
        // The point at is in the control's coordinates, as ClickMiddle's half width and height
        // show. The pump gives the table time to handle the clicks before the test reads its
        // state.
        MouseClicks(table_->Handle(), control->Handle(), at, false, times);
        testenv::Pump(150);
    }
    void ClickMiddle(TWinControl* control) { Click(control, {control->Width() / 2, control->Height() / 2}); }
    // A click on the visible left part of the card of the seat's hand.
    void ClickCard(int seat, const char* word, int times = 1)
    {
        // These are indexed by seat: 0 is ours, 1 the left player, 2 the right, so the seat picks
        // the image its hand is drawn on.
        TImage* images[] = {table_->ImageOurPlayer, table_->ImageLeftPlayer, table_->ImageRightPlayer};
        TPlayerCards& hand = Seat(seat).GetHand();
        for (int i = 0; i < hand.Count(); ++i) {
            const TRCard& card = hand.At(i);
            if (Text(CardToText(card, true)) == word) {
                // For example, a card spanning x 100 to 160 and y 20 to 120 is clicked at (105,
                // 70).
                Click(images[seat], {card.GetLeft() + 5, (card.GetTop() + card.GetBottom()) / 2}, times);
                return;
            }
        }
        // This is reached only when no card's text matched, so a misspelled word or an already
        // played card fails the test instead of clicking nowhere.
        ADD_FAILURE() << "no " << word << " in the hand of seat " << seat;
    }
    // Returns the texts of the seat's selected cards, in hand order.
    std::vector<std::string> Selected(int seat)
    {
        std::vector<std::string> words;
        TPlayerCards& hand = Seat(seat).GetHand();
        for (int i = 0; i < hand.Count(); ++i)
            if (hand.At(i).IsSelected())
                words.push_back(Text(CardToText(hand.At(i), true)));
        return words;
    }
    TfrmTrade* Trade() const { return static_cast<TfrmTrade*>(table_->m_TradeForm); }
    bool BidEnabled(int index) const { return IsWindowEnabled(Trade()->Bids()[index]->Handle()) != FALSE; }
    void Shot(const std::string& name) { testenv::SaveScreenshot(table_->Handle(), "pref_deal_" + name); }
};

// Rules hold 0 for on and 1 for off, so on is written as 0.
void SetRule(TfrmPref* table, TPrefConventions::TKey key, bool on)
{
    table->m_Conventions.rules[key] = on ? 0 : 1;
}

TEST_F(RecordedDeal, FromTheDealToTheScoreByTheMouse)
{
    SetRule(table_, TPrefConventions::ckJumpsInTrading, true);
    SetRule(table_, TPrefConventions::ckWithout3, true);
    ASSERT_TRUE(Play({"START_DEAL bob 1", std::string("YOUR_CARDS ") + kOurCards, "SHIRT_CARDS bob 10",
                      "SHIRT_CARDS carl 10", "SHIRT_BOUGHT"}));
    // The caption names our login, deal 1 from START_DEAL and bob, the first to move.
    EXPECT_EQ(Caption(), "Преферанс - <alice>. Раздача №1. Первый ход: bob");
    EXPECT_EQ(Seat(0).GetHand().Count(), 10);
    // The other hands are known only by their backs, from SHIRT_CARDS.
    EXPECT_EQ(Seat(1).GetHand().GetClosedCount(), 10);
    EXPECT_EQ(Seat(2).GetHand().GetClosedCount(), 10);
    Shot("hands");

    // The bidding: with jumps every bid from the server's up; ours turns the misere off.
    ASSERT_TRUE(Play({"WAITING_FOR_OFFER bob 6S B T:0:30", "OFFERS bob 6S", "WAITING_FOR_OFFER alice 6C B T:0:30"}));
    ASSERT_NE(Trade(), nullptr);
    EXPECT_EQ(Text(Trade()->Caption()), "Торговля (с прикупом)");
    // Index 5 sends OFFER 7S below. Index 0 stays disabled after bob's 6S, while index 1 is open.
    EXPECT_FALSE(BidEnabled(0));
    EXPECT_TRUE(BidEnabled(1));
    EXPECT_TRUE(BidEnabled(5));
    EXPECT_FALSE(BidEnabled(TfrmTrade::kRemize));
    EXPECT_TRUE(IsWindowEnabled(Trade()->SpeedButton34->Handle()));
    Shot("bidding");
    ClickMiddle(Trade()->Bids()[5]);
    ASSERT_TRUE(Play({}, {"OFFER 7S"}));
    // Clicking a bid closes the dialog.
    EXPECT_EQ(Trade(), nullptr);
    ASSERT_TRUE(Play({"OFFERS alice 7S", "OFFERS carl P", "OFFERS bob P"}));
    EXPECT_FALSE(table_->m_MiserOffer);

    // The talon is shown for a second while the table holds its input.
    const DWORD before = GetTickCount();
    ASSERT_TRUE(Play({"BOUGHT alice 7C 8C"}));
    // The unsigned difference of GetTickCount gives the elapsed milliseconds; 900 leaves room for
    // timer granularity under the one-second hold.
    EXPECT_GE(GetTickCount() - before, 900u);
    EXPECT_EQ(Status(), "Полученный прикуп");

    // The discard: "Снос" only with two cards, a third click changes nothing.
    ASSERT_TRUE(Play({"WAITING_FOR_DROP alice T:0:30"}));
    // The hand holds ten cards plus the two of the talon.
    EXPECT_EQ(Seat(0).GetHand().Count(), 12);
    EXPECT_FALSE(table_->sbDropCards->Enabled());
    ClickCard(0, "8C");
    EXPECT_FALSE(table_->sbDropCards->Enabled());
    ClickCard(0, "7D");
    EXPECT_TRUE(table_->sbDropCards->Enabled());
    // The third selection is refused, so only 8C and 7D stay selected.
    ClickCard(0, "AH");
    EXPECT_EQ(Selected(0), (std::vector<std::string>{"8C", "7D"}));
    Shot("discard");
    ClickMiddle(table_->sbDropCards);
    ASSERT_TRUE(Play({}, {"DROP 8C 7D"}));
    // The state goes back to 0 once the answer is out, as after the move and CONTINUE_GAME below.
    EXPECT_EQ(table_->m_State.Get(), 0);
    EXPECT_EQ(Seat(0).GetHand().Count(), 10);

    // The contract: no pass, "Уйду без трех" by WITHOUT_3.
    ASSERT_TRUE(Play({"WAITING_FOR_CALL alice 7S T:0:30"}));
    ASSERT_NE(Trade(), nullptr);
    EXPECT_EQ(Text(Trade()->Caption()), "Объявление игры");
    // A game must be named here, so pass is disabled, while the remize bid is open under the
    // WITHOUT_3 rule set above.
    EXPECT_FALSE(BidEnabled(TfrmTrade::kPass));
    EXPECT_TRUE(BidEnabled(TfrmTrade::kRemize));
    EXPECT_FALSE(BidEnabled(0));
    EXPECT_TRUE(BidEnabled(5));
    Shot("call");
    ClickMiddle(Trade()->Bids()[5]);
    ASSERT_TRUE(Play({}, {"CALL 7S"}));
    ASSERT_TRUE(Play({"CALLS alice 7S", "WHISTS bob Y", "WHISTS carl N", "START_ROUND"}));
    // CALLS with our name makes our seat the declarer.
    EXPECT_EQ(Seat(0).GetRole(), TPlayer::rlDeclarer);

    // Hearts led: a spade is refused, the ace of hearts played.
    ASSERT_TRUE(Play({"WAITING_FOR_MOVE bob bob T:0:30", "MOVES bob QH", "WAITING_FOR_MOVE alice alice T:0:30"}));
    // State 40 is the table waiting for our own card; 44 below is the state for a card from bob's
    // open hand.
    EXPECT_EQ(table_->m_State.Get(), 40);
    ClickCard(0, "JS");
    // JS does not follow the hearts led, so nothing is sent and the state is kept.
    EXPECT_TRUE(Sent().empty());
    ClickCard(0, "AH");
    ASSERT_TRUE(Play({}, {"MOVE alice AH"}));
    EXPECT_EQ(table_->m_State.Get(), 0);
    ASSERT_TRUE(Play({"MOVES alice AH", "MOVES carl JH"}));
    Shot("trick");
    ASSERT_TRUE(Play({"GETS_TRICK alice"}));
    EXPECT_EQ(Seat(0).GetAccount().GetTricks(), 1);
    // The statistic keeps the trick's three cards while the trick on the table is emptied.
    EXPECT_EQ(table_->m_Statistic->GetTrick().GetCount(), 3);
    EXPECT_EQ(table_->m_Trick->GetCount(), 0);

    // We lay bob's card from his open hand.
    ASSERT_TRUE(Play({"REVEALS_CARDS bob 7H 9C 10C", "WAITING_FOR_MOVE alice alice T:0:30", "MOVES alice KH",
                      "WAITING_FOR_MOVE bob alice T:0:30"}));
    EXPECT_EQ(table_->m_State.Get(), 44);
    // 9C is refused because bob still holds 7H and our KH led hearts.
    ClickCard(1, "9C");
    EXPECT_TRUE(Sent().empty());
    ClickCard(1, "7H");
    ASSERT_TRUE(Play({}, {"MOVE bob 7H"}));
    Shot("for_bob");

    // The deal's score.
    ASSERT_TRUE(Play({"PLAY_END", "TO_POOL alice 4", "TO_SCORE alice 12"}));
    // TO_POOL adds one entry with its points, and TO_SCORE leaves a score of 12.
    ASSERT_EQ(Seat(0).GetAccount().Entries().size(), 1u);
    EXPECT_EQ(Seat(0).GetAccount().Entries()[0].value, 4);
    EXPECT_EQ(Seat(0).GetAccount().GetScore(), 12);
    Shot("score");

    // The study of the finished deal, then "Продолжить" starts the next one.
    ASSERT_TRUE(Play({"END_PLAY_END"}));
    // State 49 is the study of the deal, in which sbDropCards is reused with the caption
    // Продолжить.
    EXPECT_EQ(table_->m_State.Get(), 49);
    ASSERT_TRUE(table_->sbDropCards->Visible());
    EXPECT_EQ(Text(table_->sbDropCards->Caption()), "Продолжить");
    Shot("study");
    ClickMiddle(table_->sbDropCards);
    ASSERT_TRUE(Play({}, {"CONTINUE_GAME"}));
    EXPECT_EQ(table_->m_State.Get(), 0);
    // Continuing clears our hand and hides the button before the next deal.
    EXPECT_EQ(Seat(0).GetHand().Count(), 0);
    EXPECT_FALSE(table_->sbDropCards->Visible());
}

// With WITHOUT_3 the remize bid is open, and it sends GO_TO_REMIZE rather than a CALL.
TEST_F(RecordedDeal, WithoutThreeIsChosenByItsButton)
{
    SetRule(table_, TPrefConventions::ckWithout3, true);
    ASSERT_TRUE(Play({"START_DEAL bob 1", std::string("YOUR_CARDS ") + kOurCards, "WAITING_FOR_CALL alice 7S T:0:30"}));
    ASSERT_NE(Trade(), nullptr);
    ClickMiddle(Trade()->Bids()[TfrmTrade::kRemize]);
    ASSERT_TRUE(Play({}, {"GO_TO_REMIZE"}));
}

TEST_F(RecordedDeal, QuestionsAreAnsweredByTheirButtons)
{
    // Each case names the prompt, the button as a pointer to a member of the table, its caption
    // and hint, the line sent and the state the answer leaves.
    const struct {
        const char* question;
        TButton* TfrmPref::*button;
        const char* caption;
        const char* hint;
        const char* sent;
        int state;
    } cases[] = {
        {"WAITING_FOR_WHIST", &TfrmPref::sbDropCards, "Вист", "Нажмите если Вы хотите вистовать", "WHIST Y", 0},
        {"WAITING_FOR_WHIST", &TfrmPref::bAgree, "Пас", "Нажмите если хотите спасовать", "WHIST N", 19},
        {"WAITING_FOR_HALF_WHIST", &TfrmPref::bHalfWhist, "За свои", "Нажмите если хотите уйти за свои", "WHIST H",
         19},
        {"WAITING_FOR_PLAYING_SELF", &TfrmPref::sbDropCards, "Играю", "Нажмите если хотите играть сам",
         "PLAY_SELF Y", 0},
        {"WAITING_FOR_PLAYING_SELF", &TfrmPref::bAgree, "Доверяю", "Нажмите если хотите деверить игру партнеру",
         "PLAY_SELF N", 0},
        {"WAITING_FOR_PLAY_TYPE", &TfrmPref::sbDropCards, "Всветлую", "Нажмите если хотите играть в светлую",
         "PLAY_TYPE L", 0},
        {"WAITING_FOR_PLAY_TYPE", &TfrmPref::bAgree, "Втемную", "Нажмите если хотите играть в темную", "PLAY_TYPE D",
         27},
        {"WAITING_FOR_TAKE_BOUGHT", &TfrmPref::sbDropCards, "В рожу", "Нажмите если не хотите брать прикуп",
         "TAKE_BOUGHT N", 0},
        {"WAITING_FOR_TAKE_BOUGHT", &TfrmPref::bAgree, "Беру прикуп", "Нажмите если хотите взять прикуп",
         "TAKE_BOUGHT Y", 0},
        {"WAITING_FOR_CHOSE_HAND", &TfrmPref::sbDropCards, "bob", "Нажмите если хотите открыть игрока 'bob'",
         "HAND bob", 0},
        {"WAITING_FOR_CHOSE_HAND", &TfrmPref::bAgree, "carl", "Нажмите если хотите открыть игрока 'carl'",
         "HAND carl", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " " + c.sent);
        // All cases run on the same table without a reopen, so CALLS sets the contract again
        // before each prompt.
        ASSERT_TRUE(Play({"CALLS alice 7S", std::string(c.question) + " alice T:0:30"}));
        // The pointer to member picks the button on the current table.
        TButton* button = table_->*c.button;
        ASSERT_TRUE(button->Visible());
        EXPECT_EQ(Text(button->Caption()), c.caption);
        Shot(std::string("question_") + c.sent);
        ClickMiddle(button);
        ASSERT_TRUE(Play({}, {c.sent}));
        // A pass and a half whist leave state 19 and dark play leaves 27, while the other answers
        // return to 0.
        EXPECT_EQ(table_->m_State.Get(), c.state);
        // The pointer over the button showed its long hint.
        EXPECT_EQ(Status(), c.hint);
        // Every answer hides all three question buttons, whichever of them was clicked.
        for (TButton* b : {table_->sbDropCards, table_->bAgree, table_->bHalfWhist})
            EXPECT_FALSE(b->Visible());
    }
}

// Under the Stalingrad rule a 6S contract gets WHIST Y sent at once with the button hidden. A 7S
// contract, or the rule off, leaves the question shown in state 19.
TEST_F(RecordedDeal, SixSpadesUnderStalingradAreWhistedWithoutAsking)
{
    const struct {
        bool stalingrad;
        const char* contract;
        std::vector<std::string> sent;
    } cases[] = {
        {true, "6S", {"WHIST Y"}},
        {true, "7S", {}},
        {false, "6S", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contract) + (c.stalingrad ? " under Stalingrad" : ""));
        // A new table for each case keeps the rule and the sent lines from carrying over.
        Reopen();
        SetRule(table_, TPrefConventions::ckStalingrad, c.stalingrad);
        Lines({std::string("CALLS bob ") + c.contract, "WAITING_FOR_WHIST alice T:0:30"});
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(table_->m_State.Get(), 19);
        EXPECT_EQ(table_->sbDropCards->Visible(), c.sent.empty());
    }
}

// MoveMode 0 plays a card on one click and 1 on a double click. Mode 2 raises the card on the
// first click and plays it on a second, and a click on another card moves the raise to it.
TEST_F(RecordedDeal, CardsArePlayedByTheClickOfEachMode)
{
    const struct {
        const char* name;
        int mode;
        std::vector<std::pair<const char*, int>> clicks;
        std::vector<std::string> sent;
    } cases[] = {
        {"single click", 0, {{"KH", 1}}, {"MOVE alice KH"}},
        {"double click, one click", 1, {{"KH", 1}}, {}},
        {"double click", 1, {{"KH", 2}}, {"MOVE alice KH"}},
        {"raise", 2, {{"KH", 1}}, {}},
        {"raise, then play", 2, {{"KH", 1}, {"KH", 1}}, {"MOVE alice KH"}},
        {"raise another", 2, {{"KH", 1}, {"7D", 1}}, {}},
        {"raise another, then play it", 2, {{"KH", 1}, {"7D", 1}, {"7D", 1}}, {"MOVE alice 7D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table_->m_Settings.MoveMode = static_cast<unsigned char>(c.mode);
        ASSERT_TRUE(Play({std::string("YOUR_CARDS ") + kOurCards, "WAITING_FOR_MOVE alice alice T:0:30"}));
        for (const auto& click : c.clicks)
            ClickCard(0, click.first, click.second);
        EXPECT_EQ(Sent(), c.sent);
        // In raise mode a card left unplayed must be the only one selected, the last one clicked.
        if (c.mode == 2 && c.sent.empty()) {
            EXPECT_EQ(Selected(0), std::vector<std::string>{c.clicks.back().first});
        }
    }
}

// The suit led must be followed; without it a trump must be played, here hearts under 7H. Under 7N
// or M, or with no lead, any card goes.
TEST_F(RecordedDeal, ACardThatBreaksTheFollowSuitRuleIsNotSent)
{
    const struct {
        const char* contract;
        const char* hand;
        const char* led;
        const char* clicked;
        bool sent;
    } cases[] = {
        {"7H", "7S 8H 9C", "", "9C", true},
        {"7H", "7S 8H 9C", "AS", "8H", false},
        {"7H", "7S 8H 9C", "AS", "7S", true},
        {"7H", "8H 9C", "AS", "9C", false},
        {"7H", "8H 9C", "AS", "8H", true},
        {"7H", "9C 10C", "AS", "9C", true},
        {"7N", "8H 9C", "AS", "9C", true},
        {"M", "8H 9C", "AS", "9C", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.contract) + ", " + c.hand + ", led " + c.led + ", " + c.clicked);
        // Fresh rather than Reopen, because ClickCard needs the hand laid out on a shown table.
        Fresh();
        std::vector<std::string> lines = {std::string("CALLS carl ") + c.contract, std::string("YOUR_CARDS ") + c.hand};
        // An empty led text means we lead, so no MOVES line is sent.
        if (*c.led)
            lines.push_back(std::string("MOVES bob ") + c.led);
        lines.push_back("WAITING_FOR_MOVE alice alice T:0:30");
        ASSERT_TRUE(Play(lines));
        ClickCard(0, c.clicked);
        EXPECT_EQ(Sent(), c.sent ? std::vector<std::string>{std::string("MOVE alice ") + c.clicked}
                                     : std::vector<std::string>{});
        // A refused card leaves the table waiting in state 40.
        EXPECT_EQ(table_->m_State.Get(), c.sent ? 0 : 40);
    }
}

// Talon B gives the caption with the talon and NB the one without, while the jumps rule opens 7S.
// In these cases misere closes after our own bid or a nine or ten, but stays open after another's
// eight.
TEST_F(RecordedDeal, TheBiddingDialogFollowsTheTalonTheJumpsRuleAndTheBidsSoFar)
{
    const struct {
        const char* name;
        std::vector<std::string> before;
        const char* talon;
        bool jumps;
        const char* caption;
        bool sevenSpades;
        bool miser;
    } cases[] = {
        {"with the talon, jumps", {}, "B", true, "Торговля (с прикупом)", true, true},
        {"without the talon, no jumps", {}, "NB", false, "Торговля (без прикупа)", false, true},
        {"after our bid", {"OFFERS alice 6S"}, "B", true, "Торговля (с прикупом)", true, false},
        {"after a nine", {"OFFERS bob 9S"}, "B", true, "Торговля (с прикупом)", true, false},
        {"after a ten", {"OFFERS carl 10H"}, "B", true, "Торговля (с прикупом)", true, false},
        {"after another's eight", {"OFFERS bob 8S"}, "B", true, "Торговля (с прикупом)", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        SetRule(table_, TPrefConventions::ckJumpsInTrading, c.jumps);
        Lines(c.before);
        Line(std::string("WAITING_FOR_OFFER alice 6C ") + c.talon + " T:0:30");
        ASSERT_NE(Trade(), nullptr);
        EXPECT_EQ(Text(Trade()->Caption()), c.caption);
        EXPECT_FALSE(BidEnabled(0));
        EXPECT_TRUE(BidEnabled(1));
        EXPECT_EQ(BidEnabled(5), c.sevenSpades);
        EXPECT_EQ(IsWindowEnabled(Trade()->SpeedButton34->Handle()) != FALSE, c.miser);
        // Only showing the dialog must send nothing.
        EXPECT_TRUE(TakeSent().empty());
    }
}

}
