#include "Startup/SingleInstance.h"
#include <windows.h>
#include <string>

namespace Startup {

const char* const InstanceMutexName = "KelClient-1BAF9080-670F-4a81-B164-9D1C483A352F";
const char* const SkipGuardSwitch = "-EMCS";
const char* const LoginWindowCaption = "Авторизация";

bool HasSkipSwitch(const char* arguments)
{
    std::string rest = arguments ? arguments : "";
    for (;;) {
        size_t blank = rest.find(' ');
        std::string word = rest.substr(0, blank);
        if (word.empty())
            return false;
        if (word == SkipGuardSwitch)
            return true;
        if (blank == std::string::npos)
            return false;
        rest.erase(0, blank + 1);
    }
}

const char* ArgumentsOf(const char* commandLine)
{
    const char* p = commandLine ? commandLine : "";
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
