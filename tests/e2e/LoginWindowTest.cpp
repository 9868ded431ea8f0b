#include "ClientProcess.h"
#include "Option/SavedPassword.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The real ZarvoClient.exe against the scripted fake server.
namespace {

std::vector<std::string> Server(int port)
{
    return {"CHOST=127.0.0.1", "CPORT=" + std::to_string(port)};
}

// The server and a saved login, with its password when one is given.
std::vector<std::string> SavedLogin(int port, const std::string& login, const std::string& password)
{
    std::vector<std::string> settings = Server(port);
    settings.push_back("LOGIN=" + login);
    if (!password.empty())
        settings.push_back("PASSWORD=" + SavedPassword::Protect(password));
    settings.push_back("NSAVE=1");
    return settings;
}

TEST(LoginWindow, SavedCredentialsConnectAtOnceAndClosingLogsOutAndSaves)
{
    testenv::FakeServer server(testenv::HandshakeScript("vasya", "secret") + "expect LOGOUT\n");
    ClientFolder folder("saved");
    folder.WriteSettings(SavedLogin(server.Port(), "vasya", "secret"));

    auto client = folder.Start();
    LoginWindow login(client->Id());
    ASSERT_TRUE(login.WaitForLog("Авторизация прошла успешно")) << login.Log();
    EXPECT_NE(login.Log().find("Проверка версии протокола..."), std::string::npos);
    testenv::SaveScreenshot(login.Handle(), "login-logged-in.png");

    PostMessageA(login.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(client->Wait(10000), 0u);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_EQ(folder.Setting("NSAVE"), "1");
    EXPECT_EQ(folder.Setting("LOGIN"), "vasya");
    EXPECT_EQ(folder.Setting("CPORT"), std::to_string(server.Port()));
    std::string stored = folder.Setting("PASSWORD");
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    EXPECT_EQ(SavedPassword::Unprotect(stored), "secret");
}

TEST(LoginWindow, WithoutSavedPasswordItWaitsForTheButton)
{
    testenv::FakeServer server(testenv::HandshakeScript("petya", "secret"));
    ClientFolder folder("waits");
    folder.WriteSettings(SavedLogin(server.Port(), "petya", ""));

    auto client = folder.Start();
    LoginWindow login(client->Id());
    testenv::Pump(1500);
    EXPECT_EQ(login.Log(), "") << "no connection without a saved password";
    EXPECT_TRUE(IsWindowEnabled(login.Button("&Подключиться")));
    EXPECT_EQ(login.Text(login.Edit(0)), "petya");
    testenv::SaveScreenshot(login.Handle(), "login-page-authorisation.png");

    login.SetText(login.Edit(1), "secret");
    login.Click(login.Button("&Подключиться"));
    ASSERT_TRUE(login.WaitForLog("Авторизация прошла успешно")) << login.Log();
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

TEST(LoginWindow, WrongPasswordShutdownIsLoggedAndEnablesTheFields)
{
    testenv::FakeServer server("expect USER vasya\n"
                               "send SHUTDOWN 3\n"
                               "wait 1\n"
                               "close\n");
    ClientFolder folder("shutdown");
    folder.WriteSettings(SavedLogin(server.Port(), "vasya", "wrong"));

    auto client = folder.Start();
    LoginWindow login(client->Id());
    ASSERT_TRUE(login.WaitForLog("Неверное имя или пароль")) << login.Log();
    EXPECT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(login.Edit(0)) != FALSE; }));
    EXPECT_TRUE(IsWindowEnabled(login.Button("&Подключиться")));
    testenv::SaveScreenshot(login.Handle(), "login-refused.png");
    server.Finish();
}

TEST(LoginWindow, ClosingWithoutSaveWritesEmptyLoginButTheServer)
{
    ClientFolder folder("nosave");
    folder.WriteSettings({"CHOST=10.1.2.3", "CPORT=15000", "LOGIN=vasya", "NSAVE=1"});
    auto client = folder.Start();
    LoginWindow login(client->Id());
    login.SetText(login.Edit(1), "secret");
    SendMessageA(login.CheckBox(0), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(login.CheckBox(0), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    login.Click(login.Button("&Выйти"));
    EXPECT_EQ(client->Wait(10000), 0u);
    EXPECT_EQ(folder.Setting("NSAVE"), "0");
    EXPECT_EQ(folder.Setting("LOGIN"), "");
    EXPECT_EQ(folder.Setting("PASSWORD"), "");
    EXPECT_EQ(folder.Setting("CHOST"), "10.1.2.3");
    EXPECT_EQ(folder.Setting("CPORT"), "15000");
}

}
