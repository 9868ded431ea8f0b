#pragma once
#include "Ping/PingErrors.h"
#include "Ping/TPingRun.h"
#include <memory>

// Measures the echo time to a host with ICMP echoes on a thread of its own and posts
// each round's result to a window.
class TPing {
public:
    TPing() = default;
    ~TPing();
    TPing(const TPing&) = delete;
    TPing& operator=(const TPing&) = delete;

    // Loads the ICMP library and its functions and starts Winsock 1.1; does nothing when
    // that is done already. EPingBadLibrary or EWSAError when it cannot.
    void Load(const char* library = "ICMP.DLL");
    // Stops a running thread, then starts one that measures the host (at most 255
    // characters) every period ms. False when not loaded or the thread was not created.
    bool Start(HWND window, DWORD periodMs, const char* host);
    // Tells the thread to end and returns at once: the thread ends by itself, after an echo
    // or a name lookup under way, and posts no result after this.
    void Stop();
    bool IsRunning() const { return thread_ != nullptr; }
    bool IsLoaded() const { return loaded_; }
    // To be called for each WM_PING_RESULT that reaches the window: false for a result that
    // a thread stopped since had posted before its stop.
    bool TakeResult();

private:
    HMODULE library_ = nullptr;
    TIcmpFunctions icmp_;
    bool loaded_ = false;
    HANDLE thread_ = nullptr;
    std::shared_ptr<TPingRun> run_;
    unsigned taken_ = 0; // results of the running thread taken by the window
    unsigned stale_ = 0; // results of stopped threads still on their way to the window
};
