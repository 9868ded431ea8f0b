#include "ClientProcess.h"
#include "LobbyClient.h"
#include "MouseInput.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The deferred games of the real ZarvoClient.exe: the grid on their tab, double clicks and the
// users menu through the system's mouse input, against the scripted fake server. The grid's rows
// are 16 pixels high with a line under each, the title row first; its columns are 18 pixels, then
// 65, each with a line after it.
namespace {

const int Pitch = 17;

std::string Game(const char* club, const char* room, const char* table, const std::string& rest)
{
    return std::string("send SERVER_RESPONCE ") + club + " " + room + " " + table + " UPD_DEFER_PARTY " + rest + "\n";
}

// The middle of the room's cell of the row.
POINT RoomCell(int row)
{
    return {19 + 32, row * Pitch + 8};
}

// Whether the row is shown as the current one: its room cell's right end in the highlight colour.
bool Highlighted(HWND grid, int row)
{
    const testenv::Capture capture = testenv::CaptureWindow(grid);
    POINT at{19 + 60, row * Pitch + 2};
    ClientToScreen(grid, &at);
    RECT window{};
    GetWindowRect(grid, &window);
    return capture.At(at.x - window.left, at.y - window.top) == GetSysColor(COLOR_HIGHLIGHT);
}

// A double click on the row, which makes it the current one: whether it did.
bool DoubleClickRow(const LobbyWindow& lobby, HWND grid, int row)
{
    MouseClicks(lobby.Handle(), grid, RoomCell(row), false, 2);
    return testenv::WaitFor([&] { return Highlighted(grid, row); });
}

TEST(DeferredGames, TheGridRaisesJoinsAndLeavesTheGamesAndAGameWhoseLastPlayerIsBackGoes)
{
    testenv::FakeServer server(
        testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) +
        "send DEFER_PARTY 3\n" +
        Game("PREF", "2", "5", "17 01.12 0 W:alice W:bob W:carol") +
        Game("CHESS", "1", "3", "8 02.12 2 W:alice O:bob") +
        Game("PREF", "4", "6", "9 03.12 1 O:alice W:bob") +
        "send END_DEFER_PARTY\n"
        // Double clicks: the user back (nothing), bob back, nobody back.
        "expect COMMAND CHESS 1 3 JOIN_GAME\n"
        "expect COMMAND PREF 2 5 RESTORE_DEFER_PARTY 17\n"
        "expect CHAT_MSG меню\n"
        // The menu's items on the same rows.
        "expect COMMAND PREF - - RESTORE_DEFER_PARTY 17\n"
        "expect COMMAND CHESS 1 3 JOIN_GAME\n"
        "expect COMMAND PREF 4 6 QUIT +-------\n"
        "expect CHAT_MSG шахматы\n" +
        Game("CHESS", "1", "3", "8 02.12 2 O:alice W:bob") +
        "send CHAT_MSG 1 bob вернулась\n"
        "expect COMMAND CHESS 1 3 QUIT\n"
        "expect CHAT_MSG всё\n" +
        Game("PREF", "4", "6", "9 03.12 1 O:alice O:bob") +
        "timeout 60\n"
        "expect CHAT_MSG конец\n");
    LobbyClient client("deferred-games", server, IDOK);
    const LobbyWindow& lobby = *client.lobby;
    ASSERT_TRUE(testenv::WaitFor(
        [&] { return lobby.FindChild("Static", "Отложенных игр: 3. Будут рассчитаны сегодня: 1") != nullptr; }));
    HWND grid = LobbyGrid(lobby, true);
    ASSERT_NE(grid, nullptr);
    testenv::Pump(300);
    testenv::SaveScreenshot(lobby.Handle(), "deferred-games-listed.png");

    // The current row starts at the first: the clicks go from the last up.
    for (int row = 3; row >= 1; --row)
        ASSERT_TRUE(DoubleClickRow(lobby, grid, row)) << "row " << row;
    lobby.Say("меню");

    const char* shots[] = {"deferred-games-menu-raise.png", "deferred-games-menu-join.png",
                           "deferred-games-menu-leave.png"};
    for (int row = 1; row <= 3; ++row)
        ASSERT_TRUE(ChooseFromMenu(lobby.Handle(), grid, RoomCell(row), {VK_DOWN, VK_RETURN}, shots[row - 1]))
            << "row " << row;
    lobby.Say("шахматы");

    // The chess game with the user back: leaving it is the bare QUIT.
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>вернулась")) << server.Finish().message;
    ASSERT_TRUE(ChooseFromMenu(lobby.Handle(), grid, RoomCell(2), {VK_DOWN, VK_RETURN}, "deferred-games-menu-quit.png"));
    lobby.Say("всё");

    EXPECT_TRUE(testenv::WaitFor(
        [&] { return lobby.FindChild("Static", "Отложенных игр: 2. Будут рассчитаны сегодня: 1") != nullptr; }));
    testenv::Pump(300);
    testenv::SaveScreenshot(lobby.Handle(), "deferred-games-one-went.png");
    EXPECT_TRUE(client.process->Running());
    lobby.Say("конец");
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

TEST(DeferredGames, LeavingActsOnTheGameTheMenuWasOpenedForThoughARowAboveWent)
{
    testenv::FakeServer server(
        testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) +
        "send DEFER_PARTY 3\n" +
        Game("PREF", "2", "5", "17 01.12 0 W:alice W:bob") +
        Game("PREF", "4", "6", "9 03.12 1 O:alice W:bob") +
        Game("CHESS", "1", "3", "8 02.12 2 O:alice W:bob") +
        "send END_DEFER_PARTY\n"
        // While the menu is open, the game above goes.
        "await-signal\n" +
        Game("PREF", "2", "5", "17 01.12 0 O:alice O:bob") +
        "send CHAT_MSG 1 bob вернулся\n"
        "expect COMMAND PREF 4 6 QUIT +-------\n"
        "wait 2\n");
    LobbyClient client("deferred-games-row-gone", server, IDOK);
    const LobbyWindow& lobby = *client.lobby;
    ASSERT_TRUE(testenv::WaitFor(
        [&] { return lobby.FindChild("Static", "Отложенных игр: 3. Будут рассчитаны сегодня: 1") != nullptr; }));
    HWND grid = LobbyGrid(lobby, true);
    ASSERT_NE(grid, nullptr);

    bool lineHandled = false;
    ASSERT_TRUE(ChooseFromMenu(lobby.Handle(), grid, RoomCell(2), {VK_DOWN, VK_RETURN}, "deferred-games-row-gone.png",
                               [&] {
                                   server.Signal();
                                   lineHandled = lobby.WaitForChat("[1] bob >>вернулся");
                               }));
    EXPECT_TRUE(lineHandled);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(client.process->Running());
}

}
