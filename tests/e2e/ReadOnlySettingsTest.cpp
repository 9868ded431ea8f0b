#include "ClientProcess.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "vcl/IniFiles.h"
#include <gtest/gtest.h>

// The real ZarvoClient.exe in a program folder whose settings files it may not write.
namespace {

const char Caption[] = "Настройки не сохранены";
const char Speechs[] = "[OPT]\r\nsofo-alice=1\r\n[FRIENDSLIST-alice]\r\ncarol=1\r\n";

// Logs in with friends: each "FR" line adds one to the list bound to "speechs.ini".
std::string LogInWithFriends()
{
    return testenv::HandshakeScript("alice", "secret") +
           "send PING_TIME 60\n"
           "send PLAYER_LIST\n"
           "send UPD_USER bob N P TMODA\n"
           "send END_PLAYERS_LIST\n"
           "send START_FR_LIST\n"
           "send FR bob\n"
           "send FR dave\n"
           "send FR eve\n"
           "send END_FR_LIST\n"
           "send CHAT_MSG 1 bob привет\n";
}

// A folder with a saved log-in and both settings files read-only, with their texts.
struct ReadOnlyFolder {
    ReadOnlyFolder(const char* name, const testenv::FakeServer& server) : folder(name)
    {
        folder.WriteSavedLogin(server.Port(), "alice", "secret");
        folder.WriteText("speechs.ini", Speechs);
        settings = Text("ZarvoClient.ini");
        folder.WriteProtect("ZarvoClient.ini");
        folder.WriteProtect("speechs.ini");
    }
    std::string Text(const char* name) const
    {
        std::string text;
        HANDLE file = CreateFileA(folder.File(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  0, nullptr);
        char buffer[4096];
        DWORD read = 0;
        while (file != INVALID_HANDLE_VALUE && ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
            text.append(buffer, read);
        CloseHandle(file);
        return text;
    }
    void ExpectUnchanged() const
    {
        EXPECT_EQ(Text("ZarvoClient.ini"), settings);
        EXPECT_EQ(Text("speechs.ini"), Speechs);
    }
    ClientFolder folder;
    std::string settings;
};

// The one box of the run, about the file.
void ExpectOneBoxAbout(const testenv::DialogAnswerer& answerer, const char* file)
{
    std::vector<testenv::BoxSeen> boxes = answerer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, Caption);
    EXPECT_NE(boxes[0].text.find(file), std::string::npos) << boxes[0].text;
}

// A client logged in with friends from a folder of write-protected settings; the server
// expects its log-out. The box of the friends has come and gone.
struct LoggedInWithFriends {
    explicit LoggedInWithFriends(const char* name)
        : server(LogInWithFriends() + "expect LOGOUT\n"
                                      "expect-close\n"),
          folder(name, server), client(folder.folder.Start()), answerer(client->Id()), lobby(client->Id(), "alice", 20000)
    {
    }
    testenv::FakeServer server;
    ReadOnlyFolder folder;
    std::unique_ptr<testenv::ChildProcess> client;
    testenv::DialogAnswerer answerer;
    LobbyWindow lobby;
};

TEST(ReadOnlySettings, FriendsAtLogInShowOneBoxAndQuitSaysLogoutAndEndsTheProgram)
{
    LoggedInWithFriends c("readonly-quit");
    ASSERT_TRUE(c.lobby.WaitForChat("[1] bob >>привет")) << c.lobby.Chat();
    // The box destroyed, not only hidden: it hands the activation on before it goes.
    ASSERT_TRUE(testenv::WaitFor([&] { return testenv::FindProcessWindow(c.client->Id(), Caption, true) == nullptr; }));
    EXPECT_NE(c.lobby.FindChild("Button", "Друзья (1/3)"), nullptr) << "every friend is listed";

    c.lobby.PressCtrl('X'); // "Выход из программы"
    EXPECT_TRUE(EndsWithCodeZero(*c.client));
    testenv::FakeServer::Result r = c.server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    ExpectOneBoxAbout(c.answerer, "speechs.ini");
    c.folder.ExpectUnchanged();
}

TEST(ReadOnlySettings, ReLoginAndClosingTheLoginWindowGoOnAfterTheOneBox)
{
    LoggedInWithFriends c("readonly-relogin");
    ASSERT_TRUE(c.lobby.WaitForChat("[1] bob >>привет")) << c.lobby.Chat();

    c.lobby.PressCtrl('R'); // "Зайти под другим ником"
    LoginWindow login(c.client->Id());
    testenv::FakeServer::Result r = c.server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*c.client));
    ExpectOneBoxAbout(c.answerer, "speechs.ini");
    c.folder.ExpectUnchanged();
}

TEST(ReadOnlySettings, ClosingTheLoginWindowReportsTheSettingsFileAndEndsTheProgram)
{
    ClientFolder folder("readonly-close");
    folder.WriteSettings({"CHOST=127.0.0.1", "CPORT=1"});
    folder.WriteProtect("ZarvoClient.ini");
    auto client = folder.Start();
    testenv::DialogAnswerer answerer(client->Id());
    LoginWindow login(client->Id());
    login.Click(login.Button("&Выйти"));
    EXPECT_TRUE(EndsWithCodeZero(*client));
    ExpectOneBoxAbout(answerer, "ZarvoClient.ini");
    EXPECT_EQ(folder.Setting("CPORT"), "1");
}

}
