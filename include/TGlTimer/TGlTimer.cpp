#include "TGlTimer/TGlTimer.h"
#include <algorithm>

namespace {
Timer::TTickSource g_tickSource = nullptr;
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
    int id = 0;
    for (Timer::TTimerTask& task : tasks_) {
        id = std::max(id, task.Id) + 1;
        task.Remaining -= elapsed;
    }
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
    std::vector<Timer::TTimerTask> due;
    for (size_t i = 0; i < tasks_.size();) {
        Timer::TTimerTask& task = tasks_[i];
        task.Remaining = std::max(0, task.Remaining - elapsed);
        if (task.Remaining >= 1) {
            ++i;
            continue;
        }
        task.Counter = static_cast<unsigned short>(task.Counter + task.Interval);
        due.push_back(task);
        if (task.Repeat) {
            task.Remaining = task.Interval;
            ++i;
        } else {
            tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    try {
        // A handler may destroy the owner window, which releases this timer: the remaining
        // tasks belong to that window and are not fired.
        for (size_t i = 0; i < due.size() && !released_; ++i)
            Fire(due[i]);
    } catch (...) {
        FinishTick(false);
        throw;
    }
    FinishTick(true);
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
    auto nearest = std::min_element(tasks_.begin(), tasks_.end(), [](const Timer::TTimerTask& a, const Timer::TTimerTask& b) {
        return a.Remaining < b.Remaining;
    });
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
