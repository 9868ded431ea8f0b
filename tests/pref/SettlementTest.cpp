/*
 * Feeds protocol lines to a dealt table through the DealTable fixture and checks what they do to
 * bubbles, buttons, state values, timer tasks and score entries. The lines cover offers about
 * tricks, agreements, refusals, the end-of-deal score lines and game over. StatesTable builds on
 * the fixture: it shows the table, creates the leaving dialog and keeps a pointer to it, and Row
 * finds a player's entry in that dialog's grid. The reconnect, time-out and runaway tests call the
 * table's handlers directly instead of feeding lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DealTableKit.h"
#include "TCard.h"
#include "TMyDrawGrid.h"
#include "UfrmGameOver.h"
#include "UfrmQuit.h"
#include "support/Screenshot.h"

using tablekit::DealTable;
using tablekit::Text;

namespace {

// The first letter is the Latin C.
const char kLatinAgreed[] = "Cогласен";

// Gives a bid's text as the table renders it, so the expected bubbles can follow that rendering
// without spelling it out.
std::string Markup(const char* bid)
{
    return BidToText(bid, true).CStr();
}

// A table with its leaving dialog.
class StatesTable : public DealTable {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that table_ exists. m_QuitForm is read straight after
        // CreateQuitDialog has filled it.
        DealTable::SetUp();
        table_->Show();
        table_->CreateQuitDialog();
        quit_ = static_cast<TfrmQuit*>(table_->m_QuitForm);
    }
    // Returns nullptr when no grid entry has the name, so the tests assert on it before reading
    // fields.
    const TGridUnit* Row(const char* name) const
    {
        for (const TGridUnit& unit : quit_->grid->Units())
            if (Text(unit.name) == name)
                return &unit;
        return nullptr;
    }
    TfrmQuit* quit_ = nullptr;
};

}

TEST_F(DealTable, AnOfferShowsTheBubblesAndTheAnswerButtonsUnderOurHand)
{
    table_->Show();
    struct Case {
        const char* line;
        std::vector<std::string> bubbles;
        bool buttons;
        int value;
    };
    // Bubbles are listed for seats 0, 1 and 2 (alice, bob, carl). The offer appears on the seat of
    // the first name: "Беру" when both names are the same, "Отдаем" when they differ, and
    // "Думаю..." on the other seats. Only the count's leading digits are read, so "x5" gives 0.
    const Case cases[] = {
        {"SUGGESTS bob bob 7", {"Думаю...", "Беру 7", "Думаю..."}, true, 7},
        {"SUGGESTS carl bob 4", {"Думаю...", "Думаю...", "Отдаем 4"}, true, 4},
        // Our own offer: nothing to answer.
        {"SUGGESTS alice alice 8", {"Беру 8", "Думаю...", "Думаю..."}, false, 8},
        // The count is read from its leading digits.
        {"SUGGESTS bob bob x5", {"Думаю...", "Беру 0", "Думаю..."}, true, 0},
        {"SUGGESTS bob bob 6 tricks", {"Думаю...", "Беру 6", "Думаю..."}, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Line(c.line);
        for (int seat = 0; seat < 3; ++seat)
            EXPECT_EQ(Bubble(seat), c.bubbles[seat]) << seat;
        EXPECT_EQ(table_->sbDropCards->Visible(), c.buttons);
        EXPECT_EQ(table_->bAgree->Visible(), c.buttons);
        EXPECT_EQ(table_->m_SuggestValue, c.value);
        if (c.buttons) {
            EXPECT_EQ(Text(table_->sbDropCards->Caption()), "Не согласен");
            EXPECT_EQ(Text(table_->bAgree->Caption()), "Согласен");
            EXPECT_TRUE(table_->sbDropCards->Enabled());
            EXPECT_TRUE(table_->bAgree->Enabled());
            EXPECT_EQ(Text(table_->sbDropCards->Hint), "|Нажмите если не согласны с предложением");
            EXPECT_EQ(Text(table_->bAgree->Hint), "|Нажмите если согласны с предложением");
            // The agree button sits 3 pixels to the right of the refuse button, and both stay
            // above our hand.
            EXPECT_EQ(table_->bAgree->Left(), table_->sbDropCards->Left() + table_->sbDropCards->Width() + 3);
            EXPECT_LT(table_->bAgree->Top() + table_->bAgree->Height(), table_->ImageOurPlayer->Top());
        }
    }
    Line("SUGGESTS carl bob 4");
    // The two names from the line are kept as the offer's sender and subject.
    EXPECT_EQ(Text(table_->m_SuggestFrom), "carl");
    EXPECT_EQ(Text(table_->m_SuggestTo), "bob");
    testenv::SaveScreenshot(table_->Handle(), "settle_offer");

    // An unknown name stops before anything changes.
    Line("SUGGESTS dave bob 3");
    EXPECT_EQ(Bubble(2), "Отдаем 4");
    EXPECT_EQ(table_->m_SuggestValue, 4);
}

TEST_F(DealTable, AnOfferWhileTheDealIsStudiedChangesNothing)
{
    // After the score lines end, the table is in state 49, studying the deal. The offer is then
    // ignored: no bubble, m_SuggestValue stays -1 and the button keeps its continue caption.
    Lines({"PLAY_END", "END_PLAY_END"});
    ASSERT_TRUE(table_->m_State.Is(49));
    Line("SUGGESTS bob bob 7");
    EXPECT_EQ(Bubble(1), "");
    EXPECT_EQ(table_->m_SuggestValue, -1);
    EXPECT_EQ(Text(table_->sbDropCards->Caption()), "Продолжить");
}

TEST_F(DealTable, AgreementsShowTheLatinCAndOursHidesTheButtons)
{
    Line("SUGGESTS bob bob 7");
    // Only the first word after AGREES is taken as the name. Another player's agreement leaves our
    // buttons up.
    Line("AGREES carl and more");
    EXPECT_EQ(Bubble(2), kLatinAgreed);
    EXPECT_TRUE(table_->bAgree->Visible());
    Line("AGREES alice");
    EXPECT_EQ(Bubble(0), kLatinAgreed);
    EXPECT_FALSE(table_->bAgree->Visible());
    EXPECT_FALSE(table_->sbDropCards->Visible());
}

TEST_F(DealTable, ARefusedOfferShowsEachPlayersPartAgain)
{
    struct Case {
        const char* contract;
        bool whist10Check;
        std::vector<std::string> bubbles;
    };
    // After a refusal each bubble shows that player's part in the contract again. With 6S we
    // whist, bob passes and carl plays. With misère, or 10H under the whist10 rule, the others
    // show "Играю" and "Доверяю" instead.
    const Case cases[] = {
        {"6S", false, {"Вист", "Пас", "Играю " + Markup("6S")}},
        {"M", false, {"Играю", "Доверяю", "Играю Мизер"}},
        {"10H", true, {"Играю", "Доверяю", "Играю " + Markup("10H")}},
        {"10H", false, {"Вист", "Пас", "Играю " + Markup("10H")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contract);
        // The whist10 rule is set before each CALLS line, so that the contract is judged with it.
        table_->m_Conventions.rules[TPrefConventions::ckWhist10] = c.whist10Check ? 1 : 0;
        Line(std::string("CALLS carl ") + c.contract);
        Seat(0).SetRole(TPlayer::rlWhists);
        Line("SUGGESTS carl carl 6");
        Line("NO_COMPROMICES bob");
        for (int seat = 0; seat < 3; ++seat)
            EXPECT_EQ(Bubble(seat), c.bubbles[seat]) << seat;
        // A refusal also clears the offer's value and subject and hides the agree button.
        EXPECT_EQ(table_->m_SuggestValue, -1);
        EXPECT_EQ(Text(table_->m_SuggestTo), "");
        EXPECT_FALSE(table_->bAgree->Visible());
    }
    // A player still bidding keeps the refusal; one sitting out keeps its text.
    Seat(1).SetRole(TPlayer::rlBidding);
    Line("NO_COMPROMICES bob");
    EXPECT_EQ(Bubble(1), "Не согласен");
}

TEST_F(DealTable, AnOfferBubbleFollowsTheTricksLeft)
{
    table_->Show();
    // bob already has 3 tricks. Each further trick he takes lowers our standing offer by one, from
    // 7 to 6, and m_SuggestValue follows it.
    Lines({"START_ROUND", "TRICKS_TAKEN bob 3", "SUGGESTS alice alice 7"});
    EXPECT_EQ(Bubble(0), "Беру 7");
    Line("GETS_TRICK bob");
    EXPECT_EQ(Bubble(0), "Беру 6");
    EXPECT_EQ(table_->m_SuggestValue, 6);
    testenv::SaveScreenshot(table_->Handle(), "settle_lowered");
}

TEST_F(DealTable, TheEndOfTheScoreLinesOpensTheStudyOfTheDeal)
{
    table_->Show();
    // Offers are allowed first, so the end of the score lines can be seen switching them off.
    table_->SetSuggestAllowed(true);
    // Link state 2 is cleared by the end of the score lines; link state 3 is kept.
    Seat(1).SetLinkState(2);
    Seat(2).SetLinkState(3);
    // Inside the score lines the word still ends them.
    Lines({"PLAY_END", "TO_POOL alice 2", "END_PLAY_END"});
    EXPECT_TRUE(table_->m_State.Is(49));
    EXPECT_EQ(Seat(0).GetAccount().GetScore(), 0);
    EXPECT_TRUE(table_->sbDropCards->Visible());
    EXPECT_TRUE(table_->sbDropCards->Enabled());
    EXPECT_EQ(Text(table_->sbDropCards->Caption()), "Продолжить");
    EXPECT_EQ(Text(table_->sbDropCards->Hint), "|Нажмите для продолжения игры");
    EXPECT_FALSE(table_->bAgree->Visible());
    EXPECT_FALSE(table_->m_SuggestAllowed);
    // The countdown task is removed, and its slot is left at -1.
    EXPECT_EQ(table_->m_CountdownTask, -1);
    EXPECT_EQ(Status(), "Изучаем расклад... для продолжения нажмите 'Продолжить'");
    EXPECT_EQ(Seat(1).GetLinkState(), 0);
    EXPECT_EQ(Seat(2).GetLinkState(), 3);
    testenv::SaveScreenshot(table_->Handle(), "settle_study");
}

// The next deal's score lines mark only their own entries new, on every seat.
TEST_F(DealTable, TheNextDealsScoreLinesLeaveOnlyTheirEntriesNew)
{
    // The isNew flag of each score entry on a seat, in the order the entries are kept.
    const auto newMarks = [this](int seat) {
        std::vector<bool> marks;
        for (const BulletData::TAccountUnit& unit : Seat(seat).GetAccount().Entries())
            marks.push_back(unit.isNew);
        return marks;
    };
    Lines({"PLAY_END", "TO_POOL alice 2", "TO_WHISTS bob alice 4", "TO_MOUNTAIN carl 2", "END_PLAY_END"});
    EXPECT_EQ(newMarks(0), std::vector<bool>{true});
    // Once the next deal's lines begin, older entries lose their new mark on every seat, even
    // before END_PLAY_END arrives.
    Lines({"PLAY_END", "TO_POOL alice 4"});
    EXPECT_EQ(newMarks(0), (std::vector<bool>{false, true}));
    EXPECT_EQ(newMarks(1), std::vector<bool>{false});
    EXPECT_EQ(newMarks(2), std::vector<bool>{false});
    Line("END_PLAY_END");
    // A deal without score lines leaves none new.
    Lines({"PLAY_END", "END_PLAY_END"});
    for (int seat = 0; seat < 3; ++seat)
        for (bool mark : newMarks(seat))
            EXPECT_FALSE(mark) << seat;
}

TEST_F(DealTable, GameOverShowsItsWindowAndClosingItLeavesWithoutQuit)
{
    table_->Show();
    Line("START_DEAL bob 1");
    // This reason gives the time-ran-out text and state 50, and the table stops taking part: the
    // party ends, the chat is disabled and our hand is hidden.
    Line("GAME_OVER LE");
    EXPECT_TRUE(table_->m_State.Is(50));
    EXPECT_FALSE(table_->m_PartyRunning);
    EXPECT_EQ(Status(), "Игра закончена");
    EXPECT_EQ(Text(table_->mmQuit->Hint), "Выход | Игра закончена");
    EXPECT_FALSE(table_->eChat->Enabled());
    EXPECT_FALSE(table_->ImageOurPlayer->Visible());
    auto* window = dynamic_cast<TfrmGameOver*>(table_->m_GameOverForm);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Text(window->Label1->Caption()), "Время игры кончилось");
    EXPECT_EQ(window->ParentWindow(), table_->Handle());
    testenv::SaveScreenshot(table_->Handle(), "settle_game_over");

    // Nothing is handled any more.
    Line("GAME_OVER ET");
    EXPECT_EQ(Text(window->Label1->Caption()), "Время игры кончилось");
    const int chat = ChatLines();
    Line("CHAT_MSG bob hello");
    EXPECT_EQ(ChatLines(), chat);

    // The score sheet can still be opened from the game-over window.
    window->bShowBullet->Click();
    EXPECT_NE(table_->m_AccountForm, nullptr);
    // Clears what has been sent so far, so the check below sees only what closing sends.
    TakeSent();
    window->bClose->Click();
    ASSERT_TRUE(WaitGone());
    // The window is gone after closing, so the pointer is dropped and the fixture does not use it.
    table_ = nullptr;
    for (const std::string& line : TakeSent())
        EXPECT_EQ(line.find("QUIT"), std::string::npos) << line;
}

TEST_F(StatesTable, ALostConnectionIsAwaitedAndTheReconnectionClearsIt)
{
    table_->m_Conventions.partyEndMode = 0;
    // A clock task is added so the reconnect wait can be seen removing it and the reconnection
    // bringing it back.
    table_->m_ClockTask = GetWindowTimer(table_->Handle())->AddTask(nullptr, 1000, true);
    // The wait "T:1:05" becomes 65 seconds on bob's seat: 1 × 60 + 5. The seven-character mask is
    // stored on the table and in the dialog.
    table_->OnPlayerWaitReconnect("bob", "+-+-+--", "T:1:05");
    EXPECT_EQ(quit_->mode, 2);
    EXPECT_EQ(Text(quit_->question), "Один или несколько игроков убежали, что делать с партией?");
    EXPECT_EQ(Text(quit_->lQuest->Caption()), "Ждем реконекта игрока(ов)");
    EXPECT_EQ(Text(table_->m_QuitMask.ToText()), "+-+-+--");
    EXPECT_EQ(Text(quit_->allowed.ToText()), "+-+-+--");
    EXPECT_FALSE(table_->mmDeferGame->Enabled());
    EXPECT_TRUE(table_->mmReplaceSelf->Enabled());
    ASSERT_NE(Row("bob"), nullptr);
    EXPECT_EQ(Row("bob")->status, 1);
    EXPECT_EQ(Row("bob")->answered, 0);
    EXPECT_EQ(Seat(1).GetLinkState(), 3);
    EXPECT_EQ(Seat(1).GetLinkWait(), 65);
    EXPECT_NE(table_->m_LinkWaitTask, -1);
    EXPECT_EQ(table_->m_ClockTask, -1);
    testenv::SaveScreenshot(table_->Handle(), "states_wait_reconnect");

    // A wrong suffix: the player told, the seat left as it was.
    table_->OnPlayerWaitReconnect("carl", "++", "T:0:30");
    EXPECT_EQ(ShownError(), std::make_pair(std::string("Информация"), std::string("Неверный суффикс выхода: ++")));
    EXPECT_EQ(Seat(2).GetLinkState(), 0);

    // A reconnection clears the link state, updates the allowed mask, stops the link-wait task and
    // starts the clock and countdown tasks again.
    table_->OnPlayerReconnected("bob", "+++++--");
    EXPECT_EQ(Seat(1).GetLinkState(), 0);
    EXPECT_EQ(Row("bob")->status, 0);
    EXPECT_EQ(Row("bob")->answered, 1);
    EXPECT_FALSE(quit_->Visible());
    EXPECT_EQ(Text(quit_->allowed.ToText()), "+++++--");
    EXPECT_TRUE(table_->mmDeferGame->Enabled());
    EXPECT_EQ(Text(quit_->lQuest->Caption()), "Ваше предложение о партии: ");
    EXPECT_EQ(table_->m_LinkWaitTask, -1);
    EXPECT_NE(table_->m_ClockTask, -1);
    EXPECT_NE(table_->m_CountdownTask, -1);
}

TEST_F(StatesTable, AnotherPlayersTimeOutPreparesTheQuestionOursShowsTheDialog)
{
    // Another player's time-out only marks that seat and fills in the dialog's question; the
    // dialog stays hidden.
    table_->OnMoveTimeOut("bob", "+---+--");
    EXPECT_EQ(Seat(1).GetLinkState(), 2);
    EXPECT_EQ(quit_->mode, 3);
    EXPECT_EQ(Text(quit_->question), "Время ожидания хода игрока: bob вышло, что делать с партией?");
    EXPECT_FALSE(quit_->Visible());

    // Opens the bidding dialog, so our own time-out can be seen closing it.
    Line("WAITING_FOR_OFFER alice 6S B T:0:30");
    ASSERT_NE(table_->m_TradeForm, nullptr);
    // Our own time-out closes the bidding dialog, returns to state 0 and shows the leaving dialog
    // with both buttons disabled while the others decide.
    table_->OnMoveTimeOut("alice", "+------");
    EXPECT_EQ(table_->m_TradeForm, nullptr);
    EXPECT_TRUE(table_->m_State.Is(0));
    EXPECT_EQ(Seat(0).GetLinkState(), 2);
    EXPECT_TRUE(quit_->Visible());
    EXPECT_FALSE(quit_->bOK->Enabled());
    EXPECT_FALSE(quit_->bClose->Enabled());
    EXPECT_EQ(Text(quit_->lQuest->Caption()), "У Вас закончилось время на ход, игроки принимают решение");
    EXPECT_EQ(Status(), "Кончилось время на ход");
    testenv::SaveScreenshot(table_->Handle(), "states_our_time_out");
    // The freed bidding dialog is gone once the messages are pumped.
    testenv::Pump(100);
    EXPECT_EQ(table_->m_TradeForm, nullptr);
}

TEST_F(StatesTable, ARunawayLosesTheSeatOnlyBeforeThePartyRuns)
{
    // Before the party runs, a runaway loses the seat, and the bidding grid drops its column.
    table_->ArrangeThree();
    ASSERT_TRUE(table_->m_TradeGrid->HasHeader("carl"));
    table_->OnPlayerRanAway("carl", "+------");
    EXPECT_EQ(table_->SeatOfPlayer("carl"), 255);
    EXPECT_FALSE(table_->m_TradeGrid->HasHeader("carl"));

    // Once the party runs, the seat is kept with link state 1. The dialog switches to mode 1, the
    // row's status becomes 3 and the circle calculation is enabled.
    table_->m_PartyRunning = true;
    table_->OnPlayerRanAway("bob", "+--+---");
    EXPECT_EQ(table_->SeatOfPlayer("bob"), 1);
    EXPECT_EQ(Seat(1).GetLinkState(), 1);
    EXPECT_EQ(quit_->mode, 1);
    EXPECT_EQ(Text(quit_->question), "Один или несколько игроков убежали, что делать с партией?");
    ASSERT_NE(Row("bob"), nullptr);
    EXPECT_EQ(Row("bob")->status, 3);
    EXPECT_TRUE(table_->mmCalculateCircle->Enabled());
}
