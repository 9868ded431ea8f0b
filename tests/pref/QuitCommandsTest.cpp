// The table's commands about players' states, leaving questions and the party's end.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "QuitKit.h"
#include "TChat/TChat.h"
#include "TSafeState.h"

using tablekit::Text;

namespace {

// This fixture builds on quitkit::QuitTable. Its helpers turn the table's menu, chat and leaving
// grid into short values, so each test feeds protocol lines through Line or Post and compares
// strings.
class QuitCommands : public quitkit::QuitTable {
protected:
    // "+" for each enabled item of mmQuit, mmDeferGame, mmReplaceSelf, mmCalculateCircle, mmCalculateNow.
    std::string Menu() const
    {
        // Marks follow the listed order of five items. In these tests they match the first five
        // places of the seven-place suffix a line carries, so "+-+++--" gives "+-+++".
        std::string marks;
        for (TMenuItem* item : {table_->mmQuit, table_->mmDeferGame, table_->mmReplaceSelf,
                                table_->mmCalculateCircle, table_->mmCalculateNow})
            marks += item->Enabled() ? "+" : "-";
        return marks;
    }
    std::string LastChat() const
    {
        // An empty chat yields an empty string instead of asking for line -1.
        const int count = table_->m_Chat->LineCount();
        return count ? Text(table_->m_Chat->Line(count - 1)->Caption()) : "";
    }
    const TGridUnit* Row(const char* name) const
    {
        // The name must match exactly and the first hit wins. The result is nullptr when there is
        // no match, so callers assert before dereferencing.
        for (const TGridUnit& unit : Quit().grid->Units())
            if (unit.name == name)
                return &unit;
        return nullptr;
    }
    // A state line and the replace mark and link state of the player after it.
    struct TStateStep {
        const char* line;
        int replaceMark;
        int linkState;
    };
    // Steps run in order on the same player, each starting from the state the previous one left,
    // so reordering them changes what is tested. SCOPED_TRACE names the line of a failing step.
    void ExpectSteps(const TPlayer* player, const std::vector<TStateStep>& steps)
    {
        for (const TStateStep& s : steps) {
            SCOPED_TRACE(s.line);
            Line(s.line);
            EXPECT_EQ(player->GetReplaceMark(), s.replaceMark);
            EXPECT_EQ(player->GetLinkState(), s.linkState);
        }
    }
    // A leaving dialog no more: the table's pointer cleared as when its creation failed.
    void DropDialog()
    {
        // The pointer is taken and the member cleared before the delete, so the table never holds
        // a pointer to the freed form.
        TForm* dialog = table_->m_QuitForm;
        table_->m_QuitForm = nullptr;
        delete dialog;
    }
};

// Counting the chat lines first proves that the arrival and the departure each add exactly one
// line.
TEST_F(QuitCommands, ObserversComingAndGoingAreToldInTheChat)
{
    const int before = ChatLines();
    Line("UPD_STATE dan OB N -------");
    EXPECT_EQ(LastChat(), "За нами наблюдает: 'dan'");
    // The arrival line is centred, on a fixed blue-grey fill, with clInfoBk text.
    TLabel* label = table_->m_Chat->Line(table_->m_Chat->LineCount() - 1);
    EXPECT_EQ(label->Alignment(), taCenter);
    EXPECT_EQ(label->Color(), TColor(RGB(127, 138, 196)));
    EXPECT_EQ(label->Font()->Color(), clInfoBk);
    // The departure line carries no suffix and is still accepted.
    Line("UPD_STATE dan DO");
    EXPECT_EQ(LastChat(), "Нас покинул наблюдающий: 'dan'");
    EXPECT_EQ(ChatLines(), before + 2);
    // Observers coming and going leave the party-running flag off.
    EXPECT_FALSE(table_->m_PartyRunning);
    // A departing observer of our own name is only told.
    Line("UPD_STATE alice DO");
    EXPECT_EQ(LastChat(), "Нас покинул наблюдающий: 'alice'");
    // A departing observer line for our own name leaves the observer-ready flag off, unlike our
    // own OB line in the next tests.
    EXPECT_FALSE(table_->m_ObserverQuitReady);
}

// A hold defers the posted lines, but a state line still goes through while the hold lasts.
TEST_F(QuitCommands, StateLinesPassAHoldThatTheOtherLinesWaitFor)
{
    // A one-minute hold keeps the QUIT_MASK line queued, while the state line posted after it is
    // still handled during the hold.
    table_->StartHold(60000);
    Post("QUIT_MASK +-+++--");
    Post("UPD_STATE dan OB N");
    ASSERT_TRUE(testenv::WaitFor([&] { return LastChat() == "За нами наблюдает: 'dan'"; }, 5000));
    // The mask, which would mark the party as running, is still waiting.
    EXPECT_FALSE(table_->m_PartyRunning);
    // Killing the timers ends the hold, and the queued mask then runs.
    table_->KillAllTimers();
    EXPECT_TRUE(testenv::WaitFor([&] { return table_->m_PartyRunning; }, 5000));
}

TEST_F(QuitCommands, OurOwnNameAsObserverGivesTheObserverForm)
{
    // The dialog starts in answer mode and on screen. The checks below then show that the observer
    // line hid it and set it up afresh.
    Quit().SetAnswerMode();
    table_->ShowQuitDialog();
    const int before = ChatLines();
    Line("UPD_STATE alice OB N +-+-+--");
    // Our own observer line adds no chat line, unlike another player's.
    EXPECT_EQ(ChatLines(), before);
    EXPECT_TRUE(table_->m_PartyRunning);
    EXPECT_TRUE(table_->m_ObserverQuitReady);
    EXPECT_EQ(Text(table_->mmQuit->Hint), "Выход | Закончить наблюдение и покинуть партию");
    // The menu and the allowed options both come from the line's suffix "+-+-+--".
    EXPECT_EQ(Menu(), "+-+-+");
    EXPECT_EQ(Text(Quit().allowed.ToText()), "+-+-+--");
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Quit().grid->Visible());
    EXPECT_EQ(Question(), "Вы наблюдатель, поэтому можете только закрыть");
    EXPECT_EQ(Buttons(), "+-+");
    // The grid holds three rows while it stays hidden.
    EXPECT_EQ(Quit().grid->Units().size(), 3u);
    // The dialog is shown again only for the screenshot.
    table_->ShowQuitDialog();
    Shot("pref_quit_observer");
}

TEST_F(QuitCommands, AnObserverMaskOfTheWrongLengthIsReported)
{
    // Lengths 0, 2 and 8 are each rejected, and in these tests only seven-place suffixes pass.
    for (const char* mask : {"", "+-", "+-------"}) {
        SCOPED_TRACE(mask);
        // Each case gets a fresh table with the flag forced off, so the rejected suffix can be
        // seen to leave it off.
        Reopen();
        table_->m_ObserverQuitReady = false;
        Line(std::string("UPD_STATE alice OB N ") + mask);
        ExpectErrorWindow("Информация", std::string("Неверный суффикс выхода: ") + mask);
        EXPECT_TRUE(table_->m_PartyRunning);
        EXPECT_FALSE(table_->m_ObserverQuitReady);
    }
}

TEST_F(QuitCommands, StateWordsReachTheirHandlersAndTheReplaceMarkFollowsY)
{
    // All the steps run with the party marked as running.
    table_->m_PartyRunning = true;
    // The third word sets the replace mark: "Y" gives 1, and "y" or "N" gives 0. XX keeps the link
    // state, so step three keeps the 8 set by AC. The lowercase word ac leaves the 1 set by D, so
    // words are matched by case.
    ExpectSteps(table_->FindPlayer("bob"), {{"UPD_STATE bob XX Y -------", 1, 0},
                                            {"UPD_STATE bob AC Y -------", 1, 8},
                                            {"UPD_STATE bob XX y -------", 0, 8},
                                            {"UPD_STATE bob WR N ------- T:1:30", 0, 3},
                                            {"UPD_STATE bob ONL N +------", 0, 0},
                                            {"UPD_STATE bob PEM N +------", 0, 2},
                                            {"UPD_STATE bob D Y +------", 1, 1},
                                            {"UPD_STATE bob ac N +------", 0, 1}});
    // An unknown player changes nothing and shows nothing.
    Line("UPD_STATE zed AC Y");
    // The unknown name raises neither an error form nor a message box.
    EXPECT_EQ(table_->m_ErrorForm, nullptr);
    EXPECT_TRUE(Boxes().empty());
}

// A table left without strips, as when its default skin was missing: the state lines still
// follow the marks and the link states.
TEST_F(QuitCommands, StateLinesAtATableWithoutStrips)
{
    // A new table is opened so that its strips can be deleted before any seating line reaches
    // them.
    CloseAll();
    ASSERT_TRUE(Open());
    table_ = Table();
    // Each strip is deleted and its member nulled, so the players have nothing to attach to.
    for (TSafeState** strip : {&table_->m_LeftState, &table_->m_RightState, &table_->m_OurState, &table_->m_TopState}) {
        delete *strip;
        *strip = nullptr;
    }
    Lines({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl"});
    TPlayer* bob = table_->FindPlayer("bob");
    // This confirms that the strip-less path is the one under test.
    ASSERT_EQ(bob->GetStrip(), nullptr);
    table_->m_PartyRunning = true;
    ExpectSteps(bob, {{"UPD_STATE bob XX Y -------", 1, 0},
                      {"UPD_STATE bob AC Y -------", 1, 8},
                      {"UPD_STATE bob ONL N +------", 0, 0}});
}

TEST_F(QuitCommands, BackOnLineAfterATimeOutRestartsTheClocksAndOffersAProposal)
{
    TPlayer* bob = table_->FindPlayer("bob");
    // A time-out, then a runaway elsewhere: the table is not complete.
    const struct {
        int was;
        bool carlAway;
        bool proposal;
    } cases[] = {{2, false, true}, {2, true, true}, {1, false, true}, {1, true, false}, {8, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "was " << c.was << (c.carlAway ? ", carl away" : ""));
        // The timers are killed first, so the task checks below prove that the line started them
        // again.
        table_->KillAllTimers();
        bob->SetLinkState(c.was);
        table_->FindPlayer("carl")->SetLinkState(c.carlAway ? 1 : 0);
        // Mode 3 and a "?" question act as a marker that stays unchanged when no proposal is
        // offered.
        Quit().mode = 3;
        Quit().question = "?";
        Quit().lQuest->SetCaption("?");
        table_->ShowQuitDialog();
        Line("UPD_STATE bob ONL N +-+-+--");
        EXPECT_EQ(bob->GetLinkState(), 0);
        EXPECT_NE(table_->m_CountdownTask, -1);
        EXPECT_NE(table_->m_ClockTask, -1);
        // The line hides the dialog in every case.
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Menu(), "+-+-+");
        EXPECT_EQ(Text(Quit().allowed.ToText()), "+-+-+--");
        EXPECT_FALSE(Quit().grid->Visible());
        EXPECT_EQ(Quit().mode, c.proposal ? 0 : 3);
        EXPECT_EQ(Question(), c.proposal ? "Ваше предложение о партии: " : "?");
    }
    // A player waiting for the reconnection is reconnected instead.
    bob->SetLinkState(3);
    Line("UPD_STATE bob ONL N +------");
    EXPECT_EQ(bob->GetLinkState(), 0);
    ASSERT_NE(Row("bob"), nullptr);
    // The reconnection marks bob's row as answered.
    EXPECT_EQ(Row("bob")->answered, 1);
}

TEST_F(QuitCommands, ATimeOutWhileWaitingForTheReconnectionFirstReconnects)
{
    TPlayer* bob = table_->FindPlayer("bob");
    // Link state 3 and a row with status 1 are set up before the PEM line.
    bob->SetLinkState(3);
    TGridUnit waiting;
    waiting.name = "bob";
    waiting.status = 1;
    Quit().grid->SetUnit(waiting);
    Line("UPD_STATE bob PEM N +------");
    ASSERT_NE(Row("bob"), nullptr);
    // PEM first reconnects here, resetting the row's status and marking it answered. Only then
    // does bob take link state 2, the value PEM gives in the steps test.
    EXPECT_EQ(Row("bob")->status, 0);
    EXPECT_EQ(Row("bob")->answered, 1);
    EXPECT_EQ(bob->GetLinkState(), 2);
}

TEST_F(QuitCommands, AQuestionIsAProposalToAnswerOrAnInformationAfterADeparture)
{
    // carl's row starts answered, so the question can be seen to clear the mark.
    TGridUnit answered;
    answered.name = "carl";
    answered.answered = 1;
    Quit().grid->SetUnit(answered);
    // Statistics are hidden first, so the question can be seen to bring the grid back.
    Quit().SetStatisticsVisible(false, false);
    // This menu snapshot shows that the question's options leave the menu alone.
    const std::string menu = Menu();

    Line("QUIT_DIALOG_QUESTION bob -+--+--");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Quit().ParentWindow(), table_->Handle());
    TPanel* panel = table_->Panel2;
    // The dialog is centred on Panel2, with integer halving of both the panel's size and the
    // dialog's size.
    EXPECT_EQ(Quit().Left(), panel->Left() + panel->Width() / 2 - Quit().Width() / 2);
    EXPECT_EQ(Quit().Top(), panel->Top() + panel->Height() / 2 - Quit().Height() / 2);
    EXPECT_EQ(Question(), "Игрок 'bob' предлагает");
    EXPECT_EQ(Buttons(), "++-");
    EXPECT_EQ(Text(Quit().allowed.ToText()), "-+--+--");
    // For "-+--+--" the first enabled option, rbDefer, is the one checked.
    EXPECT_TRUE(Quit().rbDefer->Checked());
    EXPECT_TRUE(Quit().grid->Visible());
    EXPECT_EQ(Row("carl")->answered, 0);
    // Its options are not the menu's.
    EXPECT_EQ(Menu(), menu);
    Shot("pref_quit_answer");

    // After a departure the question was set by the state line and the menu follows the options.
    Quit().mode = 1;
    Quit().question = "Один или несколько игроков убежали, что делать с партией?";
    Quit().Hide();
    Line("QUIT_DIALOG_QUESTION carl ----+-+");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Question(), "Один или несколько игроков убежали, что делать с партией?");
    EXPECT_EQ(Buttons(), "+--");
    // Here the menu follows the first five places of "----+-+".
    EXPECT_EQ(Menu(), "----+");
    // rbEnd, the first enabled option for this suffix, is checked.
    EXPECT_TRUE(Quit().rbEnd->Checked());
    Shot("pref_quit_information");

    // A suffix of the wrong length there reaches the dispatcher's catch.
    Line("QUIT_DIALOG_QUESTION carl -+");
    ExpectErrorWindow("Неизвестное исключение", "");
}

// A restore starts the leaving list afresh: the next question is one to answer, no row answered.
TEST_F(QuitCommands, ARestoredPartyAsksTheNextQuestionAfresh)
{
    for (const char* reset : {"PARTY_DATA", "RESET_PARTY_TO_RECONNECT"}) {
        SCOPED_TRACE(reset);
        // Each case starts with bob's row answered and the dialog in mode 1.
        Lines({"QUIT_MASK +-+++--", "QUIT_DIALOG_UNIT bob --+--+-"});
        Quit().mode = 1;
        Quit().Hide();
        Lines({reset, "DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "END_PARTY_DATA"});
        // The reset returns the mode to 0 and clears every row's answered mark.
        EXPECT_EQ(Quit().mode, 0);
        for (const TGridUnit& unit : Quit().grid->Units())
            EXPECT_EQ(unit.answered, 0) << Text(unit.name);
        // The next question is therefore one to answer again, with two buttons.
        Line("QUIT_DIALOG_QUESTION bob -+--+--");
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Question(), "Игрок 'bob' предлагает");
        EXPECT_EQ(Buttons(), "++-");
        Quit().Hide();
    }
}

// A replaced player's row goes; the new name gets a fresh row.
TEST_F(QuitCommands, AReplacementRenamesTheLeavingListsRow)
{
    // The replacement drops bob's row and appends dave at the end, unlike SetUnit on an existing
    // name, which replaces the row in place.
    Lines({"QUIT_MASK +-+++--", "QUIT_DIALOG_UNIT bob --+--+-", "PLAYER_REPLACE bob dave"});
    std::vector<std::string> names;
    for (const TGridUnit& unit : Quit().grid->Units())
        names.push_back(Text(unit.name));
    EXPECT_EQ(names, (std::vector<std::string>{"alice", "carl", "dave"}));
    ASSERT_NE(Row("dave"), nullptr);
    EXPECT_EQ(Row("dave")->answered, 0);
    EXPECT_EQ(Row("dave")->status, 0);
}

TEST_F(QuitCommands, AnswersFillTheGridAndAWrongSuffixIsReported)
{
    // The unit line fills bob's row and shows the dialog together with its grid.
    Line("QUIT_DIALOG_UNIT bob --+--+-");
    ASSERT_NE(Row("bob"), nullptr);
    EXPECT_EQ(Row("bob")->answered, 1);
    EXPECT_EQ(Text(Row("bob")->suffix.ToText()), "--+--+-");
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Quit().grid->Visible());
    // The row's suffix does not reach the allowed options, which stay all clear.
    EXPECT_EQ(Text(Quit().allowed.ToText()), "-------");

    // Lengths 3 and 8 are rejected before any row is made.
    for (const char* suffix : {"--+", "--+--+--"}) {
        SCOPED_TRACE(suffix);
        Line(std::string("QUIT_DIALOG_UNIT carl ") + suffix);
        ExpectErrorWindow("Информация", std::string("Неверный суффикс выхода: ") + suffix);
        EXPECT_EQ(Row("carl"), nullptr);
    }
}

TEST_F(QuitCommands, TheOutcomeIsShownAndAnotherProposalOfferedAtACompleteTable)
{
    // The mask is set directly, and in every case the allowed options come from it rather than
    // from the line's suffix.
    table_->m_QuitMask.Parse("+-++---");
    // Trace: AGREES at a complete table offers a new proposal, and with carl away it reports
    // acceptance. DISAGREES and the lowercase agrees both report refusal.
    const struct {
        const char* line;
        bool carlAway;
        const char* question;
        const char* buttons;
    } cases[] = {
        {"QUIT_FINALLY x AGREES -+-----", false, "Ваше предложение о партии: ", "+-+"},
        {"QUIT_FINALLY x AGREES -+-----", true, "Принято предложение: ", "+-+"},
        {"QUIT_FINALLY x DISAGREES -------", true, "Предложение не принято: ", "+-+"},
        {"QUIT_FINALLY x agrees -------", true, "Предложение не принято: ", "+-+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        table_->FindPlayer("carl")->SetLinkState(c.carlAway ? 1 : 0);
        // Each case resets the dialog to answer mode, mode 1 and a shown grid, and the outcome
        // hides that grid.
        Quit().SetAnswerMode();
        Quit().mode = 1;
        Quit().SetStatisticsVisible(false, true);
        Line(c.line);
        EXPECT_EQ(Question(), c.question);
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(Text(Quit().allowed.ToText()), "+-++---");
        EXPECT_FALSE(Quit().grid->Visible());
    }
    // A wrong suffix is reported and the outcome shown all the same.
    Line("QUIT_FINALLY x AGREES -+");
    ExpectErrorWindow("TfrmPref::OnQuitFinally: Ошибка", "Неверная команда выхода");
    EXPECT_EQ(Question(), "Принято предложение: ");
}

TEST_F(QuitCommands, TheFirstQuitMaskStartsThePartyAndLaterOnesOnlyChangeTheOptions)
{
    // The first mask marks the party as running and renames the quit item and its hint.
    Line("QUIT_MASK +-+++--");
    EXPECT_TRUE(table_->m_PartyRunning);
    EXPECT_EQ(Text(table_->mmQuit->Caption()), "Убежать");
    EXPECT_EQ(Text(table_->mmQuit->Hint), "Выход | Т.к. игра уже началась выход расценивается как побег");
    EXPECT_EQ(Menu(), "+-+++");
    EXPECT_EQ(Text(table_->m_QuitMask.ToText()), "+-+++--");
    EXPECT_EQ(Text(Quit().allowed.ToText()), "+-+++--");
    EXPECT_EQ(Question(), "Ваше предложение о партии: ");
    EXPECT_EQ(Buttons(), "+-+");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Quit().grid->Units().size(), 3u);
    table_->ShowQuitDialog();
    Shot("pref_quit_proposal");

    // The caption and hint get sentinel values so the later masks can be seen to leave them alone.
    table_->mmQuit->SetCaption("x");
    table_->mmQuit->Hint = "y";
    Line("QUIT_MASK ++-----");
    EXPECT_EQ(Menu(), "++---");
    EXPECT_EQ(Text(table_->m_QuitMask.ToText()), "++-----");
    EXPECT_EQ(Text(table_->mmQuit->Caption()), "x");
    EXPECT_EQ(Text(table_->mmQuit->Hint), "y");
    // Later masks change the menu and the stored mask, but not the dialog's allowed options.
    EXPECT_EQ(Text(Quit().allowed.ToText()), "+-+++--");

    // Lengths 1 and 8 are rejected, and the stored mask and the menu keep the last good value.
    for (const char* suffix : {"+", "++------"}) {
        SCOPED_TRACE(suffix);
        Line(std::string("QUIT_MASK ") + suffix);
        ExpectErrorWindow("Информация", std::string("Неверный суффикс выхода: ") + suffix);
        EXPECT_EQ(Text(table_->m_QuitMask.ToText()), "++-----");
        EXPECT_EQ(Menu(), "++---");
    }
}

TEST_F(QuitCommands, AQuitMaskIsNotForAnObserver)
{
    // With no players and no player of our own, the table acts as an observer's.
    table_->m_Players.clear();
    table_->m_OurPlayer = nullptr;
    Line("QUIT_MASK +-+++--");
    EXPECT_FALSE(table_->m_PartyRunning);
    // The mask is ignored, and the stored mask keeps its earlier value.
    EXPECT_EQ(Text(table_->m_QuitMask.ToText()), "+------");
    // Even a one-place mask raises no error here, so the observer check comes before the length
    // check.
    Line("QUIT_MASK +");
    EXPECT_EQ(table_->m_ErrorForm, nullptr);
}

TEST_F(QuitCommands, ThePartysFinishClosesTheMenuAndEndsTheStudyOfTheLastDeal)
{
    // Only state 49 renames sbDropCards; for 0 and 48 the "kept" sentinel stays.
    const struct {
        int state;
        const char* dropCaption;
    } cases[] = {{49, "Закончить"}, {0, "kept"}, {48, "kept"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        table_->m_State.Set(c.state);
        table_->sbDropCards->SetCaption("kept");
        table_->mmQuit->SetCaption("Убежать");
        // Every finish renames the quit item and narrows both the menu and the options to the
        // first place.
        Line("PARTY_FINISH +------");
        EXPECT_EQ(Text(table_->sbDropCards->Caption()), c.dropCaption);
        EXPECT_EQ(Text(table_->mmQuit->Caption()), "Закрыть");
        EXPECT_EQ(Menu(), "+----");
        EXPECT_EQ(Text(Quit().allowed.ToText()), "+------");
        EXPECT_FALSE(Quit().grid->Visible());
    }
    // Lengths 2 and 8 are reported and leave the menu as the last good finish set it.
    for (const char* suffix : {"+-", "+-------"}) {
        SCOPED_TRACE(suffix);
        Line(std::string("PARTY_FINISH ") + suffix);
        ExpectErrorWindow("TfrmPref::OnPartyFinishОшибка", std::string("Неверный суффикс выхода: ") + suffix);
        EXPECT_EQ(Menu(), "+----");
    }
}

TEST_F(QuitCommands, WithoutTheDialogTheQuestionLinesReportABadWindow)
{
    // The dialog is freed and its pointer cleared before any line arrives.
    DropDialog();
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"QUIT_DIALOG_QUESTION bob -+-----", "[TfrmPref::OnQuitQuestion:] неверный дескриптор окна"},
        {"QUIT_DIALOG_UNIT bob -+-----", "[TfrmPref::OnQuitUnit] неверный дескриптор окна"},
        {"QUIT_FINALLY x AGREES -+-----", "[TfrmPref::OnQuitFinally:] неверный дескриптор окна"},
    };
    // Each of the three dialog lines reports its own bad-window error instead of touching the
    // form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Line(c.line);
        ExpectErrorWindow("Ошибка", c.text);
    }
    // The others go on without it.
    Line("QUIT_MASK ++-----");
    // Without the dialog, a mask leaves the party-running flag off.
    EXPECT_FALSE(table_->m_PartyRunning);
    Line("PARTY_FINISH +------");
    EXPECT_EQ(Menu(), "+----");
    // The state line still sets the menu from its suffix "+-+----".
    Line("UPD_STATE bob ONL N +-+----");
    EXPECT_EQ(Menu(), "+-+--");
}

}
