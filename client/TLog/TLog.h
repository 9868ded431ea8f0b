#pragma once
#include "vcl/SyncObjs.h"
#include <fstream>
#include <memory>

// The client's process-wide text log. The stream starts closed, and nothing in the client
// opens it, so by default the log records nothing.
class TLog {
public:
    TLog();
    ~TLog();
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    // Opens the log file for appending.
    bool Open(const char* path);
    // Writes the text and flushes, when the stream is open; lines of several threads do not mix.
    void Write(const char* text);
    // Writes the closing banner with the local time and closes the stream, when it is open.
    void Close();

private:
    std::ofstream stream_;
    std::unique_ptr<TCriticalSection> lock_;
};

using TConsole = TLog;
