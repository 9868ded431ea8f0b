/*
 * Interface of a task timer: tasks added with an interval and a repeat flag are later killed by id
 * or by receiver.
 */
#pragma once
#include "TGlTimer/TimerTypes.h"

class ITimer {
public:
    virtual ~ITimer() = default;
    // Returns the new task's id.
    virtual int AddTask(Timer::ITimerReceiver* receiver, int interval, bool repeat) = 0;
    virtual bool KillTask(int id) = 0;
    virtual bool KillTaskOf(Timer::ITimerReceiver* receiver) = 0;
    virtual int TaskCount() const = 0;
};
