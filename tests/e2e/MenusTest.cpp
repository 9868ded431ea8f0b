#include "ClientProcess.h"
#include "LobbyClient.h"
#include "MouseInput.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The users menu of the real ZarvoClient.exe, opened with the system's mouse input and chosen
// from with keys, against the scripted fake server.
namespace {

std::string Speech(const ClientFolder& folder, const char* key)
{
    char value[64] = "";
    GetPrivateProfileStringA("OPT", key, "(absent)", value, sizeof value, folder.File("speechs.ini").c_str());
    return value;
}

TEST(Menus, TheChatsMenuSetsTheModeHearingFriendsShowsOnlyTheirLines)
{
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") +
                               "send START_FR_LIST\n"
                               "send FR carol\n"
                               "send END_FR_LIST\n" +
                               IntoLobby(60) +
                               "expect CHAT_MSG друзья\n"
                               "send CHAT_MSG 1 bob не слышно\n"
                               "send CHAT_MSG 1 carol слышно\n"
                               "expect CHAT_MSG всех\n"
                               "send CHAT_MSG 1 bob снова слышно\n"
                               "wait 5\n");
    LobbyClient client("menus-chat", server, IDOK);
    HWND chat = client.lobby->Children("RichEdit20A").at(0);
    const POINT inChat{30, 30};

    // "Слышу друзей", the second item.
    ASSERT_TRUE(ChooseFromMenu(client.lobby->Handle(), chat, inChat, {VK_DOWN, VK_DOWN, VK_RETURN},
                               "menus-chat-modes-all.png"));
    ASSERT_TRUE(testenv::WaitFor([&] { return Speech(client.folder, "chatmode-alice") == "1"; }));
    client.lobby->Say("друзья");
    ASSERT_TRUE(client.lobby->WaitForChat("[1] carol >>слышно"));
    EXPECT_EQ(client.lobby->Chat().find("bob >>не слышно"), std::string::npos);
    testenv::SaveScreenshot(client.lobby->Handle(), "menus-chat-friends-only.png");

    // Back to "Слышу всех", the first.
    ASSERT_TRUE(ChooseFromMenu(client.lobby->Handle(), chat, inChat, {VK_DOWN, VK_RETURN}, "menus-chat-modes-friends.png"));
    ASSERT_TRUE(testenv::WaitFor([&] { return Speech(client.folder, "chatmode-alice") == "0"; }));
    client.lobby->Say("всех");
    EXPECT_TRUE(client.lobby->WaitForChat("[1] bob >>снова слышно"));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(client.process->Running());
}

}
