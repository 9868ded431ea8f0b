/*
 * Answers message boxes in two ways. ScopedBoxAnswer puts its own function in place of the message
 * box call while it lives, recording each box and returning a fixed answer; its state sits in
 * file-level globals under g_lock. DialogAnswerer runs a thread that polls the visible dialog
 * windows of one process (or of any process, for id 0), records each box's caption and static
 * text, waits holdMs, then presses the chosen button. Its destructor stops and joins that thread,
 * and Boxes and Count return copies taken under the lock.
 */
#include "support/Boxes.h"
#include "vcl/MessageBox.h"
#include <algorithm>

namespace testenv {
namespace {
std::mutex g_lock;
std::vector<BoxSeen> g_boxes;
int g_answer = IDOK;
TMessageBoxFunc g_previous = nullptr;
}

ScopedBoxAnswer::ScopedBoxAnswer(int answer)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_boxes.clear();
    g_answer = answer;
    // The records start empty each time, and the function that was in place before is kept for the
    // destructor to put back.
    g_previous = SetMessageBoxFunc(&ScopedBoxAnswer::Answer);
}

ScopedBoxAnswer::~ScopedBoxAnswer()
{
    SetMessageBoxFunc(g_previous);
}

std::vector<BoxSeen> ScopedBoxAnswer::Boxes() const
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_boxes;
}

int ScopedBoxAnswer::Answer(HWND, const char* text, const char* caption, UINT flags)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_boxes.push_back({caption, text, flags});
    return g_answer;
}

DialogAnswerer::DialogAnswerer(DWORD processId, int buttonId, DWORD holdMs, std::function<void(const BoxSeen&)> seen)
    : pid_(processId), button_(buttonId), holdMs_(holdMs), seen_(std::move(seen)), thread_(&DialogAnswerer::Run, this)
{
}

DialogAnswerer::~DialogAnswerer()
{
    stop_ = true;
    // Run checks stop_ in its loop and in the hold wait, but not while waiting for a box to go, so
    // join can take up to BoxGoesBoundMs longer.
    thread_.join();
}

std::vector<BoxSeen> DialogAnswerer::Boxes() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return boxes_;
}

size_t DialogAnswerer::Count() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return boxes_.size();
}

namespace {
BOOL CALLBACK CollectText(HWND child, LPARAM lp)
{
    char cls[64] = "";
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0) {
        char text[2048] = "";
        GetWindowTextA(child, text, sizeof text);
        auto* out = reinterpret_cast<std::string*>(lp);
        // Only non-empty Static texts are kept, joined by newlines; returning TRUE moves on to the
        // next child.
        if (*text) {
            if (!out->empty())
                *out += '\n';
            *out += text;
        }
    }
    return TRUE;
}
}

void DialogAnswerer::PressButton(HWND dlg) const
{
    HWND button = GetDlgItem(dlg, button_);
    // The message is posted rather than sent, so this thread is not held up by the dialog; with no
    // control of that id, the box is closed instead.
    if (button)
        PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    else
        PostMessageA(dlg, WM_CLOSE, 0, 0);
}

std::vector<HWND> DialogAnswerer::Dialogs()
{
    // Only the dialogs of the desktop are looked at: a scan of every window costs many calls
    // to Wine's server, which a loaded machine makes slow.
    std::vector<HWND> dialogs;
    for (HWND wnd = FindWindowExA(nullptr, nullptr, "#32770", nullptr); wnd;
         wnd = FindWindowExA(nullptr, wnd, "#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(wnd, &pid);
        if ((pid_ == 0 || pid == pid_) && IsWindowVisible(wnd))
            dialogs.push_back(wnd);
    }
    // mostAtOnce_ keeps the largest number of matching dialogs seen in any one scan.
    if (static_cast<int>(dialogs.size()) > mostAtOnce_)
        mostAtOnce_ = static_cast<int>(dialogs.size());
    return dialogs;
}

void DialogAnswerer::Run()
{
    // Boxes answered and still up; a handle leaves the list when its box is gone.
    std::vector<HWND> answered;
    while (!stop_) {
        const std::vector<HWND> dialogs = Dialogs();
        answered.erase(std::remove_if(answered.begin(), answered.end(),
                                      [&](HWND h) {
                                          return std::find(dialogs.begin(), dialogs.end(), h) == dialogs.end();
                                      }),
                       answered.end());
        bool answeredNew = false;
        for (HWND dlg : dialogs) {
            if (std::find(answered.begin(), answered.end(), dlg) != answered.end()) {
                // Still up after its answer: press again, but it is the same box.
                PressButton(dlg);
                continue;
            }
            answered.push_back(dlg);
            answeredNew = true;
            BoxSeen seen;
            char caption[512] = "";
            GetWindowTextA(dlg, caption, sizeof caption);
            seen.caption = caption;
            EnumChildWindows(dlg, CollectText, reinterpret_cast<LPARAM>(&seen.text));
            {
                std::lock_guard<std::mutex> hold(lock_);
                boxes_.push_back(seen);
            }
            if (seen_)
                seen_(seen);
            for (DWORD start = GetTickCount(); !stop_ && GetTickCount() - start < holdMs_;) {
                // Scanning during the hold keeps mostAtOnce_ up to date while this box waits for
                // its answer.
                Dialogs();
                Sleep(10);
            }
            PressButton(dlg);
            // Wait for this box to go before looking again; the next box of a burst follows it
            // closely, so it is looked for at once.
            for (DWORD start = GetTickCount();
                 IsWindow(dlg) && IsWindowVisible(dlg) && GetTickCount() - start < BoxGoesBoundMs;)
                Sleep(10);
        }
        if (!answeredNew)
            Sleep(20);
    }
}

}
