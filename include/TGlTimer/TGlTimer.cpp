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
    Tick();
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
    Tick();
    return true;
}

void TGlTimer::Tick()
{
    ++tickDepth_;
    const DWORD now = Timer::Now();
    const int elapsed = static_cast<int>(now - last_);
    last_ = now;
    Disarm();
    std::vector<int> due;
    for (Timer::TTimerTask& task : tasks_) {
        task.Remaining = std::max(0, task.Remaining - elapsed);
        if (task.Remaining >= 1)
            continue;
        if (Pending(task.Id)) {
            // Its handler is running: this firing is skipped.
            if (task.Repeat)
                task.Remaining = task.Interval;
            continue;
        }
        task.Counter = static_cast<unsigned short>(task.Counter + task.Interval);
        due.push_back(task.Id);
        pending_.push_back(task.Id);
        if (task.Repeat)
            task.Remaining = task.Interval;
    }
    try {
        // Armed before the handlers run: one showing a box holds no other task back.
        try {
            Arm(nullptr);
        } catch (const Timer::ECantAddTask&) {
        }
        // A handler may destroy the owner window, which releases this timer: the remaining
        // tasks belong to that window and are not fired.
        for (size_t i = 0; i < due.size() && !released_; ++i)
            FireDue(due[i]);
    } catch (...) {
        // The tasks not reached fire at the next tick.
        for (int id : due)
            DropPending(id);
        FinishTick(false);
        throw;
    }
    FinishTick(true);
}

bool TGlTimer::Pending(int id) const
{
    return std::find(pending_.begin(), pending_.end(), id) != pending_.end();
}

void TGlTimer::DropPending(int id)
{
    auto it = std::find(pending_.begin(), pending_.end(), id);
    if (it != pending_.end())
        pending_.erase(it);
}

void TGlTimer::FireDue(int id)
{
    struct TPendingEnd {
        TGlTimer& timer;
        int id;
        ~TPendingEnd() { timer.DropPending(id); }
    } end{*this, id};
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Timer::TTimerTask& t) { return t.Id == id; });
    if (it == tasks_.end())
        return;
    Timer::TTimerTask task = *it;
    if (!task.Repeat)
        tasks_.erase(it);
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

void TGlTimer::Arm(HWND errorOwner)
{
    // A task added while a Tick runs has armed the timer already; two would both fire for ever.
    Disarm();
    if (tasks_.empty())
        return;
    // A one-shot task waiting for its turn in a running tick is not counted.
    auto waiting = [this](const Timer::TTimerTask& t) { return t.Remaining < 1 && Pending(t.Id); };
    auto nearest = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it)
        if (!waiting(*it) && (nearest == tasks_.end() || it->Remaining < nearest->Remaining))
            nearest = it;
    if (nearest == tasks_.end())
        return;
    armedTask_ = nearest->Id;
    armedTimeOut_ = std::max(1, nearest->Remaining);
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
