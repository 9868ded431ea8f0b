#include "TGlTimer/TGlTimer.h"
#include "support/Boxes.h"
#include "support/TestEnv.h"
#include "vcl/SysUtils.h"
#include <gtest/gtest.h>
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

TEST_F(TimerOnFakeClock, NewIdIsAboveEveryIdInTheList)
{
    EXPECT_EQ(timer_->AddTask(nullptr, 1000, true), 0);
    EXPECT_EQ(timer_->AddTask(nullptr, 1000, true), 1);
    EXPECT_EQ(timer_->AddTask(nullptr, 1000, true), 2);
    EXPECT_TRUE(timer_->KillTask(0));
    EXPECT_TRUE(timer_->KillTask(2));
    EXPECT_EQ(timer_->AddTask(nullptr, 1000, true), 2); // list 1
    for (int i = 0; i < 4; ++i)
        timer_->AddTask(nullptr, 1000, true); // list 1 2 3 4 5 6
    for (int id : {2, 3, 4})
        EXPECT_TRUE(timer_->KillTask(id));
    EXPECT_EQ(timer_->AddTask(nullptr, 1000, true), 7); // list 1 5 6
    EXPECT_FALSE(timer_->KillTask(42));
    EXPECT_EQ(timer_->TaskCount(), 4);
    for (int id : {1, 5, 6, 7})
        EXPECT_TRUE(timer_->KillTask(id));
    EXPECT_EQ(timer_->AddTask(nullptr, 1000, true), 0);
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
    EXPECT_EQ(added, id) << "the list was empty when it was added";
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
    void OnFire(Timer::TTimerTask* task)
    {
        ++fires[task->Id];
        if (closeOnFirstTask_ && task->Id == 0)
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
    timer->AddTask(nullptr, 20, false);
    timer->AddTask(nullptr, 30, true);
    timer->AddTask(nullptr, 60, false);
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
    TGlTimer* timer = window->timer;
    const int destroyedBefore = TTimedWindow::destroyed;
    timer->AddTask(nullptr, 20, false);
    timer->AddTask(nullptr, 20, true);
    timer->AddTask(nullptr, 20, true);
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
