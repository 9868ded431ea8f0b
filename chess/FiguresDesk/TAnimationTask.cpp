#include "FiguresDesk/TAnimationTask.h"

TAnimationTask::TAnimationTask(HWND window, const Timer::TFireEvent& fire)
    : window_(window), timer_(GetWindowTimer(window))
{
    timer_->OnFire = fire;
}

TAnimationTask::~TAnimationTask()
{
    // The closure is left in place: it may be the one running now. A released timer fires
    // nothing more.
    if (id_ != -1)
        timer_->RemoveTask(id_);
    ReleaseWindowTimer(window_);
}

void TAnimationTask::Start(int milliseconds)
{
    if (id_ == -1)
        id_ = timer_->AddTask(nullptr, milliseconds, false);
}
