// Party data, seats, chat and connection commands, played as recorded parties.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "PrefExcept.h"
#include "PrefTableKit.h"
#include "TChat/TChat.h"
#include "TGlTimer/TGlTimer.h"
#include "TPlayer.h"
#include "UAbout.h"
#include "lobby/StoppedClock.h"
#include "support/PartyDriver.h"
#include "support/TestEnv.h"

using tablekit::Text;

namespace {

using Lines = std::vector<std::string>;

// The fixture opens one table window and plays server lines into it through a PartyDriver. Play
// checks the answers the window sends; Notice posts client notices and checks no answers.
class PartyCommands : public tablekit::PrefTable {
protected:
    // The base SetUp runs first, then Open must succeed: ASSERT stops the test otherwise. The
    // window is shown before any line is played.
    void SetUp() override
    {
        PrefTable::SetUp();
        ASSERT_TRUE(Open());
        table_ = Table();
        table_->Show();
        // Throws away what the opening sent, so that the check in Play for unexpected lines starts
        // empty.
        TakeSent();
    }

    // The driver reaches the window only through the three hooks it is given: post delivers a
    // line, settled tells when the window has worked through it, and takeSent collects what it
    // answered.
    testenv::PartyDriver Driver()
    {
        testenv::PartyDriver::TParty party;
        party.address = "PREF 1 7";
        // A notice goes with the empty TPath and a server line with the table's path. Table() is
        // asked again on each post because an earlier line may have closed the window, and then
        // the line is dropped.
        party.post = [this](const std::string& line, bool notice) {
            if (TfrmPref* table = Table())
                table->PostInput(TInputMessage(notice ? TPath() : tablekit::TablePath(), line.c_str()));
        };
        // A window that is gone counts as settled, so a line that closes the table does not leave
        // the driver waiting.
        party.settled = [this] {
            TfrmPref* table = Table();
            return !table || (table->QueuedCount() == 0 && table->LockCount() == 0);
        };
        party.takeSent = &PrefTable::TakeSent;
        return testenv::PartyDriver(party);
    }

    // The party's lines as the server sends them, then the window's answers.
    ::testing::AssertionResult Play(const Lines& lines, const Lines& answers = {})
    {
        // The script is built as all the sends followed by all the expected answers. For example,
        // Play({"GAME_JOINED"}, {"FETCH_CONVENTIONS"}) becomes Send("GAME_JOINED") +
        // Expect("FETCH_CONVENTIONS").
        testenv::PartyDriver driver = Driver();
        std::string script;
        for (const std::string& line : lines)
            script += driver.Send(line);
        for (const std::string& answer : answers)
            script += driver.Expect(answer);
        ::testing::AssertionResult played = driver.Play(script);
        if (!played)
            return played;
        // Anything still unread after the expected answers fails the result and names the first
        // extra line. A Play with no answers therefore asserts that the window sent nothing at
        // all.
        const Lines rest = driver.TakeUnexpected();
        if (!rest.empty())
            return ::testing::AssertionFailure() << "also sent: " << rest.front();
        return played;
    }

    // A notice of the client, with the empty address.
    void Notice(const std::string& line)
    {
        // Bypasses the driver. It waits, with a limit of 5000, only for the queue to drain, and
        // looks at no answers.
        table_->PostInput(TInputMessage(TPath(), line.c_str()));
        ASSERT_TRUE(testenv::WaitFor([this] {
            TfrmPref* table = Table();
            return !table || table->QueuedCount() == 0;
        }, 5000));
    }

    // Gives "(none)" for an empty seat, so a failed comparison prints text instead of
    // dereferencing null.
    std::string NameAt(TPlayer* player) const { return player ? Text(player->GetName()) : "(none)"; }

    // Set in SetUp, and read again only where a test reopens the window after a close.
    TfrmPref* table_ = nullptr;
};

TEST_F(PartyCommands, RequestsAreSentExactlyInAnswerToTheirCommands)
{
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"GAME_JOINED", "FETCH_CONVENTIONS"},
        {"RESTORE_PARTY", "FETCH_ALL_PARTY_DATA"},
        {"END_PARTY_DATA", "PARTY_RESTORED"},
    };
    // Each case gets its own Play, so the answer of one case cannot satisfy another.
    for (const auto& c : cases)
        EXPECT_TRUE(Play({c.line}, {c.answer})) << c.line;
    // A word in other letters or with more after it is not the command.
    EXPECT_TRUE(Play({"game_joined", "RESTORE_PARTYX", "END_PARTY"}));
}

TEST_F(PartyCommands, SeatAnnouncementsSeatTheWholeArgumentTextOnTheirSeat)
{
    // The top name has a blank inside it, so the whole argument text must become the name.
    ASSERT_TRUE(Play({"LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "DOWN_PLAYER_IS alice", "TOP_PLAYER_IS dan van"}));
    const struct {
        TPlayer* player;
        const char* name;
        int seat;
    } seats[] = {{table_->m_OurPlayer, "alice", 0},
                 {table_->m_LeftPlayer, "bob", 1},
                 {table_->m_RightPlayer, "carl", 2},
                 {table_->m_TopPlayer, "dan van", 3}};
    // For each seat: the pointer is set, the name and seat number match, and FindPlayer by name
    // returns the same object.
    for (const auto& s : seats) {
        ASSERT_NE(s.player, nullptr) << s.name;
        EXPECT_EQ(Text(s.player->GetName()), s.name);
        EXPECT_EQ(s.player->GetSeat(), s.seat) << s.name;
        EXPECT_EQ(table_->FindPlayer(s.name), s.player);
    }
    // Exactly the four announced players are listed, one of them ours, and the table does not
    // count as observing.
    EXPECT_EQ(table_->m_Players.size(), 4u);
    EXPECT_FALSE(table_->IsObserver());
}

TEST_F(PartyCommands, PlayerReplaceRenamesTheSeatedPlayerAndTheCaption)
{
    ASSERT_TRUE(Play({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl"}));
    // Deal number and first move are set by hand so that the caption has a first-move name that
    // the rename must rewrite.
    table_->m_DealNumber = 1;
    table_->m_FirstMove = "bob";
    table_->m_TalonHolder = "";
    TPlayer* left = table_->m_LeftPlayer;

    // Two blanks between the words check that the new name is the whole rest of the line after the
    // old name.
    ASSERT_TRUE(Play({"PLAYER_REPLACE bob dave  junior"}));
    EXPECT_EQ(NameAt(table_->m_LeftPlayer), "dave  junior") << "the new name is the rest, blanks kept";
    EXPECT_EQ(table_->m_LeftPlayer, left) << "the seat keeps its player";
    EXPECT_EQ(table_->FindPlayer("dave  junior"), left);
    // After the rename the old name no longer finds anyone: FindPlayer throws Pref_BadPlayer
    // instead of returning null.
    EXPECT_THROW(table_->FindPlayer("bob"), Pref_BadPlayer);
    EXPECT_EQ(Text(table_->Caption()), "Преферанс - <alice>. Раздача №1. Первый ход: dave  junior");

    // An old name nobody has changes nothing and shows nothing.
    ASSERT_TRUE(Play({"PLAYER_REPLACE bob erin", "PLAYER_REPLACE"}));
    EXPECT_EQ(NameAt(table_->m_OurPlayer), "alice");
    EXPECT_EQ(NameAt(table_->m_LeftPlayer), "dave  junior");
    EXPECT_EQ(NameAt(table_->m_RightPlayer), "carl");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PartyCommands, PartyResetsEmptyThePlayersListAndStopTheTimers)
{
    // PARTY_DATA is handled inside a score block too, and leaves the block mode set.
    const struct {
        const char* line;
        int state;
        // The pool mode set before the line. PARTY_DATA uses 2 so that it arrives inside a score
        // block, and the mode must be the same afterwards.
        unsigned char poolMode;
    } cases[] = {{"PARTY_DATA", 47, 2}, {"RESET_PARTY_TO_RECONNECT", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // PLAYED_TIME starts the clock, so the reset has a timer task to stop.
        ASSERT_TRUE(Play({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "PLAYED_TIME + 500"}));
        TPlayer* bob = table_->m_LeftPlayer;
        // Leftover state that the reset must clear: the tricks, the state code, the quit flag, and
        // a shown, enabled drop-cards button.
        bob->GetAccount().SetTricks(4);
        table_->m_State.Set(30);
        table_->m_ObserverQuitReady = true;
        table_->m_PoolMode = c.poolMode;
        table_->sbDropCards->Show();
        table_->sbDropCards->SetEnabled(true);

        ASSERT_TRUE(Play({c.line}));
        EXPECT_EQ(table_->m_State.Get(), c.state);
        EXPECT_TRUE(table_->m_Players.empty());
        EXPECT_EQ(table_->m_LeftPlayer, bob) << "the seat keeps its player until it is announced again";
        // The tricks are cleared on the player object itself, which is still on its seat.
        EXPECT_EQ(bob->GetAccount().GetTricks(), 0);
        EXPECT_EQ(table_->m_PlayedSeconds, 0);
        EXPECT_EQ(table_->m_ClockTask, -1);
        // The window timer holds no task at all, on top of the clock id being -1.
        EXPECT_EQ(GetWindowTimer(table_->Handle())->TaskCount(), 0);
        EXPECT_EQ(table_->m_PoolMode, c.poolMode);
        EXPECT_FALSE(table_->sbDropCards->Visible());
        EXPECT_FALSE(table_->sbDropCards->Enabled());
        // Cleared by hand so that the next case's announcements are not read inside a score block.
        table_->m_PoolMode = 0;

        // The announcements after the reset seat new players on the same seats.
        ASSERT_TRUE(Play({"LEFT_PLAYER_IS bob"}));
        EXPECT_EQ(table_->m_Players.size(), 1u);
        EXPECT_EQ(table_->FindPlayer("bob"), table_->m_LeftPlayer);
    }
    // The flag is set true in both rounds but checked only here, so this proves only that
    // RESET_PARTY_TO_RECONNECT, the last case, clears it.
    EXPECT_FALSE(table_->m_ObserverQuitReady);
}

TEST_F(PartyCommands, ConventionsBlockSetsStateAndStatusByWhatCameBefore)
{
    const struct {
        const char* name;
        Lines lines;
        int state;
        const char* status;
        bool shown;
    } cases[] = {
        {"the conventions are to be set", {"GAME_STARTED"}, 4, "Установка соглашений...", false},
        {"a block begins", {"CONVENTIONS"}, 2, "Получение соглашений...", false},
        {"a joined party's block", {"CONVENTIONS", "PLAYERS 3", "END_CONVENTIONS"}, 3, "Принятие конвенций", false},
        // The text of before the block comes back with its state.
        {"a restored party's block", {"PARTY_DATA", "CONVENTIONS", "PLAYERS 4", "END_CONVENTIONS"}, 47,
         "Ждем остальных игроков...", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from state 0, a known status text and a hidden window, so the state,
        // status and visibility it ends with come only from its own lines.
        table_->m_State.Reset();
        table_->SetStatusText("Ждем остальных игроков...");
        table_->Hide();
        ASSERT_TRUE(Play(c.lines));
        EXPECT_EQ(table_->m_State.Get(), c.state);
        EXPECT_EQ(Text(table_->m_StatusText), c.status);
        // The status bar's first panel must show the same text as m_StatusText.
        EXPECT_EQ(Text(table_->StatusBar1->PanelText(0)), c.status);
        EXPECT_EQ(table_->Visible(), c.shown) << "only the restored party's table is shown";
    }
    // After all cases the count is 4, the PLAYERS value of the last block, so each block's PLAYERS
    // line overwrites the count.
    EXPECT_EQ(table_->m_Conventions.GetPlayers(), 4);
    EXPECT_TRUE(Boxes().empty()) << "no conventions dialog yet";
}

TEST_F(PartyCommands, PlayedTimeSetsTheClocksDirectionAndSeconds)
{
    const struct {
        const char* args;
        bool down;
        // A minus word before the number makes the clock count down. The number must parse whole
        // and fit, or the seconds are 0; "- 1 2" gives 2.
        int seconds;
    } cases[] = {
        {"- 300", true, 300}, {"120", false, 120},   {"+ 45", false, 45}, {"- 1 2", true, 2},
        {"- abc", true, 0},   {"- 12x", true, 0},    {"", false, 0},     {"-", true, 0},
        {"+ 99999999999", false, 0},
    };
    for (const auto& c : cases) {
        // Taken before the line, so the base is pinned between this time and the one read after
        // it.
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(Play({std::string("PLAYED_TIME ") + c.args}));
        EXPECT_EQ(table_->m_TimeCountsDown, c.down) << c.args;
        EXPECT_EQ(table_->m_PlayedSeconds, c.seconds) << c.args;
        EXPECT_GE(table_->m_PlayedBase, before);
        EXPECT_LE(table_->m_PlayedBase, std::time(nullptr));
    }
    // After nine lines the window timer still holds one task, so each PLAYED_TIME replaces the
    // clock instead of adding another.
    EXPECT_NE(table_->m_ClockTask, -1);
    EXPECT_EQ(GetWindowTimer(table_->Handle())->TaskCount(), 1) << "one clock, however many lines";
}

// What one chat label shows, compared field by field: caption, alignment, bold, label colour and
// font colour.
struct ChatLine {
    std::string text;
    TAlignment alignment;
    bool bold;
    TColor background;
    TColor colour;
    bool operator==(const ChatLine& o) const
    {
        return text == o.text && alignment == o.alignment && bold == o.bold && background == o.background &&
               colour == o.colour;
    }
};

// Lets gtest print a ChatLine in failure messages, with the colours in hex.
void PrintTo(const ChatLine& l, std::ostream* os)
{
    *os << "\"" << l.text << "\" " << l.alignment << (l.bold ? " bold " : " ") << std::hex << l.background << "/"
        << l.colour;
}

// Reads every label into a ChatLine and then clears the chat, so each call returns only the lines
// added since the one before.
std::vector<ChatLine> TakeChat(TChat* chat)
{
    std::vector<ChatLine> lines;
    for (int i = 0; i < chat->LineCount(); ++i) {
        TLabel* label = chat->Line(i);
        lines.push_back({Text(label->Caption()), label->Alignment(), (label->Font()->Style() & fsBold) != 0,
                         label->Color(), label->Font()->Color()});
    }
    chat->Clear();
    return lines;
}

TEST_F(PartyCommands, ChatLinesShowSenderAndMessageInTheirColours)
{
    const TColor red = 255;
    const struct {
        const char* line;
        std::vector<ChatLine> shown;
    } cases[] = {
        {"CHAT_MSG bob привет всем",
         {{"bob", taRightJustify, true, cl3DLight, clOlive}, {"привет всем", taLeftJustify, false, clInfoBk, clBlack}}},
        {"CHAT_MSG bob   два  пробела  ",
         {{"bob", taRightJustify, true, cl3DLight, clOlive}, {"два  пробела", taLeftJustify, false, clInfoBk, clBlack}}},
        {"CHAT_MSG bob !   срочно ",
         {{"bob", taRightJustify, true, red, clOlive}, {"срочно", taLeftJustify, false, red, clBlack}}},
        {"CHAT_MSG bob      ", {}},
        {"CHAT_MSG bob", {}},
        {"CHAT_MSG", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Play({c.line}));
        EXPECT_EQ(TakeChat(table_->m_Chat), c.shown) << c.line;
    }
}

TEST_F(PartyCommands, LobbyChatIsShownOnlyWhenForwardingIsOn)
{
    // With forwarding off, a hall line adds nothing.
    table_->m_Settings.HearHall = false;
    Notice("GB_CHAT Зал bob привет");
    EXPECT_TRUE(TakeChat(table_->m_Chat).empty());

    table_->m_Settings.HearHall = true;
    // The sender line is "[-> ] " + sender + " " + hall. Only the one blank after the sender is
    // taken off the message: " привет  всем " keeps its other blanks, unlike CHAT_MSG, which trims
    // them.
    Notice("GB_CHAT Зал bob  привет  всем ");
    EXPECT_EQ(TakeChat(table_->m_Chat),
              (std::vector<ChatLine>{{"[-> ] bob Зал", taRightJustify, true, cl3DLight, clOlive},
                                     {" привет  всем ", taLeftJustify, false, clInfoBk, clBlack}}));
}

// A flood of hall lines goes into the chat at the lobby's pace: the first message at once, the
// rest together when the interval is over, and the chat keeps exactly its limit, the newest
// last. A line of the table's own comes after the hall lines that came before it.
TEST_F(PartyCommands, HallLinesFloodTheChatInBatchesThatKeepItsLimit)
{
    StoppedClock clock;
    // Advanced once before any line, so the first message finds the interval already over and is
    // shown at once.
    clock.Advance(TPacedRefresh::Interval);
    table_->m_Settings.HearHall = true;
    TChat* chat = table_->m_Chat;
    // Each message makes two labels, so 300 messages are far more than the chat keeps.
    const int messages = 300;
    for (int n = 1; n <= messages; ++n)
        table_->PostInput(TInputMessage(TPath(), ("GB_CHAT Зал bob " + std::to_string(n)).c_str()));
    ASSERT_TRUE(testenv::WaitFor([this] { return table_->QueuedCount() == 0; }, 10000));
    // Lets the window handle what the queue handed over before the lines are counted.
    testenv::Pump(50);
    ASSERT_EQ(chat->LineCount(), 2) << "the lines after the first message wait for the interval";
    EXPECT_EQ(Text(chat->Line(1)->Caption()), "1");

    // A second interval releases all the waiting lines in one batch.
    clock.Advance(TPacedRefresh::Interval);
    ASSERT_TRUE(testenv::WaitFor([this] { return !table_->m_HallChat->HasPending(); }, 10000));
    ASSERT_EQ(chat->LineCount(), int(kChatLineLimit));
    EXPECT_EQ(Text(chat->Line(0)->Caption()), "[-> ] bob Зал");
    // The kept lines are the last kChatLineLimit / 2 messages, two labels each, so the first kept
    // message is 300 - limit / 2 + 1; a limit of 100 would give 251.
    EXPECT_EQ(Text(chat->Line(1)->Caption()), std::to_string(messages - kChatLineLimit / 2 + 1));
    EXPECT_EQ(Text(chat->Line(kChatLineLimit - 1)->Caption()), std::to_string(messages));

    // No interval is advanced, yet nothing waits afterwards and the hall message sits before the
    // table's line. So a table line first flushes the hall lines that came before it.
    Notice("GB_CHAT Зал bob последняя");
    ASSERT_TRUE(Play({"CHAT_MSG carol привет"}));
    EXPECT_FALSE(table_->m_HallChat->HasPending());
    ASSERT_EQ(chat->LineCount(), int(kChatLineLimit));
    std::vector<std::string> last;
    for (int i = kChatLineLimit - 4; i < int(kChatLineLimit); ++i)
        last.push_back(Text(chat->Line(i)->Caption()));
    EXPECT_EQ(last, (std::vector<std::string>{"[-> ] bob Зал", "последняя", "carol", "привет"}));
}

TEST_F(PartyCommands, SoundOptionTakesOnlyYesOrNo)
{
    const struct {
        const char* args;
        bool before;
        bool after;
    } cases[] = {
        {"YES", false, true}, {"NO", true, false},  {"yes", false, false},
        {"no", true, true},   {"YES ", false, false}, {"", true, true},
    };
    for (const auto& c : cases) {
        table_->m_Settings.Sound = c.before;
        Notice(std::string("OPT_SOUND ") + c.args);
        EXPECT_EQ(table_->m_Settings.Sound, c.after) << "\"" << c.args << "\"";
    }
}

TEST_F(PartyCommands, ServerRestoreRefreshesTheTrayIcon)
{
    // Drains the tray calls made before, so only the notice's own calls are counted.
    TakeTray();
    Notice("SERVER_RESTORE");
    const std::vector<tablekit::TTrayCall> calls = TakeTray();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(calls[0].window, table_->Handle());
}

// Lines the lobby queued behind the line that closes the table are not handled: the removed tray
// icon does not come back.
TEST_F(PartyCommands, LinesQueuedBehindACloseAreIgnored)
{
    TakeTray();
    // All three lines are posted without waiting in between, so the two after SERVER_LOST are
    // already queued when it closes the table.
    table_->PostInput(TInputMessage(TPath(), "SERVER_LOST"));
    table_->PostInput(TInputMessage(TPath(), "SERVER_RESTORE"));
    table_->PostInput(TInputMessage(tablekit::TablePath(), "STAY_FORM"));
    ASSERT_TRUE(WaitGone());
    const std::vector<tablekit::TTrayCall> calls = TakeTray();
    ASSERT_EQ(calls.size(), 1u);
    // The one call is the delete, so the restore after it was never handled.
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(PartyCommands, GameInfoFillsTheAboutWindowWhenItIsOpen)
{
    // With no about window open, the line must not fail and must send nothing.
    ASSERT_TRUE(Play({"GAME_INFO 2.3#Иванов#Сидоров#1 мая 2006"}));
    auto* about = new TfrmAbout(table_);
    table_->m_AboutForm = about;
    ASSERT_TRUE(Play({"GAME_INFO 2.4#Идеи и  планы#Петров#2 июня 2007"}));
    // The parts are split at '#': the first is the version and the last the date, and the middle
    // parts with their blanks do not disturb them.
    EXPECT_EQ(Text(about->lServerVersion->Caption()), "2.4");
    EXPECT_EQ(Text(about->lServerDate->Caption()), "2 июня 2007");
}

TEST_F(PartyCommands, StayFormBringsTheTableToTheFront)
{
    // A visible popup takes the foreground first, so the check proves that STAY_FORM brought the
    // table back.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 nullptr, nullptr);
    SetForegroundWindow(other);
    testenv::Pump(50);
    ASSERT_TRUE(Play({"STAY_FORM"}));
    EXPECT_EQ(GetForegroundWindow(), table_->Handle());
    DestroyWindow(other);
}

TEST_F(PartyCommands, ServerLostClosesTheTableInEveryStateOnce)
{
    const struct {
        const char* name;
        std::function<void(TfrmPref*)> set;
    } cases[] = {
        {"seated in a running deal", [](TfrmPref* t) { t->m_State.Set(40); t->m_PartyRunning = true; }},
        {"inside a conventions block", [](TfrmPref* t) { t->m_State.Save(); t->m_State.Set(2); }},
        {"inside a score block", [](TfrmPref* t) { t->m_PoolMode = 2; }},
        {"reading score lines", [](TfrmPref* t) { t->m_State.Set(6); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before closed the window, so every later case reopens it and reads table_
        // again.
        if (!Table()) {
            ASSERT_TRUE(Open());
        }
        table_ = Table();
        ASSERT_TRUE(Play({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl"}));
        c.set(table_);
        // Drained after the setup, so the count below sees only what the two losses caused.
        TakeSent();
        // The connection and the watchdog both report the loss.
        ASSERT_TRUE(Driver().Play("close\nclose\n"));
        ASSERT_TRUE(WaitGone());
        // Pumped after the window is gone, so that any late send from the second report would
        // still be caught.
        testenv::Pump(100);
        const Lines sent = TakeSent();
        // Counts every sent line that contains QUIT anywhere; exactly one must come out although
        // the loss is reported twice.
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.find("QUIT") != std::string::npos; }),
                  1)
            << "closed once";
    }
}

}
