/*
 * Runs the real client against the scripted fake server and checks how its lobby handles incoming
 * lines. Boxes raised by M_ERROR lines must come one at a time, and any chat line that arrives
 * while a box is up must wait until it closes. Lines that arrive just before the connection is
 * lost must be dropped, whether the lobby is idle or a box is up. A ping time too large for a
 * timer must still leave the link working. Each test scripts the server and drives the lobby
 * through LobbyClient. It then requires that the script passed and that the process ends with code
 * zero.
 */
#include "LobbyClient.h"
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

// The real ZarvoClient.exe, in its lobby, takes lines while boxes are up, lines that arrive
// right before the server goes, and a ping time too long for a timer.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");

std::string BoxText(char nick)
{
    // This is the box text expected for "M_ERROR 57:" followed by the nick, so "57:a" gives the
    // text with 'a'.
    return std::string("Пользователь '") + nick + "' не найден";
}

TEST(LineQueue, BoxesOfABurstComeOneAtATimeAndTheLinesBetweenThemWait)
{
    // Chat line "one" arrives while box a is up and "two" while box b is up. Box c and line
    // "three" are sent back to back.
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) +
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
    // The callback records the chat as it stands whenever a box is seen. It records an empty
    // string if a box comes before lobby is set below. The lock guards chatWhenUp, which the
    // callback fills and the test reads at the end.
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

    // A count of 1 means no two boxes were ever up at the same time.
    EXPECT_EQ(client.answerer->MostAtOnce(), 1);
    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(boxes[i].text, BoxText(static_cast<char>('a' + i)));
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(chatWhenUp.size(), 3u);
    // With box a up, "one" is not yet shown. With box b up, "one" is shown and "two" is not, and
    // likewise for c. So each line waits behind the box sent before it.
    EXPECT_EQ(chatWhenUp[0].find("one"), std::string::npos) << chatWhenUp[0];
    EXPECT_NE(chatWhenUp[1].find("one"), std::string::npos) << chatWhenUp[1];
    EXPECT_EQ(chatWhenUp[1].find("two"), std::string::npos) << chatWhenUp[1];
    EXPECT_NE(chatWhenUp[2].find("two"), std::string::npos) << chatWhenUp[2];
    EXPECT_EQ(chatWhenUp[2].find("three"), std::string::npos) << chatWhenUp[2];
}

struct LeftoverCase {
    const char* name;
    // holdMs is how long each box stays up before it is answered.
    const char* before; // what the lobby is busy with when the last lines come
    DWORD holdMs;
};

const LeftoverCase LeftoverCases[] = {
    {"Idle", "", 0},
    {"BoxUp", "send M_ERROR 57:a\nwait 0.3\n", 1000},
};

// Lets gtest print a case by its name.
void PrintTo(const LeftoverCase& c, std::ostream* out)
{
    *out << c.name;
}

class LinesBeforeALoss : public testing::TestWithParam<LeftoverCase> {};

TEST_P(LinesBeforeALoss, AreDroppedWithTheConnection)
{
    // The send-raw line carries a party start, a player update and chat "потом" just before
    // "close". After the reconnect, the module's log must go straight from SERVER_LOST and
    // SERVER_RESTORE to a chat and LOG, with none of those lines in between.
    const LeftoverCase& c = GetParam();
    // A party of the test module is open, so that the module hears everything after the loss.
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) +
                               "send SERVER_RESPONCE TMODA 1 7 GAME_STARTED\n"
                               "send SERVER_RESPONCE TMODA 1 7 ECHO\n"
                               "expect TMODA ECHO\n" +
                               c.before +
                               "send-raw SERVER_RESPONCE TMODA 1 8 GAME_STARTED\\nUPD_USER p1 R R 1.5 1 1\\n"
                               "CHAT_MSG 1 bob потом\\n\n"
                               "close\n"
                               "accept\n" +
                               Handshake +
                               "send END_PLAYERS_LIST\n"
                               "send CHAT_MSG 1 bob после\n"
                               "expect CHAT_MSG дальше\n"
                               "send SERVER_RESPONCE TMODA 1 7 LOG\n"
                               "expect-re TMODA LOG .*;Cmd \\|\\|\\|\\|SERVER_LOST;Cmd \\|\\|\\|\\|SERVER_RESTORE;"
                               "Cmd \\|\\|\\|\\|GB_CHAT [^;]*;Cmd TMODA\\|1\\|7\\|alice\\|LOG;\n");
    // The case name goes into the folder name, so each case runs in a program folder of its own.
    LobbyClient client((std::string("queue-leftover-") + c.name).c_str(), server, IDYES, true, c.holdMs);
    LobbyWindow& lobby = *client.lobby;
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>после", 15000)) << lobby.Chat();
    const std::string chat = lobby.Chat();
    EXPECT_EQ(chat.find("p1"), std::string::npos) << "no player comes back after the reset: " << chat;
    EXPECT_EQ(chat.find("потом"), std::string::npos) << chat;
    lobby.Say("дальше");
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

// The generator names the instances after the cases, giving
// E2e/LinesBeforeALoss.AreDroppedWithTheConnection/Idle and /BoxUp.
INSTANTIATE_TEST_SUITE_P(E2e, LinesBeforeALoss, testing::ValuesIn(LeftoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineQueue, APingTimeTooLongForATimerKeepsTheLink)
{
    // 3000000 s is 3,000,000,000 ms, which is above 2,147,483,647, the largest signed 32-bit
    // value.
    testenv::FakeServer server(Handshake + IntoLobby("3000000") +
                               "wait 0.5\n"
                               "send PING\n"
                               "expect PONG\n"
                               "wait 0.5\n"
                               "send CHAT_MSG 1 bob ещё здесь\n"
                               "expect CHAT_MSG и я\n"
                               "expect LOGOUT\n");
    LobbyClient client("queue-long-ping", server, IDNO);
    LobbyWindow& lobby = *client.lobby;
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>ещё здесь", 15000)) << lobby.Chat();
    lobby.Say("и я");
    PostMessageA(lobby.Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    // The long ping time must raise no box at all, not even the one answered with IDNO.
    EXPECT_TRUE(client.answerer->Boxes().empty());
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

}
