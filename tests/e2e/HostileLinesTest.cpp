#include "ClientProcess.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/HostileLines.h"
#include <gtest/gtest.h>
#include <map>

// The real ZarvoClient.exe, in its lobby, reads a burst of generated malformed lines.
namespace {

const int BurstLines = 10000;
const int PingEvery = 500;
// The burst makes about 560 boxes, one at a time, with some 20 lines between two of them: while
// the lobby works through it a box comes every fraction of a second, on a quiet machine or a
// busy one. A lobby that stalls on the burst shows no box for this long.
const DWORD StallBoundMs = 60000;

// Waits for the chat line as long as the lobby keeps showing boxes; false once no box has come
// for the stall bound.
bool WaitForChatWhileBoxesCome(const LobbyWindow& lobby, const testenv::DialogAnswerer& answerer,
                               const std::string& part)
{
    size_t boxes = answerer.Count();
    DWORD lastBox = GetTickCount();
    for (;;) {
        if (lobby.WaitForChat(part, 1000))
            return true;
        if (answerer.Count() != boxes) {
            boxes = answerer.Count();
            lastBox = GetTickCount();
        } else if (GetTickCount() - lastBox >= StallBoundMs) {
            return false;
        }
    }
}

TEST(HostileLines, ABurstOfMalformedLinesIsWorkedThroughAndTheLobbyGoesOn)
{
    const std::vector<std::string> lines = testenv::HostileLobbyLines(20240611, BurstLines);
    std::string burst;
    std::string pongs;
    for (size_t i = 0; i < lines.size(); ++i) {
        burst += lines[i] + "\n";
        if ((i + 1) % PingEvery == 0) {
            burst += "PING\n";
            pongs += "expect PONG\n";
        }
    }
    ClientFolder folder("hostile");
    folder.WriteText("burst.txt", burst);
    testenv::FakeServer server("timeout 60\n" + testenv::HandshakeScript("alice", "secret") +
                               // The burst is all read at once, its pings and the one behind it
                               // too: the watch that the last of them arms, and the server's wait
                               // for the line that the test types once the lobby has worked
                               // through the burst, outlast that work on a busy machine.
                               "send PING_TIME 3600\n"
                               // The game lines of the burst open parties, which talk to the server.
                               "ignore-re COMMAND .*\n"
                               "send END_PLAYERS_LIST\n"
                               "send CHAT_MSG 1 bob до\n"
                               "expect CHAT_MSG привет\n"
                               "send-file " +
                               testenv::Env("ZARVO_SLOT_DIR") + "/clients/hostile/burst.txt\n" + pongs +
                               "send CHAT_MSG 1 bob после\n"
                               "send PING\n"
                               "expect PONG\n"
                               "timeout 3600\n"
                               "expect CHAT_MSG и я\n"
                               "timeout 60\n"
                               "expect LOGOUT\n"
                               "expect-close\n");
    folder.WriteSavedLogin(server.Port(), "alice", "secret");
    auto client = folder.Start();
    testenv::DialogAnswerer answerer(client->Id());
    LobbyWindow lobby(client->Id(), "alice");
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>до")) << lobby.Chat();

    const DWORD start = GetTickCount();
    lobby.Say("привет");
    if (!WaitForChatWhileBoxesCome(lobby, answerer, "[1] bob >>после")) {
        const std::vector<testenv::BoxSeen> boxes = answerer.Boxes();
        const std::string chat = lobby.Chat();
        client.reset(); // the server's wait ends with the connection
        const testenv::FakeServer::Result r = server.Finish();
        FAIL() << "no box for " << StallBoundMs << " ms and the chat line not shown after " << boxes.size()
               << " boxes; the last: " << (boxes.empty() ? "" : boxes.back().caption + ": " + boxes.back().text)
               << "\nthe server: " << (r.passed ? "passed" : r.message) << "\nthe chat ends: "
               << chat.substr(chat.size() > 400 ? chat.size() - 400 : 0);
    }
    const DWORD took = GetTickCount() - start;
    lobby.Say("и я");
    lobby.PressCtrl('X'); // "Выход из программы"
    EXPECT_EQ(client->Wait(15000), 0u);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;

    // Every box is one that a bad line shows: a game module that does not load, a server
    // error code, or a conversion error reported by the lobby with the line.
    std::map<std::string, int> byCaption;
    for (const testenv::BoxSeen& box : answerer.Boxes()) {
        const bool known = box.caption == "Load DLL error: 0001" || box.caption == "Ошибка" ||
                           box.caption.compare(0, 9, "Ошибка: №") == 0;
        EXPECT_TRUE(known) << box.caption << ": " << box.text.substr(0, 200);
        if (box.caption == "Load DLL error: 0001") {
            EXPECT_EQ(box.text, "Can't load DLL");
        }
        ++byCaption[box.caption.compare(0, 9, "Ошибка: №") == 0 ? "Ошибка: №" : box.caption];
    }
    EXPECT_GT(byCaption["Load DLL error: 0001"], 0);
    EXPECT_GT(byCaption["Ошибка"], 0);
    EXPECT_GT(byCaption["Ошибка: №"], 0);
    std::printf("%d lines, %zu boxes (", BurstLines, answerer.Boxes().size());
    for (const auto& entry : byCaption)
        std::printf(" %s: %d", entry.first.c_str(), entry.second);
    std::printf(" ), the chat line behind them after %lu ms\n", static_cast<unsigned long>(took));
}

}
