#pragma once
#include "TGlTimer/TGlTimer.h"

// The one-shot task that starts a window's animation, on the window's own TGlTimer, which it
// holds from construction to destruction.
class TAnimationTask {
public:
    TAnimationTask(HWND window, const Timer::TFireEvent& fire);
    // Removes a pending task, then releases the window's timer; throws nothing.
    ~TAnimationTask();
    TAnimationTask(const TAnimationTask&) = delete;
    TAnimationTask& operator=(const TAnimationTask&) = delete;

    // Adds the task unless one is pending; throws Timer::ECantAddTask.
    void Start(int milliseconds);
    bool Pending() const { return id_ != -1; }
    bool Is(const Timer::TTimerTask* task) const { return task && id_ != -1 && task->Id == id_; }
    // The task has fired and its work is over.
    void Done() { id_ = -1; }

private:
    HWND window_;
    TGlTimer* timer_;
    int id_ = -1;
};
