/*
 * Tests the lobby's player-information window as server lines reach it: user-info and enveloped
 * rating blocks go to the general page or their club's page, club updates add and drop tabs,
 * responses and password confirmations land where the window and the login settings expect them.
 * Lines given to Line take effect at once, while lines given to Queue wait for Drain, so a batch
 * can be checked as a whole. Message boxes are replaced by a recorder that notes what the window
 * showed beneath each box. The paced fixture holds a stopped clock, so deferred redraws happen
 * only when the test advances it.
 */
#include "InfoWindowKit.h"
#include "InfoWindow/TSheetInfo.h"
#include "Login/TfrmSetUserData.h"
#include "Option/SavedPassword.h"
#include "Option/TOption.h"
#include "PanelDisp/TPanelDisp.h"
#include "TChat/TChat.h"
#include "lobby/LobbyFixture.h"
#include "lobby/MessageCounter.h"
#include "lobby/StoppedClock.h"
#include "TPacedRefresh/TPacedRefresh.h"
#include <commctrl.h>
#include "support/Boxes.h"
#include "support/TestEnv.h"
#include "vcl/ComCtrls.h"
#include "vcl/IniFiles.h"

// The lobby window in this process with the test pages: SHARE\profilepane.dll as the general
// page and IWA\ratingpane.dll as the rating page of the game type IWA.
namespace {

class LobbyInfo : public LobbyFixture {
protected:
    // Logs in as alice with password "old" and attaches options_ with no login window, so a
    // password confirmation is written into options_.
    void SetUp() override
    {
        LobbyFixture::SetUp();
        options_.SetLogin("alice");
        options_.SetPassword("old");
        lobby_->SetLoginWindow(nullptr, &options_, nullptr);
    }
    // Handles at once a line addressed to a club, the form in which rating lines reach that club's
    // page.
    void Enveloped(const std::string& text, const char* club) { Item(text, true, club, "-", "-", qrLobby); }
    // Queued without draining, as Queue.
    void QueueEnveloped(const std::string& text, const char* club)
    {
        lobby_->QueueLine(MakeItem(text, true, club, "-", "-", qrLobby));
    }
    TfrmInfo* Window() const { return lobby_->InfoWindow(); }
    // True only for an exact match with a whole chat line, not a substring.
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
    // Records the calls the general page's module receives, so Has can look for a run of them.
    PageLog general("SHARE", "profilepane.dll");
    // Registers the IWA club first, so the window gets a tab for it.
    Line("UPD_GAMETYPE IWA");
    lobby_->mmSelfInfoClick(lobby_.get());
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Caption(), "Информация об игроке 'alice'");
    // "__INFO" is the key of the general page, which a self-info click opens on.
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("__INFO")->Tab());
    ASSERT_NE(Window()->FindSheet("IWA"), nullptr);
    EXPECT_EQ(Window()->FindSheet("IWA")->Caption(), "IWA");
    // The rating page of a club is loaded from the club's folder under the program folder.
    EXPECT_EQ(Window()->FindSheet("IWA")->ModulePath(), ProgramFolder() + "IWA\\ratingpane.dll");
    EXPECT_TRUE(general.Has("_GetInterface alice;"));
    EXPECT_TRUE(general.Has("SetHostInterface;")) << "the general page gets the user lists";
    EXPECT_TRUE(general.Has("ProcessCommand __ABOUT_PLAYER alice;"));
    TfrmInfo* first = Window();
    // A second click must reuse the open window rather than create another.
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
    // This field update comes after END_USER_INFO and still reaches the page, unlike the COMMENT
    // line below.
    Line("UPD_USER_INFO_FLD EMAIL Y a@b.c");
    EXPECT_TRUE(general.Has("ProcessCommand USER_INFO bob;ProcessCommand BIRTHDAY 1980-01-05;"
                            "ProcessCommand END_USER_INFO;ProcessCommand UPD_USER_INFO_FLD EMAIL Y a@b.c;"))
        << general.Text();
    // The block arrived without being asked for, so the window must not send its own request for
    // bob.
    EXPECT_FALSE(general.Has("__ABOUT_PLAYER bob")) << "no request for an answer that came";
    Line("COMMENT late");
    EXPECT_FALSE(general.Has("COMMENT late")) << "the block has ended";
}

TEST_F(LobbyInfo, RatingLinesReachTheirGameTypesPage)
{
    PageLog rating("IWA");
    Line("UPD_GAMETYPE IWA");
    // A rating line from a club opens the window and switches it to that club's tab.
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

// A PLAYER_INFO block from BG never gets its END_PLAYER_INFO, yet later lobby lines must still
// reach the chat and the club list.
TEST_F(LobbyInfo, ALostEndOfAPlayerBlockSilencesNothing)
{
    // Without the window and with a window whose page is not loaded: no page takes the lines.
    for (bool window : {false, true}) {
        SCOPED_TRACE(window);
        // Each pass runs SetUp again, so the second pass starts with the same login state as the
        // first.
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
        // Only CHESS counts: the unfinished BG block registered no game type.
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
    // Activating the IWA tab loads its page, which is what keeps it alive through the DELETE
    // below.
    ASSERT_TRUE(Window()->FindSheet("IWA")->Panel()->IsLoaded());
    Line("UPD_GAMETYPE IWA DELETE");
    Line("UPD_GAMETYPE BG DELETE");
    EXPECT_NE(Window()->FindSheet("IWA"), nullptr) << "a loaded page stays";
    // BG's page was never loaded, so its tab goes with the club.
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
    // A response line's caption is its first name followed by the date and time in brackets.
    EXPECT_EQ(Window()->ResponsesView()->Line(0)->Caption(), "alice [2004-01-02 12:00]");
}

TEST_F(LobbyInfo, ThePendingPasswordIsAppliedOnceAndAnEmptyEntryLeavesItAlone)
{
    TUserCtrl& lists = lobby_->UserLists();
    lists.SetNewPassword("new");
    // An empty new password must not overwrite the pending "new".
    lists.SetNewPassword("");
    EXPECT_EQ(lists.PendingPassword(), "new");
    Line("PWD_CH");
    EXPECT_EQ(options_.GetPassword(), "new");
    EXPECT_FALSE(lists.HasPendingPassword());
    options_.SetPassword("typed at the login");
    Line("PWD_CH");
    // The pending password is cleared after the first PWD_CH, so a repeated one leaves the typed
    // password untouched.
    EXPECT_EQ(options_.GetPassword(), "typed at the login") << "a second confirmation brings nothing back";
}

// The login window writes its password field to the settings when it closes: a confirmed
// password has to be there by then.
TEST_F(LobbyInfo, AConfirmedPasswordIsWhatTheClosingLoginWindowSaves)
{
    // The settings file lives in the build folder and is deleted first, so no earlier run's
    // password can satisfy the check.
    const std::string dir = testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\";
    const std::string settings = dir + "lobbyinfo.ini", speechs = dir + "lobbyinfo-speechs.ini";
    DeleteFileA(settings.c_str());
    auto* login = new TfrmSetUserData(nullptr, TOption(settings.c_str(), speechs.c_str()), nullptr);
    login->AfterConstruction();
    login->eNameUser->SetText("alice");
    login->eUserPass->SetText("old");
    login->cbSaveLoginPass->SetChecked(true);
    // The lobby now writes confirmations into this login window and its options instead of
    // options_.
    lobby_->SetLoginWindow(login, &login->Option(), nullptr);
    lobby_->UserLists().SetNewPassword("new");
    Line("PWD_CH");
    EXPECT_EQ(login->eUserPass->Text().str(), "new");
    // Closing is what writes the password field to the ini file, so it must come after PWD_CH and
    // before the file is read.
    login->Close();
    // Points the lobby back to options_ before the login window is deleted, so it holds no pointer
    // to the freed window.
    lobby_->SetLoginWindow(nullptr, &options_, nullptr);
    delete login;
    const std::string stored = TIniFile(settings.c_str()).ReadString("GENERAL", "PASSWORD", "").c_str();
    // The stored password is kept in protected form; Unprotect turns it back into "new".
    EXPECT_EQ(SavedPassword::Unprotect(stored), "new");
    DeleteFileA(settings.c_str());
    DeleteFileA(speechs.c_str());
}

TEST_F(LobbyInfo, TheResetAndTheLobbyItselfFreeTheWindow)
{
    ASSERT_TRUE(lobby_->OpenInfoWindow());
    HWND window = Window()->Handle();
    lobby_->ResetLobby();
    // The reset drops the lobby's pointer at once, but the HWND disappears only after queued
    // messages are handled, hence the pump.
    EXPECT_EQ(Window(), nullptr);
    testenv::Pump(50);
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindow(window));

    ASSERT_TRUE(lobby_->OpenInfoWindow());
    window = Window()->Handle();
    // Destroying the lobby destroys the window without any pump.
    lobby_.reset();
    EXPECT_FALSE(IsWindow(window));
}

// The information window as a box found it.
struct UnderBox {
    std::string text;
    bool visible;
    std::string caption;
    std::string tab;
};

// The message-box hook gets no context argument, so the lobby and the records are passed through
// globals.
TfrmMClient* g_boxLobby = nullptr;
std::vector<UnderBox> g_underBoxes;

// Stands in for the message box: it records the box text and the window's visibility, caption and
// active tab, then answers IDOK so processing goes on.
int RecordUnderBox(HWND, const char* text, const char*, UINT)
{
    TfrmInfo* window = g_boxLobby->InfoWindow();
    UnderBox seen{text, false, "", ""};
    if (window) {
        seen.visible = IsWindowVisible(window->Handle()) != 0;
        seen.caption = window->Caption().c_str();
        // The caption is empty when the page control has no active page.
        seen.tab = window->PageControl1->ActivePage() ? window->PageControl1->ActivePage()->Caption().c_str() : "";
    }
    g_underBoxes.push_back(seen);
    return IDOK;
}

// Boxes answered at once, each with what the information window showed under it.
class BoxesSeeWindow {
public:
    // Installs the recorder and keeps the previous box function so the destructor can put it back.
    explicit BoxesSeeWindow(TfrmMClient* lobby) : previous_(SetMessageBoxFunc(RecordUnderBox))
    {
        g_boxLobby = lobby;
        g_underBoxes.clear();
    }
    ~BoxesSeeWindow()
    {
        SetMessageBoxFunc(previous_);
        g_boxLobby = nullptr;
    }
    BoxesSeeWindow(const BoxesSeeWindow&) = delete;
    BoxesSeeWindow& operator=(const BoxesSeeWindow&) = delete;

private:
    TMessageBoxFunc previous_;
};

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search restarts one character past each match, so overlapping matches are counted too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The lines of a batch reach their pages one by one; the window draws once, with the last.
TEST_F(LobbyInfo, ABatchOfInfoLinesDrawsTheWindowOnceWithTheLastPlayer)
{
    PageLog general("SHARE", "profilepane.dll");
    PageLog rating("IWA");
    Line("UPD_GAMETYPE IWA");
    ASSERT_TRUE(lobby_->OpenInfoWindow());
    // The window starts hidden, so the batch itself has to show it.
    Window()->Hide();
    auto batch = [&] {
        // The batch mixes general-page and IWA lines; it ends with erin on IWA, which is what the
        // window must show afterwards.
        Queue("SET_SELF_DATA");
        Queue("USER_INFO bob");
        QueueEnveloped("PLAYER_INFO_EX carol 1 2", "IWA");
        Queue("USER_INFO dave");
        QueueEnveloped("PLAYER_INFO_EX erin 3 4", "IWA");
        Drain();
        WaitChatShown();
    };
    struct Counted {
        const char* what;
        HWND window;
        UINT message;
    } counted[] = {
        {"shows", Window()->Handle(), WM_SHOWWINDOW},
        {"captions", Window()->Handle(), WM_SETTEXT},
        {"tab changes", Window()->PageControl1->Handle(), TCM_SETCURSEL},
    };
    for (const Counted& c : counted) {
        SCOPED_TRACE(c.what);
        // Hiding the window and turning back to the general page before each pass gives every pass
        // a show, a caption change and a tab change to make.
        Window()->Hide();
        Window()->ActivatePageByKey("__INFO", false);
        int count = 0;
        {
            MessageCounter counter(c.window, c.message);
            batch();
            count = counter.Count();
        }
        // Five lines that each change player or tab still produce one message of each kind.
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(IsWindowVisible(Window()->Handle()));
        EXPECT_EQ(Window()->Caption(), "Информация об игроке 'erin'");
        EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("IWA")->Tab());
    }
    // Three passes switch to IWA, yet its page module is loaded only once.
    EXPECT_EQ(Occurrences(rating.Text(), "_GetInterface"), 1) << "the rating page loads once";
    EXPECT_TRUE(rating.Has("ProcessCommand PLAYER_INFO_EX carol 1 2;ProcessCommand PLAYER_INFO_EX erin 3 4;"))
        << rating.Text();
    EXPECT_TRUE(general.Has("ProcessCommand __ABOUT_PLAYER alice;ProcessCommand USER_INFO bob;ProcessCommand USER_INFO dave;"))
        << general.Text();
}

// A box shows the window as the lines before it left it; a page that cannot be loaded gets a
// box each time a line turns to it, as when each line drew the window.
TEST_F(LobbyInfo, BoxesInABatchSeeTheWindowAsTheLinesBeforeThemLeftIt)
{
    PageLog general("SHARE", "profilepane.dll");
    Line("UPD_GAMETYPE BG");
    // BG has no page module set up here, so turning to its tab fails and raises a box.
    BoxesSeeWindow boxes(lobby_.get());
    Queue("USER_INFO bob");
    Queue("M_ERROR 57:x");
    QueueEnveloped("PLAYER_INFO_EX carol 1 2", "BG");
    QueueEnveloped("PLAYER_INFO_EX dave 1 2", "BG");
    Queue("USER_INFO erin");
    QueueEnveloped("PLAYER_INFO_EX frank 1 2", "BG");
    Queue("USER_INFO gina");
    Drain();
    WaitChatShown();
    // Three boxes: M_ERROR under bob on the general tab; carol turning to BG; frank turning to BG
    // again. Dave stays on BG, and erin and gina go to the general page, so neither raises a box.
    ASSERT_EQ(g_underBoxes.size(), 3u);
    const struct {
        const char* caption;
        const char* tab;
    } expected[] = {{"Информация об игроке 'bob'", "Общая"},
                    {"Информация об игроке 'carol'", "BG"},
                    {"Информация об игроке 'frank'", "BG"}};
    for (size_t i = 0; i < g_underBoxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(g_underBoxes[i].visible);
        EXPECT_EQ(g_underBoxes[i].caption, expected[i].caption);
        EXPECT_EQ(g_underBoxes[i].tab, expected[i].tab);
    }
    EXPECT_EQ(g_underBoxes[1].text, "Can'load info page");
    EXPECT_EQ(g_underBoxes[2].text, "Can'load info page");
    EXPECT_EQ(Window()->Caption(), "Информация об игроке 'gina'");
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("__INFO")->Tab());
}

// A page that a line turned to and a later line took away: the page control chooses the
// page shown as it does for a page shown that goes.
TEST_F(LobbyInfo, APageThatGoesWhileWaitingToBeShownLeavesTheNextShown)
{
    PageLog rating("IWA");
    Line("UPD_GAMETYPE BG");
    Line("UPD_GAMETYPE IWA");
    ASSERT_TRUE(lobby_->OpenInfoWindow());
    BoxesSeeWindow boxes(lobby_.get());
    QueueEnveloped("PLAYER_INFO_EX bob 1 2", "BG");
    // The deletion in the same batch takes away the BG tab that the preceding line turned to.
    Queue("UPD_GAMETYPE BG DELETE");
    Drain();
    WaitChatShown();
    EXPECT_EQ(Window()->FindSheet("BG"), nullptr);
    // With BG gone, the page control falls back to IWA, as it would for a visible tab being
    // removed.
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("IWA")->Tab());
}

// The information window on a clock that stands still unless the test moves it.
class LobbyInfoPaced : public LobbyInfo {
protected:
    // Being a member, the clock stands still for the whole test unless Advance is called.
    StoppedClock clock_;
};

// Batches drained one after another draw the window once, at once; what the later ones left
// is drawn once when the interval is over, with the last batch's player and page. A window
// that goes while its drawing waits leaves nothing to draw.
TEST_F(LobbyInfoPaced, BatchesWithinTheIntervalDrawTheWindowOnce)
{
    PageLog rating("IWA");
    Line("UPD_GAMETYPE IWA");
    ASSERT_TRUE(lobby_->OpenInfoWindow());
    testenv::Pump(50);
    // Moves the clock a full interval beyond the window's opening, so the first batch counts as
    // after a quiet spell and draws at once.
    clock_.Advance(TPacedRefresh::Interval);
    HWND tabs = Window()->PageControl1->Handle();
    MessageCounter tabPaints(tabs, WM_PAINT);
    QueueEnveloped("PLAYER_INFO_EX bob 1 2", "IWA");
    Drain();
    EXPECT_EQ(Window()->Caption(), "Информация об игроке 'bob'");
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("IWA")->Tab());
    QueueEnveloped("PLAYER_INFO_EX carol 1 2", "IWA");
    Drain();
    QueueEnveloped("PLAYER_INFO_EX dave 3 4", "IWA");
    Queue("USER_INFO erin");
    Drain();
    testenv::Pump(50);
    // The later batches came within the interval: the window still shows bob, and their drawing is
    // deferred.
    EXPECT_EQ(Window()->Caption(), "Информация об игроке 'bob'");
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("IWA")->Tab());
    EXPECT_EQ(tabPaints.Count(), 1);
    EXPECT_TRUE(lobby_->RefreshPending());

    clock_.Advance(TPacedRefresh::Interval);
    // After the interval, the deferred drawing shows what the last batch left: erin on the general
    // page, with one more paint.
    testenv::Pump(TPacedRefresh::Interval + 50);
    EXPECT_EQ(Window()->Caption(), "Информация об игроке 'erin'");
    EXPECT_EQ(Window()->PageControl1->ActivePage(), Window()->FindSheet("__INFO")->Tab());
    EXPECT_EQ(tabPaints.Count(), 2);
    RECT waiting{};
    // A nonzero result would mean some part of the tabs still waits to be painted.
    EXPECT_FALSE(GetUpdateRect(tabs, &waiting, FALSE)) << "nothing left to draw";

    Queue("USER_INFO fred");
    Drain();
    QueueEnveloped("PLAYER_INFO_EX gina 1 2", "IWA");
    Drain();
    // Resetting while a drawing waits must cancel it, leaving neither a window nor a pending
    // refresh.
    lobby_->ResetLobby();
    clock_.Advance(TPacedRefresh::Interval);
    testenv::Pump(TPacedRefresh::Interval + 50);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(lobby_->RefreshPending());
}

}
