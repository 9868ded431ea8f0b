/*
 * Prepares and drives copies of the client program for end-to-end tests. ClientFolder builds a
 * program folder for each test, writes or copies its settings and files, and starts the copy as a
 * child process. LoginWindow and LobbyWindow then find that process's windows by caption and work
 * their controls through window messages and synthetic keyboard input. Every child-window scan
 * goes through the one EnumChildWindows callback, which fills a ChildScan. The free functions
 * judge how a client ended and whether it has a given module mapped.
 */
#include "ClientProcess.h"
#include "Option/SavedPassword.h"
#include "support/Pointer.h"
#include "vcl/IniFiles.h"
#include <commctrl.h>
#include <algorithm>
#include <stdexcept>
#include <tlhelp32.h>

ClientFolder::ClientFolder(const std::string& name, const std::string& program) : program_(program)
{
    // The folder is <slot dir>\clients\<name>\, made one level at a time because CreateDirectoryA
    // creates only the last level; its failure on an existing folder is ignored.
    dir_ = testenv::WindowsPath(testenv::Env("ZARVO_SLOT_DIR")) + "\\clients\\";
    CreateDirectoryA(dir_.c_str(), nullptr);
    dir_ += name + "\\";
    CreateDirectoryA(dir_.c_str(), nullptr);
    // Settings left by an earlier run in the same folder are removed so the client starts only
    // from what this test writes.
    DeleteSettings();
    // FALSE lets the copy overwrite an older one. The executable takes program_'s name, so its
    // settings file, SettingsName(), follows that name.
    if (!CopyFileA((testenv::BinDir() + "ZarvoClient.exe").c_str(), File(program_ + ".exe").c_str(), FALSE))
        throw std::runtime_error("cannot copy ZarvoClient.exe to " + File(program_ + ".exe"));
}

ClientFolder::~ClientFolder()
{
    // The protection objects are released before the settings are deleted; DeleteSettings also
    // clears the attributes itself.
    protected_.clear();
    DeleteSettings();
}

void ClientFolder::DeleteSettings() const
{
    // Both the program's settings and speechs.ini are removed. The attribute is reset first
    // because DeleteFileA fails on a read-only file; failures for absent files are ignored.
    for (const std::string& name : {SettingsName(), std::string("speechs.ini")}) {
        SetFileAttributesA(File(name).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(File(name).c_str());
    }
}

void ClientFolder::WriteProtect(const std::string& name)
{
    protected_.push_back(std::make_unique<testenv::WriteProtectedFile>(File(name)));
}

void ClientFolder::WriteSettings(const std::vector<std::string>& lines, const std::string& sections) const
{
    // The section text is appended as it is, so it must bring its own "[...]" headers and CRLF
    // line ends.
    std::string text = "[GENERAL]\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    WriteText(SettingsName(), text + sections);
}

void ClientFolder::WriteText(const std::string& name, const std::string& text) const
{
    // CREATE_ALWAYS truncates an existing file. The byte count written is not checked afterwards.
    HANDLE file = CreateFileA(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write " + File(name));
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

void ClientFolder::AddFile(const std::string& source, const std::string& name) const
{
    // Every prefix ending at a backslash is made a folder: "a\b\c.dll" creates a, then a\b, before
    // the copy.
    for (size_t slash = name.find('\\'); slash != std::string::npos; slash = name.find('\\', slash + 1))
        CreateDirectoryA(File(name.substr(0, slash)).c_str(), nullptr);
    if (!CopyFileA(source.c_str(), File(name).c_str(), FALSE))
        throw std::runtime_error("cannot copy " + source + " to " + File(name));
}

void ClientFolder::WriteSavedLogin(int port, const std::string& login, const std::string& password,
                                   const std::string& sections) const
{
    // The password goes in only after SavedPassword::Protect, and NSAVE=1 goes along with it.
    WriteSettings({"CHOST=127.0.0.1", "CPORT=" + std::to_string(port), "LOGIN=" + login,
                   "PASSWORD=" + SavedPassword::Protect(password), "NSAVE=1"},
                  sections);
}

std::string ClientFolder::Setting(const char* key) const
{
    // A missing key reads as "(absent)", so a test can tell it apart from an empty value.
    return TIniFile(File(SettingsName()).c_str()).ReadString("GENERAL", key, "(absent)").c_str();
}

std::unique_ptr<testenv::ChildProcess> ClientFolder::Start(const std::string& args) const
{
    return StartIn(dir_, args);
}

std::unique_ptr<testenv::ChildProcess> ClientFolder::StartIn(const std::string& currentFolder,
                                                             const std::string& args) const
{
    // Wine's heap checks fill freed blocks: a use after free ends the program with a fault.
    SetEnvironmentVariableA("WINEDEBUG", "warn+heap");
    return std::make_unique<testenv::ChildProcess>(File(program_ + ".exe"), args, currentFolder);
}

testing::AssertionResult EndsWithCodeZero(testenv::ChildProcess& client, DWORD timeoutMs)
{
    // A STILL_ACTIVE result is taken as the client still running when the timeout ran out.
    const DWORD code = client.Wait(timeoutMs);
    if (code == 0)
        return testing::AssertionSuccess();
    if (code == STILL_ACTIVE)
        return testing::AssertionFailure() << "the client still runs after " << timeoutMs << " ms";
    return testing::AssertionFailure() << "the client ended with the exit code 0x" << std::hex << code;
}

testing::AssertionResult ClosesWithCodeZero(testenv::ChildProcess& client, DWORD timeoutMs)
{
    // An ended client's code is read with a zero wait.
    if (!client.Running())
        return EndsWithCodeZero(client, 0);
    HWND login = testenv::FindProcessWindow(client.Id(), "Авторизация", true);
    if (!login)
        return testing::AssertionFailure() << "the client has no login window";
    // Posted rather than sent, so the test thread does not block on the client's message loop; the
    // wait below sees the outcome.
    PostMessageA(login, WM_CLOSE, 0, 0);
    return EndsWithCodeZero(client, timeoutMs);
}

LoginWindow::LoginWindow(DWORD processId, DWORD timeoutMs)
{
    // This handle serves only to report the exit code when no login window appears.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    testenv::WaitFor([&] { return (wnd_ = testenv::FindProcessWindow(processId, "Авторизация")) != nullptr; },
                     timeoutMs);
    if (!wnd_) {
        // For the error text, any window of the process is reported with its caption.
        HWND any = testenv::FindProcessWindow(processId);
        char caption[256] = "";
        if (any)
            GetWindowTextA(any, caption, sizeof caption);
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        throw std::runtime_error(std::string("no login window; a window of the process: ") +
                                 (any ? caption : "(none)") + " exit " + std::to_string(code));
    }
}

namespace {
// An empty className matches every child; otherwise class names are compared case-blind.
struct ChildScan {
    const char* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM lp)
{
    auto* scan = reinterpret_cast<ChildScan*>(lp);
    char cls[64] = "";
    GetClassNameA(child, cls, sizeof cls);
    if (!*scan->className || lstrcmpiA(cls, scan->className) == 0)
        scan->found.push_back(child);
    // Returning TRUE keeps the enumeration going. EnumChildWindows also reaches nested
    // descendants, so controls inside tab pages are found.
    return TRUE;
}
}

std::vector<HWND> LoginWindow::Children(const char* className) const
{
    ChildScan scan{className, {}};
    EnumChildWindows(wnd_, CollectChild, reinterpret_cast<LPARAM>(&scan));
    return scan.found;
}

std::vector<HWND> LoginWindow::OnPages(const std::function<bool(HWND)>& wanted) const
{
    // The window order of the children changes with the page shown: the controls are put
    // in the order of their pages, and top to bottom on a page.
    const std::vector<std::string> pages = {"Авторизация", "Новый игрок", "Сервер"};
    // Each key is (page index, top edge). A parent whose caption is none of the pages gets index 3
    // and sorts after all the pages. For example, an edit on "Сервер" at top 300 gives (2, 300)
    // and comes after an edit on "Авторизация" at (0, 500).
    std::vector<std::pair<std::pair<size_t, LONG>, HWND>> found;
    ChildScan scan{"", {}};
    EnumChildWindows(wnd_, CollectChild, reinterpret_cast<LPARAM>(&scan));
    for (HWND control : scan.found) {
        if (!wanted(control))
            continue;
        // The page is the caption of the control's direct parent, looked up in the list above.
        const size_t page = std::find(pages.begin(), pages.end(), Text(GetParent(control))) - pages.begin();
        RECT r;
        GetWindowRect(control, &r);
        found.push_back({{page, r.top}, control});
    }
    std::sort(found.begin(), found.end());
    std::vector<HWND> controls;
    for (const auto& entry : found)
        controls.push_back(entry.second);
    return controls;
}

namespace {
bool IsClass(HWND control, const char* className)
{
    char cls[64] = "";
    GetClassNameA(control, cls, sizeof cls);
    return lstrcmpiA(cls, className) == 0;
}

HWND At(const std::vector<HWND>& controls, int index)
{
    // An index out of range gives nullptr rather than throwing.
    return index >= 0 && index < static_cast<int>(controls.size()) ? controls[index] : nullptr;
}
}

HWND LoginWindow::Edit(int index) const
{
    // Multi-line edits are left out because the multi-line one is the log memo, which Log reads.
    return At(OnPages([](HWND c) { return IsClass(c, "Edit") && !(GetWindowLongA(c, GWL_STYLE) & ES_MULTILINE); }),
              index);
}

std::string LoginWindow::Text(HWND control) const
{
    char text[4096] = "";
    // The text is cut to 4095 characters.
    SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void LoginWindow::SetText(HWND control, const std::string& text) const
{
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string LoginWindow::Log() const
{
    for (HWND edit : Children("Edit"))
        if (GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE)
            return Text(edit);
    return "(no log)";
}

HWND LoginWindow::Button(const std::string& caption) const
{
    for (HWND button : Children("Button"))
        if (Text(button) == caption)
            return button;
    return nullptr;
}

HWND LoginWindow::CheckBox(int index) const
{
    return At(OnPages([](HWND c) {
                  // The low four style bits hold the button type, so push buttons, radio buttons
                  // and group boxes are excluded.
                  const LONG type = GetWindowLongA(c, GWL_STYLE) & 0xF;
                  return IsClass(c, "Button") && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX);
              }),
              index);
}

void LoginWindow::Click(HWND button) const
{
    // Posted, so a modal box opened by the click cannot block the test.
    PostMessageA(button, BM_CLICK, 0, 0);
}

void LoginWindow::ShowPage(int index) const
{
    std::vector<HWND> tabs = Children(WC_TABCONTROLA);
    // With no tab control, nothing is done.
    if (!tabs.empty())
        SendMessageA(tabs[0], TCM_SETCURFOCUS, index, 0);
}

int LoginWindow::Page() const
{
    std::vector<HWND> tabs = Children(WC_TABCONTROLA);
    // -1 when the window has no tab control.
    return tabs.empty() ? -1 : static_cast<int>(SendMessageA(tabs[0], TCM_GETCURSEL, 0, 0));
}

void LoginWindow::PressEnter(HWND control) const
{
    // The lParam holds a repeat count of 1 and scan code 0x1C. The key-up form adds the
    // previous-state and transition bits, as real keystrokes carry them.
    PostMessageA(control, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(control, WM_KEYUP, VK_RETURN, 0xC01C0001);
}

bool LoginWindow::WaitForLog(const std::string& part, DWORD timeoutMs) const
{
    return testenv::WaitFor([&] { return Log().find(part) != std::string::npos; }, timeoutMs);
}

namespace {
// Why a client shows no lobby: it has ended, or what its login window's log says.
std::string WhyNoLobby(DWORD processId)
{
    // If the process cannot be opened, the code stays STILL_ACTIVE and the client is treated as
    // running.
    DWORD code = STILL_ACTIVE;
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)) {
        GetExitCodeProcess(process, &code);
        CloseHandle(process);
    }
    if (code != STILL_ACTIVE) {
        char hex[16];
        // Eight hex digits, so a code of 0xC0000005 prints as C0000005.
        wsprintfA(hex, "%08lX", code);
        return std::string("the client ended with the exit code 0x") + hex;
    }
    const HWND login = testenv::FindProcessWindow(processId, "Авторизация", true);
    if (!login)
        return "the client runs without a login window";
    ChildScan scan{"Edit", {}};
    EnumChildWindows(login, CollectChild, reinterpret_cast<LPARAM>(&scan));
    for (HWND edit : scan.found)
        if (GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE) {
            char log[4096] = "";
            GetWindowTextA(edit, log, sizeof log);
            return std::string("the client runs; its login window's log: \"") + log + "\"";
        }
    return "the client runs; its login window has no log";
}
}

LobbyWindow::LobbyWindow(DWORD processId, const std::string& login, DWORD timeoutMs)
{
    // The window is matched by the exact caption that Caption builds for the login.
    testenv::WaitFor([&] { return (wnd_ = testenv::FindProcessWindow(processId, Caption(login))) != nullptr; },
                     timeoutMs);
    if (!wnd_)
        throw std::runtime_error("no lobby window for " + login + " within " + std::to_string(timeoutMs / 1000) +
                                 " s: " + WhyNoLobby(processId));
}

std::string LobbyWindow::Caption(const std::string& login)
{
    return "Zarvo. Вы вошли под ником - <" + login + ">";
}

HWND LobbyWindow::ChatView() const
{
    // A destroyed or never-found handle means a rescan. A null result is cached too, but
    // IsWindow(nullptr) is false, so every call rescans until the view exists.
    if (!IsWindow(chat_)) {
        ChildScan scan{"RichEdit20A", {}};
        EnumChildWindows(wnd_, CollectChild, reinterpret_cast<LPARAM>(&scan));
        chat_ = scan.found.empty() ? nullptr : scan.found[0];
    }
    return chat_;
}

std::string LobbyWindow::Chat() const
{
    HWND chat = ChatView();
    if (!chat)
        return "(no chat)";
    // The text is cut to 16383 characters.
    char text[16384] = "";
    SendMessageA(chat, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

bool LobbyWindow::WaitForChat(const std::string& part, DWORD timeoutMs) const
{
    return testenv::WaitFor([&] { return Chat().find(part) != std::string::npos; }, timeoutMs);
}

HWND LobbyWindow::ChatInput() const
{
    // The edit beside the "Сказать:" label; the players grid has a search box of its own.
    ChildScan scan{"Edit", {}};
    EnumChildWindows(wnd_, CollectChild, reinterpret_cast<LPARAM>(&scan));
    for (HWND edit : scan.found)
        if (FindWindowExA(GetParent(edit), nullptr, "Static", "Сказать:"))
            return edit;
    return nullptr;
}

void LobbyWindow::Say(const std::string& text) const
{
    HWND input = ChatInput();
    SendMessageA(input, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PostMessageA(input, WM_CHAR, '\r', 0);
    // The lobby empties the input once it has the line. A menu of the client that is up takes
    // every key of its thread, the posted one too, and the line stays.
    if (!testenv::WaitFor([&] {
            // Starting at 1 means a failed or timed-out query counts as the input still holding
            // the line.
            DWORD_PTR length = 1;
            SendMessageTimeoutA(input, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
            return length == 0;
        }))
        throw std::runtime_error("the lobby did not take the chat line \"" + text + "\"");
}

std::vector<std::string> LobbyWindow::ChatLines() const
{
    std::vector<std::string> lines;
    const std::string text = Chat();
    size_t start = 0;
    while (start < text.size()) {
        // A "\r\n" pair counts as one break, and a lone "\r" or "\n" as one break each. "a\r\nb\n"
        // gives "a" and "b"; "a\n\nb" gives "a", "" and "b"; a trailing break adds no empty line.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::vector<HWND> LobbyWindow::Children(const char* className) const
{
    ChildScan scan{className, {}};
    EnumChildWindows(wnd_, CollectChild, reinterpret_cast<LPARAM>(&scan));
    return scan.found;
}

HWND LobbyWindow::FindChild(const char* className, const std::string& textStart) const
{
    for (HWND child : Children(className)) {
        char text[256] = "";
        GetWindowTextA(child, text, sizeof text);
        // A prefix compare, so an empty textStart matches the first child of the class; only the
        // first 255 characters of each text are read.
        if (std::string(text).compare(0, textStart.size(), textStart) == 0)
            return child;
    }
    return nullptr;
}

namespace {
INPUT Key(WORD code, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Keys reach the window only once its own thread has taken the activation: the desktop's
// foreground changes before the thread has handled it.
bool ActiveInItsThread(HWND wnd)
{
    const GUITHREADINFO info = testenv::InputStateOf(wnd);
    // Focus may sit on the window itself or on any child of it.
    return info.hwndActive == wnd && (info.hwndFocus == wnd || IsChild(wnd, info.hwndFocus));
}

void SendKeys(HWND wnd, const std::vector<INPUT>& keys, WORD modifier = 0)
{
    // The foreground request can be refused or delayed, hence the wait of up to five seconds
    // before any key is sent.
    SetForegroundWindow(wnd);
    if (!testenv::WaitFor([&] { return GetForegroundWindow() == wnd && ActiveInItsThread(wnd); }, 5000))
        throw std::runtime_error("the lobby does not come to the front");
    if (modifier)
        testenv::HoldModifier(modifier);
    // SendInput delivers to whichever window has the focus, which is why the activation is checked
    // first.
    SendInput(static_cast<UINT>(keys.size()), const_cast<INPUT*>(keys.data()), sizeof(INPUT));
    if (modifier)
        testenv::LetGoModifier(modifier);
}
}

void LobbyWindow::PressKeys(const std::vector<WORD>& keys) const
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        inputs.push_back(Key(key, false));
        inputs.push_back(Key(key, true));
    }
    SendKeys(wnd_, inputs);
}

void LobbyWindow::PressCtrl(char key) const
{
    // Virtual-key codes for letters equal their upper-case ASCII codes, so callers pass 'R', not
    // 'r'.
    SendKeys(wnd_, {Key(static_cast<WORD>(key), false), Key(static_cast<WORD>(key), true)}, VK_CONTROL);
}

void LobbyWindow::PressAlt(WORD key) const
{
    // Alt goes in the same SendInput batch as VK_MENU presses, not through HoldModifier.
    SendKeys(wnd_, {Key(VK_MENU, false), Key(key, false), Key(key, true), Key(VK_MENU, true)});
}

namespace {
struct HandleCloser {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
}

bool MapsModule(DWORD processId, const std::string& pathEnd)
{
    // The unique_ptr closes the snapshot on every path. INVALID_HANDLE_VALUE is released before
    // the throw so that it is never passed to CloseHandle.
    std::unique_ptr<void, HandleCloser> snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
    if (snapshot.get() == INVALID_HANDLE_VALUE) {
        snapshot.release();
        throw std::runtime_error("no module list of the client");
    }
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32First(snapshot.get(), &entry); more; more = Module32Next(snapshot.get(), &entry)) {
        const std::string path = entry.szExePath;
        // A path shorter than the suffix is skipped; otherwise only its tail is compared,
        // case-blind.
        if (path.size() >= pathEnd.size()
            && lstrcmpiA(path.substr(path.size() - pathEnd.size()).c_str(), pathEnd.c_str()) == 0)
            return true;
    }
    return false;
}
