#include "LobbyClient.h"
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

// The real ZarvoClient.exe, in its lobby, takes lines while boxes are up.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");

std::string BoxText(char nick)
{
    return std::string("Пользователь '") + nick + "' не найден";
}

TEST(LineQueue, BoxesOfABurstComeOneAtATimeAndTheLinesBetweenThemWait)
{
    testenv::FakeServer server(Handshake + IntoLobby(30) +
                               "send M_ERROR 57:a\n"
                               "wait 0.3\n"
                               "send CHAT_MSG 1 bob one\n"
                               "send M_ERROR 57:b\n"
                               "wait 0.3\n"
                               "send CHAT_MSG 1 bob two\n"
                               "send M_ERROR 57:c\n"
                               "send CHAT_MSG 1 bob three\n"
                               "expect CHAT_MSG конец\n"
                               "expect LOGOUT\n");
    std::mutex lock;
    std::vector<std::string> chatWhenUp;
    LobbyWindow* lobby = nullptr;
    LobbyClient client("queue-boxes", server, IDOK, false, 1000, [&](const testenv::BoxSeen&) {
        std::lock_guard<std::mutex> hold(lock);
        chatWhenUp.push_back(lobby ? lobby->Chat() : "");
    });
    lobby = client.lobby.get();
    ASSERT_TRUE(lobby->WaitForChat("[1] bob >>three", 15000)) << lobby->Chat();
    lobby->Say("конец");
    PostMessageA(lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;

    EXPECT_EQ(client.answerer->MostAtOnce(), 1);
    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(boxes[i].text, BoxText(static_cast<char>('a' + i)));
    std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(chatWhenUp.size(), 3u);
    EXPECT_EQ(chatWhenUp[0].find("one"), std::string::npos) << chatWhenUp[0];
    EXPECT_NE(chatWhenUp[1].find("one"), std::string::npos) << chatWhenUp[1];
    EXPECT_EQ(chatWhenUp[1].find("two"), std::string::npos) << chatWhenUp[1];
    EXPECT_NE(chatWhenUp[2].find("two"), std::string::npos) << chatWhenUp[2];
    EXPECT_EQ(chatWhenUp[2].find("three"), std::string::npos) << chatWhenUp[2];
}

}
