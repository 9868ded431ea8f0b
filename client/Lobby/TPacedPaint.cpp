/*
 * Collects a window's invalid area into dirty_ and validates it, then at most once per interval
 * invalidates that area again and draws it with UpdateWindow.
 */
#include "Lobby/TPacedPaint.h"
#include <utility>

TPacedPaint::TPacedPaint(HWND timerWindow, HWND painted)
    : TPacedPaint(timerWindow, [painted] { return painted; })
{
}

TPacedPaint::TPacedPaint(HWND timerWindow, std::function<HWND()> painted)
    : painted_(std::move(painted)), refresh_(timerWindow, [this] { PaintNow(); })
{
}

void TPacedPaint::Paint()
{
    const HWND window = painted_();
    RECT invalid;
    if (!window || !GetUpdateRect(window, &invalid, FALSE))
        return;
    // A different window starts a fresh area, so no part of another window's rectangle is carried
    // over.
    if (window != dirtyWindow_) {
        dirtyWindow_ = window;
        dirty_ = RECT{};
    }
    UnionRect(&dirty_, &dirty_, &invalid);
    ValidateRect(window, &invalid);
    refresh_.Request();
}

void TPacedPaint::PaintNow()
{
    const HWND window = painted_();
    if (window && window == dirtyWindow_) {
        InvalidateRect(window, &dirty_, FALSE);
        UpdateWindow(window);
    }
    dirtyWindow_ = nullptr;
    dirty_ = RECT{};
}
