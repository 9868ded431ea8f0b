#include "TGlTimer/TGlTimer.h"
#include "support/Boxes.h"
#include "support/TestEnv.h"
#include "vcl/SysUtils.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

DWORD g_now = 100000;
DWORD FakeNow()
{
    return g_now;
}

// Records the tasks that fired through the timer's closure; may act from inside a handler.
class TRecorder : public TObject {
public:
    void OnFire(Timer::TTimerTask* task)
    {
        fired.push_back(*task);
        if (action)
            action(task);
    }
    std::vector<Timer::TTimerTask> fired;
    std::function<void(Timer::TTimerTask*)> action;
};

HWND FakeWindow(int n)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7000 + n));
}

// A timer on a fake clock: Tick is called by the test after moving the clock.
class TimerOnFakeClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = Timer::SetTickSource(FakeNow);
        timer_ = GetWindowTimer(FakeWindow(1));
        timer_->OnFire = Timer::TFireEvent(&recorder_, &TRecorder::OnFire);
    }
    void TearDown() override
    {
        ReleaseWindowTimer(FakeWindow(1));
        Timer::SetTickSource(previous_);
    }
    void Advance(DWORD ms) { g_now += ms; }

    Timer::TTickSource previous_ = nullptr;
    TGlTimer* timer_ = nullptr;
    TRecorder recorder_;
};

TEST_F(TimerOnFakeClock, RegistryGivesOneTimerPerWindow)
{
    EXPECT_EQ(GetWindowTimer(FakeWindow(1)), timer_);
    EXPECT_EQ(timer_->GetOwnerWindow(), FakeWindow(1));
    TGlTimer* other = GetWindowTimer(FakeWindow(2));
    EXPECT_NE(other, timer_);
    ReleaseWindowTimer(FakeWindow(2));
    ReleaseWindowTimer(FakeWindow(2));
    EXPECT_EQ(GetWindowTimer(FakeWindow(1)), timer_);
}

// Ids never come back, in a timer or in another one, so an id kept after its task ended
// kills nothing.
TEST_F(TimerOnFakeClock, TaskIdsNeverRepeatAndAStaleIdKillsNothing)
{
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(timer_->AddTask(nullptr, 1000, true));
    EXPECT_TRUE(timer_->KillTask(ids[0]));
    EXPECT_TRUE(timer_->KillTask(ids[2]));
    ids.push_back(timer_->AddTask(nullptr, 1000, true));
    TGlTimer* other = GetWindowTimer(FakeWindow(2));
    ids.push_back(other->AddTask(nullptr, 1000, true));
    for (int id : {ids[1], ids[3]})
        EXPECT_TRUE(timer_->KillTask(id));
    EXPECT_EQ(timer_->TaskCount(), 0);
    // The list is empty again: a fresh id still.
    ids.push_back(timer_->AddTask(nullptr, 1000, true));
    for (size_t i = 1; i < ids.size(); ++i)
        EXPECT_GT(ids[i], ids[i - 1]) << "id " << i;
    for (int stale : {ids[0], ids[1], ids[2], ids[3]})
        EXPECT_FALSE(timer_->KillTask(stale)) << stale;
    EXPECT_FALSE(timer_->KillTask(42000000));
    EXPECT_EQ(timer_->TaskCount(), 1);
    EXPECT_EQ(other->TaskCount(), 1);
    ReleaseWindowTimer(FakeWindow(2));
}

TEST_F(TimerOnFakeClock, KillingTheLastTaskLeavesNoWin32Timer)
{
    int id = timer_->AddTask(nullptr, 500, false);
    const UINT_PTR armed = timer_->GetTimerId();
    EXPECT_NE(armed, 0u);
    EXPECT_FALSE(timer_->KillTask(-1));
    EXPECT_EQ(timer_->GetTimerId(), armed) << "KillTask(-1) must not re-arm";
    EXPECT_TRUE(timer_->KillTask(id));
    EXPECT_EQ(timer_->GetTimerId(), 0u);
    EXPECT_EQ(timer_->TaskCount(), 0);
}

TEST_F(TimerOnFakeClock, RepeatingTaskFiresOncePerTickAndIsRearmed)
{
    int repeating = timer_->AddTask(nullptr, 1000, true);
    int once = timer_->AddTask(nullptr, 1500, false);
    Advance(1000);
    timer_->Tick();
    ASSERT_EQ(recorder_.fired.size(), 1u);
    EXPECT_EQ(recorder_.fired[0].Id, repeating);
    EXPECT_EQ(recorder_.fired[0].Counter, 1000);
    EXPECT_EQ(timer_->Tasks()[0].Remaining, 1000);
    EXPECT_EQ(timer_->GetArmedTaskId(), once);
    EXPECT_EQ(timer_->GetArmedTimeOut(), 500);
    Advance(1000); // the one-shot task is 500 ms late: both fire, in list order
    timer_->Tick();
    ASSERT_EQ(recorder_.fired.size(), 3u);
    EXPECT_EQ(recorder_.fired[1].Id, repeating);
    EXPECT_EQ(recorder_.fired[1].Counter, 2000);
    EXPECT_EQ(recorder_.fired[2].Id, once);
    EXPECT_EQ(timer_->TaskCount(), 1);
    EXPECT_NE(timer_->GetTimerId(), 0u);
}

TEST_F(TimerOnFakeClock, CounterWrapsAtSixteenBits)
{
    timer_->AddTask(nullptr, 40000, true);
    Advance(40000);
    timer_->Tick();
    Advance(40000);
    timer_->Tick();
    ASSERT_EQ(recorder_.fired.size(), 2u);
    EXPECT_EQ(recorder_.fired[1].Counter, static_cast<unsigned short>(80000 % 65536));
}

TEST_F(TimerOnFakeClock, TaskDueWhenAnotherIsAddedArmsOneMillisecond)
{
    int due = timer_->AddTask(nullptr, 50, false);
    Advance(80);
    timer_->AddTask(nullptr, 1000, false);
    EXPECT_EQ(timer_->GetArmedTaskId(), due);
    EXPECT_EQ(timer_->GetArmedTimeOut(), 1);
    Advance(1);
    timer_->Tick();
    ASSERT_EQ(recorder_.fired.size(), 1u);
    EXPECT_EQ(recorder_.fired[0].Id, due);
}

TEST_F(TimerOnFakeClock, TaskKilledFromItsOwnHandler)
{
    int id = timer_->AddTask(nullptr, 100, true);
    bool killed = false;
    int added = -1;
    recorder_.action = [&](Timer::TTimerTask* task) {
        killed = timer_->KillTask(task->Id);
        added = timer_->AddTask(nullptr, 300, false);
    };
    Advance(100);
    timer_->Tick();
    EXPECT_TRUE(killed);
    EXPECT_NE(added, id) << "an id is never given twice";
    recorder_.action = nullptr;
    Advance(100);
    timer_->Tick();
    EXPECT_EQ(recorder_.fired.size(), 1u);
    Advance(200);
    timer_->Tick();
    ASSERT_EQ(recorder_.fired.size(), 2u);
    EXPECT_EQ(recorder_.fired[1].Id, added);
    EXPECT_EQ(timer_->GetTimerId(), 0u);
}

class TReceiver : public Timer::ITimerReceiver {
public:
    void OnTimerEvent(Timer::TTimerEvent* event) override { events.push_back(*event); }
    std::vector<Timer::TTimerEvent> events;
};

TEST_F(TimerOnFakeClock, ReceiverGetsTheEventRecord)
{
    TReceiver receiver;
    timer_->AddTask(&receiver, 10, true);
    timer_->AddTask(nullptr, 10, true);
    Advance(10);
    timer_->Tick();
    ASSERT_EQ(receiver.events.size(), 1u);
    EXPECT_EQ(receiver.events[0].Receiver, &receiver);
    EXPECT_EQ(receiver.events[0].Code, 10001);
    EXPECT_EQ(recorder_.fired.size(), 1u) << "the closure is for tasks without receiver";
    EXPECT_FALSE(timer_->KillTaskOf(nullptr));
    EXPECT_TRUE(timer_->KillTaskOf(&receiver));
    EXPECT_FALSE(timer_->KillTaskOf(&receiver));
    EXPECT_EQ(timer_->TaskCount(), 1);
}

class TActingReceiver : public Timer::ITimerReceiver {
public:
    explicit TActingReceiver(std::vector<std::string>& log, const char* name) : log_(log), name_(name) {}
    void OnTimerEvent(Timer::TTimerEvent*) override
    {
        log_.push_back(name_);
        if (action)
            action();
    }
    std::function<void()> action;

private:
    std::vector<std::string>& log_;
    const char* name_;
};

// Three tasks due in one tick; the first one's handler kills the second: it does not fire,
// and the kill finds it whether it repeats or not.
TEST_F(TimerOnFakeClock, ATickFiresOnlyTheTasksThatStillExistAtTheirTurn)
{
    struct Case {
        const char* name;
        bool repeat;
        bool byReceiver;
    } cases[] = {{"one-shot by id", false, false}, {"repeating by id", true, false},
                 {"one-shot by receiver", false, true}, {"repeating by receiver", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        TActingReceiver a(log, "a"), b(log, "b"), last(log, "c");
        timer_->AddTask(&a, 100, c.repeat);
        const int second = timer_->AddTask(&b, 100, c.repeat);
        timer_->AddTask(&last, 100, c.repeat);
        bool killed = false;
        a.action = [&] { killed = c.byReceiver ? timer_->KillTaskOf(&b) : timer_->KillTask(second); };
        Advance(100);
        timer_->Tick();
        EXPECT_TRUE(killed);
        EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(timer_->TaskCount(), c.repeat ? 2 : 0);
        timer_->KillTaskOf(&a);
        timer_->KillTaskOf(&last);
    }
}

// The Win32 timer is armed for the other tasks while a handler runs; a task whose handler runs
// is not fired again meanwhile.
TEST_F(TimerOnFakeClock, TheTimerIsArmedBeforeAHandlerRunsAndItsOwnTaskIsNotFiredAgainInIt)
{
    const int first = timer_->AddTask(nullptr, 100, true);
    const int other = timer_->AddTask(nullptr, 150, true);
    UINT_PTR armedInHandler = 0;
    int armedTask = -1;
    int depth = 0;
    recorder_.action = [&](Timer::TTimerTask* task) {
        if (task->Id != first || depth > 0)
            return;
        ++depth;
        armedInHandler = timer_->GetTimerId();
        armedTask = timer_->GetArmedTaskId();
        // As a box's loop would: the clock goes on and the timer fires inside the handler.
        Advance(100);
        timer_->Tick();
        --depth;
    };
    Advance(100);
    timer_->Tick();
    EXPECT_NE(armedInHandler, 0u);
    EXPECT_EQ(armedTask, other);
    ASSERT_EQ(recorder_.fired.size(), 2u);
    EXPECT_EQ(recorder_.fired[0].Id, first);
    EXPECT_EQ(recorder_.fired[1].Id, other) << "the first task's next firing is skipped while its handler runs";
    recorder_.action = nullptr;
    Advance(100);
    timer_->Tick();
    ASSERT_EQ(recorder_.fired.size(), 3u);
    EXPECT_EQ(recorder_.fired[2].Id, first);
}

// Removal for destructors: no other due task fires, so no handler's exception leaves it.
// A late tick collects several due tasks; the first one's handler runs a loop. The others fire
// in the loop's ticks, not only once the handler has returned, and once per due time.
TEST_F(TimerOnFakeClock, TasksDueInTheSameTickFireInsideTheFirstOnesLoop)
{
    const int first = timer_->AddTask(nullptr, 100, true);
    const int other = timer_->AddTask(nullptr, 150, true);
    const int once = timer_->AddTask(nullptr, 120, false);
    std::vector<int> firedInLoop;
    bool inLoop = false;
    recorder_.action = [&](Timer::TTimerTask* task) {
        if (inLoop) {
            firedInLoop.push_back(task->Id);
            return;
        }
        if (task->Id != first)
            return;
        inLoop = true;
        timer_->Tick();
        Advance(150);
        timer_->Tick();
        inLoop = false;
    };
    Advance(200);
    timer_->Tick();
    const std::vector<int> expectedInLoop{other, once, other};
    EXPECT_EQ(firedInLoop, expectedInLoop);
    std::vector<int> order;
    for (const Timer::TTimerTask& task : recorder_.fired)
        order.push_back(task.Id);
    const std::vector<int> expected{first, other, once, other};
    EXPECT_EQ(order, expected) << "the outer tick fires nothing its loop has fired";
}

TEST_F(TimerOnFakeClock, RemovingATaskFiresNothingAndThrowsNothing)
{
    std::vector<std::string> log;
    TActingReceiver thrower(log, "thrower");
    thrower.action = [] { throw Exception("Сбой задачи"); };
    const int gone = timer_->AddTask(nullptr, 500, false);
    timer_->AddTask(&thrower, 100, false);
    Advance(200);
    EXPECT_NO_THROW(timer_->RemoveTask(gone));
    EXPECT_NO_THROW(timer_->RemoveTasksOf(&thrower));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(timer_->TaskCount(), 0);
    EXPECT_EQ(timer_->GetTimerId(), 0u);
}

// A window whose state is freed with the window, and which releases its timer then,
// as every component of the system does.
class TTimedWindow {
public:
    explicit TTimedWindow(bool closeOnFirstTask) : closeOnFirstTask_(closeOnFirstTask)
    {
        static ATOM atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "LibTestTimedWindow";
            return RegisterClassA(&wc);
        }();
        (void)atom;
        for (int& n : fires)
            n = 0;
        wnd = CreateWindowA("LibTestTimedWindow", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), this);
        timer = GetWindowTimer(wnd);
        timer->OnFire = Timer::TFireEvent(this, &TTimedWindow::OnFire);
    }
    // Adds the window's next task, counted in fires by the order of adding.
    void Add(int interval, bool repeat) { ids.push_back(timer->AddTask(nullptr, interval, repeat)); }
    void OnFire(Timer::TTimerTask* task)
    {
        const size_t index = std::find(ids.begin(), ids.end(), task->Id) - ids.begin();
        if (index >= ids.size())
            return;
        ++fires[index];
        if (closeOnFirstTask_ && index == 0)
            DestroyWindow(wnd); // frees this object
    }
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
                                                      reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
        if (msg == WM_DESTROY) {
            ReleaseWindowTimer(wnd);
            delete reinterpret_cast<TTimedWindow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
            ++destroyed;
        }
        return DefWindowProcA(wnd, msg, wp, lp);
    }
    HWND wnd = nullptr;
    TGlTimer* timer = nullptr;
    std::vector<int> ids;
    static int fires[3];
    static int destroyed;

private:
    bool closeOnFirstTask_;
};
int TTimedWindow::fires[3];
int TTimedWindow::destroyed = 0;

TEST(TimerRealClock, ManyTasksShareOneWin32Timer)
{
    TTimedWindow* window = new TTimedWindow(false);
    TGlTimer* timer = window->timer;
    const int* fires = TTimedWindow::fires;
    window->Add(20, false);
    window->Add(30, true);
    window->Add(60, false);
    ASSERT_TRUE(testenv::WaitFor([&] { return fires[0] == 1 && fires[2] == 1 && fires[1] >= 3; }, 5000));
    EXPECT_EQ(timer->TaskCount(), 1);
    EXPECT_NE(timer->GetTimerId(), 0u);
    DestroyWindow(window->wnd);
}

// The handler of the first due task destroys the owner window, which frees the window's
// state and releases its timer; the timer must neither fire the other due tasks nor
// touch itself afterwards.
TEST(TimerRealClock, OwnerWindowDestroyedFromAFireHandler)
{
    TTimedWindow* window = new TTimedWindow(true);
    HWND wnd = window->wnd;
    const int destroyedBefore = TTimedWindow::destroyed;
    window->Add(20, false);
    window->Add(20, true);
    window->Add(20, true);
    ASSERT_TRUE(testenv::WaitFor([&] { return TTimedWindow::destroyed > destroyedBefore; }, 5000));
    testenv::Pump(100);
    EXPECT_EQ(TTimedWindow::fires[0], 1);
    EXPECT_EQ(TTimedWindow::fires[1] + TTimedWindow::fires[2], 0);
    EXPECT_FALSE(IsWindow(wnd));
    TGlTimer* fresh = GetWindowTimer(wnd);
    EXPECT_EQ(fresh->TaskCount(), 0);
    ReleaseWindowTimer(wnd);
}

// A handler that adds a task arms the Win32 timer inside the tick, which arms it again as it
// ends: once every task has fired, no Win32 timer is left to fire for ever.
TEST(TimerRealClock, ATaskAddedByAHandlerLeavesNoTimerBehind)
{
    TGlTimer* timer = GetWindowTimer(FakeWindow(10));
    TRecorder recorder;
    recorder.action = [&](Timer::TTimerTask*) {
        if (recorder.fired.size() < 3)
            timer->AddTask(nullptr, 10, false);
    };
    timer->OnFire = Timer::TFireEvent(&recorder, &TRecorder::OnFire);
    timer->AddTask(nullptr, 10, false);
    ASSERT_TRUE(testenv::WaitFor([&] { return recorder.fired.size() == 3; }, 5000));
    EXPECT_EQ(timer->TaskCount(), 0);
    int timerMessages = 0;
    const DWORD end = GetTickCount() + 300;
    while (GetTickCount() < end) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TIMER)
                ++timerMessages;
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
    EXPECT_EQ(timerMessages, 0);
    ReleaseWindowTimer(FakeWindow(10));
}

// A handler runs a message loop, as a box does: the window's other task goes on firing in it.
TEST(TimerRealClock, OtherTasksFireWhileAHandlerRunsALoop)
{
    TGlTimer* timer = GetWindowTimer(FakeWindow(11));
    TRecorder recorder;
    int boxTask = -1;
    int otherTask = -1;
    bool looped = false;
    bool inLoop = false;
    int othersInLoop = 0;
    int reentries = 0;
    recorder.action = [&](Timer::TTimerTask* task) {
        if (inLoop) {
            if (task->Id == otherTask)
                ++othersInLoop;
            else
                ++reentries;
            return;
        }
        if (task->Id != boxTask || looped)
            return;
        inLoop = true;
        testenv::WaitFor([&] { return othersInLoop >= 3; }, 5000);
        inLoop = false;
        looped = true;
    };
    timer->OnFire = Timer::TFireEvent(&recorder, &TRecorder::OnFire);
    boxTask = timer->AddTask(nullptr, 10, true);
    otherTask = timer->AddTask(nullptr, 15, true);
    ASSERT_TRUE(testenv::WaitFor([&] { return looped; }, 10000));
    EXPECT_GE(othersInLoop, 3);
    EXPECT_EQ(reentries, 0) << "the handler's own task waits for it";
    ReleaseWindowTimer(FakeWindow(11));
}

// An exception out of a handler is reported by the application and the timer goes on.
TEST(TimerRealClock, HandlerExceptionIsReportedAndTasksGoOn)
{
    testenv::ScopedBoxAnswer boxes;
    TGlTimer* timer = GetWindowTimer(FakeWindow(9));
    TRecorder recorder;
    recorder.action = [](Timer::TTimerTask*) { throw Exception("Сбой задачи"); };
    timer->OnFire = Timer::TFireEvent(&recorder, &TRecorder::OnFire);
    timer->AddTask(nullptr, 20, true);
    ASSERT_TRUE(testenv::WaitFor([&] { return recorder.fired.size() >= 3; }, 5000));
    ReleaseWindowTimer(FakeWindow(9));
    ASSERT_GE(boxes.Boxes().size(), 3u);
    EXPECT_NE(boxes.Boxes()[0].text.find("Сбой задачи"), std::string::npos) << boxes.Boxes()[0].text;
}

}
