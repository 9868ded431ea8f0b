#pragma once
#include "vcl/Forms.h"
#include <functional>

namespace vcltest {

// Runs the application's message handling (keyboard pre-processing included) until pred()
// holds or the time is up; returns pred().
inline bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000)
{
    const DWORD start = GetTickCount();
    for (;;)
    {
        Application->ProcessMessages();
        if (pred())
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline void Pump(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

// Counts the notifications it receives and remembers the last sender.
struct Recorder : TObject {
    void Notify(TObject* sender) { ++count; last = sender; }
    int count = 0;
    TObject* last = nullptr;
};

}
