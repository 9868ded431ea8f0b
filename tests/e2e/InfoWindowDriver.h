#pragma once
#include "ClientProcess.h"
#include "MouseInput.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <commctrl.h>
#include <stdexcept>
#include <string>
#include <vector>

// The player information window of a running client, looked at through its child windows and
// driven with the mouse and the keyboard as the user drives it.
namespace infowin {

struct Child {
    HWND wnd;
    std::string className;
    std::string text;
};

inline BOOL CALLBACK CollectChild(HWND wnd, LPARAM list)
{
    char className[64] = "", text[256] = "";
    GetClassNameA(wnd, className, sizeof className);
    // An edit control of another process tells its text only when asked.
    DWORD_PTR length = 0;
    SendMessageTimeoutA(wnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
    reinterpret_cast<std::vector<Child>*>(list)->push_back({wnd, className, text});
    return TRUE;
}

inline std::vector<Child> Children(HWND window)
{
    std::vector<Child> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

inline bool IsClass(const Child& c, const char* className)
{
    return lstrcmpiA(c.className.c_str(), className) == 0;
}

inline HWND FindChild(HWND window, const char* className, const std::string& text)
{
    for (const Child& c : Children(window))
        if (IsClass(c, className) && (text.empty() || c.text == text))
            return c.wnd;
    return nullptr;
}

inline std::string Text(HWND control)
{
    char text[1024] = "";
    DWORD_PTR length = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        &length);
    return text;
}

// The place of a control in its parent's client area.
inline RECT PlaceOf(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The child of the parent at the place, of the class (a page's controls have no ids).
inline HWND ControlAt(HWND parent, const char* className, int x, int y)
{
    for (const Child& c : Children(parent))
        if (IsClass(c, className) && GetParent(c.wnd) == parent) {
            const RECT r = PlaceOf(c.wnd);
            if (r.left == x && r.top == y)
                return c.wnd;
        }
    return nullptr;
}

// The texts of the visible labels, top to bottom.
inline std::vector<std::string> VisibleLabels(HWND window)
{
    std::vector<std::pair<LONG, std::string>> labels;
    for (const Child& c : Children(window))
        if (IsClass(c, "Static") && IsWindowVisible(c.wnd)) {
            RECT r;
            GetWindowRect(c.wnd, &r);
            labels.push_back({r.top, c.text});
        }
    std::stable_sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    for (const auto& l : labels)
        texts.push_back(l.second);
    return texts;
}

inline HWND Tabs(HWND window)
{
    return FindChild(window, WC_TABCONTROLA, "");
}

inline int TabCount(HWND window)
{
    return static_cast<int>(SendMessageA(Tabs(window), TCM_GETITEMCOUNT, 0, 0));
}

// The texts of the tab control's items, sorted. The item and its text are read in the client's
// memory: the control writes them where the message points.
inline std::vector<std::string> TabTitles(HWND window)
{
    const HWND tabs = Tabs(window);
    DWORD process = 0;
    GetWindowThreadProcessId(tabs, &process);
    const HANDLE client = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (!client)
        throw std::runtime_error("the client's memory cannot be reached");
    const int textSize = 256;
    char* remote =
        static_cast<char*>(VirtualAllocEx(client, nullptr, sizeof(TCITEMA) + textSize, MEM_COMMIT, PAGE_READWRITE));
    std::vector<std::string> titles;
    for (int i = 0; remote && i < TabCount(window); ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = remote + sizeof item;
        item.cchTextMax = textSize;
        char text[textSize] = "";
        if (WriteProcessMemory(client, remote, &item, sizeof item, nullptr) &&
            SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(remote)) &&
            ReadProcessMemory(client, remote + sizeof item, text, textSize - 1, nullptr))
            titles.push_back(text);
    }
    if (remote)
        VirtualFreeEx(client, remote, 0, MEM_RELEASE);
    CloseHandle(client);
    std::sort(titles.begin(), titles.end());
    return titles;
}

// The tab chosen as a click chooses it: the control tells its parent.
inline void ChooseTab(HWND window, int index)
{
    SendMessageA(Tabs(window), TCM_SETCURFOCUS, index, 0);
}

inline bool TabShown(HWND window, int index)
{
    return SendMessageA(Tabs(window), TCM_GETCURSEL, 0, 0) == index;
}

// The window of the thread of the window that has the keyboard focus.
inline HWND FocusOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

inline void BringToFront(HWND window)
{
    HWND top = GetAncestor(window, GA_ROOT);
    SetForegroundWindow(top);
    if (!testenv::WaitFor([&] { return GetForegroundWindow() == top; }, 5000))
        throw std::runtime_error("the window does not come to the front");
}

inline INPUT KeyInput(WORD vk, WORD scan, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

// Keys pressed and released one after another into the window's thread, the window in front.
// The thread takes them up in their order, after the input sent before; what they do is waited
// for by the caller.
inline void Keys(HWND window, const std::vector<WORD>& keys)
{
    BringToFront(window);
    for (WORD key : keys) {
        INPUT inputs[2] = {KeyInput(key, 0, 0), KeyInput(key, 0, KEYEVENTF_KEYUP)};
        SendInput(2, inputs, sizeof(INPUT));
    }
}

// The text typed character by character, code page 1251; taken up as the keys of Keys are.
inline void Type(HWND window, const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                                        static_cast<int>(wide.size()))));
    BringToFront(window);
    for (wchar_t c : wide) {
        INPUT inputs[2] = {KeyInput(0, static_cast<WORD>(c), KEYEVENTF_UNICODE),
                           KeyInput(0, static_cast<WORD>(c), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)};
        SendInput(2, inputs, sizeof(INPUT));
    }
}

// A mouse click in the middle of the control, then its effect waited for: whether it showed.
inline bool Click(HWND control, const std::function<bool()>& done)
{
    RECT r{};
    GetClientRect(control, &r);
    MouseClicks(GetAncestor(control, GA_ROOT), control, {r.right / 2, r.bottom / 2}, false);
    return testenv::WaitFor(done);
}

// A click that gives the control the keyboard focus.
inline bool ClickToFocus(HWND control)
{
    return Click(control, [&] { return FocusOf(control) == control; });
}

// The rows of the window's client area that have pixels of the colour from x = left up to x = right.
inline std::vector<int> RowsWithColour(HWND window, COLORREF colour, int left, int right)
{
    const testenv::Capture capture = testenv::CaptureWindow(window);
    std::vector<int> rows;
    for (int y = 0; y < capture.height; ++y)
        for (int x = std::max(0, left); x < std::min(right, capture.width); ++x)
            if (capture.At(x, y) == colour) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// The script of alice's log-in up to her lobby, with the game type BG.
inline std::string AliceInLobby()
{
    return testenv::HandshakeScript("alice", "secret") +
           "send PING_TIME 60\n"
           "send UPD_GAMETYPE BG\n"
           "send PLAYER_LIST\n"
           "send END_PLAYERS_LIST\n";
}

// A client logged in as alice in a folder of its own, with the club dictionary ("BG=Нарды"
// lines), the general page SHARE\profilepane.dll and, when asked for, BG\ratingpane.dll; its
// boxes are answered.
struct InfoClient {
    InfoClient(const char* name, const testenv::FakeServer& server, const std::string& clubs, bool ratingPage)
        : folder(name)
    {
        folder.WriteSavedLogin(server.Port(), "alice", "secret");
        folder.WriteText("Keywords.key", "[__CLUBS__]\r\n" + clubs);
        folder.AddFile(testenv::BinDir() + "SHARE\\profilepane.dll", "SHARE\\profilepane.dll");
        if (ratingPage)
            folder.AddFile(testenv::BinDir() + "BG\\ratingpane.dll", "BG\\ratingpane.dll");
        process = folder.Start();
        answerer.reset(new testenv::DialogAnswerer(process->Id()));
        lobby.reset(new LobbyWindow(process->Id(), "alice", 20000));
    }
    DWORD Id() const { return process->Id(); }
    // The information window about the nick, null when none comes up.
    HWND WaitForWindow(const std::string& nick) const
    {
        HWND info = nullptr;
        testenv::WaitFor([&] {
            return (info = testenv::FindProcessWindow(Id(), "Информация об игроке '" + nick + "'")) != nullptr;
        });
        return info;
    }

    ClientFolder folder;
    std::unique_ptr<testenv::ChildProcess> process;
    std::unique_ptr<testenv::DialogAnswerer> answerer;
    std::unique_ptr<LobbyWindow> lobby;
};

}
