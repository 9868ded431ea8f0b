#include "ClientProcess.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include <gtest/gtest.h>
#include <stdexcept>

// The real ZarvoClient.exe with the tests' stand-in for the system's ICMP library beside it,
// whose echoes are answered after 10 s: the ping thread sits in an echo while the user logs
// out, the server goes and the user quits, and each of them answers at once all the same.
namespace {

// A window or box of the client's own comes within 600 ms here with two test runs side by side;
// a wait behind a blocked echo would take 10 s.
const DWORD AnswerMs = 2000;
// A process's end under Wine takes a few hundred ms of its own on a busy machine; still far
// below the 10 s of a blocked echo.
const DWORD ExitMs = 2500;
const std::string Handshake = testenv::HandshakeScript("alice", "secret");
const char LogOutEnd[] = "expect LOGOUT\n"
                         "expect-close\n";

// An environment variable of this process, and so of the programs it starts, while it lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        char old[1024] = "";
        const DWORD n = GetEnvironmentVariableA(name, old, sizeof old);
        had_ = n > 0 && n < sizeof old;
        old_ = old;
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedEnvironment() { SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// While it lives, the client takes an ICMP library beside it before Wine's own (a setting of
// Wine's registry for programs of the client's name).
class ScopedNativeIcmp {
public:
    ScopedNativeIcmp()
    {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, Key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr) !=
            ERROR_SUCCESS)
            throw std::runtime_error("cannot set Wine's library order");
        static const char order[] = "native,builtin";
        RegSetValueExA(key_, "icmp", 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
    }
    ~ScopedNativeIcmp()
    {
        RegDeleteValueA(key_, "icmp");
        RegCloseKey(key_);
    }
    ScopedNativeIcmp(const ScopedNativeIcmp&) = delete;
    ScopedNativeIcmp& operator=(const ScopedNativeIcmp&) = delete;

private:
    static constexpr const char* Key = "Software\\Wine\\AppDefaults\\ZarvoClient.exe\\DllOverrides";
    HKEY key_ = nullptr;
};

// Milliseconds that the condition takes to come true (pumping meanwhile), at most the time-out.
DWORD TimeUntil(const std::function<bool()>& condition, DWORD timeoutMs = 15000)
{
    const DWORD start = GetTickCount();
    testenv::WaitFor(condition, timeoutMs);
    return GetTickCount() - start;
}

// A client logged in to the server's lobby, its ping thread inside its first echo. The stand-in
// is loaded under the system library's name.
struct SlowPingClient {
    SlowPingClient(const char* folderName, const testenv::FakeServer& server, int answer)
        : folder(folderName), echoLog(folder.File("echoes.txt")), script("FAKEICMP_SCRIPT", "1,10000"),
          log("FAKEICMP_LOG", echoLog)
    {
        DeleteFileA(echoLog.c_str());
        folder.AddFile(testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\tests\\fakeicmp.dll", "icmp.dll");
        folder.WriteSavedLogin(server.Port(), "alice", "secret");
        process = folder.Start();
        answerer.reset(new testenv::DialogAnswerer(process->Id(), answer));
        lobby.reset(new LobbyWindow(process->Id(), "alice"));
        if (!testenv::WaitFor([&] { return GetFileAttributesA(echoLog.c_str()) != INVALID_FILE_ATTRIBUTES; }))
            throw std::runtime_error("the ping thread sends no echo through the stand-in");
    }

    ClientFolder folder;
    const std::string echoLog;
    ScopedNativeIcmp nativeIcmp;
    ScopedEnvironment script;
    ScopedEnvironment log;
    std::unique_ptr<testenv::ChildProcess> process;
    std::unique_ptr<testenv::DialogAnswerer> answerer;
    std::unique_ptr<LobbyWindow> lobby;
};

TEST(SlowPing, LogOutShowsTheLoginWindowAtOnce)
{
    testenv::FakeServer server(Handshake + "send END_PLAYERS_LIST\n" + LogOutEnd);
    SlowPingClient client("ping-logout", server, IDOK);
    client.lobby->PressCtrl('R'); // "Зайти под другим ником"
    const DWORD processId = client.process->Id();
    EXPECT_LT(TimeUntil([&] { return testenv::FindProcessWindow(processId, "Авторизация") != nullptr; }), AnswerMs);
    EXPECT_FALSE(IsWindowVisible(client.lobby->Handle()));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(client.answerer->Boxes().empty());
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

TEST(SlowPing, ServerLossAsksAtOnceAndNoEndsTheProgramAtOnce)
{
    testenv::FakeServer server(Handshake + "send END_PLAYERS_LIST\n"
                                           "expect CHAT_MSG пока\n"
                                           "close\n");
    SlowPingClient client("ping-loss", server, IDNO);
    client.lobby->Say("пока");
    EXPECT_LT(TimeUntil([&] { return !client.answerer->Boxes().empty(); }), AnswerMs);
    EXPECT_LT(TimeUntil([&] { return !client.process->Running(); }), ExitMs) << "No ends the program";
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    ASSERT_EQ(client.answerer->Boxes().size(), 1u);
    EXPECT_EQ(client.answerer->Boxes()[0].text, "Переподключиться?");
    EXPECT_TRUE(EndsWithCodeZero(*client.process));
}

TEST(SlowPing, QuitEndsTheProgramAtOnce)
{
    testenv::FakeServer server(Handshake + "send END_PLAYERS_LIST\n" + LogOutEnd);
    SlowPingClient client("ping-quit", server, IDOK);
    client.lobby->PressCtrl('X'); // "Выход из программы"
    EXPECT_LT(TimeUntil([&] { return !client.process->Running(); }), ExitMs);
    EXPECT_EQ(client.process->Wait(15000), 0u);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

}
