#include "InfoWindowKit.h"
#include "InfoWindow/TSheetInfo.h"
#include "Login/TfrmSetUserData.h"
#include "Option/SavedPassword.h"
#include "Option/TOption.h"
#include "PanelDisp/TPanelDisp.h"
#include "TChat/TChat.h"
#include "lobby/LobbyFixture.h"
#include "support/TestEnv.h"
#include "vcl/ComCtrls.h"
#include "vcl/IniFiles.h"

// The lobby window in this process with the test pages: SHARE\profilepane.dll as the general
// page and IWA\ratingpane.dll as the rating page of the game type IWA.
namespace {

class LobbyInfo : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        options_.SetLogin("alice");
        options_.SetPassword("old");
        lobby_->SetLoginWindow(nullptr, &options_, nullptr);
    }
    void Enveloped(const std::string& text, const char* club) { Item(text, true, club, "-", "-", qrLobby); }
    TfrmInfo* Window() const { return lobby_->InfoWindow(); }
    bool ChatHas(const std::string& line)
    {
        for (int i = 0; i < ChatCount(); ++i)
            if (ChatLine(i) == line)
                return true;
        return false;
    }

    TOption options_{"", ""};
};

TEST_F(LobbyInfo, OwnCardOpensOnTheGeneralPageWithATabPerGameType)
{
    PageLog general("SHARE", "profilepane.dll");
    Line("UPD_GAMETYPE IWA");
    lobby_->mmSelfInfoClick(lobby_.get());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Caption(), "Информация об игроке 'alice'");
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("__INFO")->Tab());
    ASSERT_NE(Window()->FindSheet("IWA"), nullptr);
    EXPECT_EQ(Window()->FindSheet("IWA")->Caption(), "IWA");
    EXPECT_EQ(Window()->FindSheet("IWA")->ModulePath(), ProgramFolder() + "IWA\\ratingpane.dll");
    EXPECT_TRUE(general.Has("_GetInterface alice;"));
    EXPECT_TRUE(general.Has("SetHostInterface;")) << "the general page gets the user lists";
    EXPECT_TRUE(general.Has("ProcessCommand __ABOUT_PLAYER alice;"));
    TfrmInfo* first = Window();
    lobby_->mmSelfInfoClick(lobby_.get());
    EXPECT_EQ(Window(), first) << "one window at a time";
}

TEST_F(LobbyInfo, AnUnaskedUserInfoBlockOpensTheWindowAndReachesTheGeneralPage)
{
    PageLog general("SHARE", "profilepane.dll");
    Line("USER_INFO bob");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Caption(), "Информация об игроке 'bob'");
    Line("BIRTHDAY 1980-01-05");
    Line("END_USER_INFO");
    Line("UPD_USER_INFO_FLD EMAIL Y a@b.c");
    EXPECT_TRUE(general.Has("ProcessCommand USER_INFO bob;ProcessCommand BIRTHDAY 1980-01-05;"
                            "ProcessCommand END_USER_INFO;ProcessCommand UPD_USER_INFO_FLD EMAIL Y a@b.c;"))
        << general.Text();
    EXPECT_FALSE(general.Has("__ABOUT_PLAYER bob")) << "no request for an answer that came";
    Line("COMMENT late");
    EXPECT_FALSE(general.Has("COMMENT late")) << "the block has ended";
}

TEST_F(LobbyInfo, RatingLinesReachTheirGameTypesPage)
{
    PageLog rating("IWA");
    Line("UPD_GAMETYPE IWA");
    Enveloped("PLAYER_INFO_EX bob 1 2", "IWA");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("IWA")->Tab());
    Enveloped("PLAYER_INFO bob x", "IWA");
    Enveloped("PL RATING 5", "IWA");
    Enveloped("END_PLAYER_INFO", "IWA");
    EXPECT_TRUE(rating.Has("ProcessCommand PLAYER_INFO_EX bob 1 2;ProcessCommand PLAYER_INFO bob x;"
                           "ProcessCommand PL RATING 5;ProcessCommand END_PLAYER_INFO;"))
        << rating.Text();
}

TEST_F(LobbyInfo, ALostEndOfAPlayerBlockSilencesNothing)
{
    // Without the window and with a window whose page is not loaded: no page takes the lines.
    for (bool window : {false, true}) {
        SCOPED_TRACE(window);
        SetUp();
        if (window) {
            ASSERT_TRUE(lobby_->OpenInfoWindow());
        }
        Enveloped("PLAYER_INFO bob x", "BG");
        Enveloped("PL RATING 5", "BG");
        Line("UPD_GAMETYPE CHESS");
        Line("NOTIFY C Сервер перезапустится");
        EXPECT_TRUE(ChatHas("[Клуб 'CHESS' подключен]"));
        EXPECT_TRUE(ChatHas("[Сервер перезапустится]"));
        EXPECT_EQ(lobby_->GameTypes().size(), 1u);
    }
}

TEST_F(LobbyInfo, ClubTabsFollowTheClubsWhileTheWindowIsOpen)
{
    ASSERT_TRUE(lobby_->OpenInfoWindow());
    Line("UPD_GAMETYPE IWA");
    Line("UPD_GAMETYPE BG");
    ASSERT_NE(Window()->FindSheet("IWA"), nullptr);
    ASSERT_NE(Window()->FindSheet("BG"), nullptr);
    Window()->ActivatePageByKey("IWA", false);
    ASSERT_TRUE(Window()->FindSheet("IWA")->Panel()->IsLoaded());
    Line("UPD_GAMETYPE IWA DELETE");
    Line("UPD_GAMETYPE BG DELETE");
    EXPECT_NE(Window()->FindSheet("IWA"), nullptr) << "a loaded page stays";
    EXPECT_EQ(Window()->FindSheet("BG"), nullptr);
}

TEST_F(LobbyInfo, ResponsesReachTheWindow)
{
    lobby_->ShowPlayerInfo("bob");
    ASSERT_NE(Window(), nullptr);
    Line("RESPONCES_LIST 2");
    Line("RESPONCE alice bob 2004-01-02 12:00 N - хорошо");
    Line("RESPONCE carol dave 2004-01-02 12:00 N - мимо");
    Line("END_RESPONCES_LIST");
    ASSERT_NE(Window()->ResponsesView(), nullptr);
    ASSERT_EQ(Window()->ResponsesView()->LineCount(), 2);
    EXPECT_EQ(Window()->ResponsesView()->Line(0)->Caption(), "alice [2004-01-02 12:00]");
}

TEST_F(LobbyInfo, ThePendingPasswordIsAppliedOnceAndAnEmptyEntryLeavesItAlone)
{
    TUserCtrl& lists = lobby_->UserLists();
    lists.SetNewPassword("new");
    lists.SetNewPassword("");
    EXPECT_EQ(lists.PendingPassword(), "new");
    Line("PWD_CH");
    EXPECT_EQ(options_.GetPassword(), "new");
    EXPECT_FALSE(lists.HasPendingPassword());
    options_.SetPassword("typed at the login");
    Line("PWD_CH");
    EXPECT_EQ(options_.GetPassword(), "typed at the login") << "a second confirmation brings nothing back";
}

// The login window writes its password field to the settings when it closes: a confirmed
// password has to be there by then.
TEST_F(LobbyInfo, AConfirmedPasswordIsWhatTheClosingLoginWindowSaves)
{
    const std::string dir = testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\";
    const std::string settings = dir + "lobbyinfo.ini", speechs = dir + "lobbyinfo-speechs.ini";
    DeleteFileA(settings.c_str());
    auto* login = new TfrmSetUserData(nullptr, TOption(settings.c_str(), speechs.c_str()), nullptr);
    login->AfterConstruction();
    login->eNameUser->SetText("alice");
    login->eUserPass->SetText("old");
    login->cbSaveLoginPass->SetChecked(true);
    lobby_->SetLoginWindow(login, &login->Option(), nullptr);
    lobby_->UserLists().SetNewPassword("new");
    Line("PWD_CH");
    EXPECT_EQ(login->eUserPass->Text().str(), "new");
    login->Close();
    lobby_->SetLoginWindow(nullptr, &options_, nullptr);
    delete login;
    const std::string stored = TIniFile(settings.c_str()).ReadString("GENERAL", "PASSWORD", "").c_str();
    EXPECT_EQ(SavedPassword::Unprotect(stored), "new");
    DeleteFileA(settings.c_str());
    DeleteFileA(speechs.c_str());
}

TEST_F(LobbyInfo, TheResetAndTheLobbyItselfFreeTheWindow)
{
    ASSERT_TRUE(lobby_->OpenInfoWindow());
    HWND window = Window()->Handle();
    lobby_->ResetLobby();
    EXPECT_EQ(Window(), nullptr);
    testenv::Pump(50);
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindow(window));

    ASSERT_TRUE(lobby_->OpenInfoWindow());
    window = Window()->Handle();
    lobby_.reset();
    EXPECT_FALSE(IsWindow(window));
}

}
