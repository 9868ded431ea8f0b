#pragma once
#include "TPacedRefresh/TPacedRefresh.h"
#include <functional>

// Draws what waits to be drawn of a window at most once per TPacedRefresh::Interval; in between,
// the window's invalid part is kept here, so that the message loop does not draw it.
class TPacedPaint {
public:
    // timerWindow: the window whose timer carries the task; painted: the window drawn.
    TPacedPaint(HWND timerWindow, HWND painted);
    // painted: the window drawn, asked at each paint; none (null) draws nothing. A window that
    // is not the one whose invalid part was kept gets nothing of it.
    TPacedPaint(HWND timerWindow, std::function<HWND()> painted);

    // The window's invalid part is drawn now, or when the interval is over.
    void Paint();
    bool Pending() const { return refresh_.Pending(); }

private:
    void PaintNow();

    std::function<HWND()> painted_;
    HWND dirtyWindow_ = nullptr;
    RECT dirty_{};
    TPacedRefresh refresh_;
};
