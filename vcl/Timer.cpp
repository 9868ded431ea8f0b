/*
 * Runs TTimer on thread timers that have no window. Update kills any running timer and starts a
 * new one when the timer is enabled with a nonzero interval. A static map from timer id to object
 * lets the one shared callback find the timer to fire. Every setter and the destructor go through
 * Update, so a timer is removed from the map before it is destroyed.
 */
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include <map>

namespace {
// Running timers by their thread-timer id.
std::map<UINT_PTR, TTimer*>& Timers()
{
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { Update(); }

TTimer::~TTimer()
{
    // With enabled_ cleared, Update only kills and unregisters the timer and starts nothing.
    enabled_ = false;
    Update();
}

void TTimer::SetInterval(unsigned ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    Update();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void TTimer::Update()
{
    if (id_)
    {
        KillTimer(nullptr, id_);
        Timers().erase(id_);
        id_ = 0;
    }
    if (enabled_ && interval_ > 0)
    {
        // With no window, SetTimer ignores the id argument and returns a new id, which becomes the
        // map key.
        id_ = SetTimer(nullptr, 0, interval_, TimerProc);
        if (!id_)
            RaiseLastOSError("SetTimer");
        Timers()[id_] = this;
    }
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    // Ids that Update has not registered are ignored.
    auto it = Timers().find(id);
    if (it == Timers().end())
        return;
    TTimer* timer = it->second;
    TCodeLevel level;
    try
    {
        timer->OnTimer(timer);
    }
    catch (...)
    {
        // An exception from OnTimer goes to the application's handler instead of leaving through
        // the system callback.
        Application->HandleException(timer);
    }
}
