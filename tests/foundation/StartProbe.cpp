/*
 * Makes this library's initialisation fail on chosen starts. Each process attach appends one byte
 * to the file named by ZARVO_START_LOG, so the file's size numbers the start. DllMain returns
 * FALSE while that number does not exceed ZARVO_FAILED_STARTS.
 */
#include <windows.h>
#include <cstdlib>

namespace {

int g_start = 0;

// Logs this start; its number, or 0 without a log.
int LogStart()
{
    char log[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("ZARVO_START_LOG", log, sizeof log);
    if (n == 0 || n >= sizeof log)
        return 0;
    HANDLE file = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written = 0;
    WriteFile(file, "+", 1, &written, nullptr);
    // After the append the size is this start's number: the third start leaves 3 bytes and gets 3.
    const int start = static_cast<int>(GetFileSize(file, nullptr));
    CloseHandle(file);
    return start;
}

int FailedStarts()
{
    char text[16];
    DWORD n = GetEnvironmentVariableA("ZARVO_FAILED_STARTS", text, sizeof text);
    return (n == 0 || n >= sizeof text) ? 0 : std::atoi(text);
}

}

extern "C" __declspec(dllexport) int StartProbeStart()
{
    return g_start;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    g_start = LogStart();
    // Without a log the start is 0 and always succeeds. With ZARVO_FAILED_STARTS at 2, starts 1
    // and 2 fail and start 3 succeeds.
    return g_start == 0 || g_start > FailedStarts();
}
