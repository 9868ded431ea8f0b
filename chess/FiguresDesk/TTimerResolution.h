#pragma once
#include <windows.h>

// Raises the system timer resolution to 1 ms while it lives.
class TTimerResolution {
public:
    TTimerResolution();
    ~TTimerResolution();
    TTimerResolution(const TTimerResolution&) = delete;
    TTimerResolution& operator=(const TTimerResolution&) = delete;

    // Raises not yet restored, in this process.
    static int Active() { return active_; }

private:
    bool raised_;
    static int active_;
};
