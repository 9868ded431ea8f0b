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
// From the chat line that starts the burst until the chat line behind it is shown. The burst
// makes about 560 boxes, each of which the answerer finds, reads and closes in some 50 ms
// under Wine (about 30 s); the lines take about a millisecond each in the lobby (10 s). A loaded
// machine takes nearly twice that; a lobby that stalls on the burst never gets through.
const DWORD ChatLineBoundMs = 180000;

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
                               "send PING_TIME 60\n"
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
                               "expect CHAT_MSG и я\n"
                               "expect LOGOUT\n"
                               "expect-close\n");
    folder.WriteSavedLogin(server.Port(), "alice", "secret");
    auto client = folder.Start();
    testenv::DialogAnswerer answerer(client->Id());
    LobbyWindow lobby(client->Id(), "alice");
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>до")) << lobby.Chat();

    const DWORD start = GetTickCount();
    lobby.Say("привет");
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>после", ChatLineBoundMs)) << "not within the bound";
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
