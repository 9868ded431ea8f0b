/*
 * Tests how the connection keeps a server's PING_TIME and what the lobby's watchdog timer does
 * with it. They also cover what happens when the server goes away while lines are still queued.
 * Each test builds a Client against StandInLobby and either feeds lines straight to the processor
 * or runs a FakeServer script.
 */
#include "StandIns.h"
#include "support/PostFailure.h"
#include <gtest/gtest.h>
#include <climits>
#include <string>

namespace {

struct PingTimeCase {
    const char* argument;
    int seconds; // the ping time kept
};

// The longest time a window timer can wait, in whole seconds.
const int LongestSeconds = 0x7FFFFFFF / 1000;

// LongestSeconds is 2147483, since 2147483 × 1000 = 2147483000 still fits in an int. So "2147484"
// and anything larger are clamped, zero and small negatives are kept, and a huge negative becomes
// INT_MIN.
const PingTimeCase PingTimeCases[] = {
    {"30", 30},
    {"3000000", LongestSeconds},
    {"2147484", LongestSeconds},
    {"2147483", LongestSeconds},
    {"99999999999999999999", LongestSeconds},
    {"0", 0},
    {"-5", -5},
    {"-99999999999999999999", INT_MIN},
};

void PrintTo(const PingTimeCase& c, std::ostream* out)
{
    *out << "PING_TIME " << c.argument;
}

class PingTime : public testing::TestWithParam<PingTimeCase> {};

TEST_P(PingTime, IsKeptWithinWhatTheTimerHoldsAndArmsThatLong)
{
    const PingTimeCase& c = GetParam();
    Client client;
    TProcCommand& processor = *client.connection.Processor();
    processor.ProcessLine(std::string("PING_TIME ") + c.argument);
    EXPECT_EQ(client.connection.GetPingTime(), c.seconds);
    // A second PING must re-arm the watchdog and leave exactly one task rather than adding a
    // second.
    for (const char* line : {"PING", "PING"}) {
        processor.ProcessLine(line);
        const std::vector<Timer::TTimerTask>& tasks = GetWindowTimer(client.lobby.Handle())->Tasks();
        // A ping time of zero or less arms nothing.
        if (c.seconds > 0) {
            ASSERT_EQ(tasks.size(), 1u);
            EXPECT_EQ(tasks[0].Interval, c.seconds * 1000);
        } else {
            EXPECT_TRUE(tasks.empty());
        }
    }
    testenv::Pump(100);
    EXPECT_EQ(client.lobby.resets, 0) << "no loss";
}

INSTANTIATE_TEST_SUITE_P(Parser, PingTime, testing::ValuesIn(PingTimeCases));

TEST(ServerLoss, EndsTheLogInAndDropsTheLinesOfTheLostConnectionBeforeTheReset)
{
    // The lobby does not get round to the lines before the server goes.
    testenv::ScopedPostFailure busy(GetModuleHandleA(nullptr),
                                    [](HWND, UINT message) { return message == WM_LOBBY_INPUT; });
    // The script logs in, sends two raw lines and then closes the connection.
    testenv::FakeServer server(LoginScript() + "send-raw CHAT_MSG 1\\nSERVER_RESPONCE PREF 1 2 GAME_STARTED\\n\n"
                                               "close\n");
    Client c;
    // Set to values the reset must overwrite, so a reset that never ran is caught.
    TLoginState stateAtReset = lsLoggedIn;
    int queuedAtReset = -1;
    c.lobby.onReset = [&] {
        stateAtReset = c.connection.Processor()->GetLoginState();
        queuedAtReset = c.lobby.queue.Count();
    };
    c.ConnectTo(server);
    ASSERT_TRUE(testenv::WaitFor([&] { return c.lobby.resets == 1; }));
    // The wake-up post failed once per line, so neither line was drained before the loss.
    EXPECT_EQ(busy.Failed(), 2); // each line tried to wake the lobby
    EXPECT_EQ(stateAtReset, lsNone);
    // The lost connection's lines were dropped before the lobby was reset.
    EXPECT_EQ(queuedAtReset, 0);
    EXPECT_EQ(c.lobby.quits, 1);
    EXPECT_TRUE(FinishPumping(server).passed);
}

}
