#include "StandIns.h"
#include "support/PostFailure.h"
#include <gtest/gtest.h>

namespace {

TEST(ServerLoss, EndsTheLogInAndDropsTheLinesOfTheLostConnectionBeforeTheReset)
{
    // The lobby does not get round to the lines before the server goes.
    testenv::ScopedPostFailure busy(GetModuleHandleA(nullptr),
                                    [](HWND, UINT message) { return message == WM_LOBBY_INPUT; });
    testenv::FakeServer server(LoginScript() + "send-raw CHAT_MSG 1\\nSERVER_RESPONCE PREF 1 2 GAME_STARTED\\n\n"
                                               "close\n");
    Client c;
    TLoginState stateAtReset = lsLoggedIn;
    int queuedAtReset = -1;
    c.lobby.onReset = [&] {
        stateAtReset = c.connection.Processor()->GetLoginState();
        queuedAtReset = c.lobby.queue.Count();
    };
    c.ConnectTo(server);
    ASSERT_TRUE(testenv::WaitFor([&] { return c.lobby.resets == 1; }));
    EXPECT_EQ(busy.Failed(), 2); // each line tried to wake the lobby
    EXPECT_EQ(stateAtReset, lsNone);
    EXPECT_EQ(queuedAtReset, 0);
    EXPECT_EQ(c.lobby.quits, 1);
    EXPECT_TRUE(FinishPumping(server).passed);
}

}
