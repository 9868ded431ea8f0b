/*
 * Feeds server lines to the three-seat table one at a time and checks what each leaves in the
 * seats, bubbles, status bar, caption, countdown and table fields. Most tests loop over a table of
 * cases and call Reopen for each, so every case starts from a new table with alice, bob and carl
 * seated and nothing sent. Line handles a line at once. Where a line starts a hold and LockCount
 * reads 1, the test waits up to 3000 ms for it to reach 0 before going on. The recorded deal saves
 * screenshots of the table's window at three points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DealTableKit.h"
#include "TCard.h"
#include "TConteinerCards.h"
#include "TStatisticGame.h"
#include "support/Screenshot.h"

using tablekit::DealTable;
using tablekit::Text;

namespace {

// Ten cards for alice's YOUR_CARDS. They hold 7S and 8S but neither 7C nor 8C, so a talon of 7C 8C
// adds two cards, while 7S 8C adds only one.
const char* const kOurCards = "7S 8S 9S 10S JS QH KH AH 7D 8D";

// The bid in its mark-up form, which is the text Bubble returns for a seat that made that offer.
std::string Markup(const char* bid)
{
    return BidToText(bid, true).CStr();
}

}

TEST_F(DealTable, ARecordedDealFromItsStartToTheFirstTrick)
{
    // The table is shown so that the screenshots below capture a drawn window.
    table_->Show();
    Line("START_DEAL bob 1");
    // The caption carries our name, the deal number from START_DEAL and the player who moves
    // first.
    EXPECT_EQ(Caption(), "Преферанс - <alice>. Раздача №1. Первый ход: bob");
    // Settlement suggestions stay off until START_ROUND turns them on.
    EXPECT_FALSE(table_->m_SuggestAllowed);

    Lines({std::string("YOUR_CARDS ") + kOurCards, "SHIRT_CARDS bob 10", "SHIRT_CARDS carl 10", "SHIRT_BOUGHT"});
    // Only our hand holds open cards; the other two seats hold backs, which GetClosedCount counts.
    EXPECT_EQ(Seat(0).GetHand().Count(), 10);
    EXPECT_EQ(Seat(1).GetHand().GetClosedCount(), 10);
    EXPECT_EQ(Seat(2).GetHand().GetClosedCount(), 10);
    testenv::SaveScreenshot(table_->Handle(), "deal_hands");

    Line("WAITING_FOR_OFFER bob 6S B T:0:30");
    // A turn question starts the move countdown: T:0:30 is 0 minutes and 30 seconds, so 30
    // seconds.
    EXPECT_NE(table_->m_CountdownTask, -1);
    EXPECT_EQ(table_->m_CountdownSeconds, 30);
    Line("OFFERS bob 6S");
    EXPECT_EQ(Bubble(1), Markup("6S"));
    // The answer stops the countdown and puts the task id back to -1.
    EXPECT_EQ(table_->m_CountdownTask, -1);
    EXPECT_TRUE(table_->m_MiserOffer);
    Lines({"WAITING_FOR_OFFER alice 7S B T:0:30", "OFFERS alice 7S", "OFFERS carl P"});
    EXPECT_EQ(Bubble(0), Markup("7S"));
    // The misère offer stays open after bob's 6S and closes once alice has offered, as OFFERS
    // alice 6S also shows in the bid cases below.
    EXPECT_FALSE(table_->m_MiserOffer);

    // BOUGHT lays the two talon cards into the trick and starts a hold. The wait lets the hold run
    // out before the drop question.
    Line("BOUGHT alice 7C 8C");
    EXPECT_EQ(Status(), "Полученный прикуп");
    EXPECT_EQ(table_->LockCount(), 1);
    EXPECT_EQ(table_->m_Trick->GetCount(), 2);
    testenv::SaveScreenshot(table_->Handle(), "deal_talon");
    ASSERT_TRUE(testenv::WaitFor([this] { return table_->LockCount() == 0; }, 3000));

    Line("WAITING_FOR_DROP alice T:0:30");
    // The talon bought by alice joins her hand only now: 10 + 2 = 12.
    EXPECT_EQ(Seat(0).GetHand().Count(), 12);
    EXPECT_TRUE(table_->sbDropCards->Visible());
    EXPECT_EQ(Text(table_->sbDropCards->Caption()), "Снос");
    // The drop button is shown but stays disabled while no cards are selected. With RaiseTalon the
    // two talon cards come selected and it is enabled.
    EXPECT_FALSE(table_->sbDropCards->Enabled());

    Line("CALLS alice 7S");
    EXPECT_EQ(table_->m_State.Get(), 0);
    // For 7S the contract reads kind 8 and level 1. CALLS resets the state to 0.
    EXPECT_EQ(table_->m_BidKind, 8);
    EXPECT_EQ(table_->m_BidLevel, 1);
    EXPECT_EQ(Status(), std::string("alice играет: ") + BidToText("7S", false).CStr());
    // The tray tip keeps the status text set through the table: the discard prompt's.
    EXPECT_EQ(Text(table_->m_StatusText), "Выберете две карты для сноса и нажмите 'Снос'");
    EXPECT_EQ(Bubble(0), "Играю " + Markup("7S"));
    EXPECT_EQ(Seat(0).GetRole(), TPlayer::rlDeclarer);

    Lines({"WHISTS bob Y", "WHISTS carl N", "START_ROUND"});
    EXPECT_EQ(Seat(1).GetRole(), TPlayer::rlWhists);
    // bob's Y makes him a whister and carl's N a passer.
    EXPECT_EQ(Seat(2).GetRole(), TPlayer::rlPasses);
    EXPECT_TRUE(table_->m_SuggestAllowed);

    Line("WAITING_FOR_MOVE bob bob T:0:30");
    // bob is both the mover and the one choosing, which gives state 41. The other pairings are
    // checked in TheCardTurnSetsTheStateAndStatusBySeats.
    EXPECT_EQ(table_->m_State.Get(), 41);
    EXPECT_EQ(Status(), "Ожидаем хода 'bob'");
    // Empties the sounds collected so far, so the count below holds only the move's sound.
    TakeSounds();
    Line("MOVES bob QD");
    EXPECT_EQ(table_->m_State.Get(), 0);
    // bob's closed cards go from 10 to 9, and his card enters the trick under seat 1.
    EXPECT_EQ(Seat(1).GetHand().GetClosedCount(), 9);
    ASSERT_EQ(table_->m_Trick->GetCount(), 1);
    EXPECT_EQ(table_->m_Trick->GetCard(0)->GetSeat(), 1);
    EXPECT_EQ(TakeSounds().size(), 1u);
    // After the third card, GETS_TRICK credits alice and copies the three cards into the
    // statistics. It also starts a hold, and the table's trick is cleared only when that hold
    // ends.
    Lines({"WAITING_FOR_MOVE alice alice T:0:30", "MOVES alice AH", "MOVES carl 9D", "GETS_TRICK alice"});
    // alice's 12 cards less the AH she played.
    EXPECT_EQ(Seat(0).GetHand().Count(), 11);
    EXPECT_EQ(Seat(0).GetAccount().GetTricks(), 1);
    EXPECT_EQ(table_->m_Statistic->GetTrick().GetCount(), 3);
    EXPECT_EQ(table_->LockCount(), 1);
    testenv::SaveScreenshot(table_->Handle(), "deal_trick");
    ASSERT_TRUE(testenv::WaitFor([this] { return table_->LockCount() == 0; }, 3000));
    EXPECT_EQ(table_->m_Trick->GetCount(), 0);
    // No line of the whole deal made the table send anything.
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(DealTable, AnEarlierTalonNeverComesIntoTheHand)
{
    // Each case puts something between a BOUGHT for alice and the drop question. Only in the same
    // deal does the talon still join the hand and bring up the drop button; a new deal, a
    // talon-less BOUGHT or a reset leaves 10 cards.
    const struct {
        const char* name;
        std::function<void()> between;
        int cards;
    } cases[] = {
        {"the same deal", [] {}, 12},
        {"a new deal", [this] { Line("START_DEAL bob 2"); }, 10},
        {"a deal without talon", [this] { Line("BOUGHT N N N"); }, 10},
        {"the deal reset", [this] { table_->ResetDeal(); }, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        Line("BOUGHT alice 7C 8C");
        c.between();
        Lines({std::string("YOUR_CARDS ") + kOurCards, "WAITING_FOR_DROP alice T:0:30"});
        EXPECT_EQ(Seat(0).GetHand().Count(), c.cards);
        EXPECT_EQ(table_->sbDropCards->Visible(), c.cards == 12);
    }
}

TEST_F(DealTable, TheTalonIsTakenIntoAnotherHandOnlyByItsTaker)
{
    // bob's talon never joins alice's hand, which keeps 10.
    Lines({"BOUGHT bob 7C 8C", std::string("YOUR_CARDS ") + kOurCards, "WAITING_FOR_DROP alice T:0:30"});
    EXPECT_EQ(Seat(0).GetHand().Count(), 10);
    Reopen();
    // With RaiseTalon the talon cards come selected. Both 7S and 8C count as selected, though 7S
    // was already in the hand, so the drop button is enabled.
    table_->m_Settings.RaiseTalon = true;
    // A card of the talon already in the hand is not doubled.
    Lines({"BOUGHT alice 7S 8C", std::string("YOUR_CARDS ") + kOurCards, "WAITING_FOR_DROP alice T:0:30"});
    EXPECT_EQ(Seat(0).GetHand().Count(), 11);
    EXPECT_EQ(Seat(0).GetHand().GetSelectedCount(), 2);
    EXPECT_TRUE(table_->sbDropCards->Enabled());
}

TEST_F(DealTable, AnswersShowTheirBubbleAndRole)
{
    const struct {
        const char* line;
        int seat;
        std::string bubble;
        int role;
    } cases[] = {
        {"OFFERS bob 6S NB", 1, Markup("6S") + " (БП)", TPlayer::rlBidding},
        {"OFFERS bob 6S nb", 1, Markup("6S"), TPlayer::rlBidding},
        {"OFFERS carl M", 2, Markup("M"), TPlayer::rlDeclarer},
        {"WHISTS bob N", 1, "Пас", TPlayer::rlPasses},
        {"WHISTS bob Y", 1, "Вист", TPlayer::rlWhists},
        {"WHISTS bob H", 1, "За свои", TPlayer::rlPasses},
        {"WHISTS bob X", 1, "", TPlayer::rlBidding},
        {"PLAY_SELFS carl Y", 2, "Играю", TPlayer::rlWhists},
        {"PLAY_SELFS carl N", 2, "Доверяю", TPlayer::rlPasses},
        {"PLAY_TYPE_IS carl L", 2, "Всветлую", TPlayer::rlBidding},
        {"PLAY_TYPE_IS carl D", 2, "Втемную", TPlayer::rlBidding},
        {"TAKE_BOUGHTS bob Y", 1, "Беру прикуп", TPlayer::rlBidding},
        {"TAKE_BOUGHTS bob N", 1, "В рожу", TPlayer::rlBidding},
        {"HANDS carl open bob", 2, "open bob", TPlayer::rlBidding},
        {"REMIZE bob", 1, "Без 3-х", TPlayer::rlBidding},
    };
    // Each answer word sets a bubble and a role. WHISTS H has its own text but the passer role,
    // like N. An unknown X leaves an empty bubble and the bidding role. Upper-case NB adds a
    // suffix to the bid, while lower-case nb does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Reopen();
        // A running countdown for bob before each line lets the check below show that every one of
        // these answers stops it.
        table_->StartTurnCountdown("bob", "T:0:30");
        Line(c.line);
        EXPECT_EQ(Bubble(c.seat), c.bubble);
        EXPECT_EQ(Seat(c.seat).GetRole(), c.role);
        EXPECT_EQ(table_->m_CountdownTask, -1);
    }
    Reopen();
    Lines({"PLAY_TYPE_IS carl L"});
    EXPECT_TRUE(table_->m_LightGame);
    // With the light game set, a TAKE_BOUGHTS word other than Y or N shows no bubble.
    Line("TAKE_BOUGHTS bob maybe");
    EXPECT_EQ(Bubble(1), "");
}

TEST_F(DealTable, BidsAndContractsSetTheMisereOfferAndTheContract)
{
    const struct {
        std::vector<std::string> lines;
        bool miser;
        int kind;
        int level;
    } cases[] = {
        {{"OFFERS bob 8S"}, true, 0, 0},
        {{"OFFERS bob 9S"}, false, 0, 0},
        {{"OFFERS bob 10H"}, false, 0, 0},
        {{"OFFERS alice 6S"}, false, 0, 0},
        {{"OFFERS bob M"}, false, 40, 0},
        {{"CALLS - P"}, true, 1, 0},
        {{"CALLS - 8D"}, true, 7, 3},
        {{"CALLS carl M"}, true, 40, 0},
        {{"BOUGHT N N N"}, true, 1, 0},
        {{"FIRST_BOUGHT 7S"}, true, 1, 0},
    };
    // Offers leave kind and level at 0, except M, which gives kind 40. Only offers clear the
    // misère flag here; the contract lines keep it set while writing kind and level, e.g. CALLS -
    // 8D gives 7 and 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        Reopen();
        Lines(c.lines);
        EXPECT_EQ(table_->m_MiserOffer, c.miser);
        EXPECT_EQ(table_->m_BidKind, c.kind);
        EXPECT_EQ(table_->m_BidLevel, c.level);
    }
    Reopen();
    // A contract with "-" for its player makes all three seats passers.
    Line("CALLS - 8D");
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(Seat(seat).GetRole(), TPlayer::rlPasses);
    // A BOUGHT with no talon starts no hold and leaves the status empty.
    Line("BOUGHT N N N");
    EXPECT_EQ(table_->LockCount(), 0);
    EXPECT_EQ(Status(), "");
    Line("FIRST_BOUGHT 7S");
    ASSERT_EQ(table_->m_Trick->GetCount(), 1);
    // The card shown by FIRST_BOUGHT goes into the trick under seat 3, which none of the players'
    // seats 0 to 2 uses.
    EXPECT_EQ(table_->m_Trick->GetCard(0)->GetSeat(), 3);
}

TEST_F(DealTable, TheCardTurnSetsTheStateAndStatusBySeats)
{
    const struct {
        const char* line;
        unsigned char before;
        unsigned char state;
        const char* status;
    } cases[] = {
        {"WAITING_FOR_MOVE alice alice T:0:30", 0, 40, "Ваш ход"},
        {"WAITING_FOR_MOVE carl carl T:0:30", 0, 42, "Ожидаем хода 'carl'"},
        {"WAITING_FOR_MOVE dave alice T:0:30", 0, 46, "Вы ходите за игрока: 'dave'"},
        {"WAITING_FOR_MOVE bob alice T:0:30", 0, 44, "Вы ходите за игрока: 'bob'"},
        {"WAITING_FOR_MOVE alice carl T:0:30", 0, 42, "За Вас ходит игрок 'carl'"},
        {"WAITING_FOR_MOVE bob carl T:0:30", 0, 42, "Игрок 'carl' ходит за 'bob'"},
        {"WAITING_FOR_MOVE carl carl T:0:30", 49, 49, "Ожидаем хода 'carl'"},
        {"WAITING_FOR_MOVE alice nobody T:0:30", 7, 7, ""},
    };
    // dave is seated at the top before each case, so he can be named as a mover. The state is
    // preset and then a move question is sent. The first name is the mover and the second the one
    // choosing: we moving for ourselves gives 40, for bob 44, for dave 46, and any choice by carl
    // gives 42. A preset 49 is kept. A chooser who is nobody keeps a preset 7 and shows no status.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Reopen();
        Line("TOP_PLAYER_IS dave");
        table_->m_State.Set(c.before);
        Line(c.line);
        EXPECT_EQ(table_->m_State.Get(), c.state);
        EXPECT_EQ(Status(), c.status);
        // The countdown runs exactly when a status text was shown.
        EXPECT_EQ(table_->m_CountdownTask != -1, *c.status != '\0');
    }
}

TEST_F(DealTable, CardCountsAndRevealedHands)
{
    // A count of 300 ends up as 44 closed cards.
    Line("SHIRT_CARDS bob 300");
    EXPECT_EQ(Seat(1).GetHand().GetClosedCount(), 44);
    // An unreadable count shows the error and leaves the earlier 44 untouched.
    Line("SHIRT_CARDS bob 1x");
    EXPECT_EQ(ShownError(), std::make_pair(std::string("Ошибка"), std::string("Получено неверное количество карт")));
    EXPECT_EQ(Seat(1).GetHand().GetClosedCount(), 44);
    // The count 4x is not taken, which leaves 3, and GETS_TRICK adds one, giving 4.
    Lines({"TRICKS_TAKEN carl 3", "TRICKS_TAKEN carl 4x", "GETS_TRICK carl"});
    EXPECT_EQ(Seat(2).GetAccount().GetTricks(), 4);
    // Revealed cards open bob's hand in draw mode 1. The left player's image is resized to reach
    // down to our say image, and never below 0 high.
    Line("REVEALS_CARDS bob 7S 8S AH");
    EXPECT_EQ(Seat(1).GetHand().Count(), 3);
    EXPECT_EQ(Seat(1).GetHand().GetDrawMode(), 1);
    EXPECT_EQ(table_->ImageLeftPlayer->Height(),
              std::max(0, table_->ImageForOurSay->Top() - table_->ImageLeftPlayer->Top()));
    // A move from a revealed hand removes that card: 3 becomes 2.
    Line("MOVES bob 8S");
    EXPECT_EQ(Seat(1).GetHand().Count(), 2);
}

TEST_F(DealTable, TheLastTrickBlockAddsToThePicture)
{
    // Inside the block, LAST_MOVE bob files under seat 1, LAST_BOUGHT under seat 3 and an unseated
    // name under 255. MOVES is taken as a line of the block and does not reach the table's trick.
    Lines({"LAST_TRICK", "LAST_MOVE bob 7S", "LAST_BOUGHT 8S", "LAST_MOVE nobody 9S", "MOVES bob 7S",
           "END_LAST_TRICK"});
    const TConteinerCards& trick = table_->m_Statistic->GetTrick();
    ASSERT_EQ(trick.GetCount(), 3);
    EXPECT_EQ(trick.GetCard(0)->GetSeat(), 1);
    EXPECT_EQ(trick.GetCard(1)->GetSeat(), 3);
    EXPECT_EQ(trick.GetCard(2)->GetSeat(), 255);
    EXPECT_EQ(table_->m_PoolMode, 0);
    EXPECT_EQ(table_->m_Trick->GetCount(), 0);
}

TEST_F(DealTable, TheMoveCountdownReadsItsTimeText)
{
    const struct {
        const char* time;
        bool runs;
        int seconds;
    } cases[] = {
        {"T:1:30", true, 90}, {"X:0:05", true, 5}, {"T:2", true, 120}, {"T:x:y", true, 0},
        {"S:1:30", false, 0}, {"", false, 0},
    };
    // The letter before the first colon must be T or X, or the countdown does not run. The rest is
    // minutes then seconds: T:1:30 is 60 + 30 = 90 and T:2 is 120. An unreadable T:x:y still runs,
    // with 0 seconds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        table_->StopTurnCountdown();
        table_->m_CountdownSeconds = 0;
        table_->StartTurnCountdown("bob", c.time);
        EXPECT_EQ(table_->m_CountdownTask != -1, c.runs);
        EXPECT_EQ(table_->m_CountdownSeconds, c.seconds);
    }
    // Starting again while a countdown runs keeps the same task and only takes the new time.
    table_->StartTurnCountdown("bob", "T:0:10");
    const int task = table_->m_CountdownTask;
    table_->StartTurnCountdown("bob", "T:0:20");
    EXPECT_EQ(table_->m_CountdownTask, task);
    EXPECT_EQ(table_->m_CountdownSeconds, 20);
}

TEST_F(DealTable, ATrickUpdatesTheSettlementBubble)
{
    const struct {
        const char* name;
        const char* from;
        const char* to;
        int value;
        bool allowed;
        int seat;
        std::string bubble;
        int after;
    } cases[] = {
        {"no offer", "alice", "alice", -1, true, 0, "", -1},
        {"offers not allowed yet", "alice", "alice", 8, false, 0, "", 8},
        {"more than can be taken", "alice", "alice", 8, true, 0, "Беру 6", 6},
        {"fewer than taken", "bob", "alice", 1, true, 1, "Отдаем 2", 2},
        {"still possible", "bob", "alice", 5, true, 1, "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        // After GETS_TRICK alice, the tricks read alice 2, bob 2 and carl 2, with four of ten
        // still to play. An offer of 8 for alice is more than 2 + 4, so it drops to 6. An offer of
        // 1 from bob is less than his 2, so it rises to 2. An offer of 5 fits, so no bubble shows.
        // An offer of -1 means none, and with offers not allowed the value stays as it was.
        Lines({"TRICKS_TAKEN alice 1", "TRICKS_TAKEN bob 2", "TRICKS_TAKEN carl 2"});
        table_->m_SuggestFrom = c.from;
        table_->m_SuggestTo = c.to;
        table_->m_SuggestValue = c.value;
        table_->SetSuggestAllowed(c.allowed);
        Line("GETS_TRICK alice");
        EXPECT_EQ(Bubble(c.seat), c.bubble);
        EXPECT_EQ(table_->m_SuggestValue, c.after);
        // Every case ends with the trick's hold started.
        EXPECT_EQ(table_->LockCount(), 1);
    }
    // A settlement name that no player has stops the trick's handling before the hold.
    Reopen();
    table_->m_SuggestFrom = "dave";
    table_->m_SuggestTo = "dave";
    table_->m_SuggestValue = 3;
    table_->SetSuggestAllowed(true);
    Line("GETS_TRICK alice");
    // The trick is still credited to alice, but no hold follows and nothing is shown.
    EXPECT_EQ(Seat(0).GetAccount().GetTricks(), 1);
    EXPECT_EQ(table_->LockCount(), 0);
    EXPECT_EQ(ShownError(), std::make_pair(std::string(), std::string()));
}

TEST_F(DealTable, ActionButtonsAreHiddenAndCentredAboveOurHand)
{
    // Each button gets 80 by 25, a hint, and is enabled and shown. bAgree is then hidden, so only
    // two buttons are arranged.
    for (TButton* button : {table_->sbDropCards, table_->bAgree, table_->bHalfWhist}) {
        button->SetBounds(0, 0, 80, 25);
        button->Hint = "|x";
        button->SetEnabled(true);
        button->Show();
    }
    table_->bAgree->Hide();
    table_->ArrangeActionButtons();
    // Two buttons of 80 with 3 after each: 166 wide, centred on the play panel.
    const int left = table_->Panel2->Width() / 2 - 83;
    EXPECT_EQ(table_->sbDropCards->Left(), left);
    EXPECT_EQ(table_->bHalfWhist->Left(), left + 83);
    // The row sits 28 above our player's image: the 25-pixel height plus a gap of 3.
    EXPECT_EQ(table_->bHalfWhist->Top(), table_->ImageOurPlayer->Top() - 28);
    EXPECT_EQ(table_->sbDropCards->Top(), table_->bHalfWhist->Top());
    // Hiding clears all three: not visible, disabled, and the hint emptied.
    table_->HideActionButtons();
    for (TButton* button : {table_->sbDropCards, table_->bAgree, table_->bHalfWhist}) {
        EXPECT_FALSE(button->Visible());
        EXPECT_FALSE(button->Enabled());
        EXPECT_EQ(Text(button->Hint), "");
    }
}
