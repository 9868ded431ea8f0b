/*
 * Decides at startup whether another copy runs, through a named mutex, and lets a second copy find
 * the first by its login window caption. A command-line switch, sought among the arguments, skips
 * this guard.
 */
#include "Startup/SingleInstance.h"
#include "TextScan/TextScan.h"
#include <windows.h>
#include <string_view>

namespace Startup {

const char* const InstanceMutexName = "KelClient-1BAF9080-670F-4a81-B164-9D1C483A352F";
const char* const SkipGuardSwitch = "-EMCS";
const char* const LoginWindowCaption = "Авторизация";

bool HasSkipSwitch(const char* arguments)
{
    std::string_view rest = arguments ? arguments : "";
    for (;;) {
        const TTextWord cut = CutTextWord(rest, " ");
        if (cut.word.empty())
            return false;
        if (cut.word == SkipGuardSwitch)
            return true;
        // The word had no blank after it, so nothing follows.
        if (!cut.delimited)
            return false;
        rest = cut.rest;
    }
}

const char* ArgumentsOf(const char* commandLine)
{
    const char* p = commandLine ? commandLine : "";
    // A quoted program name may hold blanks, so the scan runs to the closing quote: "C:\My
    // Dir\c.exe" -EMCS yields -EMCS.
    if (*p == '"') {
        for (++p; *p && *p != '"'; ++p) {
        }
        if (*p)
            ++p;
    } else {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

bool AnotherCopyRuns()
{
    HANDLE mutex = CreateMutexA(nullptr, TRUE, InstanceMutexName);
    // Read at once, before ReleaseMutex can change it.
    DWORD error = GetLastError();
    if (mutex)
        ReleaseMutex(mutex);
    return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

bool BringRunningCopyForward()
{
    HWND login = FindWindowA(nullptr, LoginWindowCaption);
    if (!login)
        return false;
    if (IsIconic(login))
        ShowWindow(login, SW_RESTORE);
    SetForegroundWindow(login);
    return true;
}

}
