#include "TPacedRefresh/TPacedRefresh.h"
#include "TGlTimer/TGlTimer.h"
#include <algorithm>
#include <utility>
#include <vector>

TPacedRefresh::TPacedRefresh(HWND window, std::function<void()> refresh)
    : window_(window), refresh_(std::move(refresh)), last_(Timer::Now() - Interval)
{
}

TPacedRefresh::~TPacedRefresh()
{
    if (TGlTimer* timer = FindWindowTimer(window_))
        timer->RemoveTasksOf(this);
}

void TPacedRefresh::Request()
{
    pending_ = true;
    const int elapsed = static_cast<int>(Timer::Now() - last_);
    if (elapsed >= Interval || elapsed < 0) {
        RefreshNow();
        return;
    }
    // One task at a time; one that was killed by another party is armed again.
    TGlTimer* timer = GetWindowTimer(window_);
    const std::vector<Timer::TTimerTask>& tasks = timer->Tasks();
    if (std::none_of(tasks.begin(), tasks.end(), [this](const Timer::TTimerTask& t) { return t.Receiver == this; }))
        timer->AddTask(this, Interval - elapsed, false);
}

void TPacedRefresh::RefreshNow()
{
    if (!pending_)
        return;
    pending_ = false;
    refresh_();
    // The interval runs from the end of the refresh, which may take longer than it.
    last_ = Timer::Now();
}

void TPacedRefresh::Restart()
{
    pending_ = false;
    last_ = Timer::Now() - Interval;
}

void TPacedRefresh::OnTimerEvent(Timer::TTimerEvent*)
{
    if (pending_)
        Request();
}
