#include "ClientProcess.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// The real ZarvoClient.exe is removed by an administrator while the test game module shows a
// box, from inside a call of the client or from a window of its own: the module goes only once
// the box is answered.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");
const char ModuleFile[] = "Kel_DLL_TMODA.dll";
const char ModuleBox[] = "TMODA box";
const char KickCaption[] = "Администратор Вас отключил";

// Into the lobby, a party of the test module that shows its box (the command "BOX" or
// "WNDBOX"), and the kick under that box.
std::string KickUnderModuleBox(const char* boxCommand)
{
    return std::string("send END_PLAYERS_LIST\n"
                       "send SERVER_RESPONCE TMODA 1 7 GAME_STARTED\n"
                       "send SERVER_RESPONCE TMODA 1 7 ") +
           boxCommand +
           "\n"
           "expect TMODA BOX\n"
           "send SHUTDOWN 6 Спам в чате\n"
           "close\n";
}

bool ModuleMapped(DWORD processId, const char* file)
{
    return MapsModule(processId, std::string("\\") + file);
}

// The box of the process whose caption contains the text, once it is shown; null when none came.
HWND WaitForBox(DWORD processId, const std::string& caption)
{
    HWND box = nullptr;
    testenv::WaitFor([&] { return (box = testenv::FindProcessWindow(processId, caption)) != nullptr; }, 15000);
    return box;
}

void Answer(HWND box)
{
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// A client with the test game module that logs in to the server at once; its boxes are
// answered by the test, one by one.
struct ModuleClient {
    ModuleClient(const char* folderName, const testenv::FakeServer& server) : folder(folderName)
    {
        folder.WriteSavedLogin(server.Port(), "alice", "secret");
        folder.AddFile(testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\tests\\TMODA\\" + ModuleFile,
                       std::string("TMODA\\") + ModuleFile);
        process = folder.Start();
        lobby.reset(new LobbyWindow(process->Id(), "alice"));
    }
    DWORD Id() const { return process->Id(); }

    // Waits for the module's box and the kick notice over it, answers the notice and waits
    // for the login window; the module's box is still up then.
    HWND KickUnderTheModuleBox()
    {
        HWND moduleBox = WaitForBox(Id(), ModuleBox);
        HWND kickBox = WaitForBox(Id(), KickCaption);
        if (!moduleBox || !kickBox)
            throw std::runtime_error("the module's box and the kick notice did not both show");
        Answer(kickBox);
        login.reset(new LoginWindow(Id()));
        if (!login->WaitForLog("Администратор Вас отключил: Причина: Спам в чате"))
            throw std::runtime_error("no kick in the log: " + login->Log());
        if (!testenv::WaitFor([&] { return IsWindowEnabled(login->Button("&Подключиться")) != FALSE; }))
            throw std::runtime_error("the login window takes no input");
        return moduleBox;
    }

    ClientFolder folder;
    std::unique_ptr<testenv::ChildProcess> process;
    std::unique_ptr<LobbyWindow> lobby;
    std::unique_ptr<LoginWindow> login;
};

TEST(ModuleUnload, AKickUnderAModuleBoxFreesTheModuleOnceTheBoxIsAnswered)
{
    testenv::FakeServer server(Handshake + KickUnderModuleBox("BOX"));
    ModuleClient client("unload-kick", server);
    HWND moduleBox = client.KickUnderTheModuleBox();
    EXPECT_FALSE(IsWindowVisible(client.lobby->Handle()));
    EXPECT_TRUE(ModuleMapped(client.Id(), ModuleFile)) << "its code is on the stack under the box";

    Answer(moduleBox);
    EXPECT_TRUE(testenv::WaitFor([&] { return !client.process->Running() || !ModuleMapped(client.Id(), ModuleFile); }));
    ASSERT_TRUE(client.process->Running());
    EXPECT_TRUE(IsWindowVisible(client.login->Handle()));
    testenv::SaveScreenshot(client.login->Handle(), "login-after-kick-under-module-box.png");
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;

    PostMessageA(client.login->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(client.process->Wait(10000), 0u);
}

TEST(ModuleUnload, APartyOfTheClubOpenedBeforeTheBoxIsAnsweredGetsAFreshModule)
{
    // The box of the module's own window holds no line of the lobby back. Logged in again while
    // it is up: the new party's lines wait for the old module to go, then load it anew, whose
    // log starts with them.
    testenv::FakeServer server(Handshake + KickUnderModuleBox("WNDBOX") + "accept\n" + Handshake +
                               "send END_PLAYERS_LIST\n"
                               "send SERVER_RESPONCE TMODA 1 8 GAME_STARTED\n"
                               "send SERVER_RESPONCE TMODA 1 8 LOG\n"
                               "send CHAT_MSG 1 bob после\n"
                               "expect-re TMODA LOG Init TMODA;Add 0\\|TMODA\\|1\\|8\\|alice;"
                               "Cmd TMODA\\|1\\|8\\|alice\\|DECIMAL_POINT [^;]*;"
                               "Cmd TMODA\\|1\\|8\\|alice\\|GAME_STARTED;Cmd TMODA\\|1\\|8\\|alice\\|LOG;\n");
    ModuleClient client("unload-relogin", server);
    HWND moduleBox = client.KickUnderTheModuleBox();
    client.login->Click(client.login->Button("&Подключиться"));
    ASSERT_TRUE(client.lobby->WaitForChat("[1] bob >>после", 15000)) << client.lobby->Chat();
    EXPECT_TRUE(ModuleMapped(client.Id(), ModuleFile));

    Answer(moduleBox);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(client.process->Running());
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

}
