// The players' clocks: set by the server, the mover's one run a second at a time by the
// window's task timer while the game runs.
#include "GraphicsDesk/TGraphicsDesk.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "TGlTimer/TGlTimer.h"

namespace {

const int kClockInterval = 1000;

// Ends the task when it runs and marks it stopped.
void KillClockTask(HWND window, int& task)
{
    if (task == -1)
        return;
    if (TGlTimer* timer = GetWindowTimer(window))
        timer->KillTask(task);
    task = -1;
}

}

void TGraphicsDesk::SetClockTime(int side, int seconds)
{
    Record("SetClockTime", {bcbAnsiString(side), bcbAnsiString(seconds)});
    if (TUserStripTbl* strip = GetStripBySide(side))
        strip->Clock()->SetSeconds(seconds < 0 ? 0 : seconds);
}

void TGraphicsDesk::ResetClocks()
{
    SetClockTime(0, Conventions.PlayTime * 60);
    SetClockTime(1, Conventions.PlayTime * 60);
}

void TGraphicsDesk::StartClock(int seconds)
{
    if (seconds != -1)
        SetClockTime(sideToMove_, seconds);
    if (gameState_ != gsRunning)
        return;
    if (!LightPlayer || !DarkPlayer || LightPlayer->State != stAccepted || DarkPlayer->State != stAccepted)
        return;
    if (sideToMove_ > 1)
        return;
    KillClockTask(Handle(), darkClockTask_);
    KillClockTask(Handle(), lightClockTask_);
    TGlTimer* timer = GetWindowTimer(Handle());
    if (!timer)
        return;
    (sideToMove_ == 0 ? lightClockTask_ : darkClockTask_) = timer->AddTask(nullptr, kClockInterval, true);
}

void TGraphicsDesk::StopClocks()
{
    KillClockTask(Handle(), darkClockTask_);
    KillClockTask(Handle(), lightClockTask_);
}

void TGraphicsDesk::ClockTick(Timer::TTimerTask* task)
{
    if (!task)
        return;
    const int side = task->Id == lightClockTask_ ? 0 : task->Id == darkClockTask_ ? 1 : -1;
    if (side == -1)
        return;
    if (TUserStripTbl* strip = GetStripBySide(side))
        strip->Clock()->Tick();
}
