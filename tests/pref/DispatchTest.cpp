/*
 * Checks how the table routes its lines. A state or an open block (conventions, score, last trick,
 * deal's end) decides which lines take effect. Only some words pass a lock. During a hold, chat
 * shows at once while moves queue in their order. Exceptions raised from the sound hook are shown
 * by kind. Lines naming an unseated player show nothing. Each dispatch case is measured by the
 * chat lines, bob's tricks and the deal number it leaves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DealTableKit.h"
#include "PrefExcept.h"
#include "TConteinerCards.h"
#include "vcl/Shell.h"

using tablekit::DealTable;
using tablekit::Text;

namespace {

// What the lines of a case leave behind.
struct TDispatchCase {
    const char* name;
    std::vector<std::string> lines;
    std::function<void(TfrmPref&)> prepare;
    int chatLines; // two for each message shown: the sender, then the text
    int bobTricks;
    // -1 when no START_DEAL was handled.
    int dealNumber;
};

}

TEST_F(DealTable, DispatchFollowsTheStateAndTheBlocks)
{
    // States 50 and 51 stop every line. Words are matched only in upper case. Inside a block,
    // lines are read as the block's own, so a chat line there shows nothing.
    const TDispatchCase cases[] = {
        {"a chat line is shown", {"CHAT_MSG bob hello"}, nullptr, 2, 0, -1},
        {"nothing after the game is over",
         {"CHAT_MSG bob hello", "TRICKS_TAKEN bob 3", "START_DEAL bob 4"},
         [](TfrmPref& t) { t.m_State.Set(50); }, 0, 0, -1},
        {"nothing once the game is closed", {"CHAT_MSG bob hello"}, [](TfrmPref& t) { t.m_State.Set(51); }, 0, 0, -1},
        {"a chat line inside a conventions block is a conventions line",
         {"CONVENTIONS", "CHAT_MSG bob hello", "TRICKS_TAKEN bob 2"}, nullptr, 0, 2, -1},
        {"the conventions block ends", {"CONVENTIONS", "END_CONVENTIONS", "CHAT_MSG bob hello"}, nullptr, 2, 0, -1},
        {"lower-case words are ignored", {"chat_msg bob hello", "start_deal bob 4", "tricks_taken bob 3"}, nullptr,
         0, 0, -1},
        {"tricks inside a last-trick block are a line of the block",
         {"TRICKS_TAKEN bob 5", "LAST_TRICK", "TRICKS_TAKEN bob 7", "CHAT_MSG bob hello", "END_LAST_TRICK"}, nullptr,
         0, 5, -1},
        {"the last-trick block ends", {"LAST_TRICK", "END_LAST_TRICK", "TRICKS_TAKEN bob 7"}, nullptr, 0, 7, -1},
        {"tricks are counted inside a score block",
         {"PARTY_POOL bob", "TRICKS_TAKEN bob 4", "CHAT_MSG bob hello", "START_DEAL bob 4"}, nullptr, 0, 4, -1},
        {"after the deal's end only score lines", {"PLAY_END", "CHAT_MSG bob hello", "START_DEAL bob 4"}, nullptr, 0,
         0, -1},
        {"a new deal", {"START_DEAL bob 4"}, nullptr, 0, 0, 4},
    };
    for (const TDispatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        if (c.prepare)
            c.prepare(*table_);
        Lines(c.lines);
        EXPECT_EQ(ChatLines(), c.chatLines);
        EXPECT_EQ(Seat(1).GetAccount().GetTricks(), c.bobTricks);
        EXPECT_EQ(table_->m_DealNumber, c.dealNumber);
    }
}

TEST_F(DealTable, TheClientsNoticesAreHandledInsideEveryBlock)
{
    for (const char* block : {"CONVENTIONS", "PARTY_POOL bob", "LAST_TRICK", "PLAY_END"}) {
        SCOPED_TRACE(block);
        Reopen();
        // A SERVER_LOST posted on the table's path inside a block is read as a line of that block,
        // and the table stays open. Posted with an empty path, it is the client's own notice and
        // closes the table whatever block is open.
        Line(block);
        // From the server, inside a block, it is a line of the block.
        Post("SERVER_LOST");
        // Lets the queue deliver the posted line before the table is checked.
        testenv::Pump(50);
        ASSERT_NE(Table(), nullptr);
        Post("SERVER_LOST", TPath());
        EXPECT_TRUE(WaitGone());
    }
}

TEST_F(DealTable, OnlyChatStateAndSoundWordsPassALock)
{
    const struct {
        const char* word;
        bool passes;
    } cases[] = {
        {"GB_CHAT", true},  {"CHAT_MSG", true},   {"DECIMAL_POINT", true}, {"UPD_STATE", true},
        {"OPT_SOUND", true}, {"GB_CH", true},     {"UPD", true},           {"", true},
        {"MOVES", false},   {"CHAT_MSGS", false}, {"chat_msg", false},     {"GETS_TRICK", false},
    };
    // A word passes when it is the start of an allowed word. So GB_CH, UPD and the empty word
    // pass, while CHAT_MSGS, which is longer than CHAT_MSG, and lower-case chat_msg do not.
    for (const auto& c : cases) {
        TInputMessage message(tablekit::TablePath(), (std::string(c.word) + " x").c_str());
        // The empty word's text " x" is not left to parsing; the command is set empty directly.
        if (!*c.word)
            message.Command = "";
        EXPECT_EQ(table_->CanProcessLocked(message), c.passes) << c.word;
    }
}

TEST_F(DealTable, DuringAHoldChatIsShownAtOnceWhileMovesWaitInTheirOrder)
{
    Lines({"SHIRT_CARDS bob 10", "SHIRT_CARDS carl 10"});
    // During the hold, the posted moves wait in the queue while the chat line and the state update
    // are handled at once.
    table_->StartHold(600);
    Post("MOVES bob 7S");
    Post("CHAT_MSG bob hello");
    Post("MOVES carl 8S");
    Post("UPD_STATE bob 1 0 +------");
    ASSERT_TRUE(testenv::WaitFor([this] { return ChatLines() == 2; }, 2000));
    EXPECT_EQ(table_->m_Trick->GetCount(), 0);
    EXPECT_EQ(Seat(1).GetHand().GetClosedCount(), 10);
    // Once the hold is over, both moves are played in the order they were posted: bob first, then
    // carl.
    ASSERT_TRUE(testenv::WaitFor([this] { return table_->m_Trick->GetCount() == 2; }, 3000));
    EXPECT_EQ(table_->m_Trick->GetCard(0)->GetSeat(), 1);
    EXPECT_EQ(table_->m_Trick->GetCard(1)->GetSeat(), 2);
    EXPECT_EQ(Seat(1).GetHand().GetClosedCount(), 9);
}

namespace {
// Chooses which throw the sound hook makes: 0 and 1 throw the table's own exceptions, anything
// else throws an int.
int g_throwKind = 0;
BOOL ThrowingSound(const char*, DWORD)
{
    switch (g_throwKind) {
    case 0:
        throw Pref_BadPlayer("Игрок не существует: dave");
    case 1:
        throw Pref_SkinNotFound("Скин не найден");
    default:
        throw 42;
    }
}
}

TEST_F(DealTable, EachThrownKindIsShownUnderItsCaption)
{
    const struct {
        int kind;
        const char* caption;
        const char* text;
    } cases[] = {
        {0, "", ""},
        {1, "Исключение", "Скин не найден"},
        {2, "Неизвестное исключение", ""},
    };
    // Swaps in the throwing sound hook so that bob's move throws after his hand has changed. The
    // old hook is put back after the loop.
    const TPlaySoundFunc old = SetPlaySoundFunc(ThrowingSound);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        g_throwKind = c.kind;
        Line("SHIRT_CARDS bob 10");
        Line("MOVES bob 7S");
        // What came before the throw stays done; the next line is handled.
        EXPECT_EQ(Seat(1).GetHand().GetClosedCount(), 9);
        // A bad-player exception shows nothing. Any other exception of the table's own shows its
        // text under one caption. A thrown int shows a caption and no text.
        EXPECT_EQ(ShownError(), std::make_pair(std::string(c.caption), std::string(c.text)));
        Line("CHAT_MSG bob hello");
    }
    SetPlaySoundFunc(old);
    // The three chat lines, one after each throw, give 3 × 2 = 6.
    EXPECT_EQ(ChatLines(), 6);
}

TEST_F(DealTable, ALineAboutAnUnseatedPlayerShowsNothing)
{
    Lines({"SHIRT_CARDS dave 10", "MOVES dave 7S", "OFFERS dave 6S", "WHISTS dave Y", "WAITING_FOR_MOVE dave bob T:0:30"});
    // None of these lines opens a box or the error window.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(table_->m_ErrorForm, nullptr);
    // The turn question starts its countdown before the lookup.
    Line("WAITING_FOR_OFFER dave 6S B T:0:30");
    EXPECT_NE(table_->m_CountdownTask, -1);
    // A move line stops the countdown, even for an unseated player.
    Line("MOVES dave 7S");
    EXPECT_EQ(table_->m_CountdownTask, -1);
}
