#include "TGlTimer/TGlTimer.h"
#include "vcl/Forms.h"
#include <vector>

namespace {

// The registry owns its timers; what is left at unload is destroyed, so that no Win32 timer
// calls into an unloaded module.
class TTimerRegistry {
public:
    ~TTimerRegistry()
    {
        for (TGlTimer* timer : timers)
            delete timer;
    }
    std::vector<TGlTimer*> timers;
};

TTimerRegistry g_registry;

}

TGlTimer* FindWindowTimer(HWND owner)
{
    for (TGlTimer* timer : g_registry.timers) {
        if (timer->GetOwnerWindow() == owner)
            return timer;
    }
    return nullptr;
}

TGlTimer* GetWindowTimer(HWND owner)
{
    if (TGlTimer* timer = FindWindowTimer(owner))
        return timer;
    g_registry.timers.push_back(new TGlTimer(owner));
    return g_registry.timers.back();
}

void ReleaseWindowTimer(HWND owner)
{
    std::vector<TGlTimer*>& timers = g_registry.timers;
    for (auto it = timers.begin(); it != timers.end(); ++it) {
        if ((*it)->GetOwnerWindow() == owner) {
            TGlTimer* timer = *it;
            timers.erase(it);
            timer->Release();
            return;
        }
    }
}

void CALLBACK GlTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    // Handlers may add and release timers: the registry is walked by index.
    for (size_t i = 0; i < g_registry.timers.size(); ++i) {
        TGlTimer* timer = g_registry.timers[i];
        if (timer->GetTimerId() != id)
            continue;
        TCodeLevel level;
        try {
            timer->Tick();
        } catch (const Timer::ECantAddTask&) {
        } catch (...) {
            Application->HandleException(nullptr);
        }
    }
}
