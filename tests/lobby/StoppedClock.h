#pragma once
#include "TGlTimer/TimerTypes.h"
#include <windows.h>

// The timers' clock stands still while this lives, unless a test moves it.
class StoppedClock {
public:
    StoppedClock() : previous_(Timer::SetTickSource(&Now)) { Time() = GetTickCount(); }
    ~StoppedClock() { Timer::SetTickSource(previous_); }
    StoppedClock(const StoppedClock&) = delete;
    StoppedClock& operator=(const StoppedClock&) = delete;
    void Advance(DWORD ms) { Time() += ms; }

private:
    static DWORD& Time()
    {
        static DWORD time = 0;
        return time;
    }
    static DWORD Now() { return Time(); }
    Timer::TTickSource previous_;
};
