#pragma once
#include "TGlTimer/ITimer.h"
#include "vcl/Classes.h"
#include <vector>

namespace Timer {
using TFireEvent = TClosure<TTimerTask*>;
}

// Any number of tasks of one window on a single Win32 thread timer, armed for the nearest task.
// GUI thread only. Handlers may add and kill tasks, and release the timer, while it fires.
// Task ids never repeat within the module, so a stale id kills nothing. A tick fires a due task
// only if it still exists when its turn comes; the Win32 timer is armed again before the first
// handler runs, so the other tasks go on firing while a handler shows a box, but a task is not
// fired again while its own handler runs.
class TGlTimer : public ITimer {
public:
    explicit TGlTimer(HWND owner);
    ~TGlTimer() override;
    TGlTimer(const TGlTimer&) = delete;
    TGlTimer& operator=(const TGlTimer&) = delete;

    int AddTask(Timer::ITimerReceiver* receiver, int interval, bool repeat) override;
    bool KillTask(int id) override;
    bool KillTaskOf(Timer::ITimerReceiver* receiver) override;
    // For destructors: the task, or every task of the receiver, goes without a tick, so no
    // other task fires and nothing throws; the Win32 timer armed for it counts down for nothing.
    void RemoveTask(int id) noexcept;
    void RemoveTasksOf(Timer::ITimerReceiver* receiver) noexcept;
    int TaskCount() const override { return static_cast<int>(tasks_.size()); }

    HWND GetOwnerWindow() const { return owner_; }
    // 0 when no Win32 timer is armed.
    UINT_PTR GetTimerId() const { return timerId_; }
    // The task whose remaining time set the Win32 time-out, and that time-out.
    int GetArmedTaskId() const { return armedTask_; }
    int GetArmedTimeOut() const { return armedTimeOut_; }
    const std::vector<Timer::TTimerTask>& Tasks() const { return tasks_; }

    // Counts down, fires the due tasks and arms the Win32 timer again.
    void Tick();

    // Called for the tasks without receiver.
    Timer::TFireEvent OnFire;

private:
    friend void ReleaseWindowTimer(HWND owner);
    // Destroys the timer now, or once its running Tick has finished.
    void Release();
    void FinishTick(bool reportArmFailure);
    // Fires the collected task with the id when it is still there; a one-shot task goes then.
    void FireDue(int id);
    void Fire(Timer::TTimerTask& task);
    // A tick; the one of a kill leaves the tasks a running tick has collected to that tick.
    void Run(bool fromTimer);
    static bool Listed(const std::vector<int>& ids, int id);
    bool Running(int id) const;
    // Sets the Win32 timer for the nearest task; the task about to fire does not count as waiting.
    void Arm(HWND errorOwner, int firing = -1);
    void Disarm();

    HWND owner_;
    UINT_PTR timerId_ = 0;
    int armedTask_ = -1;
    int armedTimeOut_ = 0;
    std::vector<Timer::TTimerTask> tasks_;
    // Ids of the tasks collected by a running tick and not fired yet, in their order.
    std::vector<int> waiting_;
    // Ids of the tasks whose handlers run.
    std::vector<int> running_;
    DWORD last_;
    int tickDepth_ = 0;
    bool released_ = false;
};

// The process-wide registry of timers by window handle.
TGlTimer* GetWindowTimer(HWND owner);
// The window's timer, nullptr when it has none.
TGlTimer* FindWindowTimer(HWND owner);
void ReleaseWindowTimer(HWND owner);
// The Win32 timer procedure of every TGlTimer.
void CALLBACK GlTimerProc(HWND, UINT, UINT_PTR id, DWORD);
