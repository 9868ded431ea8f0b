#include "ChessDriver.h"
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A whole chess game in the real ZarvoClient.exe, played with the mouse and the keyboard: alice
// joins bob's table as dark, agrees, sits down, refuses a draw, chats, mates with the queen, and
// leaves the window and then the program.
namespace {

// The visible children of the class, at any depth; the name compared case-blind.
std::vector<HWND> ChildrenOfClass(HWND parent, const char* className)
{
    return VisibleChildren(parent, [&](HWND child) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        return lstrcmpiA(name, className) == 0;
    });
}

// The window's text as it gives it: a combo box gives its choice.
std::string TextOf(HWND window)
{
    char text[256] = "";
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        &length);
    return std::string(text, std::min<size_t>(length, sizeof text - 1));
}

// Bob's clock above, alice's below: her strip is at the bottom.
struct ClockPair {
    std::string bob, alice;
};

ClockPair ReadClocks(HWND chess)
{
    const std::vector<std::string> clocks = ShownClocks(chess);
    return clocks.size() == 2 ? ClockPair{clocks[0], clocks[1]} : ClockPair{"none", "none"};
}

// The dialog of the caption in the window, known by one of its buttons (the window's own
// buttons may bear the caption too), waited for.
HWND WaitForDialog(HWND chess, const char* caption, const char* button)
{
    HWND dialog = nullptr;
    testenv::WaitFor(
        [&] {
            const std::vector<HWND> found = VisibleChildren(
                chess, [&](HWND child) { return TextOf(child) == caption && ChildWithText(child, button) != nullptr; });
            dialog = found.empty() ? nullptr : found[0];
            return dialog != nullptr;
        },
        10000);
    return dialog;
}

bool WaitUntilGone(HWND dialog)
{
    return testenv::WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000);
}

// A button of the dialog clicked once as a user does: the click closes the dialog.
void ClickDialogButton(HWND dialog, const char* caption)
{
    const HWND button = ChildWithText(dialog, caption);
    ASSERT_NE(button, nullptr) << caption;
    UserClickMiddle(button);
    EXPECT_TRUE(WaitUntilGone(dialog)) << "the first click on \"" << caption << "\" leaves its dialog up";
}

std::string RawLines(std::initializer_list<const char*> lines)
{
    std::string script = "send-raw ";
    for (const char* line : lines)
        script += std::string(Party) + line + "\\n";
    return script + "\n";
}

// The lobby's line that asks for the party, the party joined and its agreed conventions sent.
std::string JoinedWithConventions()
{
    return testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" +
           "send SERVER_RESPONCE CHESS 1 7 GAME_JOINED\n"
           "expect COMMAND CHESS 1 7 PROTO 1.1\n" +
           PartyLines({"START_CONVENTIONS", "PLAY_TIME 5", "END_CONVENTIONS"});
}

// The party asked for in the lobby: its chess window and the read-only conventions dialog in it,
// waited for.
struct JoinedParty {
    HWND chess;
    HWND conventions;
};

JoinedParty JoinParty(const LobbyClient& client)
{
    AddChess(client.folder);
    client.lobby->Say("партия");
    const HWND chess = WaitForChessWindow(client.Id());
    return JoinedParty{chess, chess ? WaitForDialog(chess, "Конвенции", "Ok") : nullptr};
}

TEST(ChessGame, AlicePlaysDarkFromHerSeatToMateAndLeaves)
{
    // The server does not ping during the game, which takes a minute on a busy machine.
    testenv::FakeServer server(
        JoinedWithConventions() +
        // Closing the conventions sends nothing before the lobby's line.
        "expect CHAT_MSG за стол\n" + PartyLines({"OPPONENT bob LIGHT", "OPPONENT alice DARK"}) +
        "expect COMMAND CHESS 1 7 ACCEPT_GAME\n" +
        PartyLines({"ACCEPT_GAME L Y", "ACCEPT_GAME D Y", "STAY_FIGURES STD"}) + "expect CHAT_MSG играем\n" +
        RawLines({"WAIT_FOR_MOVE L R:05:00 b[\\x11c\\x11d] r[\\x11s\\x11t]", "MOVES L Pb\\x11-c",
                  "WAIT_FOR_MOVE D R:04:58 W[\\x11V\\x11U]"}) +
        "timeout 60\n"
        "expect COMMAND CHESS 1 7 MOVE e6 e4\n" +
        RawLines({"MOVES D PW\\x11-U"}) + PartyLines({"SUGGESTS L DRAW"}) +
        "expect COMMAND CHESS 1 7 SUGGEST NOCOMPROMISE\n"
        "expect CHAT_EX CHESS/1/7 Удачи\n" +
        RawLines(
            {"WAIT_FOR_MOVE L R:04:55 r[\\x11s\\x11t]", "MOVES L Pr\\x11-t", "WAIT_FOR_MOVE D R:04:50 H[\\x14\\x84]"}) +
        "expect COMMAND CHESS 1 7 MOVE d7 h3\n" + RawLines({"MOVES D DH\\x14-\\x84"}) +
        // The game over, whose dialog covers the board, once the test has seen the mate.
        "await-signal\n" + PartyLines({"GAME_OVER DG Y L=1490.5 D=1510.5"}) +
        "expect COMMAND CHESS 1 7 CONTINUE NO\n"
        "expect COMMAND CHESS 1 7 QUIT +-----\n"
        "expect LOGOUT\n");
    LobbyClient client("chess-game", server, IDOK);
    const JoinedParty party = JoinParty(client);
    const HWND chess = party.chess;
    ASSERT_NE(chess, nullptr);

    // 1. The agreed conventions, read-only; "Ok" closes them.
    const HWND conventions = party.conventions;
    ASSERT_NE(conventions, nullptr);
    // Its rows once built: the play time among them, none to be changed.
    std::vector<HWND> rows;
    EXPECT_TRUE(testenv::WaitFor([&] {
        rows = ChildrenOfClass(conventions, "ComboBox");
        for (HWND row : rows)
            if (TextOf(row) == "5 минут")
                return true;
        return false;
    })) << "the play time shows";
    ASSERT_FALSE(rows.empty());
    for (HWND row : rows)
        EXPECT_FALSE(IsWindowEnabled(row)) << TextOf(row);
    testenv::SaveScreenshot(chess, "chess-game-1-conventions.png");
    ClickDialogButton(conventions, "Ok");
    client.lobby->Say("за стол");

    // 2. Alice plays dark: the board turns, her strip goes to the bottom with its seat button.
    ASSERT_EQ(WaitForLaidOutBoard(chess, StartPosition, 5000, true), "");
    // Her seat button is the lower one, under the board; only hers sends.
    std::vector<HWND> seats;
    ASSERT_TRUE(testenv::WaitFor([&] {
        seats = VisibleChildren(chess, [](HWND child) { return TextOf(child) == "Сесть"; });
        return seats.size() == 2;
    }));
    RECT upper, lower;
    GetWindowRect(seats[0], &upper);
    GetWindowRect(seats[1], &lower);
    if (upper.top > lower.top)
        std::swap(upper, lower), std::swap(seats[0], seats[1]);
    const HWND seat = seats[1];
    EXPECT_GT(lower.top, BoardView(chess).Centre(0, 8, true).y) << "alice's seat is below the board";
    EXPECT_LT(upper.bottom, BoardView(chess).Centre(7, 1, true).y) << "bob's seat is above the board";
    UserClickMiddle(seat);
    for (const char* button : {"Проигрыш", "Ничья", "Отложить"})
        EXPECT_TRUE(testenv::WaitFor([&] {
            const HWND found = ChildWithText(chess, button);
            return found && IsWindowEnabled(found);
        })) << button;
    EXPECT_TRUE(testenv::WaitFor([&] {
        const ClockPair clocks = ReadClocks(chess);
        return clocks.bob == "00:05:00" && clocks.alice == "00:05:00";
    }));
    testenv::SaveScreenshot(chess, "chess-game-2-seated.png");
    client.lobby->Say("играем");

    // 3. Bob's pawn to f3; alice's clock runs from the server's time a second at a time, his
    // stands.
    EXPECT_EQ(WaitForLaidOutBoard(chess, AfterF3, 10000, true), "");
    ClockPair clocks;
    ASSERT_TRUE(testenv::WaitFor([&] { return (clocks = ReadClocks(chess)).alice == "00:04:58"; }, 10000))
        << clocks.alice;
    const DWORD from = GetTickCount();
    // His clock ran while his pawn slid, until the server's turn line for alice: a loaded machine
    // may show a second of it.
    const std::string bobStands = clocks.bob;
    EXPECT_TRUE(bobStands == "00:05:00" || bobStands == "00:04:59") << bobStands;
    ASSERT_TRUE(testenv::WaitFor([&] { return (clocks = ReadClocks(chess)).alice == "00:04:56"; }, 5000))
        << clocks.alice;
    EXPECT_GE(GetTickCount() - from, 900u) << "two ticks a second apart";
    EXPECT_EQ(clocks.bob, bobStands);
    testenv::SaveScreenshot(chess, "chess-game-3-clocks.png");

    // 4. The pawn e7 to e5 by mouse; bob's draw refused; a chat line typed.
    EXPECT_EQ(MoveByMouse(chess, {4, 7}, {4, 5}, AfterE5, true), "");
    const HWND proposal = WaitForDialog(chess, "Предложение", "Отклонить");
    ASSERT_NE(proposal, nullptr);
    testenv::SaveScreenshot(chess, "chess-game-4-proposal.png");
    ClickDialogButton(proposal, "Отклонить");
    const std::vector<HWND> edits = ChildrenOfClass(chess, "Edit");
    ASSERT_EQ(edits.size(), 1u);
    UserClickMiddle(edits[0]);
    ASSERT_TRUE(testenv::WaitFor([&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(chess, nullptr), &info) && info.hwndFocus == edits[0];
    })) << "the chat edit takes the focus";
    TypeText(L"Удачи");
    EXPECT_TRUE(testenv::WaitFor([&] { return TextOf(edits[0]) == "Удачи"; })) << TextOf(edits[0]);
    PressKey(VK_RETURN);
    EXPECT_TRUE(testenv::WaitFor([&] { return TextOf(edits[0]).empty(); })) << TextOf(edits[0]);

    // 5. Bob's g4 gives alice her turn at 4:50: the queen d8 to h4 mates.
    EXPECT_EQ(WaitForLaidOutBoard(chess, AfterG4, 10000, true), "");
    EXPECT_TRUE(testenv::WaitFor([&] {
        clocks = ReadClocks(chess);
        return clocks.alice <= "00:04:50" && clocks.alice >= "00:04:00";
    })) << clocks.alice;
    EXPECT_EQ(MoveByMouse(chess, {3, 8}, {7, 4}, Mate, true), "");
    testenv::SaveScreenshot(chess, "chess-game-5-mate.png");
    server.Signal();

    // 6. The game is over: the clocks stand, the dialog asks for another game.
    const HWND over = WaitForDialog(chess, "Конец", "Нет, закрыть");
    ASSERT_NE(over, nullptr);
    for (const char* button : {"Еще партию", "Нет, закрыть"})
        EXPECT_NE(ChildWithText(over, button), nullptr) << button;
    const ClockPair stopped = ReadClocks(chess);
    testenv::Pump(1500);
    clocks = ReadClocks(chess);
    EXPECT_EQ(clocks.bob, stopped.bob);
    EXPECT_EQ(clocks.alice, stopped.alice);
    testenv::SaveScreenshot(chess, "chess-game-6-over.png");

    // 7. "Нет, закрыть" leaves the table and frees the window; the lobby then quits.
    ClickDialogButton(over, "Нет, закрыть");
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 10000));
    testenv::SaveScreenshot(client.lobby->Handle(), "chess-game-7-lobby.png");
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    EXPECT_TRUE(client.answerer->Boxes().empty());
}


// The agreed conventions shown while the user turns to the lobby, which she has put beside the
// chess window, clear of its "Ok": the first click on "Ok", into a window that is not in front,
// closes them.
TEST(ChessGame, TheAgreedConventionsCloseAtTheFirstClickOnOkFromBehindTheLobby)
{
    testenv::FakeServer server(JoinedWithConventions() + "expect CHAT_MSG конец\n");
    LobbyClient client("chess-first-click", server, IDOK);
    const JoinedParty party = JoinParty(client);
    ASSERT_NE(party.conventions, nullptr);
    const HWND ok = ChildWithText(party.conventions, "Ok");
    ASSERT_NE(ok, nullptr);
    RECT button{};
    GetWindowRect(ok, &button);
    RECT lobby{};
    GetWindowRect(client.lobby->Handle(), &lobby);
    SetWindowPos(client.lobby->Handle(), nullptr, button.right + 10, lobby.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    TurnToLobby(*client.lobby);
    POINT middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ASSERT_EQ(WindowFromPoint(middle), ok) << "the lobby covers the button";
    ClickDialogButton(party.conventions, "Ok");
    client.lobby->Say("конец");
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

}
