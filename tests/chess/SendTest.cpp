// The lines the party sends: moves, chat, conventions, leaving; and the module's exports.
#include "ChessParty.h"
#include "support/PeImage.h"
#include "support/TestEnv.h"
#include <windows.h>
#include <algorithm>
#include <functional>

namespace {

using Lines = std::vector<std::string>;

TEST_F(ChessParty, SendsItsLines)
{
    TakeSent();
    // Each case acts on the window and then lists every line it must have sent, in order; an empty
    // list means nothing was sent.
    struct Case { std::function<void(TClientChess&)> act; Lines sent; };
    // Squares map columns 0..7 to a..h and row r to the digit 7 − r: Pos(6, 4) is e1, Pos(0, 7) is
    // h7, Pos(7, 0) is a0. A non-zero third argument is appended as the piece letter.
    const Case cases[] = {
        {[](TClientChess& c) { EXPECT_FALSE(c.SendMove(Pos(6, 4), Pos(4, 4), 0)); }, {"COMMAND CHESS 1 7 MOVE e1 e3"}},
        {[](TClientChess& c) { EXPECT_FALSE(c.SendMove(Pos(1, 0), Pos(0, 0), 'D')); }, {"COMMAND CHESS 1 7 MOVE a6 a7 D"}},
        {[](TClientChess& c) { EXPECT_FALSE(c.SendMove(Pos(0, 7), Pos(7, 0), 'H')); }, {"COMMAND CHESS 1 7 MOVE h7 a0 H"}},
        {[](TClientChess& c) {
             bool sent = false;
             c.SendChat("Привет", sent);
             EXPECT_TRUE(sent);
         },
         {"CHAT_EX CHESS/1/7 Привет"}},
        {[](TClientChess& c) { c.SendConventions(); },
         {"COMMAND CHESS 1 7 START_CONVENTIONS", "COMMAND CHESS 1 7 OBSERV_SAYS ON", "COMMAND CHESS 1 7 OBSERV_PRESENT ON",
          "COMMAND CHESS 1 7 PLAY_TIME 5", "COMMAND CHESS 1 7 MIN_RAIT OFF", "COMMAND CHESS 1 7 END_CONVENTIONS"}},
        {[](TClientChess& c) { c.SetGameState(3); c.SendQuit(); }, {"COMMAND CHESS 1 7 QUIT +-----"}},
        {[](TClientChess& c) { c.SetGameState(4); EXPECT_TRUE(c.SendGameCommand("CONTINUE YES")); },
         {"COMMAND CHESS 1 7 CONTINUE YES"}},
        {[](TClientChess& c) { c.SetGameState(0); c.SendQuit(); EXPECT_FALSE(c.SendGameCommand("ACCEPT_GAME")); }, {}},
    };
    // All cases act on one window in order, so a game state set by one case holds until the next
    // case sets its own.
    for (const Case& c : cases) {
        c.act(*chess_);
        EXPECT_EQ(TakeSent(), c.sent);
    }
    // Sent conventions are applied here too.
    EXPECT_EQ(chess_->Conventions.Index, 0u);
}

// The server sent MIN_RAIT before PLAY_TIME, yet the lines go out with PLAY_TIME first, so the
// order of the outgoing lines does not follow the order they were received in.
TEST_F(ChessParty, ConventionsAreSentInTheirStoredOrder)
{
    Feed(Lines{"START_CONVENTIONS", "MIN_RAIT 1400", "PLAY_TIME 15", "END_CONVENTIONS"});
    TakeSent();
    // Clearing the feed's calls here means the calls checked below come from SendConventions
    // alone.
    TakeCalls();
    chess_->SendConventions();
    EXPECT_EQ(TakeSent(), (Lines{"COMMAND CHESS 1 7 START_CONVENTIONS", "COMMAND CHESS 1 7 OBSERV_SAYS ON",
                                 "COMMAND CHESS 1 7 OBSERV_PRESENT ON", "COMMAND CHESS 1 7 PLAY_TIME 15",
                                 "COMMAND CHESS 1 7 MIN_RAIT 1400", "COMMAND CHESS 1 7 END_CONVENTIONS"}));
    // PLAY_TIME 15 becomes 900 (15 × 60) on both clocks, 0 and 1, before the conventions are
    // shown.
    EXPECT_EQ(TakeCalls(), (Lines{"SetClockTime(0|900)", "SetClockTime(1|900)", "ShowConventions()"}));
}

TEST_F(ChessParty, TryMoveSendsAPermittedMoveAndWaitsForTheServer)
{
    // Sets up both players and a pending move, so that TryMove has a side to move for.
    Feed(Lines{"OPPONENT alice LIGHT", "OPPONENT bob DARK", "STAY_FIGURES STD",
               "WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]"});
    TakeSent();
    const std::string before = Diagram();
    // Neither e1 to e4 nor a move from e2 is accepted, and neither sends anything.
    EXPECT_FALSE(chess_->TryMove(Pos(6, 4), Pos(3, 4), 0, true));
    EXPECT_FALSE(chess_->TryMove(Pos(5, 4), Pos(4, 4), 0, true));
    EXPECT_EQ(TakeSent(), Lines{});
    // With the last argument false, a permitted move returns true and sends nothing; with true, it
    // is sent and false is returned.
    EXPECT_TRUE(chess_->TryMove(Pos(6, 4), Pos(4, 4), 0, false));
    EXPECT_EQ(TakeSent(), Lines{});
    EXPECT_FALSE(chess_->TryMove(Pos(6, 4), Pos(4, 4), 0, true));
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 MOVE e1 e3"});
    // The board stays as it was until the server answers with MOVES.
    EXPECT_EQ(Diagram(), before);
    Feed("MOVES L PR\x11-T");
    EXPECT_EQ(chess_->GetFigure(4, 4)->Kind, fkPawn);
    EXPECT_EQ(chess_->GetFigure(4, 6), nullptr);
    // Once the server's move has been applied, the pawn's next step from e3 is refused even with
    // the last argument false.
    EXPECT_FALSE(chess_->TryMove(Pos(4, 4), Pos(3, 4), 0, false));
}

TEST_F(ChessParty, GameStateFiveClosesTheWindowWithoutAQuitLine)
{
    // Both ACCEPT_GAME lines bring the game state to 3, which the assertion below requires before
    // the players' updates are fed.
    Feed(Lines{"OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y"});
    ASSERT_EQ(chess_->GetGameState(), 3);
    TakeSent();
    Feed(Lines{"UPD_STATE bob DU", "UPD_STATE alice DU"});
    // The game ran: both stay, the window closes and frees itself.
    EXPECT_TRUE(testenv::WaitFor([this] { return chess_ == nullptr; }, 5000));
    EXPECT_EQ(TakeSent(), Lines{});
}

TEST_F(ChessParty, LeavingBeforeTheGameDeletesThePlayers)
{
    // Bob leaving before the game clears DarkPlayer and keeps LightPlayer.
    Feed(Lines{"OPPONENT alice LIGHT", "OPPONENT bob DARK", "UPD_STATE bob DU"});
    EXPECT_EQ(chess_->DarkPlayer, nullptr);
    EXPECT_NE(chess_->LightPlayer, nullptr);
    TakeCalls();
    // Lines for the dark side now find no player; each one reports through ShowError, and the two
    // messages put Method and Reason in opposite order.
    Feed(Lines{"MOVES D H(\x11-6", "SUGGESTS D DRAW"});
    EXPECT_EQ(TakeCalls("ShowError"),
              (Lines{"ShowError(Method: TClientChess::cmd_MOVES\nReason: Can't find player|Внутренняя ошибка)",
                     "ShowError(Reason: Not find suggested player\nMethod: TClientChess::cmd_SUGGESTS|Внутренняя ошибка)"}));
    Feed("UPD_STATE alice DU");
    EXPECT_TRUE(testenv::WaitFor([this] { return chess_ == nullptr; }, 5000));
}

// The module loaded by name, as the client loads it.
TEST(ChessModule, AddsOnePartyPerAddressAndDeletesThemAll)
{
    // The list is static because send must be a capture-less lambda to convert to the plain
    // function pointer AddParty takes; clearing it keeps repeated runs apart.
    static std::vector<std::string> sent;
    sent.clear();
    const std::string path = testenv::BinDir() + "CHESS\\Kel_DLL_CHESS.dll";
    // The export names are checked in the file on disk before the module is loaded.
    const std::vector<std::string> exports = testenv::ReadExports(path);
    for (const char* name : {"_AddParty", "_ProcessCommand", "_DeleteParty", "_DeleteAllParty", "_InitApplicationHandle",
                             "_GetColParty"})
        EXPECT_NE(std::find(exports.begin(), exports.end(), name), exports.end()) << name;

    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr);
    using AddParty = int (*)(int, void (*)(const char*), const char*, const char*, const char*, const char*);
    using ProcessCommand = int (*)(const char*, const char*, const char*, const char*, const char*);
    using Count = int (*)();
    // GetProcAddress results go through void* before being cast to the typed function pointers.
    auto add = reinterpret_cast<AddParty>(reinterpret_cast<void*>(GetProcAddress(module, "_AddParty")));
    auto process = reinterpret_cast<ProcessCommand>(reinterpret_cast<void*>(GetProcAddress(module, "_ProcessCommand")));
    auto deleteAll = reinterpret_cast<Count>(reinterpret_cast<void*>(GetProcAddress(module, "_DeleteAllParty")));
    auto count = reinterpret_cast<Count>(reinterpret_cast<void*>(GetProcAddress(module, "_GetColParty")));
    ASSERT_TRUE(add && process && deleteAll && count);
    auto send = [](const char* line) { sent.push_back(line); };

    // A new address returns 1 and at once sends the protocol line; the same address again returns
    // -1 and adds no party.
    EXPECT_EQ(add(0, send, "CHESS", "1", "7", "alice"), 1);
    EXPECT_EQ(sent, Lines{"COMMAND CHESS 1 7 PROTO 1.1"});
    EXPECT_EQ(add(0, send, "CHESS", "1", "7", "alice"), -1);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(process("CHESS", "1", "7", "alice", "RESTORE_PARTY"), 1);
    // The FETCH_ALL_PARTY_DATA line arrives after ProcessCommand returns, so the test waits for a
    // second line.
    EXPECT_TRUE(testenv::WaitFor([] { return sent.size() == 2; }, 5000));
    EXPECT_EQ(sent.back(), "COMMAND CHESS 1 7 FETCH_ALL_PARTY_DATA");
    // The same game with party 8 is a new address and is added as a second party.
    EXPECT_EQ(add(0, send, "CHESS", "1", "8", "alice"), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(deleteAll(), 1);
    EXPECT_EQ(count(), 0);
    // Lets the deleted windows' pending messages run while the module's code is still loaded.
    testenv::Pump(50);
    FreeLibrary(module);
}

}
