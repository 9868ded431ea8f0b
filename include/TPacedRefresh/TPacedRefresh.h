#pragma once
#include "TGlTimer/TimerTypes.h"
#include <functional>

// Brings controls up to date with what the lines left for them, at most once per Interval: at
// once when the last refresh is that long ago, otherwise by a task of the window's timer when
// it is. Each refresh redraws its controls, which costs far more than the lines' handling.
class TPacedRefresh : public Timer::ITimerReceiver {
public:
    // ms: under a flood of lines, five refreshes a second; a change after a quiet spell is
    // drawn at once.
    static constexpr int Interval = 200;

    // window: the window whose timer carries the task.
    TPacedRefresh(HWND window, std::function<void()> refresh);
    // Its task goes with it.
    ~TPacedRefresh();
    TPacedRefresh(const TPacedRefresh&) = delete;
    TPacedRefresh& operator=(const TPacedRefresh&) = delete;

    // Something is stale: refreshed now or when the interval is over.
    void Request();
    bool Pending() const { return pending_; }
    // What is stale is refreshed now.
    void RefreshNow();
    // Nothing is stale, and the next request is refreshed at once.
    void Restart();

    void OnTimerEvent(Timer::TTimerEvent* event) override;

private:
    HWND window_;
    std::function<void()> refresh_;
    bool pending_ = false;
    DWORD last_;
};
