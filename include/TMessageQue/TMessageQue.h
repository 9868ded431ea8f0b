#pragma once
#include "TSectionLock/TSectionLock.h"
#include "vcl/SyncObjs.h"
#include <deque>

// First-in, first-out queue guarded by a re-entrant critical section. Elements are held by value.
template <class T> class TMessageQue {
public:
    TMessageQue() = default;
    TMessageQue(const TMessageQue&) = delete;
    TMessageQue& operator=(const TMessageQue&) = delete;

    void Push(const T& item)
    {
        TSectionLock lock(cs_);
        items_.push_back(item);
    }

    // Copies the front into out (removing it when remove is set); false when empty.
    bool Pop(T& out, bool remove = true)
    {
        TSectionLock lock(cs_);
        if (items_.empty())
            return false;
        out = items_.front();
        if (remove)
            items_.pop_front();
        return true;
    }

    // Without the lock: only the owner thread, right after a successful peek.
    void DropFront() { items_.pop_front(); }

    int Count() const
    {
        TSectionLock lock(cs_);
        return static_cast<int>(items_.size());
    }

private:
    std::deque<T> items_;
    mutable TCriticalSection cs_;
};
