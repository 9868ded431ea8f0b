#pragma once

// Where a page sends its commands: the host hands one to every page it attaches.
class TSendEvent {
public:
    TSendEvent() = default;
    TSendEvent(const TSendEvent&) = delete;
    TSendEvent& operator=(const TSendEvent&) = delete;
    virtual ~TSendEvent() = default;
    // prefix may be null or empty: the command then goes alone.
    virtual void Send(const char* command, const char* prefix) = 0;
};
