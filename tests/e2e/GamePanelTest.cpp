#include "ClientProcess.h"
#include "support/Boxes.h"
#include "support/ClubPictures.h"
#include "support/FakeServer.h"
#include <gtest/gtest.h>
#include <memory>

// The clubs list of the real ZarvoClient.exe with the test panel module in the club folder
// TPNL and a club PREF without one. Each picture is 40 x 30: the first button's picture lies
// at (15, 15) of the game panel.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");

struct PanelClient {
    PanelClient(const char* folderName, const testenv::FakeServer& server) : folder(folderName)
    {
        folder.WriteSavedLogin(server.Port(), "alice", "secret");
        folder.AddFile(testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\tests\\TPNL\\Kel_TBL.dll",
                       "TPNL\\Kel_TBL.dll");
        for (const char* club : {"TPNL", "PREF"})
            clubpictures::WriteClubPicture(folder.Path(), club, clubpictures::Plain(40, 30, 0x3C64C8));
        process = folder.Start();
        lobby.reset(new LobbyWindow(process->Id(), "alice"));
    }
    // A left click on the picture of the first club button.
    void ClickFirstClub() const
    {
        const std::vector<HWND> panels = lobby->Children("TPanelDisp");
        ASSERT_EQ(panels.size(), 1u);
        HWND panel = panels[0];
        PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(35, 30));
        PostMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(35, 30));
    }

    ClientFolder folder;
    std::unique_ptr<testenv::ChildProcess> process;
    std::unique_ptr<LobbyWindow> lobby;
};

TEST(GamePanel, AClickOnTheClubShowsItsPageWhichAnswersItsTableLines)
{
    std::string script = Handshake + "send END_PLAYERS_LIST\nsend UPD_GAMETYPE TPNL\n";
    // Lines for the page before it is shown reach nothing.
    for (int i = 0; i < 10; ++i)
        script += "wait 1\nsend SERVER_RESPONCE TPNL - - TABLE_CMD ECHO\n";
    script += "expect ECHO\nexpect COMMAND TPNL - - ECHO\n";
    testenv::FakeServer server(script);
    PanelClient client("panel-echo", server);
    ASSERT_TRUE(client.lobby->WaitForChat("подключен]"));
    client.ClickFirstClub();
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

TEST(GamePanel, AClickOnAClubWithoutItsModuleSaysSoAndTheClientRunsOn)
{
    testenv::FakeServer server(Handshake + "send END_PLAYERS_LIST\nsend UPD_GAMETYPE PREF\nwait 15\n");
    PanelClient client("panel-missing", server);
    ASSERT_TRUE(client.lobby->WaitForChat("подключен]"));
    testenv::DialogAnswerer boxes(client.process->Id());
    client.ClickFirstClub();
    ASSERT_TRUE(testenv::WaitFor([&] { return !boxes.Boxes().empty(); }, 10000));
    EXPECT_EQ(boxes.Boxes()[0].caption, "Информация");
    EXPECT_EQ(boxes.Boxes()[0].text, "Игровой модуль не найден, скачайте обновление");
    EXPECT_TRUE(client.process->Running());
}

}
