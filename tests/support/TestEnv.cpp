/*
 * Helpers for tests that run programs under Wine: paths from the environment, message pumping
 * while waiting for a condition, a file held write-protected for a scope, and a child process
 * ended with its owner. ChildProcess uses WaitFor and FindProcessWindow to tell a process that
 * died in the loader from one that started, and starts the first kind once more.
 */
#include "support/TestEnv.h"
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace testenv {

std::string Env(const char* name)
{
    char buf[4096];
    DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    // An n of at least the buffer size means the value did not fit, so an over-long value reads as
    // unset, like a missing one.
    return (n == 0 || n >= sizeof buf) ? std::string() : std::string(buf, n);
}

std::string WindowsPath(const std::string& unixPath)
{
    // Only an absolute Unix path is mapped, onto drive Z: with backslashes: "/tmp/bin" becomes
    // "Z:\tmp\bin"; anything else comes back unchanged.
    if (unixPath.empty() || unixPath[0] != '/')
        return unixPath;
    std::string out = "Z:";
    for (char c : unixPath)
        out += (c == '/') ? '\\' : c;
    return out;
}

static std::string WithSlash(std::string s)
{
    // An empty string stays empty rather than becoming a bare backslash.
    if (!s.empty() && s.back() != '\\')
        s += '\\';
    return s;
}

std::string BinDir()
{
    std::string dir = Env("ZARVO_BIN_DIR");
    if (dir.empty())
        throw std::runtime_error("ZARVO_BIN_DIR is not set: run the tests through ctest");
    return WithSlash(WindowsPath(dir));
}

std::string ScreenshotDir()
{
    std::string dir = WithSlash(WindowsPath(Env("ZARVO_BUILD_DIR"))) + "screenshots\\";
    // The result is ignored, as the folder may already exist.
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

void Pump(DWORD ms)
{
    // A predicate that is never true makes WaitFor pump messages for the whole time.
    WaitFor([] { return false; }, ms);
}

bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        // Messages are dispatched before each test of the predicate, so this thread's windows keep
        // responding while the test waits.
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        // The predicate is tested at least once, so a zero timeout still returns true when it
        // already holds.
        if (pred())
            return true;
        // Unsigned subtraction stays right across the tick count's wrap.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        // Sleeps up to 10 ms, waking early when input arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

WriteProtectedFile::WriteProtectedFile(const std::string& path) : path_(path)
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // Besides the read-only attribute, a handle that shares reading only keeps others from opening
    // the file for writing while this object lives.
    handle_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + path + " open: error " + std::to_string(GetLastError()));
}

WriteProtectedFile::~WriteProtectedFile()
{
    CloseHandle(handle_);
    // The attributes become normal, whatever they were before.
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

namespace {

constexpr DWORD kDllInitFailed = 0xC0000142; // STATUS_DLL_INIT_FAILED

PROCESS_INFORMATION StartProcess(const std::string& exe, const std::string& args, const std::string& dir)
{
    std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
    // CreateProcessA may write into the command line, so it gets a writable copy ending in a zero.
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION info{};
    // Under load Wine now and then fails to lay out a new process's memory (error 1359, the
    // process never runs): such a start is tried again.
    for (int attempt = 1;; ++attempt) {
        if (CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           dir.empty() ? nullptr : dir.c_str(), &si, &info))
            return info;
        const DWORD error = GetLastError();
        // Only that error is retried, 200 ms apart, for three attempts in all; any other error
        // throws at once.
        if (error != ERROR_INTERNAL_ERROR || attempt == 3)
            throw std::runtime_error("cannot start " + exe + ": error " + std::to_string(error));
        Sleep(200);
    }
}

// Whether the process ended in Wine's loader, a library of its failing to initialise, before its
// own code ran: before it had a window or waited for input. Wine's WaitForInputIdle tells at once
// whether the process waits for input or has ended (it fails for a console program).
bool EndedInLoader(const PROCESS_INFORMATION& info)
{
    WaitFor([&] {
        // Waits up to 30 s until the process is idle for input, has ended or fails the call, or
        // owns any window, hidden too; an empty caption part matches every window.
        return WaitForInputIdle(info.hProcess, 0) != WAIT_TIMEOUT || FindProcessWindow(info.dwProcessId, "", true);
    }, 30000);
    DWORD code = 0;
    // Only a process that has ended with exit code STATUS_DLL_INIT_FAILED counts.
    return WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(info.hProcess, &code)
        && code == kDllInitFailed;
}

}

ChildProcess::ChildProcess(const std::string& exe, const std::string& args, const std::string& dir)
    : info_(StartProcess(exe, args, dir))
{
    // Now and then under load a system library fails to initialise in a new process: it is
    // started once more.
    if (!EndedInLoader(info_))
        return;
    const std::string failed = "testenv: Wine failed to start " + exe;
    const char* const why = " (0xC0000142, a system library did not initialize)";
    std::fprintf(stderr, "%s%s: started once more\n", failed.c_str(), why);
    // The failed start's handles are closed before info_ is overwritten.
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    info_ = StartProcess(exe, args, dir);
    // A second failure is only reported; the object keeps the ended process.
    if (EndedInLoader(info_))
        std::fprintf(stderr, "%s again%s\n", failed.c_str(), why);
}

ChildProcess::~ChildProcess()
{
    if (Running()) {
        // A child still running is terminated with exit code 1 and given up to 5 s to end before
        // its handles are closed.
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool ChildProcess::Running() const
{
    return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD ChildProcess::Wait(DWORD timeoutMs)
{
    // STILL_ACTIVE stands for a process that has not ended within the time.
    if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

namespace {
struct FindData {
    DWORD pid;
    std::string caption;
    bool hiddenToo;
    HWND found;
};

BOOL CALLBACK FindProc(HWND wnd, LPARAM lp)
{
    auto* d = reinterpret_cast<FindData*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    // Windows of other processes, and invisible ones unless hiddenToo, are skipped; TRUE continues
    // the enumeration.
    if (pid != d->pid || (!d->hiddenToo && !IsWindowVisible(wnd)))
        return TRUE;
    char text[512] = "";
    GetWindowTextA(wnd, text, sizeof text);
    if (std::string(text).find(d->caption) == std::string::npos)
        return TRUE;
    d->found = wnd;
    // FALSE stops EnumWindows, so the first match in enumeration order wins.
    return FALSE;
}
}

HWND FindProcessWindow(DWORD processId, const std::string& captionPart, bool hiddenToo)
{
    FindData d{processId, captionPart, hiddenToo, nullptr};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&d));
    return d.found;
}

GUITHREADINFO InputStateOf(HWND wnd)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(wnd, nullptr), &info))
        info = GUITHREADINFO{};
    return info;
}

}
