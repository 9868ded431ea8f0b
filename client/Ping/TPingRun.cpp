/*
 * Runs one measuring thread. Each round resolves the host if still needed, sends three echoes,
 * posts their average to the window and waits out the rest of the period. The run is shared by its
 * starter and its thread and holds its own references on the ICMP library and Winsock. The stop
 * event and reportLock_ make Stop see the exact count of posted results, with none posted after
 * it.
 */
#include "Ping/TPingRun.h"
#include <cstring>

TPingRun::TPingRun(const TIcmpFunctions& icmp, HWND window, DWORD periodMs, const char* host)
    : icmp_(icmp), period_(periodMs), window_(window)
{
    // A reference of its own: the library stays while an echo of this run is under way.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            static_cast<LPCSTR>(reinterpret_cast<void*>(icmp.sendEcho)), &library_))
        throw EPingBadLibrary();
    WSADATA data;
    // Balanced by WSACleanup in the destructor, so Winsock stays up for this thread after TPing's
    // own cleanup.
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        FreeLibrary(library_);
        throw EWSAError();
    }
    // Manual reset: once set it stays signalled, so both Stopping and Pause see it.
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // host_ starts zeroed and its last byte is never written, so a longer host is cut to 255
    // characters and still ends in a null.
    strncpy(host_, host ? host : "", sizeof host_ - 1);
}

TPingRun::~TPingRun()
{
    CloseHandle(stop_);
    WSACleanup();
    FreeLibrary(library_);
}

HANDLE TPingRun::StartThread(const std::shared_ptr<TPingRun>& run)
{
    // A heap copy of the shared pointer is the thread's share; ThreadProc deletes it, or this
    // function does when the thread was not created.
    auto* share = new std::shared_ptr<TPingRun>(run);
    HANDLE thread = CreateThread(nullptr, 0, &TPingRun::ThreadProc, share, 0, nullptr);
    if (!thread)
        delete share;
    return thread;
}

unsigned TPingRun::Stop()
{
    std::lock_guard<std::mutex> hold(reportLock_);
    stopped_ = true;
    SetEvent(stop_);
    return posted_;
}

DWORD WINAPI TPingRun::ThreadProc(LPVOID share)
{
    // The last owner of the run frees it, and with it the thread's library and Winsock.
    std::unique_ptr<std::shared_ptr<TPingRun>> run(static_cast<std::shared_ptr<TPingRun>*>(share));
    try {
        (*run)->Run();
    } catch (...) {
        // The thread reports only through its messages; nothing may leave it.
    }
    return 0;
}

void TPingRun::Run()
{
    for (;;) {
        DWORD started = GetTickCount();
        DWORD average = 0;
        bool answered = Round(average);
        if (!Report(answered, average))
            return;
        // The unsigned difference stays right across a tick-count wrap. A period of 5000 and a
        // 1200 ms round pause 3800 ms; a round longer than the period pauses 0.
        DWORD took = GetTickCount() - started;
        if (!Pause(took < period_ ? period_ - took : 0))
            return;
    }
}

bool TPingRun::Report(bool answered, DWORD averageMs)
{
    // Same lock as Stop: a result is either posted and counted before Stop returns, or not posted
    // at all.
    std::lock_guard<std::mutex> hold(reportLock_);
    if (stopped_)
        return false;
    if (PostMessageA(window_, WM_PING_RESULT, answered ? 0 : 1, static_cast<LPARAM>(answered ? averageMs : 0)))
        ++posted_;
    return true;
}

bool TPingRun::Round(DWORD& averageMs)
{
    try {
        if (!resolved_)
            Resolve();
        DWORD sum = 0;
        for (int i = 0; i < EchoesPerRound; ++i) {
            if (Stopping())
                return false;
            sum += Echo(EchoTimeoutMs);
        }
        // Echoes of 30, 40 and 50 ms give 40.
        averageMs = sum / EchoesPerRound;
        return true;
    } catch (const EPing&) {
        // A failed lookup leaves resolved_ false, so the next round tries again.
        return false;
    }
}

bool TPingRun::Pause(DWORD ms)
{
    return WaitForSingleObject(stop_, ms) == WAIT_TIMEOUT;
}

void TPingRun::Resolve()
{
    unsigned long address = inet_addr(host_);
    if (address != INADDR_NONE) {
        // A dotted address is looked up in reverse and its entry's first address taken; when that
        // lookup fails, the parsed address stands.
        hostent* entry = gethostbyaddr(reinterpret_cast<const char*>(&address), sizeof address, AF_INET);
        if (entry && entry->h_addr_list && entry->h_addr_list[0])
            memcpy(&address, entry->h_addr_list[0], sizeof address);
    } else {
        hostent* entry = gethostbyname(host_);
        if (!entry || !entry->h_addr_list || !entry->h_addr_list[0])
            throw EPingCantResolve();
        memcpy(&address, entry->h_addr_list[0], sizeof address);
    }
    address_ = address;
    resolved_ = true;
}

DWORD TPingRun::Echo(DWORD timeoutMs)
{
    HANDLE icmp = icmp_.createFile();
    if (icmp == INVALID_HANDLE_VALUE)
        throw EPingBadLibrary();
    IP_OPTION_INFORMATION options{};
    options.Ttl = 255;
    // One reply and room for the ICMP error header that may come with it.
    char reply[sizeof(ICMP_ECHO_REPLY) + 8] = {};
    DWORD replies = icmp_.sendEcho(icmp, address_, nullptr, 0, &options, reply, sizeof reply, timeoutMs);
    icmp_.closeHandle(icmp);
    const auto* echo = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply);
    if (replies == 0 || echo->Status != 0)
        throw EPingHostUnreachable();
    return echo->RoundTripTime;
}
