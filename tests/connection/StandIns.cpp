#include "StandIns.h"
#include "Login/LoginMessages.h"
#include "support/FakeServer.h"
#include "support/TestEnv.h"
#include <future>

namespace {
const char* const TestWindowClass = "ZarvoConnectionTestWindow";
}

TestWindow::TestWindow(Handler handler) : handler_(std::move(handler))
{
    // The class is registered once per process; later windows reuse it.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &TestWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = TestWindowClass;
        RegisterClassA(&wc);
        registered = true;
    }
    // Passing this as the create parameter lets Proc find the object from the first WM_NCCREATE
    // on.
    wnd_ = CreateWindowExA(0, TestWindowClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), this);
}

TestWindow::~TestWindow()
{
    DestroyWindow(wnd_);
}

LRESULT CALLBACK TestWindow::Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before WM_NCCREATE find no pointer in GWLP_USERDATA, so they go to
    // DefWindowProcA.
    if (msg == WM_NCCREATE)
        SetWindowLongPtrA(wnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    // A handler that returns true has handled the message, and the procedure answers 0.
    if (self && self->handler_ && self->handler_(msg, wParam, lParam))
        return 0;
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// window_ is declared before socket_ and option_, so the handler can capture this before the other
// members exist; it only reads them once messages come.
StandInLogin::StandInLogin()
    : window_([this](UINT msg, WPARAM wParam, LPARAM lParam) { return Message(msg, wParam, lParam); }),
      socket_(nullptr), option_("Z:\\nonexistent\\test.ini", "Z:\\nonexistent\\speechs.ini")
{
    option_.SetHost("127.0.0.1");
    option_.SetLogin("alice");
    option_.SetPassword("секрет");
}

bool StandInLogin::Message(UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_SERVER_SHUTDOWN) {
        shutdownCodes.push_back(static_cast<int>(wParam));
        return true;
    }
    if (msg != WM_LOGIN_STEP)
        return false;
    steps.push_back(wParam);
    // Steps are always recorded, but they are answered only while answerSteps is set and a
    // connection is attached.
    if (!answerSteps || !connection)
        return true;
    // Each reply starts the next step: user, then password, then protocol, which makes three steps
    // in all, as Client::LoggedIn expects.
    if (wParam == LoginStepUserOk) {
        connection->SendPassword();
    } else if (wParam == LoginStepPasswordOk) {
        connection->SendProtocol();
    } else if (wParam == LoginStepProtocolOk) {
        connection->SendLine("DOWNLOAD_FINISH :->");
        connection->FetchPlayers();
        connection->FetchGameTypes();
        connection->GetFriendsList();
        connection->FetchDeferredParties();
    }
    return true;
}

StandInLobby::StandInLobby(TConnectServer* connection)
    : window_([this, connection](UINT msg, WPARAM, LPARAM) {
          if (msg != WM_LOBBY_INPUT)
              return false;
          // drains and mostQueued let tests see how often the lobby woke up and how many lines had
          // piled up by then.
          ++drains;
          mostQueued = std::max(mostQueued, queue.Count());
          queue.DrainQueue(TLobbyQueue::TRouteEvent(this, &StandInLobby::Route));
          // Reading resumes only after the queue has been drained.
          connection->ResumeReading();
          return true;
      }),
      queue(window_.Handle()), watchdog(window_.Handle(), connection, this)
{
    // The window's timer fires into the watchdog, so arming it puts a task on this window's timer.
    GetWindowTimer(window_.Handle())->OnFire = Timer::TFireEvent(this, &StandInLobby::OnTimerTask);
    connection->SetLobby(this);
}

StandInLobby::~StandInLobby()
{
    ReleaseWindowTimer(window_.Handle());
}

void StandInLobby::ResetLobby()
{
    ++resets;
    if (onReset)
        onReset();
}

void StandInLobby::QueueLine(TMessageQueItem item)
{
    // An empty failOn turns this off; otherwise a matching line throws before it is queued, as a
    // parser failure would.
    if (!failOn.empty() && std::string(item.Text.CStr(), item.Text.Length()) == failOn)
        throw Exception("сбой разбора");
    queue.QueueLine(std::move(item));
}

void StandInLobby::Route(TMessageQueItem& item)
{
    // Without a route function, items are kept in routed for Client::Texts.
    if (route)
        route(item);
    else
        routed.push_back(item);
}

std::string LoginScript()
{
    return testenv::HandshakeScript("alice", "секрет");
}

int UnusedPort()
{
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 in addr makes bind pick a free port, and getsockname reads it back before the socket
    // is closed.
    bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    int len = sizeof addr;
    getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    closesocket(probe);
    return ntohs(addr.sin_port);
}

testenv::FakeServer::Result FinishPumping(testenv::FakeServer& server)
{
    // Finish runs on a separate thread while WaitFor keeps this thread handling the client's
    // messages.
    std::future<testenv::FakeServer::Result> result = std::async(std::launch::async, [&] { return server.Finish(); });
    testenv::WaitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 120000);
    return result.get();
}
