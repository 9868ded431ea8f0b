#pragma once
#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>

// Posted to the result window after each round: wParam 0 when all echoes of the round
// were answered, 1 when one failed; lParam the round's average echo time in ms (0 after
// a failed round).
constexpr UINT WM_PING_RESULT = 2304;

struct EPing {
    virtual ~EPing() = default;
};
struct EPingBadLibrary : EPing {};
struct EWSAError : EPing {};
struct EPingCantResolve : EPing {};
struct EPingHostUnreachable : EPing {};

// Measures the echo time to a host with ICMP echoes on a thread of its own and posts
// each round's result to a window.
class TPing {
public:
    static constexpr DWORD EchoTimeoutMs = 10000;
    static constexpr int EchoesPerRound = 3;

    TPing();
    ~TPing();
    TPing(const TPing&) = delete;
    TPing& operator=(const TPing&) = delete;

    // Loads the ICMP library and its functions and starts Winsock 1.1; does nothing when
    // that is done already. EPingBadLibrary or EWSAError when it cannot.
    void Load(const char* library = "ICMP.DLL");
    // Stops a running thread, then starts one that measures the host (at most 255
    // characters) every period ms. False when not loaded or the thread was not created.
    bool Start(HWND window, DWORD periodMs, const char* host);
    // Stops the thread and waits for it; it never stops while it holds an ICMP handle.
    void Stop();
    bool IsRunning() const { return thread_ != nullptr; }
    bool IsLoaded() const { return loaded_; }

private:
    using IcmpCreateFileFunc = HANDLE(WINAPI*)();
    using IcmpCloseHandleFunc = BOOL(WINAPI*)(HANDLE);
    using IcmpSendEchoFunc = DWORD(WINAPI*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID,
                                            DWORD, DWORD);

    static DWORD WINAPI ThreadProc(LPVOID self);
    void Run();
    void Resolve();
    DWORD Echo(DWORD timeoutMs);
    // One round of echoes: true and the average when all were answered.
    bool Round(DWORD& averageMs);
    // Sleeps, waking early when asked to stop; false when asked to stop.
    bool Pause(DWORD ms);

    HMODULE library_ = nullptr;
    IcmpCreateFileFunc createFile_ = nullptr;
    IcmpCloseHandleFunc closeHandle_ = nullptr;
    IcmpSendEchoFunc sendEcho_ = nullptr;
    IPAddr address_ = 0;
    bool resolved_ = false;
    bool loaded_ = false;
    HANDLE icmp_ = INVALID_HANDLE_VALUE;
    DWORD threadId_ = 0;
    HANDLE thread_ = nullptr;
    HANDLE stop_ = nullptr;
    DWORD period_ = 0;
    HWND window_ = nullptr;
    char host_[256] = "";
};
