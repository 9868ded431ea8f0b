#include "FiguresDesk/TAnimationTask.h"

TAnimationTask::TAnimationTask(HWND window, const Timer::TFireEvent& fire)
    : window_(window), timer_(GetWindowTimer(window))
{
    timer_->OnFire = fire;
}

TAnimationTask::~TAnimationTask()
{
    if (id_ != -1)
        timer_->KillTask(id_);
    timer_->OnFire = Timer::TFireEvent();
    ReleaseWindowTimer(window_);
}

void TAnimationTask::Start(int milliseconds)
{
    if (id_ == -1)
        id_ = timer_->AddTask(nullptr, milliseconds, false);
}
