#pragma once
#include <windows.h>
#include <atomic>
#include <functional>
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
    // holdMs: how long each box stays up before its button is pressed; seen: called on the
    // answerer's thread when a box comes up.
    DialogAnswerer(DWORD processId, int buttonId = IDOK, DWORD holdMs = 0,
                   std::function<void(const BoxSeen&)> seen = nullptr);
    ~DialogAnswerer();
    std::vector<BoxSeen> Boxes() const;
    size_t Count() const;
    // The most boxes that were up at the same time.
    int MostAtOnce() const { return mostAtOnce_; }
private:
    // How long a pressed box may stay up before the answerer looks at the others.
    static const DWORD BoxGoesBoundMs = 2000;
    void Run();
    std::vector<HWND> Dialogs();
    void PressButton(HWND dlg) const;
    DWORD pid_;
    int button_;
    DWORD holdMs_;
    std::function<void(const BoxSeen&)> seen_;
    volatile bool stop_ = false;
    std::atomic<int> mostAtOnce_{0};
    mutable std::mutex lock_;
    std::vector<BoxSeen> boxes_;
    std::thread thread_;
};

}
