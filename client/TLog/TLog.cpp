/*
 * A text log whose Open and Write run under a critical section; Close writes a banner of stars
 * with the local time before it closes the stream.
 */
#include "TLog/TLog.h"
#include <ctime>
#include <string>

TLog::TLog() : lock_(new TCriticalSection)
{
    // The stream is not open yet, so this text is not recorded.
    Write("TLog::TLog(): Log close");
}

TLog::~TLog()
{
    Close();
    lock_.reset();
}

bool TLog::Open(const char* path)
{
    if (lock_)
        lock_->Enter();
    if (!stream_.is_open())
        stream_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    bool open = stream_.is_open();
    if (lock_)
        lock_->Leave();
    return open;
}

void TLog::Write(const char* text)
{
    if (lock_)
        lock_->Enter();
    if (stream_.is_open()) {
        stream_ << text;
        stream_.flush();
    }
    if (lock_)
        lock_->Leave();
}

void TLog::Close()
{
    if (!stream_.is_open())
        return;
    const std::string stars(80, '*');
    std::time_t now = std::time(nullptr);
    std::string when = std::asctime(std::localtime(&now));
    // asctime ends its text with a newline, which is removed so the banner line ends only once.
    if (!when.empty() && when.back() == '\n')
        when.pop_back();
    for (const std::string& line : {stars, "Log close at: " + when, stars}) {
        stream_ << line << '\n';
        stream_.flush();
    }
    stream_.close();
}
