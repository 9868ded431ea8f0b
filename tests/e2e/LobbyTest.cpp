#include "ClientProcess.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <algorithm>

// The lobby of the real ZarvoClient.exe, logged in to the scripted fake server.
namespace {

const char* const Login = "alice";

// Steps after the handshake up to the shown lobby, with a player list of the lines given.
std::string EnterLobby(const std::string& players)
{
    return testenv::HandshakeScript(Login, "secret") +
           "send PING_TIME 60\n"
           "send PLAYER_LIST\n" +
           players +
           "send END_PLAYERS_LIST\n"
           "send PING\n"
           "expect PONG\n";
}

// A program folder with a saved log-in to the server and readable club titles.
void PrepareFolder(const ClientFolder& folder, int port)
{
    folder.WriteSavedLogin(port, Login, "secret");
    folder.WriteText("Keywords.key", "[__CLUBS__]\r\nTMODA=Тестовая игра\r\nPREF=Преферанс\r\n");
}

// Waits until the answerer has met the count of boxes and the last of them, captioned so, is
// destroyed: a box hidden has yet to hand the activation on, which would take it from a window
// brought to the front meanwhile.
bool WaitForAnsweredBoxes(const testenv::DialogAnswerer& answerer, size_t count, DWORD processId,
                          const std::string& caption)
{
    return testenv::WaitFor([&] { return answerer.Boxes().size() >= count; }) &&
           testenv::WaitFor([&] { return testenv::FindProcessWindow(processId, caption, true) == nullptr; });
}

// Pixels of the window on screen, left of x = width, that are nearly black, as text is.
int DarkPixels(HWND wnd, int width = 100000)
{
    const testenv::Capture capture = testenv::CaptureWindow(wnd);
    int dark = 0;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < std::min(capture.width, width); ++x) {
            const COLORREF c = capture.At(x, y);
            dark += (c & 0xFF) < 96 && ((c >> 8) & 0xFF) < 96 && ((c >> 16) & 0xFF) < 96;
        }
    return dark;
}

// The status bar: the control 25 px high inside the panel of that height at the lobby's bottom.
HWND StatusBar(const LobbyWindow& lobby)
{
    for (HWND control : lobby.Children("")) {
        RECT r;
        GetWindowRect(control, &r);
        if (r.bottom - r.top == 25 && GetParent(control) != lobby.Handle())
            return control;
    }
    return nullptr;
}

// Types the text into the edit key by key and presses Enter, queued behind what was typed before.
void Type(HWND edit, const std::string& text)
{
    for (char c : text + "\r")
        PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
}

std::string TextOf(HWND wnd)
{
    char text[256] = "";
    GetWindowTextA(wnd, text, sizeof text);
    return text;
}

TEST(Lobby, ShowsWhatTheServerSendsAndSendsTheTypedChatLine)
{
    testenv::FakeServer server("timeout 20\n" +
                               EnterLobby("send UPD_USER bob N P TMODA\n"
                                          "send UPD_USER carol N P TMODA\n"
                                          "send UPD_USER admin1 N P - S:A\n"
                                          "send UPD_USER alice N\n") +
                               "send GAMETYPES_LIST 2\n"
                               "send UPD_GAMETYPE TMODA\n"
                               "send UPD_GAMETYPE PREF\n"
                               "send END_GAMETYPES_LIST\n"
                               "send START_FR_LIST\n"
                               "send FR bob\n"
                               "send FR dave\n"
                               "send END_FR_LIST\n"
                               "send CHAT_MSG 1 bob Всем привет!\n"
                               "send NOTIFY C Турнир в 20:00\n"
                               "send DEFER_PARTY 1\n"
                               "send SERVER_RESPONCE PREF 2 5 UPD_DEFER_PARTY 17 01.12.2026 3 O:bob W:alice\n"
                               "send END_DEFER_PARTY\n"
                               "send PING\n"
                               "expect PONG\n"
                               "expect CHAT_MSG Привет, bob: как дела?\n"
                               "send USERS_COUNT 4\n"
                               "expect CHAT_MSG Пока\n"
                               "send SERVER_RESPONCE PREF 3 9 GAME_STARTED\n"
                               "send PING\n"
                               "expect PONG\n"
                               "expect LOGOUT\n");
    ClientFolder folder("lobby_content");
    PrepareFolder(folder, server.Port());
    auto client = folder.Start();
    testenv::DialogAnswerer answerer(client->Id());

    LobbyWindow lobby(client->Id(), Login, 20000);
    ASSERT_TRUE(lobby.WaitForChat("[Турнир в 20:00]")) << lobby.Chat();
    EXPECT_EQ(lobby.ChatLines(), (std::vector<std::string>{"[Турнир в 20:00]", "[1] bob >>Всем привет!",
                                                          "[Клуб 'Преферанс' подключен]",
                                                          "[Клуб 'Тестовая игра' подключен]",
                                                          "[Зашел администратор 'admin1']"}));
    EXPECT_EQ(TextOf(lobby.FindChild("Button", "Друзья")), "Друзья (1/2)");
    EXPECT_TRUE(IsWindowVisible(lobby.FindChild("TZarvoTabSheet", "Отложенные игры")))
        << "the information panel shows the deferred games";
    EXPECT_EQ(testenv::FindProcessWindow(client->Id(), "Авторизация"), nullptr) << "the login window is still shown";
    RECT chat{};
    GetClientRect(lobby.FindChild("RichEdit20A", ""), &chat);
    EXPECT_GT(chat.bottom, 100) << "the chat has no room";
    // Each button is the uppermost of its siblings at its centre.
    for (HWND button : lobby.Children("Button")) {
        RECT r;
        GetWindowRect(button, &r);
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ScreenToClient(GetParent(button), &centre);
        EXPECT_EQ(ChildWindowFromPointEx(GetParent(button), centre, CWP_SKIPINVISIBLE), button)
            << "button '" << TextOf(button) << "' is covered";
    }
    // The players on-line, in the text item at the left of the status bar, arrive after the chat line.
    const HWND statusBar = StatusBar(lobby);
    ASSERT_NE(statusBar, nullptr);
    EXPECT_EQ(DarkPixels(statusBar, 152), 0) << "a text before the count";
    lobby.Say("Привет, bob: как дела?");
    EXPECT_TRUE(testenv::WaitFor([&] { return DarkPixels(statusBar, 152) > 30; })) << "no count in the status bar";
    EXPECT_TRUE(testenv::WaitFor([&] { return GetWindowTextLengthA(lobby.ChatInput()) == 0; }))
        << "the input line is not emptied";

    testenv::Pump(500);
    testenv::SaveScreenshot(lobby.Handle(), "lobby-content.png");
    // The layout at the smallest size and widened.
    SetWindowPos(lobby.Handle(), nullptr, 0, 0, 468, 340, SWP_NOMOVE | SWP_NOZORDER);
    testenv::Pump(500);
    testenv::SaveScreenshot(lobby.Handle(), "lobby-smallest.png");
    SetWindowPos(lobby.Handle(), nullptr, 0, 0, 1100, 800, SWP_NOZORDER);
    testenv::Pump(500);
    testenv::SaveScreenshot(lobby.Handle(), "lobby-wide.png");

    // "Информация" (the third menu), its last item "Статистика".
    lobby.PressKeys({VK_F10, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_UP, VK_RETURN});
    HWND statistics = nullptr;
    EXPECT_TRUE(testenv::WaitFor(
        [&] { return (statistics = testenv::FindProcessWindow(client->Id(), "Статистика подключения")) != nullptr; }));
    testenv::Pump(300);
    testenv::SaveScreenshot(statistics, "lobby-statistics.png");
    EXPECT_GT(DarkPixels(FindWindowExA(statistics, nullptr, "TZarvoWinControl", nullptr)), 200)
        << "no rows on the statistics bevel";

    // Enter in the empty input line sends nothing; the line typed after it leaves.
    Type(lobby.ChatInput(), "");
    Type(lobby.ChatInput(), "Пока");

    // A party of a club without its module folder opens nothing: re-login is not refused.
    ASSERT_TRUE(WaitForAnsweredBoxes(answerer, 1, client->Id(), "Load DLL error"));
    EXPECT_EQ(answerer.Boxes()[0].text, "Can't load DLL");
    EXPECT_EQ(answerer.Boxes()[0].caption, "Load DLL error: 0001");
    lobby.PressCtrl('R'); // "Зайти под другим ником"
    LoginWindow login(client->Id());
    EXPECT_FALSE(IsWindowVisible(lobby.Handle()));
    EXPECT_FALSE(IsWindow(statistics)) << "the statistics window outlives the log-out";
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client));
    EXPECT_EQ(answerer.Boxes().size(), 1u);
}

TEST(Lobby, OpenPartyRefusesReLoginAndExitAndHearsTheLobby)
{
    // What the test module heard, in order ("|" separates the address words and the login):
    // the first party opens with the decimal point before its opening line, hears the chat line
    // shown and the sound switched off; the second opens with the sound notice first.
    const std::string partyLog = "Init TMODA;"
                                 "Add 0\\|TMODA\\|1\\|7\\|alice;"
                                 "Cmd TMODA\\|1\\|7\\|alice\\|DECIMAL_POINT [^;]*;"
                                 "Cmd TMODA\\|1\\|7\\|alice\\|GAME_STARTED;"
                                 "Cmd TMODA\\|1\\|7\\|alice\\|ECHO;"
                                 "Cmd \\|\\|\\|\\|GB_CHAT \\[1\\] bob >>Начнём;"
                                 "Cmd \\|\\|\\|\\|OPT_SOUND NO;"
                                 "Add 0\\|TMODA\\|1\\|8\\|alice;"
                                 "Cmd TMODA\\|1\\|8\\|alice\\|OPT_SOUND NO;"
                                 "Cmd TMODA\\|1\\|8\\|alice\\|DECIMAL_POINT [^;]*;"
                                 "Cmd TMODA\\|1\\|8\\|alice\\|GAME_JOINED;"
                                 "Cmd TMODA\\|1\\|8\\|alice\\|LOG;";
    testenv::FakeServer server("timeout 20\n" + EnterLobby("send UPD_USER bob N P TMODA\n") +
                               "send GAMETYPES_LIST 1\n"
                               "send UPD_GAMETYPE TMODA\n"
                               "send END_GAMETYPES_LIST\n"
                               "send SERVER_RESPONCE TMODA 1 7 GAME_STARTED\n"
                               "send SERVER_RESPONCE TMODA 1 7 ECHO\n"
                               "expect TMODA ECHO\n"
                               "send CHAT_MSG 1 bob Начнём\n"
                               "send PING\n"
                               "expect PONG\n"
                               "expect CHAT_MSG Всё ещё играю\n"
                               "send SERVER_RESPONCE TMODA 1 8 GAME_JOINED\n"
                               "send SERVER_RESPONCE TMODA 1 8 LOG\n"
                               "expect-re TMODA LOG " + partyLog + "\n"
                               "send PING\n"
                               "expect PONG\n");
    ClientFolder folder("lobby_party");
    PrepareFolder(folder, server.Port());
    folder.AddFile(testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\tests\\TMODA\\Kel_DLL_TMODA.dll",
                   "TMODA\\Kel_DLL_TMODA.dll");
    auto client = folder.Start();
    testenv::DialogAnswerer answerer(client->Id());

    LobbyWindow lobby(client->Id(), Login, 20000);
    // The chat line comes after the party's lines: once it is shown, the party is open.
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>Начнём")) << lobby.Chat();

    PostMessageA(lobby.Handle(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitForAnsweredBoxes(answerer, 1, client->Id(), "Информация"));
    lobby.PressCtrl('R'); // "Зайти под другим ником"
    ASSERT_TRUE(WaitForAnsweredBoxes(answerer, 2, client->Id(), "Информация"));
    lobby.PressCtrl('S'); // "Отключить звук"
    lobby.PressCtrl('X'); // "Выход из программы", after the sound switch
    ASSERT_TRUE(WaitForAnsweredBoxes(answerer, 3, client->Id(), "Информация"));
    for (const testenv::BoxSeen& box : answerer.Boxes()) {
        EXPECT_EQ(box.text, "Завершите сначала все игры");
        EXPECT_EQ(box.caption, "Информация");
    }

    EXPECT_TRUE(client->Running());
    EXPECT_TRUE(IsWindowVisible(lobby.Handle()));
    EXPECT_EQ(testenv::FindProcessWindow(client->Id(), "Авторизация"), nullptr);
    testenv::SaveScreenshot(lobby.Handle(), "lobby-party-open.png");

    // Still logged in: no "LOGOUT" has left, a chat line does, a further party opens.
    lobby.Say("Всё ещё играю");
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    // Closing the login window ends the program with the party open.
    EXPECT_TRUE(ClosesWithCodeZero(*client));
}

}
