#include "StandIns.h"
#include "support/FakeServer.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Copies by length rather than as a C string, so the NUL inside N1\0tail survives the comparison.
std::string Raw(const bcbAnsiString& text)
{
    return std::string(text.CStr(), text.Length());
}

TEST(Framing, LinesAreCutAtLfWhateverTheReadsAndKeptByteForByte)
{
    // Built from two-character pieces and cut to exactly 100000 bytes, so it may end partway
    // through a multi-byte character and must still arrive unchanged.
    std::string big = "BIG ";
    while (big.size() < 100000)
        big += "яZ";
    big.resize(100000);
    std::string bytes;
    std::string escaped;
    // Every byte from 0x80 to 0xFF once, 128 in all, plus the same bytes spelled as \xHH escapes
    // for the send-raw script.
    for (int b = 0x80; b <= 0xFF; ++b) {
        bytes += static_cast<char>(b);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        escaped += hex;
    }
    // The first send-raw ends after the room field with no LF, so the envelope line is completed
    // only by the next read. The third send-raw mixes CR LF, bare LF, doubled CR and blank lines.
    testenv::FakeServer server(LoginScript() +
                               "send-raw SERVER_RESPONCE PREF 1 \n"
                               "wait 0.3\n"
                               "send-raw 2 MOVE e2-e4\\nA\\nB\\r\\nC\n"
                               "wait 0.3\n"
                               "send-raw \\r\\n\\n\\nD\\r\\r\\n\\r\\n\n"
                               "send-raw N1\\0tail\\nN2\\n\n"
                               "send " + big + "\n"
                               "send-raw " + escaped + "\\n\n"
                               "send CHAT_MSG Привет, мир!\n"
                               "send END\n"
                               "expect LOGOUT\n");
    Client c;
    c.login.Option().SetPort(server.Port());
    c.connection.Connect();
    ASSERT_TRUE(testenv::WaitFor([&] { return !c.lobby.routed.empty() && c.lobby.routed.back().Text == "END"; }));
    // Read before Disconnect, since the next check shows Disconnect resets the counter to zero.
    const uint32_t received = c.connection.Statistics().ReceivedBytes;
    c.connection.Disconnect();
    EXPECT_EQ(c.connection.Statistics().ReceivedBytes, 0u);
    EXPECT_TRUE(FinishPumping(server).passed);

    // Trailing CRs are stripped, so B\r gives B and D\r\r gives D. The two LF-only blank lines are
    // not routed, while the line holding a lone CR is routed as the empty sixth item.
    const std::vector<std::string> expected = {"MOVE e2-e4", "A", "B", "C", "D", "", std::string("N1\0tail", 7), "N2",
                                               big, bytes, "CHAT_MSG Привет, мир!", "END"};
    std::vector<std::string> texts;
    for (const TMessageQueItem& item : c.lobby.routed)
        texts.push_back(Raw(item.Text));
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(texts[i] == expected[i]) << "line " << i << " is " << texts[i].size() << " bytes";
    // Though split across reads, the line still parses as an envelope: PREF, 1, 2, and a table
    // other than - sends it to the game route.
    const TMessageQueItem& move = c.lobby.routed[0];
    EXPECT_EQ(move.Route, qrGame);
    EXPECT_EQ(Raw(move.Club) + "|" + Raw(move.Room) + "|" + Raw(move.Table), "PREF|1|2");

    // Each line counts with its CRs, without its LF; empty lines count nothing.
    const std::vector<std::string> raw = {"USER_OK", "PASSWORD_OK", "PROTOCOL_OK", "SERVER_RESPONCE PREF 1 2 MOVE e2-e4",
                                          "A", "B\r", "C\r", "D\r\r", "\r", std::string("N1\0tail", 7), "N2", big, bytes,
                                          "CHAT_MSG Привет, мир!", "END"};
    // The three handshake replies, then each line's bytes with its CRs but without its LF.
    uint32_t total = 0;
    for (const std::string& line : raw)
        total += static_cast<uint32_t>(line.size());
    EXPECT_EQ(received, total);
}

// One login step arrives only if the second server's USER_OK is read alone, without the unfinished
// USER_ the first server sent before closing.
TEST(Framing, TextPendingFromAnEarlierConnectionDoesNotGlueOntoTheNext)
{
    testenv::FakeServer first("expect USER alice\n"
                              "send-raw USER_\n"
                              "close\n");
    testenv::FakeServer second("expect USER alice\n"
                               "send USER_OK\n"
                               "expect PASSWORD секрет\n");
    Client c;
    c.login.Option().SetPort(first.Port());
    c.connection.Connect();
    ASSERT_TRUE(testenv::WaitFor([&] { return c.login.connectionEnds.size() == 1; }));
    c.login.Option().SetPort(second.Port());
    c.connection.Connect();
    ASSERT_TRUE(testenv::WaitFor([&] { return c.login.steps.size() == 1; }));
    EXPECT_TRUE(FinishPumping(second).passed);
    EXPECT_TRUE(FinishPumping(first).passed);
}

// The texts routed, those over 100 bytes given by their length.
std::vector<std::string> ShortTexts(const Client& c)
{
    std::vector<std::string> texts = c.Texts();
    for (std::string& text : texts)
        if (text.size() > 100)
            text = "<" + std::to_string(text.size()) + " bytes>";
    return texts;
}

// Counts log lines equal to the given text exactly.
int LogCount(const Client& c, const std::string& line)
{
    return static_cast<int>(std::count(c.login.log.begin(), c.login.log.end(), line));
}

TEST(Framing, ALineThatTheParserFailsOnIsReportedAndTheLinesAroundItAreCutRight)
{
    // BOOM comes both inside one read and right after a line begun in an earlier read. C- waits
    // over the pause and must join with part.
    testenv::FakeServer server(LoginScript() +
                               "send-raw A\\nBOOM\\nB\\nC-\n"
                               "wait 0.3\n"
                               "send-raw part\\nBOOM\\n\n"
                               "wait 0.3\n"
                               "send END\n"
                               "expect LOGOUT\n");
    Client c;
    c.lobby.failOn = "BOOM";
    c.ConnectTo(server);
    ASSERT_TRUE(testenv::WaitFor([&] { return !c.lobby.routed.empty() && c.lobby.routed.back().Text == "END"; }))
        << c.lobby.routed.size() << " lines routed";
    c.connection.Disconnect();
    EXPECT_TRUE(FinishPumping(server).passed);
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"A", "B", "C-part", "END"}));
    // Each failing line is logged once and no message box appears.
    EXPECT_EQ(LogCount(c, "Строка сервера не обработана: сбой разбора"), 2);
    EXPECT_TRUE(c.noModalBoxes.Boxes().empty());
}

TEST(Framing, ALineOver1MbIsDroppedAndReportedOnceAndTheNextLinesArrive)
{
    // The expected list shows a line of exactly this length, 1048576 bytes, still arrives.
    const int max = TConnectServer::MaxLineLength;
    // The X line is twice the limit and its end, tail, comes in a later read. The whole line
    // including tail is dropped and reported once, while AFTER in that read is kept.
    testenv::FakeServer server(LoginScript() +
                               "send BEFORE\n"
                               "send-raw " + std::string(2 * max, 'X') + "\n"
                               "wait 0.3\n"
                               "send-raw tail\\nAFTER\\n\n"
                               "send " + std::string(max, 'Z') + "\n"
                               "send END\n"
                               "expect LOGOUT\n");
    Client c;
    c.ConnectTo(server);
    ASSERT_TRUE(testenv::WaitFor([&] { return !c.lobby.routed.empty() && c.lobby.routed.back().Text == "END"; }))
        << c.lobby.routed.size() << " lines routed";
    c.connection.Disconnect();
    EXPECT_TRUE(FinishPumping(server).passed);
    EXPECT_EQ(ShortTexts(c), (std::vector<std::string>{"BEFORE", "AFTER", "<1048576 bytes>", "END"}));
    EXPECT_EQ(LogCount(c, "Строка сервера длиннее 1 МБ отброшена"), 1);
}

TEST(Framing, BurstOf200000LinesIsQueuedAndDrainedInOrderWhilePingIsAnswered)
{
    const int half = 100000;
    // The server expects PONG before LOGOUT, so the PING between the two runs must be answered
    // while queued lines are still being routed.
    testenv::FakeServer server(LoginScript() +
                               "send-many 100000 SERVER_RESPONCE BG R {n} UPD_TABLE {n} стол\n"
                               "send PING\n"
                               "send-many 100000 CHAT_MSG {n}\n"
                               "timeout 60\n"
                               "expect PONG\n"
                               "expect LOGOUT\n");
    Client c;
    c.lobby.routed.reserve(2 * half);
    c.login.Option().SetPort(server.Port());
    c.connection.Connect();
    // PING is answered, not routed, so exactly 200000 items are expected.
    ASSERT_TRUE(testenv::WaitFor([&] { return c.lobby.routed.size() >= 2u * half; }, 120000))
        << c.lobby.routed.size() << " lines routed";
    testenv::Pump(100);
    c.connection.Disconnect();
    testenv::FakeServer::Result r = FinishPumping(server);
    EXPECT_TRUE(r.passed) << r.message;

    ASSERT_EQ(c.lobby.routed.size(), 2u * half);
    int wrong = 0;
    // Item n-1 must be the n-th table update and item half+n-1 the n-th chat line. The loop stops
    // after five mismatches to keep the output short.
    for (int n = 1; n <= half && wrong < 5; ++n) {
        const TMessageQueItem& table = c.lobby.routed[n - 1];
        std::string number = std::to_string(n);
        if (table.Route != qrTables || Raw(table.Table) != number || Raw(table.Text) != "UPD_TABLE " + number + " стол") {
            ADD_FAILURE() << "line " << n << ": " << Raw(table.Text);
            ++wrong;
        }
        const TMessageQueItem& chat = c.lobby.routed[half + n - 1];
        if (chat.Route != qrLobby || Raw(chat.Text) != "CHAT_MSG " + number) {
            ADD_FAILURE() << "line " << half + n << ": " << Raw(chat.Text);
            ++wrong;
        }
    }
}

}
