#pragma once

// Told that the sender now has the value at the index chosen (-1: a value outside its list).
class TChangedNotify {
public:
    virtual ~TChangedNotify() = default;
    virtual void Notify(void* sender, int index) = 0;
};
