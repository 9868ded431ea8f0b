#pragma once
#include "Lobby/TPacedRefresh.h"

// Draws what waits to be drawn of a window at most once per TPacedRefresh::Interval; in between,
// the window's invalid part is kept here, so that the message loop does not draw it.
class TPacedPaint {
public:
    // timerWindow: the window whose timer carries the task; painted: the window drawn.
    TPacedPaint(HWND timerWindow, HWND painted);

    // The window's invalid part is drawn now, or when the interval is over.
    void Paint();
    bool Pending() const { return refresh_.Pending(); }

private:
    void PaintNow();

    HWND painted_;
    RECT dirty_{};
    TPacedRefresh refresh_;
};
