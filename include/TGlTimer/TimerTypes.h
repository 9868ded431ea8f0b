#pragma once
#include <windows.h>

namespace Timer {

const int TIMER_EVENT_CODE = 10001;

class ITimerReceiver;

// What a receiver is told when its task fires.
struct TTimerEvent {
    ITimerReceiver* Receiver;
    int Code; // TIMER_EVENT_CODE
    unsigned short Word1;
    unsigned short Word2;
    unsigned char Byte;
};

// An object notified by the tasks it added.
class ITimerReceiver {
public:
    virtual void OnTimerEvent(TTimerEvent* event) = 0;

protected:
    ~ITimerReceiver() = default;
};

struct TTimerTask {
    ITimerReceiver* Receiver; // null: the timer's fire closure is called
    int Id;
    int Remaining; // ms
    int Interval;  // ms
    unsigned short Counter; // grows by the interval at each firing, modulo 65536
    bool Repeat;
};

class ETimer {
public:
    ETimer(HWND owner, DWORD errorCode) : Owner(owner), ErrorCode(errorCode) {}
    virtual ~ETimer() = default;
    HWND Owner;
    DWORD ErrorCode;
};

// SetTimer failed.
class ECantAddTask : public ETimer {
public:
    using ETimer::ETimer;
};

// Millisecond clock of the timers (GetTickCount unless replaced).
using TTickSource = DWORD (*)();
// Replaces the clock (null restores GetTickCount) and returns the previous one.
TTickSource SetTickSource(TTickSource source);
DWORD Now();

}
