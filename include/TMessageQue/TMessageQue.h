#pragma once
#include "TSectionLock/TSectionLock.h"
#include "vcl/SyncObjs.h"
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// First-in, first-out queue guarded by a re-entrant critical section. Elements are held by value
// in slots of one array that are used again as the queue empties. An element is taken out by a
// swap with the receiver, and a pushed element that is moved in swaps with what its slot held:
// the storage of the elements taken goes round to the next ones, and a steady flow of them
// neither allocates nor frees.
template <class T> class TMessageQue {
public:
    TMessageQue() = default;
    TMessageQue(const TMessageQue&) = delete;
    TMessageQue& operator=(const TMessageQue&) = delete;

    void Push(const T& item)
    {
        TSectionLock lock(cs_);
        NextSlot() = item;
        ++tail_;
    }

    // item is left with what the slot held: an element taken earlier, or an empty one.
    void Push(T&& item)
    {
        TSectionLock lock(cs_);
        std::swap(NextSlot(), item);
        ++tail_;
    }

    // Takes the front out into out, whose former value is left in the slot freed; or copies
    // it, leaving it in place, when remove is not set. False when empty.
    bool Pop(T& out, bool remove = true)
    {
        TSectionLock lock(cs_);
        if (head_ == tail_)
            return false;
        if (!remove) {
            out = items_[head_];
            return true;
        }
        std::swap(out, items_[head_]);
        Advance();
        return true;
    }

    // Removes the front; the caller has seen one (a successful peek).
    void DropFront()
    {
        TSectionLock lock(cs_);
        Advance();
    }

    int Count() const
    {
        TSectionLock lock(cs_);
        return static_cast<int>(tail_ - head_);
    }

private:
    static const size_t MinReclaimed = 1024;

    // The slot after the last element.
    T& NextSlot()
    {
        if (tail_ == items_.size()) {
            if (head_ >= MinReclaimed && head_ * 2 >= tail_) {
                // A queue that never runs empty takes the slots of the elements taken.
                std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end());
                tail_ -= head_;
                head_ = 0;
            } else {
                items_.emplace_back();
            }
        }
        return items_[tail_];
    }

    void Advance()
    {
        if (++head_ == tail_)
            head_ = tail_ = 0;
    }

    std::vector<T> items_; // the elements in [head_, tail_)
    size_t head_ = 0;
    size_t tail_ = 0;
    mutable TCriticalSection cs_;
};
