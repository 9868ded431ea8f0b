/*
 * End-to-end tests of how the client reacts when it loses its server, gets a shutdown notice, is
 * closed, or reads malformed lines. Each test builds a script from the handshake, IntoLobby and
 * its own steps, and FakeServer plays that script. LobbyClient then starts the client, which
 * answers every message box with the given button. The test drives and watches the client's
 * windows, then calls server.Finish() to learn whether the script was followed. Last it checks the
 * exit code and the boxes the answerer recorded. The server is always built before the client,
 * because the client is given the server to connect to.
 */
#include "LobbyClient.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The real ZarvoClient.exe, logged in to the lobby, loses its server, is removed by an
// administrator, closes, and reads lines that make no sense.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");
const char LossCaption[] = "Время ожидания ответа сервера вышло";
const char LossText[] = "Переподключиться?";

// The script with the steps put in right before the first occurrence of the step.
std::string Before(std::string script, const std::string& step, const std::string& steps)
{
    // If step is not in the script, find returns npos and insert throws std::out_of_range, so a
    // misspelled step fails the test instead of being silently skipped. For example,
    // Before("a\nb\n", "b\n", "x\n") gives "a\nx\nb\n".
    script.insert(script.find(step), steps);
    return script;
}

// One way of losing the server. name is shared by two cases and only becomes unique once combined
// with answer. pingSeconds goes to IntoLobby. answer is the button given to the reconnect
// question.
struct LossCase {
    const char* name;
    int pingSeconds;
    const char* loss; // the server's steps that lose it
    int answer;
};

// Each name appears once with Yes and once with No, so the generated test names are silenceYes,
// silenceNo, closeYes and closeNo. The first case pings every 0.4 s within a 1 s ping time and
// then waits for the client to drop the link. The second never pings. The "close" cases have the
// server hang up itself.
const LossCase LossCases[] = {
    // Pings within the ping time keep the link; the silence after the last one does not.
    {"silence", 1,
     "wait 0.4\nsend PING\nexpect PONG\nwait 0.4\nsend PING\nexpect PONG\nwait 0.4\nsend PING\nexpect PONG\n"
     "expect-close\n",
     IDYES},
    {"silence", 1, "expect-close\n", IDNO},
    {"close", 30, "close\n", IDYES},
    {"close", 30, "close\n", IDNO},
};

// Googletest uses this overload to print the parameter in failure messages, so they show e.g.
// "close, No" instead of raw bytes.
void PrintTo(const LossCase& c, std::ostream* out)
{
    *out << c.name << (c.answer == IDYES ? ", Yes" : ", No");
}

class ServerLoss : public testing::TestWithParam<LossCase> {};

TEST_P(ServerLoss, AsksToReconnectYesLogsInAgainNoEndsTheProgram)
{
    const LossCase& c = GetParam();
    // Handshake, then the lobby, then the loss, in that order. The Yes branch appends a second
    // connection to the same script.
    std::string script = Handshake + IntoLobby(c.pingSeconds) + c.loss;
    // After Yes, the client's reconnection must be accepted and must pass the whole handshake
    // again. The chat line "после" marks the reconnected lobby, and the LOGOUT is what the
    // WM_CLOSE further down sends.
    if (c.answer == IDYES)
        script += "accept\n" + Handshake +
                  "send PING_TIME 30\n"
                  "send END_PLAYERS_LIST\n"
                  "send CHAT_MSG 1 bob после\n"
                  "send PING\n"
                  "expect PONG\n"
                  "expect LOGOUT\n";
    testenv::FakeServer server(script);
    LobbyClient client((std::string("loss-") + c.name).c_str(), server, c.answer);
    LobbyWindow& lobby = *client.lobby;
    if (c.answer == IDYES) {
        ASSERT_TRUE(lobby.WaitForChat("[1] bob >>после", 15000)) << lobby.Chat();
        // Only "после" is sent after the reconnection, so any earlier line still containing "до"
        // would fail this check.
        EXPECT_EQ(lobby.Chat().find("до"), std::string::npos) << "the loss empties the chat: " << lobby.Chat();
        EXPECT_TRUE(IsWindowVisible(lobby.Handle()));
        // Yes reconnects straight into the lobby; the login window must not appear on the way.
        EXPECT_EQ(testenv::FindProcessWindow(client.Id(), "Авторизация"), nullptr);
        testenv::SaveScreenshot(lobby.Handle(), std::string("lobby-after-loss-") + c.name + ".png");
        PostMessageA(lobby.Handle(), WM_CLOSE, 0, 0);
    } else {
        // With No the program ends on its own, with exit code zero, without being closed.
        EXPECT_TRUE(EndsWithCodeZero(*client.process)) << "No ends the program";
    }
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    // In all four cases exactly one box appears: the reconnect question, answered once.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, LossCaption);
    EXPECT_EQ(boxes[0].text, LossText);
}

// Names are built from the name and the answer, e.g. "silence" + "Yes", because googletest wants
// unique, alphanumeric test names.
INSTANTIATE_TEST_SUITE_P(E2e, ServerLoss, testing::ValuesIn(LossCases), [](const auto& info) {
    return std::string(info.param.name) + (info.param.answer == IDYES ? "Yes" : "No");
});

TEST(ServerLoss, AReconnectionThatFailsHandsBackToTheLoginWindow)
{
    // The server moves the client to a port where nobody listens, then closes.
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "send UPDATE_SERVERS_LIST 127.0.0.1:1\n"
                                                                          "expect CHAT_MSG дальше\n"
                                                                          "close\n");
    LobbyClient client("loss-refused", server, IDYES);
    // The saved CPORT turning into 1 shows the client took the new server list before the chat
    // line lets the server close.
    ASSERT_TRUE(testenv::WaitFor([&] { return client.folder.Setting("CPORT") == "1"; }));
    // The server waits for this line and then closes. The answerer's Yes makes the client try port
    // 1, where the refusal hands it back to the login window.
    client.lobby->Say("дальше");
    LoginWindow login(client.Id());
    EXPECT_TRUE(login.WaitForLog("Сервер отсутствует. Повторите попытку позже.")) << login.Log();
    EXPECT_FALSE(IsWindowVisible(client.lobby->Handle()));
    EXPECT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(login.Button("&Подключиться")) != FALSE; }));
    testenv::SaveScreenshot(login.Handle(), "login-after-failed-reconnection.png");
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Only the reconnect question appears; the refused connection is reported in the login
    // window's log, not in a box.
    EXPECT_EQ(boxes[0].text, LossText);
}

// Opens a TMODA party. The echo round trip proves the party is handling lines before the server is
// lost.
const char OpenParty[] = "send SERVER_RESPONCE TMODA 1 7 GAME_STARTED\n"
                         "send SERVER_RESPONCE TMODA 1 7 ECHO\n"
                         "expect TMODA ECHO\n";

TEST(ServerLoss, AnOpenPartyHearsOfTheLossAndOfTheReconnectionAndStaysOpen)
{
    // The regex needs SERVER_LOST, then SERVER_RESTORE, then the party's own LOG command, in that
    // order. The leading ".*" allows earlier entries, and "\\|" stands for a literal pipe.
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + OpenParty +
                               "close\n"
                               "accept\n" +
                               Handshake +
                               "send END_PLAYERS_LIST\n"
                               // The party, still open, tells what it heard.
                               "send SERVER_RESPONCE TMODA 1 7 LOG\n"
                               "expect-re TMODA LOG .*;Cmd \\|\\|\\|\\|SERVER_LOST;Cmd \\|\\|\\|\\|SERVER_RESTORE;"
                               "Cmd TMODA\\|1\\|7\\|alice\\|LOG;\n");
    LobbyClient client("loss-party", server, IDYES, true);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    // The server's close at the end of the script is another loss: the first box is the one.
    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    // More boxes may follow from the script's final close, so only the first is checked.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, LossText);
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

TEST(ServerLoss, NoWithAnOpenPartyIsRefusedAndTheProgramGoesOn)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + OpenParty + "close\n");
    LobbyClient client("loss-party-no", server, IDNO, true);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    // Two boxes in order: the loss question answered No, then the refusal because a party is still
    // open.
    ASSERT_TRUE(testenv::WaitFor([&] { return client.answerer->Boxes().size() >= 2; }));
    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    EXPECT_EQ(boxes[0].text, LossText);
    EXPECT_EQ(boxes[1].caption, "Информация");
    EXPECT_EQ(boxes[1].text, "Завершите сначала все игры");
    // Half a second of pumping shows that no third box comes and that the program keeps running
    // with its lobby shown.
    testenv::Pump(500);
    EXPECT_EQ(client.answerer->Boxes().size(), 2u);
    EXPECT_TRUE(client.process->Running());
    EXPECT_TRUE(IsWindowVisible(client.lobby->Handle()));
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

TEST(ServerShutdown, KickShowsTheNoticeAndReturnsToTheLoginWindowThatLogsInAgain)
{
    // SHUTDOWN 6 carries a reason. The client must show the notice and then log in again on the
    // accepted second connection.
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "send SHUTDOWN 6 Спам в чате\n"
                                                                          "close\n"
                                                                          "accept\n" +
                               Handshake + "send END_PLAYERS_LIST\n");
    LobbyClient client("kick", server, IDOK);
    LoginWindow login(client.Id());
    ASSERT_TRUE(login.WaitForLog("Администратор Вас отключил: Причина: Спам в чате")) << login.Log();
    EXPECT_FALSE(IsWindowVisible(client.lobby->Handle()));
    ASSERT_TRUE(testenv::WaitFor([&] { return !client.answerer->Boxes().empty(); }));
    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Администратор Вас отключил");
    // The box text keeps the leading space before "Причина".
    EXPECT_EQ(boxes[0].text, " Причина: Спам в чате");
    ASSERT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(login.Button("&Подключиться")) != FALSE; }));
    testenv::SaveScreenshot(login.Handle(), "login-after-kick.png");

    // The second handshake in the script answers this click and brings the lobby back.
    login.Click(login.Button("&Подключиться"));
    EXPECT_TRUE(testenv::WaitFor([&] { return IsWindowVisible(client.lobby->Handle()) != FALSE; }, 15000));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    // The script's end closes the connection under the lobby: the client asks, and the answer, not
    // Yes, ends it. Closing it meanwhile would race its own end.
    ASSERT_TRUE(testenv::WaitFor([&] { return client.answerer->Boxes().size() >= 2; }));
    EXPECT_EQ(client.answerer->Boxes()[1].text, LossText);
    EXPECT_TRUE(EndsWithCodeZero(*client.process));
}

TEST(ServerShutdown, AnotherNoticeInTheLobbyHandsBackToTheLoginWindowWithItsText)
{
    // SHUTDOWN 2 has no reason. Its text goes only to the login log, which is why no box is
    // expected below.
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "send SHUTDOWN 2\n"
                                                                          "close\n");
    LobbyClient client("shutdown", server, IDOK);
    LoginWindow login(client.Id());
    EXPECT_TRUE(login.WaitForLog("Игрок с Вашим ником уже авторизован")) << login.Log();
    EXPECT_FALSE(IsWindowVisible(client.lobby->Handle()));
    EXPECT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(login.Button("&Подключиться")) != FALSE; }));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    EXPECT_TRUE(client.answerer->Boxes().empty());
}

TEST(Closing, TheLobbySaysLogoutAndHandsBackToTheLoginWindow)
{
    // Closing the lobby must send LOGOUT and then drop the connection.
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect LOGOUT\n"
                                                                          "expect-close\n");
    LobbyClient client("close-lobby", server, IDOK);
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    // Constructing LoginWindow here waits for the login window that replaces the lobby.
    LoginWindow login(client.Id());
    EXPECT_FALSE(IsWindowVisible(client.lobby->Handle()));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;

    // Not logged in any more: closing the login window ends the program without a word.
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    EXPECT_TRUE(client.answerer->Boxes().empty());
}

TEST(Closing, QuitFromTheLobbySaysLogoutAndEndsTheProgram)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect LOGOUT\n"
                                                                          "expect-close\n");
    LobbyClient client("quit", server, IDOK);
    // Unlike WM_CLOSE, this menu shortcut ends the whole program after the logout.
    client.lobby->PressCtrl('X'); // "Выход из программы"
    EXPECT_TRUE(EndsWithCodeZero(*client.process));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(client.answerer->Boxes().empty());
}

TEST(Closing, TheLoginWindowBeforeTheLogInIsCompleteSaysNoLogout)
{
    // The script gives no answer to PROTOCOL 7.2 and then expects the close. A LOGOUT at that
    // point would break the script.
    testenv::FakeServer server("expect USER alice\n"
                               "send USER_OK\n"
                               "expect PASSWORD secret\n"
                               "send PASSWORD_OK\n"
                               "expect PROTOCOL 7.2\n"
                               "expect-close\n");
    ClientFolder folder("close-login");
    folder.WriteSavedLogin(server.Port(), "alice", "secret");

    auto client = folder.Start();
    LoginWindow login(client->Id());
    // Waiting for this log line ensures the client is held at the protocol check when the window
    // is closed.
    ASSERT_TRUE(login.WaitForLog("Проверка версии протокола...")) << login.Log();
    EXPECT_TRUE(ClosesWithCodeZero(*client));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

TEST(Malformed, LinesInTheHandshakeAndTheLobbyAreDroppedOrReportedAndTheLobbyWorksOn)
{
    // A 20000-character line, sent once in the handshake and once in the lobby, to check that
    // overlong input is survived.
    const std::string longLine = "send-many 1 " + std::string(20000, 'X') + "\n";
    // Junk is put in before USER_OK: raw empty lines, a reply with an extra word, a chat line
    // before log-in, bad SERVER_RESPONCE lines and raw bytes. The ping answered amid it shows the
    // link still works.
    std::string handshake = Before(Handshake, "send USER_OK\n",
                                   "send-raw \\r\\n\\r\\r\\n\n"
                                   "send USER_OK please\n"
                                   "send CHAT_MSG 1 bob рано\n"
                                   "send DECIMAL_POINT ;\n"
                                   "send SERVER_RESPONCE\n"
                                   "send SERVER_RESPONCE x y z GAME_STARTED\n"
                                   "send-raw \\x00\\xff junk\\n\n" +
                                       longLine +
                                       "send PING\n"
                                       "expect PONG\n");
    handshake = Before(handshake, "send PASSWORD_OK\n", "send PROTOCOL\n");
    handshake = Before(handshake, "send PROTOCOL_OK\n", "send CHAT_MSG 1 bob рано\nsend FOO\n");
    // Logged in, the lobby not shown yet.
    handshake += "send FOO\nsend SERVER_RESPONCE - - -\n";
    // In the lobby: unknown commands, incomplete or odd SERVER_RESPONCE lines, and M_ERROR and
    // UPD_DEFER_PARTY lines with bad arguments.
    testenv::FakeServer server(handshake + IntoLobby(0) +
                               "send FOO bar\n"
                               "send-raw \\n\\r\\n\\n\n"
                               "send SERVER_RESPONCE\n"
                               "send SERVER_RESPONCE x\n"
                               "send SERVER_RESPONCE - - - UPD_TABLE 1\n"
                               "send SERVER_RESPONCE x y z GAME_STARTED\n"
                               "send SERVER_RESPONCE ..\\x y z GAME_STARTED\n"
                               "send M_ERROR abc:x\n"
                               "send UPD_DEFER_PARTY x 1 2\n"
                               "send M_ERROR 57:bob\n"
                               "send-raw \\x00\\x01\\xff\\n\n" +
                               longLine +
                               // A ping time that is no number removes the watchdog of the one before.
                               "send PING_TIME 1\n"
                               "send PING_TIME abc\n"
                               "wait 1.5\n"
                               "send PING\n"
                               "expect PONG\n"
                               "send CHAT_MSG 1 bob всё ещё здесь\n"
                               "expect CHAT_MSG и я\n"
                               "expect LOGOUT\n");
    LobbyClient client("malformed", server, IDOK);
    LobbyWindow& lobby = *client.lobby;
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>всё ещё здесь", 15000)) << lobby.Chat();
    EXPECT_EQ(lobby.Chat().find("рано"), std::string::npos) << "a chat line before the log-in is dropped";
    lobby.Say("и я");

    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    // Exactly five boxes, in this order. Two are DLL load errors, and two are general errors that
    // quote the offending line. The last is the numbered error: "57:bob" gives "№57" and names
    // bob, while "abc:x" falls into a general error.
    ASSERT_EQ(boxes.size(), 5u);
    for (int i : {0, 1}) {
        EXPECT_EQ(boxes[i].caption, "Load DLL error: 0001");
        EXPECT_EQ(boxes[i].text, "Can't load DLL");
    }
    EXPECT_EQ(boxes[2].caption, "Ошибка");
    EXPECT_NE(boxes[2].text.find("M_ERROR abc:x"), std::string::npos) << boxes[2].text;
    EXPECT_EQ(boxes[3].caption, "Ошибка");
    EXPECT_NE(boxes[3].text.find("UPD_DEFER_PARTY x 1 2"), std::string::npos) << boxes[3].text;
    EXPECT_EQ(boxes[4].caption, "Ошибка: №57");
    EXPECT_EQ(boxes[4].text, "Пользователь 'bob' не найден");

    // Closing the lobby sends the LOGOUT the script waits for last.
    PostMessageA(lobby.Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

}
