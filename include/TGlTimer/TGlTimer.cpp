#include "TGlTimer/TGlTimer.h"
#include <algorithm>
#include <climits>

namespace {
Timer::TTickSource g_tickSource = nullptr;
// Ids go up across all timers of the module and are never given twice.
int g_lastId = -1;

int NextTaskId()
{
    g_lastId = g_lastId == INT_MAX ? 0 : g_lastId + 1;
    return g_lastId;
}
}

Timer::TTickSource Timer::SetTickSource(TTickSource source)
{
    TTickSource previous = g_tickSource;
    g_tickSource = source;
    return previous;
}

DWORD Timer::Now()
{
    return g_tickSource ? g_tickSource() : GetTickCount();
}

TGlTimer::TGlTimer(HWND owner) : owner_(owner), last_(Timer::Now()) {}

TGlTimer::~TGlTimer()
{
    Disarm();
}

int TGlTimer::AddTask(Timer::ITimerReceiver* receiver, int interval, bool repeat)
{
    const int elapsed = static_cast<int>(Timer::Now() - last_);
    Disarm();
    for (Timer::TTimerTask& task : tasks_)
        task.Remaining -= elapsed;
    const int id = NextTaskId();
    tasks_.push_back(Timer::TTimerTask{receiver, id, interval, interval, 0, repeat});
    Arm(owner_);
    last_ = Timer::Now();
    return id;
}

bool TGlTimer::KillTask(int id)
{
    if (id == -1)
        return false;
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Timer::TTimerTask& t) { return t.Id == id; });
    const bool found = it != tasks_.end();
    if (found)
        tasks_.erase(it);
    Run(false);
    return found;
}

bool TGlTimer::KillTaskOf(Timer::ITimerReceiver* receiver)
{
    if (!receiver)
        return false;
    auto it = std::find_if(tasks_.begin(), tasks_.end(),
                           [receiver](const Timer::TTimerTask& t) { return t.Receiver == receiver; });
    if (it == tasks_.end())
        return false;
    tasks_.erase(it);
    Run(false);
    return true;
}

void TGlTimer::Tick()
{
    Run(true);
}

void TGlTimer::Run(bool fromTimer)
{
    ++tickDepth_;
    const DWORD now = Timer::Now();
    const int elapsed = static_cast<int>(now - last_);
    last_ = now;
    Disarm();
    // The tasks an outer tick collected and has not reached yet are due now when the Win32 timer
    // fires: a handler of that tick runs a loop. They fire here, and the outer tick skips them.
    std::vector<int> due;
    if (fromTimer)
        due.swap(waiting_);
    for (Timer::TTimerTask& task : tasks_) {
        task.Remaining = std::max(0, task.Remaining - elapsed);
        if (task.Remaining >= 1)
            continue;
        if (task.Repeat)
            task.Remaining = task.Interval;
        // A task fires once however late, and not again while its own handler runs.
        if (Running(task.Id) || Listed(due, task.Id) || Listed(waiting_, task.Id))
            continue;
        task.Counter = static_cast<unsigned short>(task.Counter + task.Interval);
        due.push_back(task.Id);
    }
    waiting_.insert(waiting_.end(), due.begin(), due.end());
    try {
        // Armed before the handlers run: one showing a box holds no other task back.
        try {
            Arm(nullptr, due.empty() ? -1 : due.front());
        } catch (const Timer::ECantAddTask&) {
        }
        // A handler may destroy the owner window, which releases this timer: the remaining
        // tasks belong to that window and are not fired.
        for (size_t i = 0; i < due.size() && !released_; ++i)
            FireDue(due[i]);
    } catch (...) {
        // The tasks not reached stay waiting and fire at the next tick.
        FinishTick(false);
        throw;
    }
    FinishTick(true);
}

bool TGlTimer::Listed(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool TGlTimer::Running(int id) const
{
    return Listed(running_, id);
}

void TGlTimer::FireDue(int id)
{
    auto waiting = std::find(waiting_.begin(), waiting_.end(), id);
    if (waiting == waiting_.end())
        return; // a loop under an earlier handler of this tick has fired it
    waiting_.erase(waiting);
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Timer::TTimerTask& t) { return t.Id == id; });
    if (it == tasks_.end())
        return;
    Timer::TTimerTask task = *it;
    if (!task.Repeat)
        tasks_.erase(it);
    struct TRunningEnd {
        TGlTimer& timer;
        int id;
        ~TRunningEnd()
        {
            auto it = std::find(timer.running_.begin(), timer.running_.end(), id);
            if (it != timer.running_.end())
                timer.running_.erase(it);
        }
    } end{*this, id};
    running_.push_back(id);
    Fire(task);
}

void TGlTimer::FinishTick(bool reportArmFailure)
{
    --tickDepth_;
    if (released_) {
        if (tickDepth_ == 0)
            delete this;
        return;
    }
    if (reportArmFailure) {
        Arm(nullptr);
        return;
    }
    try {
        Arm(nullptr);
    } catch (const Timer::ECantAddTask&) {
    }
}

void TGlTimer::RemoveTask(int id) noexcept
{
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Timer::TTimerTask& t) { return t.Id == id; });
    if (it != tasks_.end())
        tasks_.erase(it);
    if (tasks_.empty())
        Disarm();
}

void TGlTimer::RemoveTasksOf(Timer::ITimerReceiver* receiver) noexcept
{
    if (!receiver)
        return;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [receiver](const Timer::TTimerTask& t) { return t.Receiver == receiver; }),
                 tasks_.end());
    if (tasks_.empty())
        Disarm();
}

void TGlTimer::Fire(Timer::TTimerTask& task)
{
    if (task.Receiver) {
        Timer::TTimerEvent event{task.Receiver, Timer::TIMER_EVENT_CODE, 0, 0, 0};
        task.Receiver->OnTimerEvent(&event);
    } else if (OnFire) {
        OnFire(&task);
    }
}

void TGlTimer::Arm(HWND errorOwner, int firing)
{
    // A task added while a Tick runs has armed the timer already; two would both fire for ever.
    Disarm();
    if (tasks_.empty())
        return;
    // Tasks waiting for their turn in a running tick are due at once, should a handler loop.
    auto soon = std::find_if(waiting_.begin(), waiting_.end(), [firing](int id) { return id != firing; });
    if (soon != waiting_.end()) {
        armedTask_ = *soon;
        armedTimeOut_ = 1;
    } else {
        auto nearest = std::min_element(tasks_.begin(), tasks_.end(),
                                        [](const Timer::TTimerTask& a, const Timer::TTimerTask& b) {
                                            return a.Remaining < b.Remaining;
                                        });
        armedTask_ = nearest->Id;
        armedTimeOut_ = std::max(1, nearest->Remaining);
    }
    timerId_ = SetTimer(nullptr, 0, static_cast<UINT>(armedTimeOut_), GlTimerProc);
    if (!timerId_)
        throw Timer::ECantAddTask(errorOwner, GetLastError());
}

void TGlTimer::Disarm()
{
    if (timerId_) {
        KillTimer(nullptr, timerId_);
        timerId_ = 0;
    }
}

void TGlTimer::Release()
{
    Disarm();
    if (tickDepth_ > 0)
        released_ = true;
    else
        delete this;
}
