#include "PrefClient.h"
#include <gtest/gtest.h>
#include <string>

// Preferans parties in the real ZarvoClient.exe with the Preferans module and the skins of the
// program folder: the table made hidden, the client kept from leaving while it is open, and a
// table without its default skin.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");
const char TableCaption[] = "Преферанс - <alice>";
// The party PREF 1 7 joined on "партия"; the table tells the server that it quits, then the lobby logs out.
// The table's request for the conventions may come before or after its quit.
const std::string JoinAndQuit = Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" +
                                "ignore-re COMMAND PREF 1 7 FETCH_CONVENTIONS\n"
                                "send SERVER_RESPONCE PREF 1 7 GAME_JOINED\n"
                                "timeout 60\n"
                                "expect COMMAND PREF 1 7 QUIT +------\n"
                                "expect LOGOUT\n";

HWND WaitForTable(DWORD processId, DWORD timeoutMs = 15000)
{
    HWND window = nullptr;
    testenv::WaitFor([&] { return (window = testenv::FindProcessWindow(processId, TableCaption, true)) != nullptr; },
                     timeoutMs);
    return window;
}

TEST(PrefWindow, AJoinedPartyMakesAHiddenTableThatKeepsTheClientFromLeaving)
{
    testenv::FakeServer server(JoinAndQuit);
    LobbyClient client("pref-table", server, IDOK);
    AddPref(client.folder, true);
    client.lobby->Say("партия");
    const HWND table = WaitForTable(client.Id());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(MapsModule(client.Id(), "PREF\\Kel_DLL_PREF.dll"));
    EXPECT_FALSE(IsWindowVisible(table)) << "hidden until the conventions are taken";

    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(testenv::WaitFor([&] { return !client.answerer->Boxes().empty(); }, 10000));
    EXPECT_EQ(client.answerer->Boxes()[0].text, "Завершите сначала все игры");
    EXPECT_TRUE(IsWindow(table));

    PostMessageA(table, WM_CLOSE, 0, 0);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(table); }, 10000));
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    EXPECT_EQ(client.answerer->Boxes().size(), 1u);
}

TEST(PrefWindow, WithoutTheSkinCatalogueTheBoxNamesTheDefaultSkinAndTheTableQuits)
{
    testenv::FakeServer server(JoinAndQuit);
    LobbyClient client("pref-noskin", server, IDOK);
    AddPref(client.folder, false);
    client.lobby->Say("партия");
    ASSERT_TRUE(testenv::WaitFor([&] { return !client.answerer->Boxes().empty(); }, 15000));
    const testenv::BoxSeen box = client.answerer->Boxes()[0];
    EXPECT_EQ(box.text, "Стандартный");
    EXPECT_EQ(box.caption, "Ошибка");
    EXPECT_TRUE(testenv::WaitFor([&] { return testenv::FindProcessWindow(client.Id(), TableCaption, true) == nullptr; },
                                 10000));
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    EXPECT_EQ(client.answerer->Boxes().size(), 1u);
}

}
