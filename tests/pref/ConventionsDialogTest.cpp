// The conventions dialog of a table, opened by the party's lines and the menu, used by mouse and keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "PrefTableKit.h"
#include "SmallWindowsKit.h"
#include "UConvention.h"
#include "support/UserInput.h"
#include "support/TestEnv.h"

using smallwindows::WindowText;
using tablekit::Text;
using userinput::ClickFor;
using userinput::PointIn;
using userinput::PressKey;
using userinput::Shot;

namespace {

using Lines = std::vector<std::string>;
// Every line the table sends during these tests starts with this prefix, followed by a command or
// a line of the conventions block.
const std::string kPrefix = "COMMAND PREF 1 7 ";

bool Enabled(TControl* control)
{
    // The cast requires a windowed control; the check reads the window's enabled flag rather than
    // a control property.
    auto* windowed = static_cast<TWinControl*>(control);
    return IsWindowEnabled(windowed->Handle()) != FALSE;
}

class ConventionsDialog : public tablekit::PrefTable {
protected:
    void SetUp() override
    {
        PrefTable::SetUp();
        // Each test opens the table, shows it and drops whatever was sent while opening, so
        // TakeSent sees only the test's own lines.
        ASSERT_TRUE(Open());
        table_ = Table();
        table_->Show();
        testenv::Pump(50);
        TakeSent();
    }

    // Lines of the party, handled.
    void Receive(const Lines& lines)
    {
        for (const std::string& line : lines)
            table_->PostInput(TInputMessage(tablekit::TablePath(), line.c_str()));
        // Waits up to 5 s until every posted line is handled, or until the table has closed in
        // response to one.
        ASSERT_TRUE(testenv::WaitFor([this] { return !Table() || Table()->QueuedCount() == 0; }, 5000));
        testenv::Pump(50);
    }

    // m_ConventionForm is null while no dialog is open and again after the dialog closes.
    TfrmConvention* Dialog() const { return static_cast<TfrmConvention*>(table_->m_ConventionForm); }
    HWND DialogWnd() const { return Dialog()->Handle(); }

    // A left click on the control of the dialog; true once taken and the condition holds.
    bool Click(TWinControl* control, const std::function<bool()>& done, double x = 0.5, double y = 0.5)
    {
        HWND top = GetAncestor(control->Handle(), GA_ROOT);
        // The click goes to the control's point through its top-level window, and true comes back
        // only once the condition holds.
        return ClickFor(top, control->Handle(), PointIn(control->Handle(), x, y), done);
    }
    bool ClickRadio(TRadioButton* button)
    {
        // Clicks a tenth of the width from the left edge and waits until the button is checked.
        return Click(button, [button] { return button->Checked(); }, 0.1);
    }

    // The rule buttons enabled, all of them (1), none (0), or some (-1).
    int RulesEnabled() const
    {
        TfrmConvention* d = Dialog();
        int on = 0, all = 0;
        // Walks the group boxes on the game, whists and passes pages and the buttons inside each
        // box; the three pages hold 45 in all.
        for (TWinControl* page : {static_cast<TWinControl*>(d->tsGame), static_cast<TWinControl*>(d->tsWhists),
                                  static_cast<TWinControl*>(d->tsPasses)})
            for (int g = 0; g < page->ControlCount(); ++g) {
                auto* group = static_cast<TWinControl*>(page->Controls(g));
                for (int b = 0; b < group->ControlCount(); ++b, ++all)
                    on += Enabled(group->Controls(b));
            }
        EXPECT_EQ(all, 45);
        return on == all ? 1 : on == 0 ? 0 : -1;
    }

    TfrmPref* table_ = nullptr;
};

TEST_F(ConventionsDialog, SettingOnGameStartedShowsEveryControlWithItsCaption)
{
    Receive({"GAME_STARTED"});
    ASSERT_NE(Dialog(), nullptr);
    TfrmConvention& d = *Dialog();
    EXPECT_TRUE(IsWindowVisible(DialogWnd()));
    // Opened by the server's line, the dialog has no parent window: it is a tool window with no
    // system menu.
    EXPECT_EQ(d.ParentWindow(), nullptr) << "opened by the server's line: free-standing";
    EXPECT_FALSE(d.Embedded);
    EXPECT_EQ("Соглашения", WindowText(DialogWnd()));
    EXPECT_EQ(289, d.ClientWidth());
    EXPECT_EQ(370, d.ClientHeight());
    EXPECT_TRUE(GetWindowLongA(DialogWnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongA(DialogWnd(), GWL_STYLE) & WS_SYSMENU);

    const struct {
        TWinControl* control;
        const char* caption;
    } captions[] = {
        {d.gbKind, "Разновидности"}, {d.rbSochi, "Сочи"}, {d.rbPiter, "Питер"}, {d.rbRostov, "Ростов"},
        {d.rbSelect, "По выбору"}, {d.rbColPlayer_2, "2"}, {d.rbColPlayer_3, "3"}, {d.rbColPlayer_4, "4"},
        {d.rbPool, "По длине пули"}, {d.rbTimeLimit, "По игровому времени"}, {d.rbTimeFinish, "По времени партии"},
        {d.lTimeHint, "Локальное время окончания:"}, {d.m_MinRatingEdit, "Минимальный рейтинг"},
        {d.m_MinRating, "-1000"}, {d.rbFirstMove_InLight, "В светлую"}, {d.rbFirstMove_InDark, "В темную"},
        {d.rbEndBullet_when_all, "Когда все"}, {d.rbEndBullet_when_first, "Когда сумма"},
        {d.rbMiserWithout_NotSuch, "Не бывает"}, {d.rdMiserWithoutDown_9, "Бьёт 9"},
        {d.rbJumpInTrading_yes, "Есть"}, {d.rbJumpInTrading_no, "Нет"},
        // The х of these three is the Cyrillic letter.
        {d.rbToMountain_1x, "1\xF5"}, {d.rbToMountain_2x, "2\xF5"}, {d.rbForTrics_x1mount, "\xF5\x31 в гору"},
        {d.rbForTrics_x2mount, "x2 в гору"}, {d.rbConsolation_no, "Нет"},
        {d.rbConsolation_val_game, "Стоимость игры"}, {d.rbConsolation_2val_game, "2 стоимости игры"},
        {d.rbConsolation_10vist, "10 вистов"}, {d.rb6sStalin_yes, "Да"}, {d.rb6sStalin_no, "Нет"},
        {d.rbResponcible_second, "Второй"}, {d.rbResponcible_both, "Оба"},
        {d.rbVistPasHalfvist_yes, "Разрешается"}, {d.rbVistPasHalfvist_no, "Не разрешается"},
        {d.rbTotus_vist, "Вистуется"}, {d.rbTotus_Check, "Проверяеться"}, {d.rbGoRemize_yes, "Разрешен"},
        {d.rbGoRemize_no, "Не разрешен"}, {d.rbGentelmanWhist, "По джентельменски"},
        {d.rbNoGentelmanWhist, "По жлобски"}, {d.rbTypeVist_responsible, "Отвественный"},
        {d.rbTypeVist_halfresponcible, "Полуответственный"}, {d.rbMoveIntoBuying_yes, "Да"},
        {d.rbMoveIntoBuying_no, "Нет"}, {d.rbTrasition_3in_one, "3 раза один"},
        {d.rbTransition_slide, "Скользящий"}, {d.rbForTrics_5vist, "5 вистов на вас"},
        {d.rbOutPases_6_6_6, "6, 6, 6, ..."}, {d.rbOutPases_6_7_7, "6, 7, 7, ..."},
        {d.rbOutPases_6_7_8_8, "6, 7, 8, 8, ..."}, {d.rbOutPases_6_7_83_6, "6, 7, 8x3, 6"},
        {d.rbOutPases_6_7_8_9, "6, 7, 8, 9"}, {d.rbCost_1_1_1, "Не растут (1, 1, 1)"},
        {d.rbCost_1_2_3_3_3_1, "1, 2, 3, 3, 3, 1"}, {d.rbCost_1_2_4_4, "Злые (1, 2, 4, 4, ...)"},
        {d.rbCost_1_2_3_4_4, "1, 2, 3, 4, 4, ..."}, {d.rbCost_1_2_4_8, "Убойные (1, 2, 4, 8, ...)"},
        {d.bOK, "Начать"}, {d.Button2, "Отмена"},
    };
    // Each control's window text must match its caption, and the control's name is printed on a
    // mismatch.
    for (const auto& c : captions)
        EXPECT_EQ(c.caption, WindowText(c.control->Handle())) << c.control->Name.c_str();
    EXPECT_EQ("6 пик - \"Сталинград\"", WindowText(d.rb6sStalin_yes->Parent()->Handle()));
    EXPECT_EQ("Минимальный рейтинг с которым можно садиться за стол, включая замены", Text(d.m_MinRatingEdit->Hint));
    std::vector<std::string> tabs;
    for (int i = 0; i < d.PageControl1->PageCount(); ++i)
        tabs.push_back(Text(d.PageControl1->Pages(i)->Caption()));
    EXPECT_EQ(tabs, (Lines{"Общие", "Игра", "Висты", "Распасы"}));

    // A new record: Sochi, pool 21, three players, no minimum.
    EXPECT_TRUE(d.rbSochi->Checked());
    EXPECT_TRUE(d.rbPool->Checked());
    EXPECT_EQ("21 ", Text(d.mPartyLimit->Text()));
    EXPECT_TRUE(d.rbColPlayer_3->Checked());
    EXPECT_FALSE(d.m_MinRatingEdit->Checked());
    EXPECT_TRUE(d.rbToMountain_1x->Checked());
    EXPECT_TRUE(d.rbOutPases_6_7_83_6->Checked());
    // The limits may be set, the rules only through "По выбору"; two players never.
    for (TWinControl* control : {static_cast<TWinControl*>(d.rbColPlayer_3), static_cast<TWinControl*>(d.rbPool),
                                 static_cast<TWinControl*>(d.mPartyLimit), static_cast<TWinControl*>(d.CSpinButton1),
                                 static_cast<TWinControl*>(d.m_MinRatingEdit), static_cast<TWinControl*>(d.rbSelect),
                                 static_cast<TWinControl*>(d.bOK), static_cast<TWinControl*>(d.Button2)})
        EXPECT_TRUE(Enabled(control)) << control->Name.c_str();
    // The two-player button stays disabled even while setting.
    EXPECT_FALSE(Enabled(d.rbColPlayer_2));
    EXPECT_FALSE(Enabled(d.m_MinRating)) << "the box is clear";
    EXPECT_EQ(0, RulesEnabled());
    // Setting gives a countdown of 120000 ms, and the button timer ticks every second.
    EXPECT_EQ(120000, d.CountdownLeft());
    EXPECT_TRUE(d.m_ButtonTimer->Enabled());
    EXPECT_EQ(1000u, d.m_ButtonTimer->Interval());
    Shot(DialogWnd(), "pref_conventions_set");
    d.PageControl1->SetActivePage(d.tsWhists);
    Shot(DialogWnd(), "pref_conventions_set_whists");
    d.PageControl1->SetActivePage(d.tsPasses);
    Shot(DialogWnd(), "pref_conventions_set_passes");
    d.PageControl1->SetActivePage(d.tsGame);
    Shot(DialogWnd(), "pref_conventions_set_game");
}

TEST_F(ConventionsDialog, PresetsGoIntoTheRecordAtOnceAndOnlyTheSetterChoosesRulesOneByOne)
{
    // The Leningrad preset shows as Piter, with its whist and passes rules, and the rules stay
    // disabled until "По выбору" is chosen.
    table_->m_Conventions.SetLeningrad();
    Receive({"GAME_STARTED"});
    TfrmConvention& d = *Dialog();
    EXPECT_TRUE(d.rbPiter->Checked());
    EXPECT_TRUE(d.rbGentelmanWhist->Checked());
    EXPECT_TRUE(d.rbOutPases_6_7_7->Checked());
    EXPECT_EQ(0, RulesEnabled());

    ASSERT_TRUE(ClickRadio(d.rbSelect));
    EXPECT_EQ(1, RulesEnabled()) << "chosen one by one while setting";
    d.PageControl1->SetActivePage(d.tsPasses);
    ASSERT_TRUE(ClickRadio(d.rbOutPases_6_7_8_9));

    // Choosing Rostov writes the whole Rostov rule set into the record at once and disables the
    // rules again. The 6, 7, 8, 9 choice made before is replaced, and nothing is sent.
    ASSERT_TRUE(ClickRadio(d.rbRostov));
    EXPECT_EQ(0, RulesEnabled());
    TPrefConventions rostov;
    rostov.SetRostov();
    for (int key = 0; key < TPrefConventions::kRuleCount; ++key)
        EXPECT_EQ(rostov.rules[key], table_->m_Conventions.rules[key]) << "rule " << key;
    EXPECT_TRUE(d.rbOutPases_6_6_6->Checked()) << "the record is shown again";
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ConventionsDialog, ByChoiceOpensTheRulesOnlyWhileSetting)
{
    const struct {
        const char* name;
        Lines lines;
        int rules;
    } cases[] = {
        {"setting", {"GAME_STARTED"}, 1},
        {"accepting", {"CONVENTIONS", "PLAY_KIND CUSTOM", "END_CONVENTIONS"}, 0},
        {"read-only", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the state and marks the record's play kind as by choice, so "По выбору"
        // is checked whichever way the dialog opens. Only setting after GAME_STARTED enables the
        // rules; accepting a block and the read-only menu view do not.
        table_->m_State.Reset();
        table_->m_Conventions.rules[TPrefConventions::ckPlayKind] = 3;
        if (c.lines.empty())
            table_->N2->Click();
        else
            Receive(c.lines);
        testenv::Pump(50);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_TRUE(Dialog()->rbSelect->Checked());
        EXPECT_EQ(c.rules, RulesEnabled());
    }
    Shot(Dialog()->Handle(), "pref_conventions_custom_read_only");
}

// The party limit by spin button and typed text: the shape of its mask and its bounds.
TEST_F(ConventionsDialog, PartyLimitBySpinAndTypedKeepsItsShapeAndBounds)
{
    Receive({"GAME_STARTED"});
    TfrmConvention& d = *Dialog();
    enum Action { kUp, kDown, kTyped };
    const struct {
        TRadioButton* mode;
        const char* start;
        Action action;
        const char* typed;
        const char* result;
    } cases[] = {
        {d.rbPool, "998", kUp, "", "999"},
        {d.rbPool, "10", kDown, "", "5  "},
        {d.rbPool, "7", kDown, "", "5  "},
        {d.rbPool, "10", kTyped, "2", "5  "},
        {d.rbPool, "10", kTyped, "1234", "123"},
        {d.rbTimeLimit, "00:58", kUp, "", "01:03"},
        {d.rbTimeFinish, "01:02", kDown, "", "00:57"},
        {d.rbTimeLimit, "00:03", kDown, "", "00:03"},
        // No more hours than the mask shows.
        {d.rbTimeLimit, "99:50", kUp, "", "99:55"},
        {d.rbTimeLimit, "99:55", kUp, "", "99:55"},
        {d.rbTimeFinish, "99:58", kUp, "", "99:58"},
        {d.rbTimeLimit, "00:30", kTyped, "3000", "24:00"},
        {d.rbTimeFinish, "00:30", kTyped, "0075", "00:05"},
        {d.rbTimeLimit, "00:30", kTyped, "0175", "01:00"},
        {d.rbTimeFinish, "00:30", kTyped, "0a1b30", "01:30"},
    };
    // Pool limits stay within 5 to 999 and three digits: 10 stepped down, or a typed 2, gives "5
    // ", padded to the mask, and 1234 keeps 123. Times step by five minutes across the hour (00:58
    // up gives 01:03) and do not step below 00:03 or above the mask's hours. Typed times are
    // bounded too: 3000 gives 24:00, and letters are skipped, so 0a1b30 gives 01:30.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode->Name.c_str()) + " " + c.start + " " + c.typed);
        ASSERT_TRUE(ClickRadio(c.mode));
        d.mPartyLimit->SetText(c.start);
        // Home then Shift+End selects the whole text, the keys are sent as upper-case key codes,
        // and Enter ends the entry.
        if (c.action == kTyped) {
            ASSERT_TRUE(Click(d.mPartyLimit, [&] { return d.mPartyLimit->Focused(); }));
            PressKey(VK_HOME);
            PressKey(VK_END, true);
            for (const char* key = c.typed; *key; ++key)
                PressKey(static_cast<WORD>(toupper(*key)));
            PressKey(VK_RETURN);
        } else {
            // A step past the bounds leaves the value: the click taken is all to wait for.
            ASSERT_TRUE(Click(d.CSpinButton1, [] { return true; }, 0.5, c.action == kUp ? 0.2 : 0.8));
        }
        EXPECT_EQ(c.result, Text(d.mPartyLimit->Text()));
    }
    // A typed time in the party-time mode shows when the party ends.
    EXPECT_TRUE(IsWindowVisible(d.lLocalTime->Handle()));
    EXPECT_FALSE(Text(d.lLocalTime->Caption()).empty());
    Shot(DialogWnd(), "pref_conventions_time_finish");
}

TEST_F(ConventionsDialog, StartSendsTheBlockOfWhatTheControlsShow)
{
    TPrefConventions& record = table_->m_Conventions;
    // A minimum of 1500.7 is shown truncated as "1500", with its box ticked, and a two-player
    // record checks the otherwise disabled two-player button.
    record.minRatingSet = true;
    record.minRating = 1500.7f;
    record.SetPlayers(2);
    Receive({"GAME_STARTED"});
    TfrmConvention& d = *Dialog();
    EXPECT_EQ("1500", Text(d.m_MinRating->Text()));
    EXPECT_TRUE(d.m_MinRatingEdit->Checked());
    EXPECT_TRUE(Enabled(d.m_MinRating));
    EXPECT_TRUE(d.rbColPlayer_2->Checked());

    ASSERT_TRUE(ClickRadio(d.rbTimeLimit));
    ASSERT_TRUE(Click(d.mPartyLimit, [&] { return d.mPartyLimit->Focused(); }));
    PressKey(VK_HOME);
    // Home then 0130 overwrites the time-limit mask to 01:30, which is sent as 90 minutes.
    for (WORD key : {'0', '1', '3', '0'})
        PressKey(key);
    // Start closes the dialog; the click counts as done once the table has cleared
    // m_ConventionForm.
    ASSERT_TRUE(Click(d.bOK, [this] { return !table_->m_ConventionForm; }));
    testenv::Pump(100);

    TPrefConventions expected;
    expected.minRatingSet = true;
    expected.minRating = 1500;
    expected.SetPlayers(4);
    expected.partyEndMode = 1;
    expected.SetPartyEndValue(90);
    Lines block;
    for (const bcbAnsiString& line : expected.BlockLines())
        block.push_back(kPrefix + line.CStr());
    // The expected block has 25 lines, with MIN_R at 2, PARTY_END at 3 and PLAYERS at 22, and the
    // dialog must send exactly these lines.
    ASSERT_EQ(25u, block.size());
    EXPECT_EQ(kPrefix + "MIN_R 1500", block[2]);
    EXPECT_EQ(kPrefix + "PARTY_END TIME_PLAY 90", block[3]);
    EXPECT_EQ(kPrefix + "PLAYERS 4", block[22]);
    EXPECT_EQ(TakeSent(), block);
    EXPECT_EQ(table_->m_State.Get(), 5);
    EXPECT_EQ(Text(table_->m_StatusText), "Ждем остальных игроков...");
    EXPECT_EQ(table_->m_ConventionForm, nullptr) << "closed and forgotten";
}

TEST_F(ConventionsDialog, AcceptingSendsOnlyTheAcceptance)
{
    // The received block fills the controls: TIME_FINISH 90 shows as "01:30". Accepting gives a
    // 60000 ms countdown and leaves only the two buttons enabled.
    Receive({"CONVENTIONS", "PLAY_KIND ROSTOV", "PARTY_END TIME_FINISH 90", "MIN_R 1700", "PLAYERS 4",
             "END_CONVENTIONS"});
    ASSERT_NE(Dialog(), nullptr);
    TfrmConvention& d = *Dialog();
    EXPECT_EQ(d.ParentWindow(), nullptr);
    EXPECT_EQ("Принять", WindowText(d.bOK->Handle()));
    EXPECT_TRUE(d.rbRostov->Checked());
    EXPECT_TRUE(d.rbTimeFinish->Checked());
    EXPECT_EQ("01:30", Text(d.mPartyLimit->Text()));
    EXPECT_EQ("1700", Text(d.m_MinRating->Text()));
    EXPECT_TRUE(d.rbColPlayer_4->Checked());
    EXPECT_EQ(60000, d.CountdownLeft());
    for (TWinControl* control : {static_cast<TWinControl*>(d.rbColPlayer_3), static_cast<TWinControl*>(d.rbPool),
                                 static_cast<TWinControl*>(d.mPartyLimit), static_cast<TWinControl*>(d.m_MinRating),
                                 static_cast<TWinControl*>(d.m_MinRatingEdit), static_cast<TWinControl*>(d.rbSelect)})
        EXPECT_FALSE(Enabled(control)) << control->Name.c_str();
    EXPECT_EQ(0, RulesEnabled());
    EXPECT_TRUE(Enabled(d.bOK));
    EXPECT_TRUE(Enabled(d.Button2));
    Shot(DialogWnd(), "pref_conventions_accept");

    std::vector<std::string> sent;
    // The dialog may close before the click's wait ends, so lines are collected inside the
    // condition and again after pumping; together they must be the single acceptance line.
    ASSERT_TRUE(Click(d.bOK, [&] {
        for (const std::string& line : TakeSent())
            sent.push_back(line);
        return !sent.empty();
    }));
    testenv::Pump(100);
    for (const std::string& line : TakeSent())
        sent.push_back(line);
    EXPECT_EQ(sent, Lines{kPrefix + "ACCEPT_CONVENTIONS"});
    EXPECT_EQ(table_->m_State.Get(), 5);
    EXPECT_EQ(Text(table_->m_StatusText), "Ждем остальных игроков...");
    EXPECT_EQ(table_->m_ConventionForm, nullptr);
    EXPECT_TRUE(table_->Visible());
}

// The rating is the server's: one beyond int's range is shown at its bound.
TEST_F(ConventionsDialog, ReceivedRatingsAreShownTruncatedWithinIntsRange)
{
    // Ratings are truncated toward zero and held to int's range: -1500.9 shows -1500, and 1e30 and
    // -1e30 show int's maximum and minimum.
    const struct {
        const char* rating;
        const char* shown;
    } cases[] = {
        {"-1500.9", "-1500"},
        {"1e30", "2147483647"},
        {"-1e30", "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        Receive({"CONVENTIONS", std::string("MIN_R ") + c.rating, "END_CONVENTIONS"});
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_TRUE(Dialog()->m_MinRatingEdit->Checked());
        EXPECT_EQ(c.shown, Text(Dialog()->m_MinRating->Text()));
    }
}

TEST_F(ConventionsDialog, EachCountdownClosesTheTable)
{
    const struct {
        const char* name;
        Lines lines;
        int seconds;
        const char* first;
    } cases[] = {
        {"setting", {"GAME_STARTED"}, 120, "Отмена (01:59)"},
        {"accepting", {"CONVENTIONS", "PLAYERS 3", "END_CONVENTIONS"}, 60, "Отмена (00:59)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's countdown closed the table, so the table is opened again.
        if (!Table()) {
            ASSERT_TRUE(Open());
            table_ = Table();
            table_->Show();
        }
        Receive(c.lines);
        TfrmConvention& d = *Dialog();
        // The timer handler is called directly, one call per second. The first call shows 01:59
        // for the 120 s case; after seconds − 1 calls in all (119 for setting) the caption shows
        // 00:01, and the next call sends QUIT and closes the table.
        d.m_ButtonTimerTimer(d.m_ButtonTimer);
        EXPECT_EQ(c.first, WindowText(d.Button2->Handle()));
        for (int i = 1; i < c.seconds - 1; ++i)
            d.m_ButtonTimerTimer(d.m_ButtonTimer);
        EXPECT_EQ("Отмена (00:01)", WindowText(d.Button2->Handle()));
        EXPECT_TRUE(TakeSent().empty());
        d.m_ButtonTimerTimer(d.m_ButtonTimer);
        EXPECT_EQ(TakeSent(), Lines{kPrefix + "QUIT +------"});
        EXPECT_TRUE(WaitGone());
    }
}

TEST_F(ConventionsDialog, TheRealTimerCountsDown)
{
    Receive({"GAME_STARTED"});
    TfrmConvention& d = *Dialog();
    d.m_ButtonTimerTimer(d.m_ButtonTimer);
    EXPECT_EQ("Отмена (01:59)", WindowText(d.Button2->Handle()));
    // Restarting with 2500 ms drops the count from the caption until the next real tick. The table
    // is expected to show 00:01 within 3 s and to be gone within 4 s.
    d.StartButtonCountdown(d.Button2, 2500);
    EXPECT_EQ("Отмена", WindowText(d.Button2->Handle())) << "a countdown started again keeps the caption";
    ASSERT_TRUE(testenv::WaitFor([&] { return WindowText(d.Button2->Handle()) == "Отмена (00:01)"; }, 3000));
    ASSERT_TRUE(WaitGone(4000));
    EXPECT_EQ(TakeSent(), Lines{kPrefix + "QUIT +------"});
}

TEST_F(ConventionsDialog, GoingToTheTableAndBackKeepsWhatThePlayerChose)
{
    Receive({"GAME_STARTED"});
    TfrmConvention& d = *Dialog();
    ASSERT_TRUE(ClickRadio(d.rbTimeLimit));
    // Ticks the minimum box, then End and five Backspaces clear the five characters of "-1000"
    // before 1600 is typed.
    ASSERT_TRUE(Click(d.m_MinRatingEdit, [&] { return d.m_MinRatingEdit->Checked(); }, 0.1));
    ASSERT_TRUE(Click(d.m_MinRating, [&] { return d.m_MinRating->Focused(); }));
    PressKey(VK_END);
    for (int i = 0; i < 5; ++i)
        PressKey(VK_BACK);
    for (WORD key : {'1', '6', '0', '0'})
        PressKey(key);
    ASSERT_TRUE(ClickRadio(d.rbSelect));
    d.PageControl1->SetActivePage(d.tsPasses);
    ASSERT_TRUE(ClickRadio(d.rbCost_1_2_4_8));

    // Brings the table, then the dialog, to the front, waiting up to 3 s for each.
    for (HWND front : {table_->Handle(), DialogWnd()}) {
        SetForegroundWindow(front);
        ASSERT_TRUE(testenv::WaitFor([front] { return GetForegroundWindow() == front; }, 3000));
        testenv::Pump(100);
    }
    EXPECT_TRUE(d.rbTimeLimit->Checked());
    EXPECT_EQ("00:30", Text(d.mPartyLimit->Text()));
    EXPECT_TRUE(d.m_MinRatingEdit->Checked());
    EXPECT_EQ("1600", Text(d.m_MinRating->Text()));
    EXPECT_TRUE(d.rbSelect->Checked());
    EXPECT_TRUE(d.rbCost_1_2_4_8->Checked());
    EXPECT_EQ(1, RulesEnabled());
    // The choices live only in the controls: the record's party-end mode is still 0.
    EXPECT_EQ(table_->m_Conventions.partyEndMode, 0) << "nothing stored yet";
}

TEST_F(ConventionsDialog, TheMenuShowsTheConventionsReadOnlyInTheTable)
{
    table_->m_Conventions.minRatingSet = true;
    table_->m_Conventions.minRating = 1500;
    // The menu item opens the dialog inside the table window, with the OK button hidden, every
    // input disabled and no countdown.
    table_->N2->Click();
    testenv::Pump(50);
    ASSERT_NE(Dialog(), nullptr);
    TfrmConvention& d = *Dialog();
    EXPECT_EQ(d.ParentWindow(), table_->Handle());
    EXPECT_TRUE(d.Embedded);
    EXPECT_FALSE(IsWindowVisible(d.bOK->Handle()));
    EXPECT_FALSE(Enabled(d.m_MinRating));
    EXPECT_FALSE(Enabled(d.rbPool));
    EXPECT_EQ(0, RulesEnabled());
    EXPECT_EQ(0, d.CountdownLeft());
    Shot(table_->Handle(), "pref_conventions_read_only");

    // Cancel closes only the dialog; the table stays open and nothing is sent.
    ASSERT_TRUE(Click(d.Button2, [this] { return !table_->m_ConventionForm; }));
    testenv::Pump(100);
    EXPECT_NE(Table(), nullptr) << "only the dialog closes";
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ConventionsDialog, MinimumRatingTextThatIsNoWholeNumberIsDropped)
{
    Receive({"GAME_STARTED"});
    TfrmConvention& d = *Dialog();
    ASSERT_TRUE(Click(d.m_MinRatingEdit, [&] { return d.m_MinRatingEdit->Checked(); }, 0.1));
    ASSERT_TRUE(Click(d.m_MinRating, [&] { return d.m_MinRating->Focused(); }));
    PressKey(VK_END);
    // Five Backspaces clear "-1000", then "12A" is typed. Once focus moves to the party limit, the
    // field shows "-1000" again.
    for (WORD key : {WORD(VK_BACK), WORD(VK_BACK), WORD(VK_BACK), WORD(VK_BACK), WORD(VK_BACK), WORD('1'), WORD('2'), WORD('A')})
        PressKey(key);
    ASSERT_TRUE(Click(d.mPartyLimit, [&] { return d.mPartyLimit->Focused(); }));
    EXPECT_EQ("-1000", Text(d.m_MinRating->Text()));

    TPrefConventions stored;
    stored.minRatingSet = true;
    stored.minRating = 5;
    // A number past int's range is not kept either: storing clears minRatingSet and sets the
    // minimum to -1000.
    d.m_MinRating->SetText("99999999999");
    d.StoreConventions(stored);
    EXPECT_FALSE(stored.minRatingSet);
    EXPECT_EQ(stored.minRating, -1000.0f);
}

}
