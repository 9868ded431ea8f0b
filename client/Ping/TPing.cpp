/*
 * Loads the ICMP library once and runs at most one measuring TPingRun at a time. Start replaces
 * the run, and Stop detaches it without waiting. The taken_ and stale_ counters let the window
 * drop results that stopped runs had already posted.
 */
#include "Ping/TPing.h"
#include "ProcAddress/ProcAddress.h"

TPing::~TPing()
{
    Stop();
    if (loaded_) {
        WSACleanup();
        FreeLibrary(library_);
    }
}

void TPing::Load(const char* library)
{
    if (loaded_)
        return;
    library_ = LoadLibraryA(library);
    if (!library_)
        throw EPingBadLibrary();
    icmp_.createFile = ProcAddress<TIcmpFunctions::CreateFileFunc>(library_, "IcmpCreateFile");
    icmp_.closeHandle = ProcAddress<TIcmpFunctions::CloseHandleFunc>(library_, "IcmpCloseHandle");
    icmp_.sendEcho = ProcAddress<TIcmpFunctions::SendEchoFunc>(library_, "IcmpSendEcho");
    WSADATA data;
    bool functions = icmp_.createFile && icmp_.closeHandle && icmp_.sendEcho;
    // Winsock is started only once the functions were found, so a failure here means Winsock
    // alone.
    bool winsock = functions && WSAStartup(MAKEWORD(1, 1), &data) == 0;
    if (!winsock) {
        FreeLibrary(library_);
        library_ = nullptr;
        // Cleared so that no pointer into the freed library remains.
        icmp_ = TIcmpFunctions();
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
    try {
        run_ = std::make_shared<TPingRun>(icmp_, window, periodMs, host);
    } catch (const EPing&) {
        return false;
    }
    thread_ = TPingRun::StartThread(run_);
    if (!thread_)
        run_.reset();
    return thread_ != nullptr;
}

void TPing::Stop()
{
    if (!run_)
        return;
    // Results posted but not yet taken are still queued: 5 posted and 3 taken leaves 2 that
    // TakeResult must drop.
    stale_ += run_->Stop() - taken_;
    taken_ = 0;
    run_.reset();
    CloseHandle(thread_);
    thread_ = nullptr;
}

bool TPing::TakeResult()
{
    // Stale results were posted before the stop, so they reach the window ahead of any from the
    // current run.
    if (stale_ > 0) {
        --stale_;
        return false;
    }
    if (!run_)
        return false;
    ++taken_;
    return true;
}
