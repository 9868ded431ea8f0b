#include "Ping/TPing.h"
#include "ProcAddress/ProcAddress.h"
#include <cstring>

TPing::TPing()
    : stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

TPing::~TPing()
{
    Stop();
    if (loaded_) {
        WSACleanup();
        FreeLibrary(library_);
    }
    CloseHandle(stop_);
}

void TPing::Load(const char* library)
{
    if (loaded_)
        return;
    library_ = LoadLibraryA(library);
    if (!library_)
        throw EPingBadLibrary();
    createFile_ = ProcAddress<IcmpCreateFileFunc>(library_, "IcmpCreateFile");
    closeHandle_ = ProcAddress<IcmpCloseHandleFunc>(library_, "IcmpCloseHandle");
    sendEcho_ = ProcAddress<IcmpSendEchoFunc>(library_, "IcmpSendEcho");
    WSADATA data;
    bool functions = createFile_ && closeHandle_ && sendEcho_;
    bool winsock = functions && WSAStartup(MAKEWORD(1, 1), &data) == 0;
    if (!winsock) {
        FreeLibrary(library_);
        library_ = nullptr;
        createFile_ = nullptr;
        closeHandle_ = nullptr;
        sendEcho_ = nullptr;
        if (!functions)
            throw EPingBadLibrary();
        throw EWSAError();
    }
    loaded_ = true;
}

bool TPing::Start(HWND window, DWORD periodMs, const char* host)
{
    if (!loaded_)
        return false;
    Stop();
    strncpy(host_, host ? host : "", sizeof host_ - 1);
    host_[sizeof host_ - 1] = '\0';
    period_ = periodMs;
    window_ = window;
    resolved_ = false;
    ResetEvent(stop_);
    thread_ = CreateThread(nullptr, 0, &TPing::ThreadProc, this, 0, &threadId_);
    return thread_ != nullptr;
}

void TPing::Stop()
{
    if (!thread_)
        return;
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    threadId_ = 0;
}

DWORD WINAPI TPing::ThreadProc(LPVOID self)
{
    try {
        static_cast<TPing*>(self)->Run();
    } catch (...) {
        // The thread reports only through its messages; nothing may leave it.
    }
    return 0;
}

void TPing::Run()
{
    for (;;) {
        DWORD started = GetTickCount();
        DWORD average = 0;
        bool answered = Round(average);
        if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0)
            return;
        PostMessageA(window_, WM_PING_RESULT, answered ? 0 : 1, static_cast<LPARAM>(answered ? average : 0));
        DWORD took = GetTickCount() - started;
        if (!Pause(took < period_ ? period_ - took : 0))
            return;
    }
}

bool TPing::Round(DWORD& averageMs)
{
    try {
        if (!resolved_)
            Resolve();
        DWORD sum = 0;
        for (int i = 0; i < EchoesPerRound; ++i) {
            if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0)
                return false;
            sum += Echo(EchoTimeoutMs);
        }
        averageMs = sum / EchoesPerRound;
        return true;
    } catch (const EPing&) {
        return false;
    }
}

bool TPing::Pause(DWORD ms)
{
    return WaitForSingleObject(stop_, ms) == WAIT_TIMEOUT;
}

void TPing::Resolve()
{
    unsigned long address = inet_addr(host_);
    if (address != INADDR_NONE) {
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

DWORD TPing::Echo(DWORD timeoutMs)
{
    icmp_ = createFile_();
    if (icmp_ == INVALID_HANDLE_VALUE)
        throw EPingBadLibrary();
    IP_OPTION_INFORMATION options{};
    options.Ttl = 255;
    // One reply and room for the ICMP error header that may come with it.
    char reply[sizeof(ICMP_ECHO_REPLY) + 8] = {};
    DWORD replies = sendEcho_(icmp_, address_, nullptr, 0, &options, reply, sizeof reply, timeoutMs);
    closeHandle_(icmp_);
    icmp_ = INVALID_HANDLE_VALUE;
    const auto* echo = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply);
    if (replies == 0 || echo->Status != 0)
        throw EPingHostUnreachable();
    return echo->RoundTripTime;
}
