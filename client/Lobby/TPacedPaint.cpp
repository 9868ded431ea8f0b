#include "Lobby/TPacedPaint.h"

TPacedPaint::TPacedPaint(HWND timerWindow, HWND painted)
    : painted_(painted), refresh_(timerWindow, [this] { PaintNow(); })
{
}

void TPacedPaint::Paint()
{
    RECT invalid;
    if (!GetUpdateRect(painted_, &invalid, FALSE))
        return;
    UnionRect(&dirty_, &dirty_, &invalid);
    ValidateRect(painted_, &invalid);
    refresh_.Request();
}

void TPacedPaint::PaintNow()
{
    InvalidateRect(painted_, &dirty_, FALSE);
    dirty_ = RECT{};
    UpdateWindow(painted_);
}
