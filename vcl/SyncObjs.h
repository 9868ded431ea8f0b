/*
 * Wraps a Win32 critical section in a lock that cannot be copied. Enter and Leave are the same
 * calls as Acquire and Release. Each Acquire, including a nested one on the same thread, needs its
 * own Release on that thread.
 */
#pragma once
#include <windows.h>

// Re-entrant lock over a CRITICAL_SECTION.
class TCriticalSection {
public:
    TCriticalSection() { InitializeCriticalSection(&cs_); }
    ~TCriticalSection() { DeleteCriticalSection(&cs_); }
    TCriticalSection(const TCriticalSection&) = delete;
    TCriticalSection& operator=(const TCriticalSection&) = delete;

    void Acquire() { EnterCriticalSection(&cs_); }
    void Release() { LeaveCriticalSection(&cs_); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }

private:
    CRITICAL_SECTION cs_;
};
