#pragma once
#include "vcl/SyncObjs.h"

// Holds a critical section for the life of the object.
class TSectionLock {
public:
    explicit TSectionLock(TCriticalSection& section) : section_(section) { section_.Acquire(); }
    ~TSectionLock() { section_.Release(); }
    TSectionLock(const TSectionLock&) = delete;
    TSectionLock& operator=(const TSectionLock&) = delete;

private:
    TCriticalSection& section_;
};
