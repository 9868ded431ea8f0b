#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <fstream>

namespace {

// A program folder of its own, so that no other test's client reads these settings.
class ClientFolder {
public:
    ClientFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        dir_ = std::string(temp) + "zarvo_e2e_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(dir_.c_str(), nullptr);
        CopyFileA((testenv::BinDir() + "ZarvoClient.exe").c_str(), Exe().c_str(), FALSE);
    }
    ~ClientFolder()
    {
        DeleteFileA(Exe().c_str());
        DeleteFileA((dir_ + "ZarvoClient.ini").c_str());
        DeleteFileA((dir_ + "speechs.ini").c_str());
        RemoveDirectoryA(dir_.c_str());
    }
    std::string Dir() const { return dir_; }
    std::string Exe() const { return dir_ + "ZarvoClient.exe"; }

    // Saved credentials; the password in the older scrambled form, which is still read.
    void SaveSettings(int port, const std::string& login, const std::string& password)
    {
        std::string scrambled = password;
        for (char& c : scrambled)
            c = static_cast<char>(c ^ 0x5A);
        std::ofstream ini(dir_ + "ZarvoClient.ini", std::ios::binary);
        ini << "[GENERAL]\r\nCHOST=127.0.0.1\r\nCPORT=" << port << "\r\nLOGIN=" << login
            << "\r\nPASSWORD=" << scrambled << "\r\nNSAVE=1\r\n";
    }

private:
    std::string dir_;
};

TEST(LoginToLobby, SavedCredentialsLogInAndTheLobbyReplacesTheLoginWindow)
{
    testenv::FakeServer server("timeout 20\n" + testenv::HandshakeScript("alice", "secret") +
                               "send PING_TIME 60\n"
                               "send END_PLAYERS_LIST\n"
                               "send PING\n"
                               "expect PONG\n"
                               "wait 3\n");
    ClientFolder folder;
    folder.SaveSettings(server.Port(), "alice", "secret");

    testenv::ChildProcess client(folder.Exe(), "-EMCS", folder.Dir());
    testenv::DialogAnswerer answerer(client.Id(), IDNO);
    HWND lobby = nullptr;
    EXPECT_TRUE(testenv::WaitFor(
        [&] { return (lobby = testenv::FindProcessWindow(client.Id(), "Zarvo. Вы вошли под ником - <alice>")); },
        20000));
    if (lobby) {
        testenv::Pump(500);
        testenv::SaveScreenshot(lobby, "lobby_logged_in.png");
        EXPECT_EQ(testenv::FindProcessWindow(client.Id(), "Авторизация"), nullptr) << "the login window is still shown";
    }
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

}
