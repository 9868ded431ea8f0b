/*
 * Drives the login window of the real client along its paths: saved credentials that log in at
 * once, a saved login without a readable password, a new player's registration, a refused
 * password, the input checks, and quitting without saving. Each test writes the settings into a
 * fresh ClientFolder before the process starts. The fake server plays a script, and Finish reports
 * whether the client kept to it. CloseAndExpectSaved is shared by the tests that log in and then
 * close, and checks what the settings file keeps. Most tests end by requiring the process to exit
 * with code zero.
 */
#include "ClientProcess.h"
#include "Option/SavedPassword.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The real ZarvoClient.exe against the scripted fake server.
namespace {

// The settings lines every test needs: the loopback host and the fake server's port.
std::vector<std::string> Server(int port)
{
    return {"CHOST=127.0.0.1", "CPORT=" + std::to_string(port)};
}

// The server and a saved login, with its password when one is given.
std::vector<std::string> SavedLogin(int port, const std::string& login, const std::string& password)
{
    std::vector<std::string> settings = Server(port);
    settings.push_back("LOGIN=" + login);
    // An empty password writes no PASSWORD line at all, which gives the parameterized test its
    // absent case.
    if (!password.empty())
        settings.push_back("PASSWORD=" + SavedPassword::Protect(password));
    // NSAVE=1 marks the login as saved, and CloseAndExpectSaved expects the client to write it
    // back as 1.
    settings.push_back("NSAVE=1");
    return settings;
}

// Closes the window of a logged-in client whose script ends with "LOGOUT": the program ends
// and the settings keep the server, the login and the password, protected.
void CloseAndExpectSaved(testenv::ChildProcess& client, const LoginWindow& login, testenv::FakeServer& server,
                         const ClientFolder& folder, const std::string& name, const std::string& password)
{
    // The client is closed and waited for before the script is judged, because the script ends
    // with the LOGOUT that closing sends.
    EXPECT_TRUE(ClosesWithCodeZero(client));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_EQ(folder.Setting("NSAVE"), "1");
    EXPECT_EQ(folder.Setting("LOGIN"), name);
    EXPECT_EQ(folder.Setting("CPORT"), std::to_string(server.Port()));
    const std::string stored = folder.Setting("PASSWORD");
    // The plain password must appear nowhere in the stored value, yet Unprotect must give it back.
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_EQ(SavedPassword::Unprotect(stored), password);
}

TEST(LoginWindow, SavedCredentialsConnectAtOnceAndClosingLogsOutAndSaves)
{
    // The script is vasya's handshake followed by the LOGOUT that closing sends. No button is
    // pressed, so the saved password alone must start the login.
    testenv::FakeServer server(testenv::HandshakeScript("vasya", "secret") + "expect LOGOUT\n");
    ClientFolder folder("saved");
    folder.WriteSettings(SavedLogin(server.Port(), "vasya", "secret"));

    auto client = folder.Start();
    LoginWindow login(client->Id());
    ASSERT_TRUE(login.WaitForLog("Авторизация прошла успешно")) << login.Log();
    // The protocol check is an earlier step of the same login, so its line shows the log kept the
    // steps before success.
    EXPECT_NE(login.Log().find("Проверка версии протокола..."), std::string::npos);
    testenv::SaveScreenshot(login.Handle(), "login-logged-in.png");

    CloseAndExpectSaved(*client, login, server, folder, "vasya", "secret");
}

// A saved login whose password is absent, or stored protected where this user cannot read it
// (from another user or machine): the window waits for the button as without one.
class LoginWithoutReadablePassword : public testing::TestWithParam<const char*> {
};

TEST_P(LoginWithoutReadablePassword, ItWaitsForTheButton)
{
    testenv::FakeServer server(testenv::HandshakeScript("petya", "secret"));
    ClientFolder folder("waits");
    std::vector<std::string> settings = SavedLogin(server.Port(), "petya", "");
    // GetParam() is one of the three values instantiated below. The empty one adds no PASSWORD
    // line; the other two are written as stored values that this user cannot read.
    if (*GetParam())
        settings.push_back(std::string("PASSWORD=") + GetParam());
    folder.WriteSettings(settings);

    auto client = folder.Start();
    LoginWindow login(client->Id());
    // Waits 1.5 s. With a readable password, the client would have connected by then and logged
    // something.
    testenv::Pump(1500);
    EXPECT_EQ(login.Log(), "") << "no connection without a saved password";
    EXPECT_TRUE(IsWindowEnabled(login.Button("&Подключиться")));
    EXPECT_EQ(login.Text(login.Edit(0)), "petya");
    EXPECT_EQ(login.Text(login.Edit(1)), "");
    // Only the run without a PASSWORD line saves the screenshot, so one file is written rather
    // than three.
    if (!*GetParam())
        testenv::SaveScreenshot(login.Handle(), "login-page-authorisation.png");

    // Typing the password by hand then logs in against the same script, which shows the window was
    // left usable.
    login.SetText(login.Edit(1), "secret");
    login.Click(login.Button("&Подключиться"));
    ASSERT_TRUE(login.WaitForLog("Авторизация прошла успешно")) << login.Log();
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client));
}

// Three runs: no password line at all, and two stored values that do not unprotect for this user.
INSTANTIATE_TEST_SUITE_P(LoginWindow, LoginWithoutReadablePassword, testing::Values("", "DP:0011AA", "DP:"));

TEST(LoginWindow, NewPlayerRegistersTheFieldsMoveToTheLoginPageAndClosingSavesThem)
{
    const std::string handshake = testenv::HandshakeScript("novice", "secret");
    // The substr after the first '\n' drops the handshake's first line. CUSER novice is expected
    // in its place, and the rest of the handshake and the LOGOUT follow.
    testenv::FakeServer server("expect CUSER novice\n" + handshake.substr(handshake.find('\n') + 1) +
                               "expect LOGOUT\n");
    ClientFolder folder("register");
    // Only the server is saved, so the box that remembers the login starts unchecked.
    folder.WriteSettings(Server(server.Port()));

    auto client = folder.Start();
    LoginWindow login(client->Id());
    EXPECT_EQ(SendMessageA(login.CheckBox(0), BM_GETCHECK, 0, 0), BST_UNCHECKED) << "nothing saved yet";
    // Page 1 is the new player's page. Its name and password are edits 2 and 3, while page 0 uses
    // edits 0 and 1.
    login.ShowPage(1);
    login.SetText(login.Edit(2), "novice");
    login.SetText(login.Edit(3), "secret");
    testenv::Pump(300);
    testenv::SaveScreenshot(login.Handle(), "login-page-new-player.png");
    login.Click(login.Button("&Подключиться"));
    ASSERT_TRUE(login.WaitForLog("Авторизация прошла успешно")) << login.Log();
    // The whole log, in order: registration comes between the connection and the protocol check.
    EXPECT_EQ(login.Log(), "Соединение установлено...\r\nРегистрация нового игрока...\r\n"
                           "Проверка версии протокола...\r\nАвторизация прошла успешно");
    // After registering, the window is back on page 0. The new name and password have moved into
    // the login fields, and the registration fields are emptied.
    EXPECT_EQ(login.Page(), 0);
    EXPECT_EQ(login.Text(login.Edit(0)), "novice");
    EXPECT_EQ(login.Text(login.Edit(1)), "secret");
    EXPECT_EQ(login.Text(login.Edit(2)), "");
    EXPECT_EQ(login.Text(login.Edit(3)), "");
    EXPECT_EQ(SendMessageA(login.CheckBox(0), BM_GETCHECK, 0, 0), BST_CHECKED) << "the new player's choice";
    testenv::Pump(300);
    testenv::SaveScreenshot(login.Handle(), "login-registered.png");

    CloseAndExpectSaved(*client, login, server, folder, "novice", "secret");
}

TEST(LoginWindow, WrongPasswordShutdownIsLoggedAndEnablesTheFields)
{
    // The server refuses with SHUTDOWN 3 and drops the connection a second later. The client must
    // log the wrong-name-or-password message and give the fields back.
    testenv::FakeServer server("expect USER vasya\n"
                               "send SHUTDOWN 3\n"
                               "wait 1\n"
                               "close\n");
    ClientFolder folder("shutdown");
    folder.WriteSettings(SavedLogin(server.Port(), "vasya", "wrong"));

    auto client = folder.Start();
    LoginWindow login(client->Id());
    ASSERT_TRUE(login.WaitForLog("Неверное имя или пароль")) << login.Log();
    // The fields are enabled again only once the refusal is handled, so this waits instead of
    // checking once.
    EXPECT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(login.Edit(0)) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(login.Button("&Подключиться")));
    testenv::SaveScreenshot(login.Handle(), "login-refused.png");
    server.Finish();
    EXPECT_TRUE(ClosesWithCodeZero(*client));
}

TEST(LoginWindow, EachInputCheckShowsOneBoxAndConnectsNothing)
{
    ClientFolder folder("checks");
    // Port 1 and no fake server: any connection attempt would show in the log, which must stay
    // empty.
    folder.WriteSettings({"CHOST=127.0.0.1", "CPORT=1"});
    auto client = folder.Start();
    LoginWindow login(client->Id());
    // Records the caption and text of every box the process shows, so the boxes can be counted per
    // press.
    testenv::DialogAnswerer answerer(client->Id());

    const char BadPort[] = "Порт должен быть целым числом";
    const char Missing[] = "Сначала заполните все поля";
    const char BadName[] = "В имени не должно быть пробелов и двоеточий, попробуйте еще раз";
    // -1 is no field index, so it marks the cases that click the button instead of pressing Enter
    // in a field.
    const int Button = -1;
    // One press per case. In the second case the name and password are filled but the port is
    // empty, and the port box is expected, so an empty port counts as a bad port rather than a
    // missing field.
    struct Case {
        int page;
        const char* name;     // on the page's own name field
        const char* password; // on the page's own password field
        const char* host;
        const char* port;
        int press; // the connect button, or the field in which Enter is pressed
        const char* box;
    } cases[] = {
        {2, "vasya", "pw", "127.0.0.1", "14x", Button, BadPort},
        {1, "novice", "pw", "127.0.0.1", "", Button, BadPort},
        {0, "", "pw", "127.0.0.1", "14040", Button, Missing},
        {0, "vasya", "", "127.0.0.1", "14040", 0, Missing},
        {0, "vasya", "pw", "", "14040", 1, Missing},
        {1, "", "pw", "127.0.0.1", "14040", Button, Missing},
        {1, "novice", "", "127.0.0.1", "14040", 2, Missing},
        {1, "new:one", "pw", "127.0.0.1", "14040", 3, BadName},
        {1, "new\xA0one", "pw", "127.0.0.1", "14040", Button, BadName},
        {1, "new one", "pw", "127.0.0.1", "14040", Button, BadName},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        login.ShowPage(c.page);
        // Page 1 keeps its name and password in edits 2 and 3, and every other page uses edits 0
        // and 1. The page 2 case therefore fills the login page's fields too.
        const int nameField = c.page == 1 ? 2 : 0;
        login.SetText(login.Edit(nameField), c.name);
        login.SetText(login.Edit(nameField + 1), c.password);
        login.SetText(login.Edit(4), c.host);
        login.SetText(login.Edit(5), c.port);
        if (c.press == Button)
            login.Click(login.Button("&Подключиться"));
        else
            login.PressEnter(login.Edit(c.press));
        // Each press should add exactly one box. The wait passes once the answerer has seen as
        // many boxes as presses so far and no box is still up.
        expected.push_back(c.box);
        ASSERT_TRUE(testenv::WaitFor([&] {
            return answerer.Boxes().size() >= expected.size() &&
                   testenv::FindProcessWindow(client->Id(), "Информация") == nullptr;
        })) << c.box;
        EXPECT_TRUE(IsWindowEnabled(login.Button("&Подключиться"))) << c.box << ": nothing connects";
    }
    // A second box of the last press would come within this time.
    testenv::Pump(500);
    std::vector<std::string> texts;
    for (const testenv::BoxSeen& box : answerer.Boxes()) {
        texts.push_back(box.text);
        EXPECT_EQ(box.caption, "Информация") << box.text;
    }
    EXPECT_EQ(texts, expected) << "one box a press";
    EXPECT_EQ(login.Log(), "") << "nothing connects";

    login.ShowPage(2);
    testenv::Pump(300);
    testenv::SaveScreenshot(login.Handle(), "login-page-server.png");
    EXPECT_TRUE(ClosesWithCodeZero(*client));
}

TEST(LoginWindow, ClosingWithoutSaveWritesEmptyLoginButTheServer)
{
    ClientFolder folder("nosave");
    // There is no PASSWORD line, so nothing connects at start, and the host is never contacted.
    folder.WriteSettings({"CHOST=10.1.2.3", "CPORT=15000", "LOGIN=vasya", "NSAVE=1"});
    auto client = folder.Start();
    LoginWindow login(client->Id());
    login.SetText(login.Edit(1), "secret");
    // BM_CLICK turns the save box from checked (NSAVE=1) to unchecked.
    SendMessageA(login.CheckBox(0), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(login.CheckBox(0), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    login.Click(login.Button("&Выйти"));
    EXPECT_TRUE(EndsWithCodeZero(*client));
    EXPECT_EQ(folder.Setting("NSAVE"), "0");
    EXPECT_EQ(folder.Setting("LOGIN"), "");
    // The password typed before quitting is not kept either.
    EXPECT_EQ(folder.Setting("PASSWORD"), "");
    EXPECT_EQ(folder.Setting("CHOST"), "10.1.2.3");
    EXPECT_EQ(folder.Setting("CPORT"), "15000");
}

}
