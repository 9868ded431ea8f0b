#pragma once
#include "Ping/PingErrors.h"
#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>
#include <memory>
#include <mutex>

// The ICMP library's functions that the echoes use.
struct TIcmpFunctions {
    using CreateFileFunc = HANDLE(WINAPI*)();
    using CloseHandleFunc = BOOL(WINAPI*)(HANDLE);
    using SendEchoFunc = DWORD(WINAPI*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID, DWORD, DWORD);
    CreateFileFunc createFile = nullptr;
    CloseHandleFunc closeHandle = nullptr;
    SendEchoFunc sendEcho = nullptr;
};

// One measuring thread and all that it uses: its own references on the ICMP library and on
// Winsock, the host, the period and the result window. The thread and its starter share it;
// the starter stops it without waiting, and the thread, which may still sit in an echo or a
// name lookup, ends by itself and posts nothing more.
class TPingRun {
public:
    static constexpr DWORD EchoTimeoutMs = 10000;
    static constexpr int EchoesPerRound = 3;

    // EPingBadLibrary or EWSAError when the library or Winsock cannot be taken.
    TPingRun(const TIcmpFunctions& icmp, HWND window, DWORD periodMs, const char* host);
    ~TPingRun();
    TPingRun(const TPingRun&) = delete;
    TPingRun& operator=(const TPingRun&) = delete;

    // Starts the thread of the run; its handle, or null when it was not created.
    static HANDLE StartThread(const std::shared_ptr<TPingRun>& run);
    // Asks the thread to end; no result is posted after this. Returns how many were posted.
    unsigned Stop();

private:
    static DWORD WINAPI ThreadProc(LPVOID share);
    void Run();
    void Resolve();
    DWORD Echo(DWORD timeoutMs);
    // One round of echoes: true and the average when all were answered.
    bool Round(DWORD& averageMs);
    // Sleeps, waking early when asked to stop; false when asked to stop.
    bool Pause(DWORD ms);
    bool Stopping() const { return WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0; }
    // Posts the round's result unless stopped; false when stopped.
    bool Report(bool answered, DWORD averageMs);

    HMODULE library_ = nullptr;
    TIcmpFunctions icmp_;
    IPAddr address_ = 0;
    bool resolved_ = false;
    HANDLE stop_ = nullptr;
    std::mutex reportLock_;
    bool stopped_ = false;
    unsigned posted_ = 0;
    DWORD period_;
    HWND window_;
    char host_[256] = "";
};
