/*
 * Starts the client with a saved login whose password is stored in the older scrambled form, lets
 * the fake server play the handshake and the lobby's opening lines, and checks that the lobby
 * takes the place of the login window. The script also demands a PONG to the server's PING and a
 * LOGOUT after the lobby is closed, so Finish reports whether the client answered both. The exit
 * code is checked last.
 */
#include "ClientProcess.h"
#include "Option/SavedPassword.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

namespace {

TEST(LoginToLobby, SavedCredentialsLogInAndTheLobbyReplacesTheLoginWindow)
{
    testenv::FakeServer server("timeout 20\n" + testenv::HandshakeScript("alice", "secret") +
                               "send PING_TIME 60\n"
                               "send END_PLAYERS_LIST\n"
                               "send PING\n"
                               "expect PONG\n"
                               "expect LOGOUT\n");
    ClientFolder folder("tolobby");
    // The password in the older scrambled form, which is still read.
    folder.WriteSettings({"CHOST=127.0.0.1", "CPORT=" + std::to_string(server.Port()), "LOGIN=alice",
                          "PASSWORD=" + SavedPassword::Scramble("secret"), "NSAVE=1"});

    auto client = folder.Start();
    // Boxes the process shows on the way to the lobby are answered with IDNO, so none of them
    // holds the test up.
    testenv::DialogAnswerer answerer(client->Id(), IDNO);
    LobbyWindow lobby(client->Id(), "alice", 20000);
    testenv::Pump(500);
    testenv::SaveScreenshot(lobby.Handle(), "lobby_logged_in.png");
    EXPECT_EQ(testenv::FindProcessWindow(client->Id(), "Авторизация"), nullptr) << "the login window is still shown";
    PostMessageA(lobby.Handle(), WM_CLOSE, 0, 0);
    // Finish comes after WM_CLOSE is posted, so the LOGOUT the script expects last has a chance to
    // arrive.
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client));
}

}
