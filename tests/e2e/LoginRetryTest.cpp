#include "ClientProcess.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include <gtest/gtest.h>

// The real ZarvoClient.exe fails to open a connection at all and lets the user try again.
namespace {

TEST(LoginRetry, AHostThatDoesNotResolveIsBoxedAndTheWindowLogsInWithAnotherHost)
{
    // The session ends with the user's log-out: a server that closed first would be asked about
    // with a box of its own, at a moment that depends on the machine's load.
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") + "send END_PLAYERS_LIST\n"
                                                                             "expect LOGOUT\n");
    ClientFolder folder("login-retry");
    folder.WriteSettings({"CHOST=no-such-host.invalid", "CPORT=" + std::to_string(server.Port())});
    auto client = folder.Start();
    testenv::DialogAnswerer answerer(client->Id(), IDOK);
    LoginWindow login(client->Id());
    // Nothing saved but the server: the user types and presses the button.
    login.SetText(login.Edit(0), "alice");
    login.SetText(login.Edit(1), "secret");
    login.Click(login.Button("&Подключиться"));
    ASSERT_TRUE(testenv::WaitFor([&] { return !answerer.Boxes().empty(); }));
    EXPECT_EQ(answerer.Boxes()[0].caption, "TConnectServer::Connect: Информация");
    EXPECT_EQ(answerer.Boxes()[0].text, "Нет выхода в Интернет");
    ASSERT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(login.Button("&Подключиться")) != FALSE; }))
        << "the button stays disabled";
    for (int field = 0; field < 6; ++field)
        EXPECT_TRUE(IsWindowEnabled(login.Edit(field))) << "field " << field;
    EXPECT_TRUE(login.WaitForLog("Нет выхода в Интернет")) << login.Log();

    login.SetText(login.Edit(4), "127.0.0.1");
    login.Click(login.Button("&Подключиться"));
    LobbyWindow lobby(client->Id(), "alice");
    PostMessageA(lobby.Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client));
    // Counted once the client has ended: no box of the run comes later.
    const std::vector<testenv::BoxSeen> boxes = answerer.Boxes();
    EXPECT_EQ(boxes.size(), 1u) << [&] {
        std::string seen;
        for (const testenv::BoxSeen& box : boxes)
            seen += "\n" + box.caption + ": " + box.text;
        return seen;
    }();
}

}
