#include "PrefClient.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>

// A restored Preferans party in the real ZarvoClient.exe: the party data lays the table out, the
// deal goes on, alice plays a card with the mouse and chats, and the lost server closes the table.
namespace {

const char TableCaption[] = "Преферанс - <alice>";

TEST(PrefRestore, ARestoredPartyIsLaidOutPlayedByTheMouseAndClosedByTheServersLoss)
{
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    const std::string script =
        testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) +
        // Once the module is in the client's folder.
        "expect CHAT_MSG партия\n" + Send("RESTORE_PARTY") +
        "expect COMMAND PREF 1 7 FETCH_ALL_PARTY_DATA\n" +
        Sends({"PARTY_DATA", "DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "CONVENTIONS",
               "PLAYERS 3", "END_CONVENTIONS", "PARTY_POOL alice", "TO_POOL alice 10", "TO_WHISTS alice bob 24",
               "TO_SCORE alice 35", "END_PARTY_POOL", "PARTY_POOL bob", "TO_MOUNTAIN bob 4", "TO_SCORE bob -20",
               "END_PARTY_POOL", "PARTY_POOL carl", "TO_POOL carl 6", "TO_SCORE carl -15", "END_PARTY_POOL",
               "LAST_TRICK", "LAST_MOVE bob 9D", "LAST_MOVE carl 10D", "LAST_MOVE alice KD", "END_LAST_TRICK",
               "LOG_BOUGHT alice 8C 8D", "END_PARTY_DATA"}) +
        "expect COMMAND PREF 1 7 PARTY_RESTORED\n"
        // The test has seen the restored table once it chats.
        "timeout 60\n"
        "expect CHAT_EX PREF/1/7 Продолжим?\n" +
        Sends({"START_DEAL bob 2", "YOUR_CARDS 7S 8S 9S 10S JS QS AH KH 7D 9C", "SHIRT_CARDS bob 10",
               "SHIRT_CARDS carl 10", "CALLS alice 6S", "START_ROUND", "WAITING_FOR_MOVE bob bob T:0:30",
               "MOVES bob QH", "WAITING_FOR_MOVE carl carl T:0:30", "MOVES carl JH",
               "WAITING_FOR_MOVE alice alice T:0:30"}) +
        "expect COMMAND PREF 1 7 MOVE alice AH\n"
        "close\n";
    testenv::FakeServer server(script);
    LobbyClient client("pref-restore", server, IDNO);
    AddPref(client.folder, true);
    client.lobby->Say("партия");

    HWND table = nullptr;
    ASSERT_TRUE(testenv::WaitFor(
        [&] {
            table = testenv::FindProcessWindow(client.Id(), TableCaption, false);
            return table != nullptr;
        },
        15000))
        << server.Finish().message;
    testenv::Pump(500);
    testenv::SaveScreenshot(table, "pref-restored-table.png");
    // The last trick and the talon on their tabs, reached by a click on the first tab and the arrow key.
    const HWND tabs = ChildOfClass(table, "SysTabControl32");
    ASSERT_NE(tabs, nullptr);
    RECT tabsRect{};
    GetClientRect(tabs, &tabsRect);
    MouseClicks(table, tabs, {12, tabsRect.bottom - 8}, false);
    ASSERT_TRUE(testenv::WaitFor([&] { return HasKeyboardFocus(tabs); })) << "the tabs take the focus";
    LRESULT tab = SendMessageA(tabs, TCM_GETCURSEL, 0, 0);
    const struct {
        const char* screenshot;
        int steps, rank, suit;
    } pictures[] = {{"pref-restored-last-trick.png", 2, 2, 3}, {"pref-restored-talon.png", 1, 7, 2}};
    for (const auto& picture : pictures) {
        for (int step = 0; step < picture.steps; ++step) {
            PressKey(VK_RIGHT);
            ++tab;
            ASSERT_TRUE(testenv::WaitFor([&] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == tab; }))
                << "the arrow key turns to tab " << tab;
        }
        POINT card{};
        EXPECT_TRUE(testenv::WaitFor(
            [&] { return FindColour(table, prefskin::FaceColour(look, picture.rank, picture.suit), card); }, 5000))
            << picture.screenshot;
        testenv::SaveScreenshot(table, picture.screenshot);
    }

    ChatAtTable(table, L"Продолжим?");

    // Alice is to lay a card after bob's queen and carl's jack of hearts: the turn arrow on her seat.
    POINT arrow{};
    ASSERT_TRUE(testenv::WaitFor([&] { return FindColour(table, prefskin::ArrowColour(look, 0), arrow); }, 15000));
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-restored-our-move.png");
    POINT spade{}, ace{};
    ASSERT_TRUE(FindColour(table, prefskin::FaceColour(look, 4, 1), spade)) << "the jack of spades";
    ASSERT_TRUE(FindColour(table, prefskin::FaceColour(look, 1, 4), ace)) << "the ace of hearts";
    // A spade is refused silently: the server's next line would be wrong otherwise. The table
    // takes the clicks in their order.
    MouseClicks(table, table, spade, false);
    MouseClicks(table, table, ace, false);

    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(table); }, 20000)) << "the lost server closes the table";
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(EndsWithCodeZero(*client.process));
}

}
