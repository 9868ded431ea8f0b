#include "StandIns.h"
#include "Login/LoginMessages.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// True when a whole line is among those the server received.
bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Connection, HandshakeToTheLetterAndLinesBeforeTheLogInDropped)
{
    // The early CHAT_MSG, the early DECIMAL_POINT and the USER_OK with an extra word must be
    // ignored; only the bare USER_OK moves the log-in on. PING is answered even before log-in, and
    // the DOWNLOAD_FINISH argument and the space after FETCH_ALL_PLAYERS must match to the letter.
    testenv::FakeServer server("expect USER alice\n"
                               "send PING\n"
                               "expect PONG\n"
                               "send CHAT_MSG too early\n"
                               "send DECIMAL_POINT ;\n"
                               "send USER_OK extra\n"
                               "send USER_OK\n"
                               "expect PASSWORD секрет\n"
                               "send PASSWORD_OK\n"
                               "expect PROTOCOL 7.2\n"
                               "send PROTOCOL_OK\n"
                               "expect DOWNLOAD_FINISH :->\n"
                               "expect FETCH_ALL_PLAYERS \n"
                               "expect FETCH_ALL_GAMETYPES\n"
                               "expect GET_FR_LIST\n"
                               "expect FETCH_ALL_DEFER_PARTY\n"
                               "send DECIMAL_POINT ,\n"
                               "send CHAT_MSG привет\n"
                               "send SERVER_RESPONCE PREF - - PING\n"
                               "expect PONG\n");
    Client c;
    c.ConnectTo(server);
    ASSERT_TRUE(c.LoggedIn());
    ASSERT_TRUE(testenv::WaitFor([&] { return c.lobby.routed.size() == 1; }));
    testenv::FakeServer::Result r = FinishPumping(server);
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_EQ(c.login.steps, (std::vector<WPARAM>{LoginStepUserOk, LoginStepPasswordOk, LoginStepProtocolOk}));
    // Only the late CHAT_MSG reaches the lobby: the early lines were dropped, and the PING inside
    // SERVER_RESPONCE drew a PONG instead.
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"CHAT_MSG привет"}));
    // Only the DECIMAL_POINT after log-in counts, and it reaches both the lobby and the processor.
    EXPECT_EQ(c.lobby.decimalText, ",");
    EXPECT_EQ(std::string(c.connection.Processor()->DecimalText().CStr()), ",");
    EXPECT_EQ(c.login.log[0], "Соединение установлено...");
    EXPECT_EQ(c.login.log[1], "Проверка имени пользователя и пароля...");
}

TEST(Connection, NewPlayerRegistersWithCuserAndShutdownCarriesCodeAndText)
{
    // A new player logs in with CUSER and the nick instead of USER.
    testenv::FakeServer server("expect CUSER боб\n"
                               "send SHUTDOWN 9 ник занят\n"
                               "send SHUTDOWN\n"
                               "close\n");
    Client c;
    c.login.Option().SetNewPlayer(true);
    c.login.Option().SetLogin("боб");
    c.ConnectTo(server);
    ASSERT_TRUE(testenv::WaitFor([&] { return c.login.shutdownCodes.size() == 2 && !c.login.connectionEnds.empty(); }));
    // The first SHUTDOWN gives code 9, and a bare SHUTDOWN gives 0 with empty text, which is the
    // text seen last.
    EXPECT_EQ(c.login.shutdownCodes, (std::vector<int>{9, 0}));
    EXPECT_EQ(c.login.shutdownText, "");
    EXPECT_EQ(c.login.log[1], "Регистрация нового игрока...");
    EXPECT_EQ(c.login.connectionEnds, (std::vector<std::string>{"Отключение от сервера"}));
    testenv::Pump(200);
    EXPECT_EQ(c.lobby.resets, 0); // a refused log-in is no server loss
    EXPECT_TRUE(FinishPumping(server).passed);
}

TEST(Connection, ShutdownTextIsWhatFollowsTheCode)
{
    testenv::FakeServer server("expect USER alice\n"
                               "send SHUTDOWN 6 флуд в чате\n"
                               "expect-re .*\n");
    Client c;
    c.ConnectTo(server);
    ASSERT_TRUE(testenv::WaitFor([&] { return c.login.shutdownCodes.size() == 1; }));
    // The text is everything after the code, inner spaces kept.
    EXPECT_EQ(c.login.shutdownCodes[0], 6);
    EXPECT_EQ(c.login.shutdownText, "флуд в чате");
    // The expect-re step needs one more line before the script can finish.
    c.connection.SendLine("BYE");
    EXPECT_TRUE(FinishPumping(server).passed);
}

TEST(Connection, WatchdogArmedByPingTimeKeptByPingsFiresOnSilence)
{
    // PING_TIME 1 arms the watchdog, and three pings at half-second gaps keep it alive. The server
    // then stays silent for up to 5 s, so the watchdog fires, its box is answered No, and the
    // lobby resets and quits.
    testenv::FakeServer server("ignore-re PONG\n" + LoginScript() + "send PING_TIME 1\n"
                                               "wait 0.5\nsend PING\n"
                                               "wait 0.5\nsend PING\n"
                                               "wait 0.5\nsend PING\n"
                                               "timeout 5\n"
                                               "expect NOTHING\n");
    Client c;
    testenv::ScopedBoxAnswer boxes(IDNO);
    c.ConnectTo(server);
    ASSERT_TRUE(c.LoggedIn());
    ASSERT_TRUE(testenv::WaitFor([&] { return c.connection.GetPingTime() == 1; }));
    EXPECT_NE(c.lobby.watchdog.TaskId(), -1);
    DWORD start = GetTickCount();
    ASSERT_TRUE(testenv::WaitFor([&] { return c.lobby.quits == 1; }, 8000));
    DWORD silence = GetTickCount() - start;
    // The last ping comes about 1.5 s after the start and the time is 1 s, so no fire can come
    // before about 2 s.
    EXPECT_GE(silence, 2000u); // the pings kept it alive
    EXPECT_EQ(c.lobby.resets, 1);
    EXPECT_EQ(c.lobby.watchdog.TaskId(), -1);
    EXPECT_TRUE(c.lobby.IsLinkAlive());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Переподключиться?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Время ожидания ответа сервера вышло");
    EXPECT_EQ(boxes.Boxes()[0].flags & (MB_YESNO | MB_TOPMOST), static_cast<UINT>(MB_YESNO | MB_TOPMOST));
    testenv::FakeServer::Result r = FinishPumping(server);
    // The client leaves without LOGOUT, so the server's wait for its last line fails.
    EXPECT_FALSE(r.passed); // the client went away without a word
    EXPECT_FALSE(Contains(r.received, "LOGOUT"));
    EXPECT_EQ(std::count(r.received.begin(), r.received.end(), "PONG"), 3);
}

TEST(Connection, PingTimeZeroOrNotANumberRemovesTheWatchdog)
{
    // PING_TIME with a word that is no number removes the watchdog as 0 does; the 1.6 s silences
    // after each show that nothing fires. LAST is then routed before the client disconnects with
    // LOGOUT.
    testenv::FakeServer server("ignore-re PONG\n" + LoginScript() + "send PING\n"
                                               "send PING_TIME 1\n"
                                               "send PING_TIME нет\n"
                                               "wait 1.6\n"
                                               "send PING_TIME 1\n"
                                               "send PING_TIME 0\n"
                                               "send PING\n"
                                               "wait 1.6\n"
                                               "send LAST\n"
                                               "expect LOGOUT\n");
    Client c;
    testenv::ScopedBoxAnswer boxes(IDNO);
    c.ConnectTo(server);
    ASSERT_TRUE(c.LoggedIn());
    ASSERT_TRUE(testenv::WaitFor([&] { return c.lobby.routed.size() == 1; }, 8000));
    EXPECT_EQ(c.lobby.resets, 0);
    // No timer task remains on the lobby window, and the ping time reads 0.
    EXPECT_EQ(GetWindowTimer(c.lobby.Handle())->TaskCount(), 0);
    EXPECT_EQ(c.connection.GetPingTime(), 0);
    c.connection.Disconnect();
    EXPECT_TRUE(boxes.Boxes().empty());
    testenv::FakeServer::Result r = FinishPumping(server);
    EXPECT_TRUE(r.passed) << r.message;
    // The two PINGs in the script draw two PONGs.
    EXPECT_EQ(std::count(r.received.begin(), r.received.end(), "PONG"), 2);
}

TEST(Connection, PingBeforePingTimeIsAnsweredAndArmsNothing)
{
    testenv::FakeServer server("expect USER alice\n"
                               "send PING\n"
                               "expect PONG\n");
    Client c;
    c.ConnectTo(server);
    // "USER alice" and "PONG", each with its LF.
    ASSERT_TRUE(testenv::WaitFor([&] { return c.connection.Statistics().SentBytes == 16; }));
    EXPECT_TRUE(FinishPumping(server).passed);
    EXPECT_EQ(c.lobby.watchdog.TaskId(), -1);
    // -1 means no PING_TIME has come, so no watchdog task exists.
    EXPECT_EQ(c.connection.GetPingTime(), -1);
}

TEST(Connection, PingIsNotAnsweredWhileTheLinkIsNotWatched)
{
    testenv::FakeServer server(LoginScript() + "send PING\n"
                                               "send PING pong\n"
                                               "expect LOGOUT\n");
    Client c;
    // While the link is not watched, PING lines go to the lobby as plain text and draw no PONG.
    c.lobby.watchdog.SetLinkAlive(false);
    c.ConnectTo(server);
    ASSERT_TRUE(c.LoggedIn());
    ASSERT_TRUE(testenv::WaitFor([&] { return c.lobby.routed.size() == 2; }));
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"PING", "PING pong"}));
    c.lobby.watchdog.SetLinkAlive(true);
    c.connection.Disconnect();
    testenv::FakeServer::Result r = FinishPumping(server);
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_FALSE(Contains(r.received, "PONG"));
}

// A burst read faster than the lobby handles it is read a batch at a time: the lobby's queue
// never holds much more than a batch, every line arrives in order, and a ping behind the
// burst is still answered.
TEST(Connection, ABurstIsReadNoFasterThanTheLobbyHandlesIt)
{
    // Ten batches' worth of lines make the reading hold back several times.
    const int lines = 10 * TLobbyQueue::BatchLines;
    testenv::FakeServer server(LoginScript() + "send-many " + std::to_string(lines) + " CHAT_MSG {n}\n"
                                               "send PING\n"
                                               "expect PONG\n");
    Client c;
    c.ConnectTo(server);
    ASSERT_TRUE(c.LoggedIn());
    ASSERT_TRUE(testenv::WaitFor([&] { return static_cast<int>(c.lobby.routed.size()) == lines; }, 60000))
        << c.lobby.routed.size();
    const std::vector<std::string> texts = c.Texts();
    for (int i = 0; i < lines; ++i)
        ASSERT_EQ(texts[i], "CHAT_MSG " + std::to_string(i + 1));
    // One read of the socket's buffer may come on top of a full batch.
    EXPECT_LE(c.lobby.mostQueued, TLobbyQueue::BatchLines + 4096 / 11);
    testenv::FakeServer::Result r = FinishPumping(server);
    EXPECT_TRUE(r.passed) << r.message;
}

TEST(Connection, ServerClosingALoggedInConnectionIsAServerLossAndYesReconnects)
{
    testenv::FakeServer first(LoginScript() + "send PING_TIME 30\n"
                                              "send CHAT_MSG до\n"
                                              "wait 0.3\n"
                                              "close\n");
    testenv::FakeServer second("expect USER alice\n");
    Client c;
    testenv::ScopedBoxAnswer boxes(IDYES);
    // onReset points the next attempt at the second server, so answering Yes to the loss box
    // reconnects there with the USER line its script expects.
    c.lobby.onReset = [&] { c.login.Option().SetPort(second.Port()); };
    c.ConnectTo(first);
    ASSERT_TRUE(testenv::WaitFor([&] { return c.lobby.resets == 1; }));
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"CHAT_MSG до"}));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(c.lobby.quits, 0);
    EXPECT_EQ(c.lobby.watchdog.TaskId(), -1);
    EXPECT_EQ(c.connection.GetPingTime(), 30); // kept for the next connection
    testenv::FakeServer::Result r = FinishPumping(second);
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(FinishPumping(first).passed);
    EXPECT_EQ(c.login.connectionEnds[0], "Отключение от сервера");
}

TEST(Connection, DisconnectSaysLogoutOnlyWhenLoggedIn)
{
    testenv::FakeServer loggedIn(LoginScript() + "expect LOGOUT\n");
    testenv::FakeServer halfWay("expect USER alice\n"
                                "send USER_OK\n"
                                "expect PASSWORD секрет\n"
                                "send PASSWORD_OK\n"
                                "expect PROTOCOL 7.2\n"
                                "timeout 1\n"
                                "expect LOGOUT\n");
    Client c;
    c.ConnectTo(loggedIn);
    ASSERT_TRUE(c.LoggedIn());
    c.connection.Disconnect();
    // Disconnect clears the logged-in state, and the script's LOGOUT shows it was sent first.
    EXPECT_FALSE(c.connection.Processor()->IsLoggedIn());
    EXPECT_TRUE(FinishPumping(loggedIn).passed);

    c.ConnectTo(halfWay);
    // Halfway through the handshake the client leaves without LOGOUT, so the script fails on the
    // close and no server loss is counted.
    ASSERT_TRUE(testenv::WaitFor([&] { return c.connection.Processor()->GetLoginState() == lsPasswordOk; }));
    testenv::Pump(100);
    c.connection.Disconnect();
    testenv::FakeServer::Result r = FinishPumping(halfWay);
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.message.find("closed the connection"), std::string::npos) << r.message;
    EXPECT_EQ(c.lobby.resets, 0);
}

TEST(Connection, LineWrittenWhileClosedIsDroppedAndNotCounted)
{
    Client c;
    // Send on a closed connection returns false, adds nothing to SentBytes and logs nothing.
    EXPECT_FALSE(c.connection.Send("FETCH_ALL_GAMETYPES", true));
    EXPECT_EQ(c.connection.Statistics().SentBytes, 0u);
    EXPECT_TRUE(c.login.log.empty());
}

TEST(Connection, NoSocketBoundIsBadPointerSocket)
{
    // With a null ClientSocket, Connect, Disconnect and Send each throw GS_BadPointerSocket, whose
    // message keeps a space at both ends.
    struct NoSocket : StandInLogin {
        TClientSocket* ClientSocket() override { return nullptr; }
    } login;
    TConnectServer connection(&login);
    EXPECT_THROW(connection.Connect(), GS_BadPointerSocket);
    EXPECT_THROW(connection.Disconnect(), GS_BadPointerSocket);
    try {
        connection.Send("X", true);
        FAIL() << "no exception";
    } catch (const GS_BadPointerSocket& e) {
        EXPECT_STREQ(e.Message.c_str(), " неверный указатель на сокет ");
    }
}

TEST(Connection, RefusedConnectionIsReportedWithItsCodeAndText)
{
    Client c;
    c.login.Option().SetPort(UnusedPort());
    c.connection.Connect();
    ASSERT_TRUE(testenv::WaitFor([&] { return !c.login.connectionEnds.empty(); }));
    // The report is the Winsock code 10061, WSAECONNREFUSED, followed by the connect text.
    EXPECT_EQ(c.login.connectionEnds[0], "10061: Сервер отсутствует. Повторите попытку позже.");
    EXPECT_EQ(c.lobby.resets, 0);
}

TEST(Connection, AHostThatDoesNotResolveIsBoxedAndEndsTheAttempt)
{
    Client c;
    c.login.Option().SetHost("no-such-host.invalid");
    c.login.Option().SetPort(UnusedPort());
    c.connection.Connect();
    // Resolution fails inside Connect itself: one box is shown and one end is reported at once,
    // and pumping afterwards brings no second report or reset.
    EXPECT_FALSE(c.connection.IsOpen());
    std::vector<testenv::BoxSeen> boxes = c.noModalBoxes.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Нет выхода в Интернет");
    EXPECT_EQ(boxes[0].caption, "TConnectServer::Connect: Информация");
    EXPECT_EQ(c.login.connectionEnds, (std::vector<std::string>{"Нет выхода в Интернет"}));
    testenv::Pump(200);
    EXPECT_EQ(c.login.connectionEnds.size(), 1u);
    EXPECT_EQ(c.lobby.resets, 0);
}

TEST(Connection, SocketErrorsAreLoggedByKindAndABrokenConnectionIsAServerLossFirst)
{
    struct Kind {
        int kind;
        const char* text;
    };
    const Kind kinds[] = {{eeGeneral, "5: Неизвестная ошибка сокета"},
                          {eeSend, "5: Ошибка при записи в сокет"},
                          {eeReceive, "5: Ошибка при чтении из сокета"},
                          {eeConnect, "5: Сервер отсутствует. Повторите попытку позже."},
                          {eeDisconnect, "5: Связь с сервером оборвалась"},
                          {eeAccept, "5: Ошибка сокета при подключении нового клиента"},
                          {9, "5: "}};
    for (const Kind& k : kinds) {
        Client c;
        // Starts at the largest size_t so that a reset that never runs cannot pass as 0.
        size_t endsAtReset = ~size_t(0);
        c.lobby.onReset = [&] { endsAtReset = c.login.connectionEnds.size(); };
        TErrorEvent kind = static_cast<TErrorEvent>(k.kind);
        int code = 5;
        // OnError is called directly with code 5; it zeroes the code and reports the text for the
        // kind, and the unknown kind 9 reports only the code.
        c.connection.OnError(nullptr, nullptr, kind, code);
        EXPECT_EQ(code, 0) << k.text;
        EXPECT_EQ(c.login.connectionEnds, std::vector<std::string>{k.text});
        const bool broken = k.kind == eeDisconnect;
        EXPECT_EQ(c.lobby.resets, broken ? 1 : 0) << k.text;
        EXPECT_EQ(c.lobby.quits, broken ? 1 : 0) << k.text; // the loss's box is answered No
        if (broken) {
            EXPECT_EQ(endsAtReset, 0u) << "the loss runs before the report";
        }
    }
}

TEST(Connection, ClubTitles)
{
    Client c;
    // An empty club name gives the hall title, and other names come back unchanged.
    EXPECT_STREQ(c.connection.GetClubTitle("").CStr(), "Холл");
    EXPECT_STREQ(c.connection.GetClubTitle("PREF").CStr(), "PREF");
}

}
