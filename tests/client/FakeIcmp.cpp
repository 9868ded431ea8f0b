// A stand-in for ICMP.DLL: echoes answered after a scripted delay with a scripted time,
// or failed; counts handles and records what each echo asked for.
#include "FakeIcmp.h"
#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>
#include <atomic>
#include <mutex>
#include <vector>

namespace {
struct Step {
    int roundTripMs; // below 0: the echo fails
    int delayMs;
};
std::mutex g_lock;
std::vector<Step> g_script{{1, 0}};
size_t g_next = 0;
std::atomic<int> g_openHandles{0};
std::atomic<int> g_echoes{0};
IPAddr g_lastAddress = 0;
int g_lastTtl = -1;
int g_lastRequestSize = -1;
HANDLE const FakeHandle = reinterpret_cast<HANDLE>(0x1CE);
}

extern "C" {

HANDLE WINAPI IcmpCreateFile()
{
    ++g_openHandles;
    return FakeHandle;
}

BOOL WINAPI IcmpCloseHandle(HANDLE handle)
{
    if (handle != FakeHandle)
        return FALSE;
    --g_openHandles;
    return TRUE;
}

DWORD WINAPI IcmpSendEcho(HANDLE, IPAddr address, LPVOID, WORD requestSize, PIP_OPTION_INFORMATION options,
                          LPVOID reply, DWORD replySize, DWORD)
{
    Step step;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        step = g_script[g_next++ % g_script.size()];
        g_lastAddress = address;
        g_lastTtl = options ? options->Ttl : -1;
        g_lastRequestSize = requestSize;
    }
    ++g_echoes;
    Sleep(static_cast<DWORD>(step.delayMs));
    if (step.roundTripMs < 0 || replySize < sizeof(ICMP_ECHO_REPLY))
        return 0;
    auto* echo = static_cast<ICMP_ECHO_REPLY*>(reply);
    ZeroMemory(echo, sizeof *echo);
    echo->Address = address;
    echo->RoundTripTime = static_cast<ULONG>(step.roundTripMs);
    return 1;
}

// pairs of (round trip, delay); the script repeats.
void FakeIcmpScript(const int* pairs, int count)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_script.clear();
    for (int i = 0; i < count; ++i)
        g_script.push_back({pairs[2 * i], pairs[2 * i + 1]});
    g_next = 0;
    g_echoes = 0;
}

void FakeIcmpRead(FakeIcmpState* state)
{
    std::lock_guard<std::mutex> hold(g_lock);
    state->openHandles = g_openHandles;
    state->echoes = g_echoes;
    state->lastAddress = g_lastAddress;
    state->lastTtl = g_lastTtl;
    state->lastRequestSize = g_lastRequestSize;
}
}
