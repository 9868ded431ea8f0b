/*
 * Tests that drive the login form through its click and key handlers and through messages posted
 * to its window. A fake connection and a fake lobby only append each call, with its argument, to
 * one shared list. SetUp points that list at the fixture's vector, deletes both ini files, builds
 * the form with a factory that returns a new FakeConnection, and hands it the lobby. Each test
 * then compares the whole recorded sequence, so both the calls made and their order are checked.
 */
#include "GameProducer/TGameProducer.h"
#include "Login/LoginMessages.h"
#include "Login/TfrmSetUserData.h"
#include "Statistic/TZarvoStatistic.h"
#include "support/Boxes.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The login window in this process, with a connection and a lobby that record what they
// are asked.
namespace {

// SetUp sets this and TearDown clears it; Record dereferences it unchecked, so the fakes may only
// be called while a test is running.
std::vector<std::string>* g_calls = nullptr;

void Record(const std::string& call)
{
    g_calls->push_back(call);
}

// Each call records its name, and SendLine its text. Statistics and GameProducer return real
// member objects, so the form has something to work on.
class FakeConnection : public ILoginConnection {
public:
    void Connect() override { Record("Connect"); }
    void Disconnect() override { Record("Disconnect"); }
    void SendLine(const AnsiString& line) override { Record("Send " + line.str()); }
    void SendPassword() override { Record("SendPassword"); }
    void SendProtocol() override { Record("SendProtocol"); }
    void FetchPlayers() override { Record("FetchPlayers"); }
    void FetchGameTypes() override { Record("FetchGameTypes"); }
    void GetFriendsList() override { Record("GetFriendsList"); }
    void FetchDeferredParties() override { Record("FetchDeferredParties"); }
    TZarvoStatistic& Statistics() override { return statistics; }
    TGameProducer& GameProducer() override { return producer; }
    TZarvoStatistic statistics;
    TGameProducer producer;
};

// Arguments are recorded as text, booleans as 1 or 0 and seconds in decimal, so a call such as
// "ShowDeferred 0" can be compared as a plain string.
class FakeLobby : public ILobbyHandOver {
public:
    void SetLobbyCaption(const AnsiString& caption) override { Record("Caption " + caption.str()); }
    void SetShowDeferred(bool show) override { Record(show ? "ShowDeferred 1" : "ShowDeferred 0"); }
    void LoadUserLists(const AnsiString& login) override { Record("LoadUserLists " + login.str()); }
    void StartPing() override { Record("StartPing"); }
    void ConnectionEnded() override { Record("ConnectionEnded"); }
    void ArmWatchdog(int seconds) override { Record("ArmWatchdog " + std::to_string(seconds)); }
    void ShowKickNotice(const AnsiString& text) override { Record("Kick " + text.str()); }
};

class LoginFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls = &calls;
        std::string dir = testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\";
        settings = dir + "loginflow.ini";
        speechs = dir + "loginflow-speechs.ini";
        // Removing the files first makes the form's options start from their defaults rather than
        // from what an earlier run saved.
        DeleteFileA(settings.c_str());
        DeleteFileA(speechs.c_str());
        // The factory stores each connection it makes in the fixture; connection stays null until
        // the form asks for one.
        form = new TfrmSetUserData(nullptr, TOption(settings.c_str(), speechs.c_str()),
                                   [this](TfrmSetUserData*) { return connection = new FakeConnection; });
        // The form is finished and given the lobby before any test step, so lobby calls made by
        // later steps reach FakeLobby.
        form->AfterConstruction();
        form->SetLobby(&lobby);
    }
    void TearDown() override
    {
        delete form;
        DeleteFileA(settings.c_str());
        DeleteFileA(speechs.c_str());
        g_calls = nullptr;
    }
    // Posting goes through the form's queue, so the 50 ms pump is what lets the handler run before
    // the next step or check.
    void Step(WPARAM step)
    {
        PostMessageA(form->Handle(), WM_LOGIN_STEP, step, 0);
        testenv::Pump(50);
    }
    std::vector<std::string> calls;
    std::string settings, speechs;
    TfrmSetUserData* form = nullptr;
    FakeConnection* connection = nullptr;
    FakeLobby lobby;
};

TEST_F(LoginFlow, HandshakeStepsCompleteTheLoginInOrder)
{
    form->eNameUser->SetText("vasya");
    form->eUserPass->SetText("pw");
    // The click records only Connect and disables the inputs; each posted step then adds the next
    // call: SendPassword, SendProtocol, and finally the whole lobby hand-over.
    form->bOKClick(nullptr);
    EXPECT_FALSE(form->bOK->Enabled());
    EXPECT_FALSE(form->eNameUser->Enabled());
    Step(LoginStepUserOk);
    Step(LoginStepPasswordOk);
    Step(LoginStepProtocolOk);
    EXPECT_EQ(calls, (std::vector<std::string>{"Connect", "SendPassword", "SendProtocol",
                                               "Caption Zarvo. Вы вошли под ником - <vasya>",
                                               "Send DOWNLOAD_FINISH :->", "FetchPlayers", "FetchGameTypes",
                                               "GetFriendsList", "ShowDeferred 0", "LoadUserLists vasya",
                                               "StartPing"}));
    EXPECT_NE(form->mLog->Lines()->Text().Pos("Авторизация прошла успешно"), 0);
}

TEST_F(LoginFlow, EnterInANameOrPasswordFieldConnects)
{
    form->eNameUser->SetText("vasya");
    form->eUserPass->SetText("pw");
    // All four edits are tried, the new-nick and new-password fields included. Because a connect
    // disables the inputs, they are enabled again and the list is cleared each round, so each
    // round expects exactly one Connect.
    for (TEdit* edit : {form->eNameUser, form->eUserPass, form->eNewNick, form->eNewPassword}) {
        calls.clear();
        form->EnableInputs(true);
        char key = '\r';
        edit->OnKeyPress(edit, key);
        EXPECT_EQ(calls, (std::vector<std::string>{"Connect"}));
    }
}

TEST_F(LoginFlow, ShutdownNoticesLogTheirTextAndTheKickGoesToTheLobby)
{
    form->SetShutdownText("флуд");
    // With a shutdown text set, notice 6 arms the watchdog with 0 and sends the kick text,
    // prefixed, to the lobby.
    PostMessageA(form->Handle(), WM_SERVER_SHUTDOWN, 6, 0);
    testenv::Pump(50);
    EXPECT_EQ(calls, (std::vector<std::string>{"ArmWatchdog 0", "Kick Администратор Вас отключил: Причина: флуд"}));
    EXPECT_TRUE(form->bOK->Enabled());

    calls.clear();
    // The inputs are disabled first, so the check below shows that notice 3 enables them again;
    // with the text emptied, no kick is recorded.
    form->EnableInputs(false);
    form->SetShutdownText("");
    PostMessageA(form->Handle(), WM_SERVER_SHUTDOWN, 3, 0);
    testenv::Pump(50);
    EXPECT_EQ(calls, (std::vector<std::string>{"ArmWatchdog 0"}));
    EXPECT_NE(form->mLog->Lines()->Text().Pos("Неверное имя или пароль"), 0);
    EXPECT_TRUE(form->eUserPass->Enabled());
}

TEST_F(LoginFlow, ConnectionEndEnablesFieldsForgetsRegistrationAndStopsThePing)
{
    // Setting the new-player flag and disabling the inputs beforehand makes each effect of the
    // connection end visible.
    form->Option().SetNewPlayer(true);
    form->EnableInputs(false);
    form->ReportConnectionEnd("Отключение от сервера");
    EXPECT_TRUE(form->bOK->Enabled());
    EXPECT_FALSE(form->Option().GetNewPlayer());
    EXPECT_EQ(calls, (std::vector<std::string>{"ConnectionEnded"}));
}

TEST_F(LoginFlow, HelpWindowIsMadeOnceAndShownBesideTheButton)
{
    form->Show();
    form->SpeedButton1Click(nullptr);
    RECT button;
    GetWindowRect(form->SpeedButton1->Handle(), &button);
    // The help window's bottom-right corner lies on the button's top-left corner, so a point 5
    // pixels up and left of the button falls inside it.
    HWND help = WindowFromPoint(POINT{button.left - 5, button.top - 5});
    ASSERT_NE(help, nullptr);
    RECT r;
    GetWindowRect(help, &r);
    EXPECT_EQ(r.right, button.left);
    EXPECT_EQ(r.bottom, button.top);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_GT(r.bottom - r.top, 100);
    testenv::Pump(200);
    testenv::SaveScreenshot(nullptr, "login-help.png");

    SetForegroundWindow(form->Handle());
    SetFocus(form->Handle());
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindowVisible(help); }, 3000)) << "hidden when it loses the focus";
    form->SpeedButton1Click(nullptr);
    // A second click must bring back the same HWND, so the window is made once and shown again.
    EXPECT_EQ(WindowFromPoint(POINT{button.left - 5, button.top - 5}), help) << "the same window again";
}

}
