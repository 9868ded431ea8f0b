#pragma once
#include "Connection/ILobbyLink.h"
#include "Connection/ILoginWindow.h"
#include "Connection/TConnectServer.h"
#include "LobbyQueue/TLobbyQueue.h"
#include "Option/TOption.h"
#include "StrResource/TStrResource.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/TestEnv.h"
#include "Watchdog/TServerWatchdog.h"
#include "vcl/ScktComp.h"
#include <functional>
#include <string>
#include <vector>

// A hidden top-level window of the test whose messages go to a function.
class TestWindow {
public:
    using Handler = std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam)>;
    explicit TestWindow(Handler handler);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return wnd_; }

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    Handler handler_;
    HWND wnd_ = nullptr;
};

// The login window's side of the connection as the login window plays it: the settings,
// the log, the socket component and the handshake steps, answered as the login window does.
class StandInLogin : public ILoginWindow {
public:
    StandInLogin();
    HWND LoginHandle() override { return window_.Handle(); }
    TClientSocket* ClientSocket() override { return &socket_; }
    TOption& Option() override { return option_; }
    void AddLogLine(const AnsiString& text) override { log.push_back(text.c_str()); }
    void ReportConnectionEnd(const AnsiString& text) override
    {
        log.push_back(text.c_str());
        connectionEnds.push_back(text.c_str());
    }
    void SetShutdownText(const AnsiString& text) override { shutdownText = text.c_str(); }

    // The connection that the steps drive.
    TConnectServer* connection = nullptr;
    // Whether the steps answer as the login window does.
    bool answerSteps = true;

    std::vector<std::string> log;
    std::vector<std::string> connectionEnds;
    std::vector<WPARAM> steps;
    std::vector<int> shutdownCodes;
    std::string shutdownText;

private:
    bool Message(UINT msg, WPARAM wParam, LPARAM lParam);
    TestWindow window_;
    TClientSocket socket_;
    TOption option_;
};

// The lobby window's side: the queue drained on WM_LOBBY_INPUT, the watchdog on the
// window's timer, and a record of what it was asked to do.
class StandInLobby : public ILobbyLink, public TServerWatchdog::ILossHandler {
public:
    explicit StandInLobby(TConnectServer* connection);
    ~StandInLobby() override;

    bool IsLinkAlive() const override { return watchdog.IsLinkAlive(); }
    void ArmWatchdog(int seconds) override { watchdog.ArmWatchdog(seconds); }
    void QueueLine(TMessageQueItem item) override;
    bool InputBacklogged() const override { return queue.Backlogged(); }
    void SetDecimalText(const bcbAnsiString& text) override { decimalText = text.CStr(); }
    void ServerLost() override { watchdog.ServerLost(); }
    const TStrResource& ClubDictionary() const override { return clubs; }
    void ResetLobby() override;
    void DropQueuedLines() override { queue.Clear(); }
    void QuitClick() override { ++quits; }

    HWND Handle() const { return window_.Handle(); }

    TestWindow window_;
    TLobbyQueue queue;
    TServerWatchdog watchdog;
    TStrResource clubs;
    // Called for each routed item; records it unless set otherwise.
    std::function<void(const TMessageQueItem&)> route;
    std::vector<TMessageQueItem> routed;
    int drains = 0;
    int mostQueued = 0; // the longest queue a drain began with
    int resets = 0;
    int quits = 0;
    std::function<void()> onReset;
    std::string decimalText;
    // A line of this text fails in the parser: queueing it throws.
    std::string failOn;

private:
    void Route(TMessageQueItem& item);
    void OnTimerTask(Timer::TTimerTask* task) { watchdog.OnTimerTask(task); }
};

// The client's connection with stand-ins for the login and lobby windows.
struct Client {
    testenv::ScopedBoxAnswer noModalBoxes{IDNO};
    StandInLogin login;
    TConnectServer connection{&login};
    StandInLobby lobby{&connection};

    Client() { login.connection = &connection; }
    void ConnectTo(const testenv::FakeServer& server)
    {
        login.Option().SetPort(server.Port());
        connection.Connect();
    }
    bool LoggedIn()
    {
        return testenv::WaitFor([&] { return connection.Processor()->IsLoggedIn() && login.steps.size() == 3; });
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const TMessageQueItem& item : lobby.routed)
            texts.push_back(std::string(item.Text.CStr(), item.Text.Length()));
        return texts;
    }
};

// A port of the loopback address on which nothing listens.
int UnusedPort();

// The fake server's result, while this thread goes on handling the client's messages.
testenv::FakeServer::Result FinishPumping(testenv::FakeServer& server);

// The handshake of a fake-server script up to a completed log-in of alice.
std::string LoginScript();
