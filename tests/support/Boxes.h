#pragma once
#include <windows.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testenv {

// One message box that a test met: its caption, text and flags.
struct BoxSeen {
    std::string caption;
    std::string text;
    UINT flags = 0;
};

// Replaces this module's message-box function while it lives: records every box and
// answers it with the given result.
class ScopedBoxAnswer {
public:
    explicit ScopedBoxAnswer(int answer = IDOK);
    ~ScopedBoxAnswer();
    std::vector<BoxSeen> Boxes() const;
private:
    static int Answer(HWND, const char* text, const char* caption, UINT flags);
};

// Watches for real dialog boxes of a process (another module or program) on a thread
// of its own, records their caption and text, and presses the button with the id.
class DialogAnswerer {
public:
    DialogAnswerer(DWORD processId, int buttonId = IDOK);
    ~DialogAnswerer();
    std::vector<BoxSeen> Boxes() const;
private:
    void Run();
    void PressButton(HWND dlg) const;
    DWORD pid_;
    int button_;
    volatile bool stop_ = false;
    mutable std::mutex lock_;
    std::vector<BoxSeen> boxes_;
    std::thread thread_;
};

}
