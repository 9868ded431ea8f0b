/*
 * Runs a three-player party through a fake server in which the table's and the client's settings
 * files cannot be written. The script skips the bidding and play: the deal's score follows the
 * cards at once, then the party ends. The test accepts the conventions, asks for the next deal and
 * closes the table at the party's end. It then quits from the lobby and checks that the client
 * exits with code zero after exactly one message box.
 */
#include "PrefClient.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <string>

// A Preferans party in the real ZarvoClient.exe whose settings files, the client's and the
// table's, may not be written: the party's end, its table closed, the client quit.
namespace {

const char TableCaption[] = "Преферанс - <alice>";
const char Command[] = "expect COMMAND PREF 1 7 ";
// Written into PREF\prams.ini before the file is write-protected, so the file exists with this
// content when the client cannot save it.
const char Prams[] = "[GENERAL]\r\nLOAD_CONVENTIONS=0\r\n";

TEST(PrefReadOnlySettings, APartyEndedAndClosedLetsTheClientQuitAfterOneBox)
{
    // After the joining, CONTINUE_GAME is the only command the script expects before the party
    // finishes; after GAME_OVER it expects only LOGOUT.
    const std::string script =
        JoinedPartyScript({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "CONVENTIONS",
                           "PLAY_KIND SOCHI", "PARTY_END POOL 10", "PLAYERS 3", "END_CONVENTIONS"}) +
        Sends({"QUIT_MASK +-+++--", "START_DEAL bob 1", "YOUR_CARDS AS KS QS JS 10S 9S AH KH 7C 7D",
               "SHIRT_CARDS bob 10", "SHIRT_CARDS carl 10", "PLAY_END", "TO_POOL alice 2", "TO_SCORE alice 13",
               "TO_SCORE bob -7", "TO_SCORE carl -6", "END_PLAY_END"}) +
        Command + "CONTINUE_GAME\n" + Sends({"PARTY_FINISH +------", "GAME_OVER LE"}) +
        "expect LOGOUT\n";
    testenv::FakeServer server(script);
    // The callback, given a box, waits half a second before saving its screenshot.
    LobbyClient client("pref-readonly", server, IDOK, false, 1500, [](const testenv::BoxSeen&) {
        Sleep(500);
        testenv::SaveScreenshot(nullptr, "pref-readonly-box.png");
    });
    AddPref(client.folder, true);
    client.folder.WriteText("PREF\\prams.ini", Prams);
    const std::string speechs = "[SPEECHS]\r\n0=Привет\r\n";
    client.folder.WriteText("speechs.ini", speechs);
    // The protection comes after the writes above, which it would otherwise block.
    for (const char* name : {"PREF\\prams.ini", "speechs.ini", "ZarvoClient.ini"})
        client.folder.WriteProtect(name);
    client.lobby->Say("партия");

    const HWND conventions = WaitForWindow(client.Id(), "Соглашения");
    ASSERT_NE(conventions, nullptr) << server.Finish().message;
    const HWND table = testenv::FindProcessWindow(client.Id(), TableCaption, true);
    ASSERT_NE(table, nullptr);
    const HWND accept = ChildWithText(conventions, "Принять");
    ASSERT_NE(accept, nullptr);
    ClickMiddle(conventions, accept);
    ASSERT_TRUE(testenv::WaitFor([&] { return IsWindowVisible(table) && !IsWindow(conventions); }, 10000))
        << server.Finish().message;

    // The deal's score on the sheet; "Продолжить" asks for the next deal, and the party ends.
    HWND next = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (next = ChildWithText(table, "Продолжить")) != nullptr; }, 15000))
        << server.Finish().message;
    ClickMiddle(table, next);
    HWND end = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (end = CaptionedChild(table, "Конец")) != nullptr; }, 15000))
        << server.Finish().message;
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-readonly-game-over.png");
    const HWND close = ChildWithText(end, "Закрыть");
    ASSERT_NE(close, nullptr);
    // Nothing between GAME_OVER and LOGOUT is expected, so closing the table must send no command
    // the script would refuse.
    ClickMiddle(table, close);
    ASSERT_TRUE(testenv::WaitFor([&] { return !IsWindow(table); }, 15000)) << server.Finish().message;
    testenv::SaveScreenshot(client.lobby->Handle(), "pref-readonly-table-closed.png");

    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    // Three files are protected, yet a single box is expected, and its text must name prams.ini.
    const std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Настройки не сохранены");
    EXPECT_NE(boxes[0].text.find("prams.ini"), std::string::npos) << boxes[0].text;
}

}
