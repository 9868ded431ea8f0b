// A stand-in for ICMP.DLL: echoes answered after a scripted delay with a scripted time,
// or failed; counts handles and records what each echo asked for. A program that loads it
// by the system's name is scripted through its environment: FAKEICMP_SCRIPT holds the
// pairs as "time,delay,time,delay...", and the start of each echo is written as a line
// to the file named by FAKEICMP_LOG.
#include "FakeIcmp.h"
#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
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
bool g_environmentRead = false;

std::string Environment(const char* name)
{
    char value[1024] = "";
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? value : "";
}

// Takes the script of the environment, once; g_lock held.
void ReadEnvironment()
{
    if (g_environmentRead)
        return;
    g_environmentRead = true;
    const std::string text = Environment("FAKEICMP_SCRIPT");
    std::vector<int> numbers;
    for (const char* p = text.c_str(); *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p)
            break;
        numbers.push_back(static_cast<int>(n));
        p = *end == ',' ? end + 1 : end;
    }
    if (numbers.size() < 2)
        return;
    g_script.clear();
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        g_script.push_back({numbers[i], numbers[i + 1]});
}

void LogEchoStart()
{
    const std::string path = Environment("FAKEICMP_LOG");
    if (path.empty())
        return;
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, "echo\r\n", 6, &written, nullptr);
    CloseHandle(file);
}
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
        ReadEnvironment();
        step = g_script[g_next++ % g_script.size()];
        g_lastAddress = address;
        g_lastTtl = options ? options->Ttl : -1;
        g_lastRequestSize = requestSize;
    }
    ++g_echoes;
    LogEchoStart();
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
    g_environmentRead = true;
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
