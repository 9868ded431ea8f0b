/*
 * Opens the lobby's right-click menus with real mouse input and picks items with keys. Each choice
 * is then checked through the fake server's script, the chat the lobby shows, and the speechs.ini
 * file the client writes. Each script sends the lines the client must receive and expects the
 * lines it must send, so Finish reports whether the choices reached the server in order.
 * ChooseFromMenu waits for no menu to be shown before it opens the next one, and MenuHeight waits
 * for its menu to close, so the menus opened one after another on the same control never overlap.
 */
#include "ClientProcess.h"
#include "LobbyClient.h"
#include "MouseInput.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The users menu of the real ZarvoClient.exe, opened with the system's mouse input and chosen
// from with keys, against the scripted fake server.
namespace {

// Reads a key of the OPT section of the client's speechs.ini. "(absent)" comes back when the key
// is missing, and values are cut to 63 characters.
std::string Speech(const ClientFolder& folder, const char* key)
{
    char value[64] = "";
    GetPrivateProfileStringA("OPT", key, "(absent)", value, sizeof value, folder.File("speechs.ini").c_str());
    return value;
}

TEST(Menus, TheChatsMenuSetsTheModeHearingFriendsShowsOnlyTheirLines)
{
    // carol is made a friend before the lobby opens. After each mode change the test says a line
    // the server waits for, and only then does the server send the chat lines the new mode must
    // filter.
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") +
                               "send START_FR_LIST\n"
                               "send FR carol\n"
                               "send END_FR_LIST\n" +
                               IntoLobby(SilentPingSeconds) +
                               "expect CHAT_MSG друзья\n"
                               "send CHAT_MSG 1 bob не слышно\n"
                               "send CHAT_MSG 1 carol слышно\n"
                               "expect CHAT_MSG всех\n"
                               "send CHAT_MSG 1 bob снова слышно\n"
                               "wait 5\n");
    LobbyClient client("menus-chat", server, IDOK);
    HWND chat = client.lobby->Children("RichEdit20A").at(0);
    // A point inside the chat control where the right click opens the chat modes menu.
    const POINT inChat{30, 30};

    // "Слышу друзей", the second item.
    ASSERT_TRUE(ChooseFromMenu(client.lobby->Handle(), chat, inChat, {VK_DOWN, VK_DOWN, VK_RETURN},
                               "menus-chat-modes-all.png"));
    // The mode is saved per user under chatmode-alice, with 1 for hearing friends and 0 for all.
    // Waiting for it ensures the choice was taken before the server's lines are released.
    ASSERT_TRUE(testenv::WaitFor([&] { return Speech(client.folder, "chatmode-alice") == "1"; }));
    // Saying the line releases the server's next lines, so they arrive only after the mode is set.
    client.lobby->Say("друзья");
    ASSERT_TRUE(client.lobby->WaitForChat("[1] carol >>слышно"));
    // bob is no friend, so his line must be missing while carol's came through.
    EXPECT_EQ(client.lobby->Chat().find("bob >>не слышно"), std::string::npos);
    testenv::SaveScreenshot(client.lobby->Handle(), "menus-chat-friends-only.png");

    // Back to "Слышу всех", the first.
    ASSERT_TRUE(ChooseFromMenu(client.lobby->Handle(), chat, inChat, {VK_DOWN, VK_RETURN}, "menus-chat-modes-friends.png"));
    ASSERT_TRUE(testenv::WaitFor([&] { return Speech(client.folder, "chatmode-alice") == "0"; }));
    client.lobby->Say("всех");
    EXPECT_TRUE(client.lobby->WaitForChat("[1] bob >>снова слышно"));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    // The script ends with a wait rather than a close, so the client must still be running.
    EXPECT_TRUE(client.process->Running());
}

// The height of the menu that a right click on the point brings up, closed with Escape.
int MenuHeight(HWND top, HWND control, POINT at, const char* screenshot)
{
    int height = 0;
    {
        // The callback runs once the menu is shown. It measures the menu and saves the whole
        // screen, and then Escape is typed to close it.
        testenv::MenuKeys typing({VK_ESCAPE}, [&](HWND menu) {
            RECT r{};
            GetWindowRect(menu, &r);
            height = r.bottom - r.top;
            testenv::SaveScreenshot(nullptr, screenshot);
        }, 5000);
        MouseClicks(top, control, at, true);
        typing.Done();
    }
    // Waits until the menu is gone, so the next right click does not land on it. The height is
    // returned even if that wait times out.
    testenv::WaitFor([] { return !testenv::ShownMenu(); }, 5000);
    return height;
}

TEST(Menus, ThePlayersMenuAsksForFriendshipStopsHearingAndAsksForInformation)
{
    // The list holds alice and bob. The server answers the friend request only after the test says
    // "друг", so the friends button must stay at 0/0 until then.
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") +
                               "send PLAYER_LIST\n"
                               "send UPD_USER alice N\n"
                               "send UPD_USER bob N\n" +
                               IntoLobby(SilentPingSeconds) +
                               "expect FR_DO A bob\n"
                               "send CHAT_MSG 1 bob запрос\n"
                               "expect CHAT_MSG друг\n"
                               "send FR_DO A bob Y\n"
                               "expect CHAT_MSG тихо\n"
                               "send CHAT_MSG 1 bob не слышно\n"
                               "send CHAT_MSG 1 carol слышно\n"
                               // What the information window asks for besides is not this test's.
                               "ignore-re (?!GET_USER_INFO ).*\n"
                               "expect GET_USER_INFO bob\n"
                               "wait 5\n");
    ClientFolder folder("menus-players");
    folder.WriteSavedLogin(server.Port(), "alice", "secret");
    // The profile module is copied into the client's SHARE folder for the information item to use.
    folder.AddFile(testenv::BinDir() + "SHARE\\profilepane.dll", "SHARE\\profilepane.dll");
    auto process = folder.Start();
    testenv::DialogAnswerer answerer(process->Id());
    LobbyWindow lobby(process->Id(), "alice");
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>до"));
    lobby.Say("привет");
    HWND grid = LobbyGrid(lobby, false);
    ASSERT_NE(grid, nullptr);
    // By nick, descending: bob, then the user.
    const POINT bob{29, 17 + 8}, alice{29, 2 * 17 + 8};
    // The friends button shows 0/0 once the lobby has its lists. Waiting for it makes the later
    // 0/0 and 1/1 checks meaningful.
    ASSERT_TRUE(testenv::WaitFor([&] { return lobby.FindChild("Button", "Друзья (0/0)") != nullptr; }));

    // Both menus are measured by height, since a menu with more items is taller.
    const int own = MenuHeight(lobby.Handle(), grid, alice, "menus-players-own.png");
    const int other = MenuHeight(lobby.Handle(), grid, bob, "menus-players-bob.png");
    EXPECT_GT(own, 0);
    EXPECT_GT(other, 2 * own) << "three items for bob, one for the user";

    // "Друг", the third: the lists change with the server's answer only, not once the request has
    // reached the server.
    ASSERT_TRUE(ChooseFromMenu(lobby.Handle(), grid, bob, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "menus-players-friend.png"));
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>запрос")) << lobby.Chat();
    // bob's line is sent after the server got FR_DO, so the request reaching the server must leave
    // the count at 0/0.
    EXPECT_NE(lobby.FindChild("Button", "Друзья (0/0)"), nullptr);
    lobby.Say("друг");
    // Only the server's answer, FR_DO A bob Y, may turn the count into 1/1.
    EXPECT_TRUE(testenv::WaitFor([&] { return lobby.FindChild("Button", "Друзья (1/1)") != nullptr; }));

    // "Не слышно в чате", the second.
    ASSERT_TRUE(ChooseFromMenu(lobby.Handle(), grid, bob, {VK_DOWN, VK_DOWN, VK_RETURN}, "menus-players-not-hear.png"));
    lobby.Say("тихо");
    ASSERT_TRUE(lobby.WaitForChat("[1] carol >>слышно"));
    // bob's line after "тихо" must be dropped, while carol's is shown.
    EXPECT_EQ(lobby.Chat().find("bob >>не слышно"), std::string::npos);
    testenv::SaveScreenshot(lobby.Handle(), "menus-players-bob-not-heard.png");

    // "Информация о 'bob'", the first.
    ASSERT_TRUE(ChooseFromMenu(lobby.Handle(), grid, bob, {VK_DOWN, VK_RETURN}, "menus-players-info.png"));
    // The script expects GET_USER_INFO bob, so Finish fails if the first item asked about anyone
    // else.
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(process->Running());
}

TEST(Menus, AnItemActsOnThePlayerTheMenuWasOpenedForThoughARowAboveWent)
{
    // zed sorts above bob. The server removes zed only on the test's signal, which comes while
    // bob's menu is open, so the rows shift before the item is chosen.
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") +
                               "send PLAYER_LIST\n"
                               "send UPD_USER alice N\n"
                               "send UPD_USER bob N\n"
                               "send UPD_USER zed N\n" +
                               IntoLobby(SilentPingSeconds) +
                               // While the menu is open, zed above bob leaves.
                               "await-signal\n"
                               "send UPD_USER zed D\n"
                               "send CHAT_MSG 1 carol ушел\n"
                               "expect FR_DO A bob\n"
                               "wait 2\n");
    LobbyClient client("menus-row-gone", server, IDOK);
    HWND grid = LobbyGrid(*client.lobby, false);
    ASSERT_NE(grid, nullptr);
    // By nick, descending: zed, bob, the user.
    const POINT bob{29, 2 * 17 + 8};
    ASSERT_TRUE(testenv::WaitFor([&] { return client.lobby->FindChild("Button", "Друзья (0/0)") != nullptr; }));

    // "Друг", the third item.
    bool lineHandled = false;
    // The callback runs while the menu is up and before the keys. It releases the server and waits
    // for carol's line, which follows zed's removal, so the removal has been handled before Enter
    // is pressed.
    ASSERT_TRUE(ChooseFromMenu(client.lobby->Handle(), grid, bob, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
                               "menus-players-row-gone.png", [&] {
                                   server.Signal();
                                   lineHandled = client.lobby->WaitForChat("[1] carol >>ушел");
                               }));
    // The script's FR_DO A bob shows that the item acted on bob and not on whoever took his row.
    EXPECT_TRUE(lineHandled);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(client.process->Running());
}

}
