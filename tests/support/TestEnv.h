#pragma once
#include <windows.h>
#include <functional>
#include <string>

namespace testenv {

// A Unix path of the harness as a Windows path ("Z:\...").
std::string WindowsPath(const std::string& unixPath);
// The program folder, with a trailing backslash.
std::string BinDir();
// Folder for screenshots of the test run, with a trailing backslash.
std::string ScreenshotDir();
// Value of an environment variable, empty when unset.
std::string Env(const char* name);

// Pumps this thread's messages until pred() is true or the time is up; returns pred().
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs = 10000);
// Pumps this thread's messages for a while.
void Pump(DWORD ms);

// Keeps a file from being written while it lives, by any process, as a read-only file or a
// program folder closed to the user does: it is marked read-only and held open for reading
// with reading shared only (Wine run by root writes read-only files all the same). It is
// readable as before.
class WriteProtectedFile {
public:
    explicit WriteProtectedFile(const std::string& path);
    ~WriteProtectedFile();
    WriteProtectedFile(const WriteProtectedFile&) = delete;
    WriteProtectedFile& operator=(const WriteProtectedFile&) = delete;
private:
    std::string path_;
    HANDLE handle_;
};

// A program started by a test, ended when the object goes. The start returns once the program
// has a window or waits for input, or has ended; a start that Wine's loader ended with 0xC0000142
// (STATUS_DLL_INIT_FAILED) is made once more, with a line on stderr.
class ChildProcess {
public:
    ChildProcess(const std::string& exe, const std::string& args, const std::string& dir = "");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    bool Running() const;
    // Waits for the end; returns the exit code, or STILL_ACTIVE on time-out.
    DWORD Wait(DWORD timeoutMs);
private:
    PROCESS_INFORMATION info_{};
};

// First top-level window of the process whose caption contains the text (empty: any), visible
// ones only unless asked for hidden ones too.
HWND FindProcessWindow(DWORD processId, const std::string& captionPart = "", bool hiddenToo = false);

// The active and focused windows of the window's thread, as that thread has taken them; all
// empty when it cannot be read.
GUITHREADINFO InputStateOf(HWND wnd);

}
