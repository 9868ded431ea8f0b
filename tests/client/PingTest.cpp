/*
 * Tests for TPing, which loads an ICMP library, starts a thread that sends rounds of echoes once
 * per period, and posts each round's outcome as WM_PING_RESULT. wParam carries the failure flag
 * and lParam the average time. Most tests load the scripted fakeicmp.dll. Each script pair gives
 * an echo's reported time (-1 fails it) and how many milliseconds it takes. ResultWindow records
 * the posted results; when given a TPing, it keeps only those TakeResult accepts. That is how
 * results from a stopped or replaced thread are dropped. Tests cover averaging, failure, round
 * timing, restart, stopping during a long echo and library reference counts.
 */
#include "FakeIcmp.h"
#include "Ping/TPing.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct PingResult {
    WPARAM failed;
    LPARAM averageMs;
    DWORD at;
};

// A message-only window that records the ping results posted to it; with a TPing given,
// only those that it takes, as the lobby does.
class ResultWindow {
public:
    ResultWindow()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &ResultWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PingTestResults";
        // A second ResultWindow finds the class already registered; the call then fails, and
        // CreateWindowA uses the existing class with the same procedure.
        RegisterClassA(&wc);
        // A message-only window is never shown but still receives posted messages.
        wnd_ = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        // Only WM_PING_RESULT reads this pointer, and nothing posts one before the constructor
        // returns, so storing it after creation is enough.
        SetWindowLongPtrA(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ResultWindow() { DestroyWindow(wnd_); }
    HWND Handle() const { return wnd_; }
    TPing* ping = nullptr;
    std::vector<PingResult> results;
    bool WaitForResults(size_t n, DWORD timeoutMs = 10000)
    {
        return testenv::WaitFor([&] { return results.size() >= n; }, timeoutMs);
    }

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_PING_RESULT) {
            auto* self = reinterpret_cast<ResultWindow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
            // TakeResult's answer alone decides, so the stale-result tests rely on it refusing
            // messages after a stop or restart.
            if (!self->ping || self->ping->TakeResult())
                self->results.push_back({wp, lp, GetTickCount()});
            return 0;
        }
        return DefWindowProcA(wnd, msg, wp, lp);
    }
    HWND wnd_;
};

// The tests' stand-in for ICMP.DLL beside the test program, driven through its own exports.
class FakeIcmp {
public:
    static constexpr const char* Name = "fakeicmp.dll";
    explicit FakeIcmp(std::vector<int> pairs)
    {
        HMODULE module = LoadLibraryA(Name);
        auto script = reinterpret_cast<void (*)(const int*, int)>(
            reinterpret_cast<void*>(GetProcAddress(module, "FakeIcmpScript")));
        // The count passed is the number of pairs; an odd trailing value is not passed on.
        script(pairs.data(), static_cast<int>(pairs.size() / 2));
        // Keeps the library alive until TPing has taken its own reference.
        module_ = module;
    }
    void Release()
    {
        // This drops the test's reference after TPing has loaded its own, so later unloading
        // depends only on TPing and its thread.
        FreeLibrary(module_);
        module_ = nullptr;
    }
    ~FakeIcmp()
    {
        if (module_)
            FreeLibrary(module_);
    }
    // True while any reference to the library remains in the process.
    static bool Loaded() { return GetModuleHandleA(Name) != nullptr; }
    // Waits until the last reference has gone: a stopped thread frees its own when it ends.
    static bool WaitForUnload(DWORD timeoutMs = 5000)
    {
        return testenv::WaitFor([] { return !Loaded(); }, timeoutMs);
    }
    static bool WaitForEchoes(int count)
    {
        return testenv::WaitFor([&] { return State().echoes >= count; });
    }
    static FakeIcmpState State()
    {
        FakeIcmpState s{};
        auto read = reinterpret_cast<void (*)(FakeIcmpState*)>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(Name), "FakeIcmpRead")));
        read(&s);
        return s;
    }

private:
    HMODULE module_;
};

TEST(Ping, RealEchoesToLoopbackArriveEveryRound)
{
    ResultWindow window;
    TPing ping;
    ping.Load();
    ASSERT_TRUE(ping.Start(window.Handle(), 300, "127.0.0.1"));
    // This uses the real system ICMP library: three rounds, each answered and under a second.
    ASSERT_TRUE(window.WaitForResults(3));
    for (const PingResult& r : window.results) {
        EXPECT_EQ(r.failed, 0u);
        EXPECT_LT(r.averageMs, 1000);
    }
}

TEST(Ping, RoundAveragesThreeAnsweredEchoes)
{
    FakeIcmp icmp({20, 0, 30, 0, 41, 0});
    ResultWindow window;
    {
        TPing ping;
        ping.Load(FakeIcmp::Name);
        icmp.Release();
        ASSERT_TRUE(ping.Start(window.Handle(), 100, "127.0.0.1"));
        ASSERT_TRUE(window.WaitForResults(2));
        // Rounds are averaged in integers: (20 + 30 + 41) / 3 = 91 / 3 = 30. The fake also reports
        // the echo's target, TTL 255 and an empty request.
        FakeIcmpState s = FakeIcmp::State();
        EXPECT_EQ(s.lastAddress, inet_addr("127.0.0.1"));
        EXPECT_EQ(s.lastTtl, 255);
        EXPECT_EQ(s.lastRequestSize, 0);
        ping.Stop();
        EXPECT_TRUE(testenv::WaitFor([] { return FakeIcmp::State().openHandles == 0; }))
            << "every ICMP handle is closed";
    }
    EXPECT_EQ(window.results[0].failed, 0u);
    EXPECT_EQ(window.results[0].averageMs, 30);
    // The test's reference was released and TPing is destroyed, so unloading shows that each load
    // was matched by a free.
    EXPECT_TRUE(FakeIcmp::WaitForUnload()) << "the library is freed as often as it was loaded";
}

TEST(Ping, FailedRoundIsReportedAsAFailureWithoutATime)
{
    FakeIcmp icmp({25, 0, -1, 0, 30, 0});
    ResultWindow window;
    TPing ping;
    ping.Load(FakeIcmp::Name);
    ASSERT_TRUE(ping.Start(window.Handle(), 5000, "127.0.0.1"));
    ASSERT_TRUE(window.WaitForResults(1));
    ping.Stop();
    // The second echo returns -1, so the round reports failure with 0 ms and the third echo is
    // never sent.
    EXPECT_EQ(window.results[0].failed, 1u);
    EXPECT_EQ(window.results[0].averageMs, 0);
    EXPECT_EQ(FakeIcmp::State().echoes, 2) << "the round stops at the failed echo";
}

TEST(Ping, SlowRoundIsFollowedAtOnceShortRoundWaitsForThePeriod)
{
    // Each echo takes 150 ms: a round of 450 ms against a period of 300 ms.
    FakeIcmp slow({5, 150});
    ResultWindow window;
    TPing ping;
    window.ping = &ping;
    ping.Load(FakeIcmp::Name);
    ASSERT_TRUE(ping.Start(window.Handle(), 300, "127.0.0.1"));
    ASSERT_TRUE(window.WaitForResults(3));
    ping.Stop();
    // Times are taken on arrival: a late first message shortens the gap a little.
    DWORD gap = window.results[2].at - window.results[1].at;
    // Three echoes of 150 ms make a 450 ms round, so the next round starts right after it, not at
    // a 300 ms boundary.
    EXPECT_GE(gap, 350u);
    EXPECT_LT(gap, 600u) << "no pause after a round longer than the period";

    // This scripts the same already-loaded library again, so the restarted thread uses the new
    // instant echoes and waits out the 400 ms period.
    FakeIcmp quick({5, 0});
    window.results.clear();
    ASSERT_TRUE(ping.Start(window.Handle(), 400, "127.0.0.1"));
    ASSERT_TRUE(window.WaitForResults(3));
    ping.Stop();
    gap = window.results[2].at - window.results[1].at;
    EXPECT_GE(gap, 300u);
    EXPECT_LT(gap, 600u);
}

TEST(Ping, RestartLeavesOneThreadAndStopEndsTheResults)
{
    FakeIcmp icmp({5, 0});
    ResultWindow window;
    TPing ping;
    window.ping = &ping;
    DWORD started = GetTickCount();
    // Three loads and starts with no stop in between must leave one thread, each load adding no
    // further library instance.
    for (int login = 0; login < 3; ++login) {
        ping.Load(FakeIcmp::Name); // each log-in loads again; only the first takes the library
        ASSERT_TRUE(ping.Start(window.Handle(), 200, "127.0.0.1"));
    }
    ASSERT_TRUE(window.WaitForResults(4));
    // One thread needs three periods for its fourth result; three threads would post four in one.
    // A busy machine only makes results later, never earlier.
    EXPECT_GE(window.results[3].at - started, 3 * 200u - 50) << "one thread posts one result a period";

    ping.Stop();
    EXPECT_FALSE(ping.IsRunning());
    size_t count = window.results.size();
    testenv::Pump(500);
    // After the stop, TakeResult refuses anything still queued, so the count stays where it was.
    EXPECT_EQ(window.results.size(), count) << "nothing is taken after the stop";
}

TEST(Ping, StopAndDestructionReturnWhileAnEchoIsUnderWayAndTheThreadKeepsItsLibrary)
{
    // The first echo takes 3 s; Stop and destruction must not wait for it.
    FakeIcmp icmp({1, 3000});
    ResultWindow window;
    auto ping = std::make_unique<TPing>();
    window.ping = ping.get();
    ping->Load(FakeIcmp::Name);
    ASSERT_TRUE(ping->Start(window.Handle(), 100, "127.0.0.1"));
    ASSERT_TRUE(FakeIcmp::WaitForEchoes(1));
    icmp.Release();
    const DWORD start = GetTickCount();
    ping->Stop();
    EXPECT_FALSE(ping->IsRunning());
    window.ping = nullptr;
    ping.reset();
    // Both calls returned within 500 ms, long before the 3 s echo ends.
    EXPECT_LT(GetTickCount() - start, 500u);
    // Freed under the echo, the library would take the thread down with the program.
    EXPECT_TRUE(FakeIcmp::Loaded()) << "the thread holds its library while its echo is under way";
    EXPECT_TRUE(FakeIcmp::WaitForUnload()) << "and frees it when the echo is over";
    testenv::Pump(200);
    EXPECT_TRUE(window.results.empty()) << "a stopped thread posts nothing";
}

TEST(Ping, RestartDuringAnEchoStartsAtOnceAndOnlyTheNewThreadIsHeard)
{
    // The first echo is answered after 2 s, all others at once with another time.
    std::vector<int> script = {1, 2000};
    for (int i = 0; i < 100; ++i)
        script.insert(script.end(), {9, 0});
    FakeIcmp icmp(script);
    ResultWindow window;
    TPing ping;
    window.ping = &ping;
    ping.Load(FakeIcmp::Name);
    ASSERT_TRUE(ping.Start(window.Handle(), 300, "127.0.0.1"));
    ASSERT_TRUE(FakeIcmp::WaitForEchoes(1));
    const DWORD start = GetTickCount();
    // The restart returns at once while the old echo is still running; from then on only the new
    // thread's 9 ms rounds may be taken.
    ASSERT_TRUE(ping.Start(window.Handle(), 300, "127.0.0.1"));
    EXPECT_LT(GetTickCount() - start, 500u);
    ASSERT_TRUE(window.WaitForResults(1));
    EXPECT_LT(window.results[0].at - start, 1500u) << "the new thread does not wait for the old echo";
    testenv::Pump(2500); // the old echo ends meanwhile
    ping.Stop();
    for (const PingResult& r : window.results) {
        EXPECT_EQ(r.failed, 0u);
        EXPECT_EQ(r.averageMs, 9) << "a round of the old thread";
    }
}

TEST(Ping, ResultsStillQueuedAtTheStopAreNotTaken)
{
    FakeIcmp icmp({5, 0});
    ResultWindow window;
    TPing ping;
    window.ping = &ping;
    ping.Load(FakeIcmp::Name);
    // With a 20 ms period and no pumping during the sleep, many results pile up in the queue;
    // after the stop and the new start, none of them may be taken.
    ASSERT_TRUE(ping.Start(window.Handle(), 20, "127.0.0.1"));
    Sleep(300); // rounds posted and not yet read
    ping.Stop();
    // The 5000 ms period allows exactly one new round within the pumps that follow.
    ASSERT_TRUE(ping.Start(window.Handle(), 5000, "127.0.0.1"));
    ASSERT_TRUE(window.WaitForResults(1));
    testenv::Pump(300);
    EXPECT_EQ(window.results.size(), 1u) << "only the first round of the new thread";
    ping.Stop();
    // A message posted by hand while nothing runs is refused as well.
    PostMessageA(window.Handle(), WM_PING_RESULT, 0, 7);
    testenv::Pump(100);
    EXPECT_EQ(window.results.size(), 1u) << "nothing is taken while no thread runs";
}

TEST(Ping, UnresolvableHostReportsFailedRounds)
{
    FakeIcmp icmp({5, 0});
    ResultWindow window;
    TPing ping;
    ping.Load(FakeIcmp::Name);
    // The .invalid name never resolves, so each round fails without any echo sent; the long wait
    // covers slow name lookup.
    ASSERT_TRUE(ping.Start(window.Handle(), 100, "no-such-host.invalid"));
    ASSERT_TRUE(window.WaitForResults(2, 30000));
    ping.Stop();
    EXPECT_EQ(window.results[0].failed, 1u);
    EXPECT_EQ(FakeIcmp::State().echoes, 0);
}

TEST(Ping, MissingLibraryIsReportedAndNothingStarts)
{
    TPing ping;
    // Both a missing file and a library without the ICMP functions throw EPingBadLibrary; after
    // that, Start returns false and no thread runs.
    EXPECT_THROW(ping.Load("no-such-icmp.dll"), EPingBadLibrary);
    EXPECT_FALSE(ping.IsLoaded());
    EXPECT_FALSE(ping.Start(nullptr, 100, "127.0.0.1"));
    EXPECT_FALSE(ping.IsRunning());
    // A library without the ICMP functions.
    EXPECT_THROW(ping.Load("kernel32.dll"), EPingBadLibrary);
}

}
