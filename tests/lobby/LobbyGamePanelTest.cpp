/*
 * Checks how the lobby's game panel hands table lines to a loaded test page, sends the page's
 * answers on to the server, and unloads pages and frees their libraries, including while a page's
 * box is open. LoadTestPanel loads the TPNL module directly from its path. KeptPanelModule logs
 * the calls the module receives, and PostedSteps runs queued actions while a box is up, with its
 * last step answering that box. The last test gives the panel a local page that reports a place
 * and checks what ReEnterClick saves.
 */
#include "IPlaceInterface.h"
#include "LobbyFixture.h"
#include "Option/TOption.h"
#include "PanelDisp/TPanelDisp.h"
#include "support/PanelModules.h"
#include "support/PostedSteps.h"
#include "vcl/IniFiles.h"

// The lobby's game panel with the test panel modules of the club folders TPNL, TPNR and TPNF.
namespace {

class LobbyGamePanel : public LobbyFixture {
protected:
    void LoadTestPanel() { lobby_->GamePanel()->LoadModule(bcbAnsiString(testenv::PanelModulePath("TPNL").c_str())); }
};

TEST_F(LobbyGamePanel, TableLinesReachOnlyThePageNamedByTheClubWordAndItsAnswersGoToTheServer)
{
    testenv::KeptPanelModule kept("TPNL");
    LoadTestPanel();
    testenv::ScopedBoxAnswer boxes;
    // Only the exact club word TPNL reaches the page; a lower-case word and a longer word are not
    // delivered.
    Item("TABLE_CMD ECHO", true, "TPNL", "-", "-", qrTables);
    Item("TABLE_CMD SMALL", true, "tpnl", "-", "-", qrTables);
    Item("TABLE_CMD LONGER", true, "TPNLX", "-", "-", qrTables);
    const std::string log = kept.Log();
    EXPECT_NE(log.find("ProcessCommand TABLE_CMD ECHO;"), std::string::npos) << log;
    EXPECT_EQ(log.find("SMALL"), std::string::npos) << log;
    EXPECT_EQ(log.find("LONGER"), std::string::npos) << log;
    // Both answers went to the server's send, which has no connection here.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, "TfrmMClient::SendMessageToServer:CServer interface is NULL");
}

TEST_F(LobbyGamePanel, APageThatAsksToBeUnloadedIsUnloadedAndItsLibraryFreed)
{
    testenv::ScopedBoxAnswer boxes;
    LoadTestPanel();
    // The test page asks to be unloaded on a left button release; its library is unmapped and no
    // box is shown.
    lobby_->GamePanel()->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(testenv::MappedPanelModule("TPNL"), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LobbyGamePanel, TakingAwayTheClubUnderItsPageBoxUnloadsThePageAfterTheBox)
{
    testenv::KeptPanelModule kept("TPNL");
    LoadTestPanel();
    // TABLE_CMD BOX makes the page open a box, and the posted steps run while that box is open.
    lobby_->QueueLine(MakeItem("TABLE_CMD BOX", true, "TPNL", "-", "-", qrTables));
    testenv::PostedSteps steps;
    // The club is deleted while the box is up; the log shows the page is hidden and released only
    // after BoxClosed.
    steps.Post([&] { lobby_->QueueLine(MakeItem("UPD_GAMETYPE TPNL DELETE", false, "-", "-", "-", qrLobby)); });
    steps.Post(testenv::AnswerBox("TPNL box"));
    steps.Run();
    const std::string log = kept.Log();
    EXPECT_NE(log.find("ProcessCommand TABLE_CMD BOX;BoxClosed;GetName;Hide;_ReleaseInterface;"), std::string::npos)
        << log;
    // The module counts as unmapped only after kept lets go of it.
    kept.Release();
    EXPECT_EQ(testenv::MappedPanelModule("TPNL"), nullptr);
}

TEST_F(LobbyGamePanel, AResetUnderThePageBoxDetachesThePageAtOnceAndFreesItOnceTheBoxIsAnswered)
{
    testenv::KeptPanelModule kept("TPNL");
    LoadTestPanel();
    lobby_->QueueLine(MakeItem("TABLE_CMD BOX", true, "TPNL", "-", "-", qrTables));
    testenv::PostedSteps steps;
    steps.Post([&] {
        // A reset under the box detaches the page at once, so the panel names no page; Hide comes
        // before BoxClosed, and the release waits until the box is answered.
        lobby_->ResetLobby();
        EXPECT_EQ(lobby_->GamePanel()->PageName(), "");
    });
    steps.Post(testenv::AnswerBox("TPNL box"));
    steps.Run();
    const std::string log = kept.Log();
    EXPECT_NE(log.find("ProcessCommand TABLE_CMD BOX;Hide;BoxClosed;_ReleaseInterface;"), std::string::npos) << log;
    kept.Release();
    EXPECT_EQ(testenv::MappedPanelModule("TPNL"), nullptr);
}

// A page that tells its place.
class PlacePage : public TClientInterface, public IPlaceInterface {
public:
    void Create() override {}
    // The place is 600 characters; lstrcpynA copies at most size minus one of them and then a
    // terminating null.
    void GetPlace(char* buffer, int size) override { lstrcpynA(buffer, std::string(600, 'P').c_str(), size); }
    void SetPlace(const char*) override {}
};

TEST_F(LobbyGamePanel, ReEnterSavesThePlaceThatThePageTells)
{
    const AnsiString login = "placetester";
    lobby_->LoadUserLists(login);
    PlacePage page;
    lobby_->GamePanel()->SetClient(&page);
    lobby_->ReEnterClick(nullptr);
    lobby_->GamePanel()->SetClient(nullptr);
    TIniFile ini(SpeechsPath());
    EXPECT_EQ(ini.ReadString("OPT", "isrp-" + login, ""), "1");
    // 511 characters are saved, so GetPlace was given a buffer of 512.
    EXPECT_EQ(ini.ReadString("OPT", "rpath-" + login, ""), std::string(511, 'P').c_str());
    // The keys are removed so the speech file is left as it was found.
    ini.DeleteKey("OPT", "isrp-" + login);
    ini.DeleteKey("OPT", "rpath-" + login);
}

}
