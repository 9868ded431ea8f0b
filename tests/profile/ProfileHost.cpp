#include "ProfileHost.h"
#include "ProcAddress/ProcAddress.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace profiletest {

namespace {

std::string ProbePath()
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    const std::string path(exe);
    return path.substr(0, path.find_last_of('\\') + 1) + "profile_probe.dll";
}

struct ChildScan {
    HWND parent;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM data)
{
    auto* scan = reinterpret_cast<ChildScan*>(data);
    if (GetParent(child) == scan->parent)
        scan->found.push_back(child);
    return TRUE;
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

void SendInputs(HWND window, std::vector<INPUT> inputs)
{
    SetForegroundWindow(window);
    ASSERT_TRUE(testenv::WaitFor([&] { return GetForegroundWindow() == window; }, 5000)) << "the host is not in front";
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    testenv::Pump(150);
}

}

bool TestUserCtrl::SetNotHear(const char* nick, bool remove)
{
    const std::string entry = std::string(nick) + ",";
    const size_t at = notHear.find("," + entry);
    if (remove && at != std::string::npos)
        notHear.erase(at + 1, entry.size());
    else if (!remove && at == std::string::npos)
        notHear += entry;
    return true;
}

std::vector<std::string> Profile(const std::string& nick, const std::vector<std::string>& fields)
{
    std::vector<std::string> lines{"USER_INFO " + nick};
    lines.insert(lines.end(), fields.begin(), fields.end());
    lines.push_back("END_USER_INFO");
    return lines;
}

std::vector<std::string> AliceFields()
{
    return {"FIRST_NAME Алиса",     "SECOND_NAME Петровна", "LAST_NAME Иванова", "SEX female",
            "BIRTHDAY 1980-01-05",  "COUNTRY Россия",       "CITY Омск",         "ICQ 12-34",
            "EMAIL Y a@b.c",        "COMMENT a#b",          "REGISTER_DATA 2004-01-02 12:00 365"};
}

ProfileHost::ProfileHost(const char* ownLogin, bool withLists, int top) : m_Probe(LoadLibraryA(ProbePath().c_str()))
{
    form = new TForm(nullptr);
    form->SetBounds(20, 20 + top, 440, 380);
    panel = new TPanelDisp(form);
    panel->SetParent(form);
    panel->SetAlign(alClient);
    panel->SetSender(&sender);
    panel->SetParam(ownLogin);
    if (withLists)
        panel->SetHostInterface(&lists);
    panel->LoadModule(bcbAnsiString(ProbePath().c_str()));
    form->Show();
    testenv::Pump(50);
}

ProfileHost::~ProfileHost()
{
    delete form;
    FreeLibrary(m_Probe);
}

int ProfileHost::Line(const std::string& line)
{
    return panel->SendCommand(line.c_str(), "__INFO");
}

void ProfileHost::Feed(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        Line(line);
    testenv::Pump(50);
}

void ProfileHost::ShowProfile(const std::string& nick, const std::vector<std::string>& fields)
{
    Feed(Profile(nick, fields));
    ASSERT_TRUE(testenv::WaitFor([&] { return !Controls().empty(); }, 5000)) << "no controls for " << nick;
}

std::vector<std::string> ProfileHost::Rows() const
{
    const std::string text = ProcAddress<const char* (*)(TClientInterface*)>(m_Probe, "_ProbeRows")(Page());
    std::vector<std::string> rows;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(text.substr(start, end - start));
    return rows;
}

std::string ProfileHost::Value(int row) const
{
    return ProcAddress<const char* (*)(TClientInterface*, int)>(m_Probe, "_ProbeValue")(Page(), row);
}

COLORREF ProfileHost::LabelColour(int row) const
{
    return ProcAddress<COLORREF (*)(TClientInterface*, int)>(m_Probe, "_ProbeLabelColour")(Page(), row);
}

void ProfileHost::SetHandlerRegistered(bool registered) const
{
    ProcAddress<void (*)(TClientInterface*, int)>(m_Probe, "_ProbeHandler")(Page(), registered ? 1 : 0);
}

int ProfileHost::Spy(bool registered)
{
    const HMODULE probe = GetModuleHandleA(ProbePath().c_str());
    return ProcAddress<int (*)(int)>(probe, "_ProbeSpy")(registered ? 1 : 0);
}

std::vector<HWND> ProfileHost::Controls() const
{
    ChildScan scan{Window(), {}};
    EnumChildWindows(Window(), CollectChild, reinterpret_cast<LPARAM>(&scan));
    return scan.found;
}

HWND ProfileHost::Control(const char* className, const char* text) const
{
    for (HWND control : Controls()) {
        char name[64] = "";
        GetClassNameA(control, name, sizeof name);
        if (lstrcmpiA(name, className) == 0 && Text(control) == text)
            return control;
    }
    return nullptr;
}

HWND ProfileHost::ControlAt(int x, int y) const
{
    for (HWND control : Controls()) {
        const RECT place = PlaceOf(control);
        if (place.left == x && place.top == y)
            return control;
    }
    return nullptr;
}

void ProfileHost::Keys(const std::vector<WORD>& keys) const
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        inputs.push_back(KeyInput(key, 0, 0));
        inputs.push_back(KeyInput(key, 0, KEYEVENTF_KEYUP));
    }
    SendInputs(form->Handle(), inputs);
}

void ProfileHost::Type(const std::string& text) const
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), &wide[0], static_cast<int>(wide.size()))));
    std::vector<INPUT> inputs;
    for (wchar_t c : wide) {
        inputs.push_back(KeyInput(0, static_cast<WORD>(c), KEYEVENTF_UNICODE));
        inputs.push_back(KeyInput(0, static_cast<WORD>(c), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    SendInputs(form->Handle(), inputs);
}

// Posted button messages: a click through the system's input is now and then lost under Wine.
void ProfileHost::Click(HWND control) const
{
    RECT rect{};
    GetClientRect(control, &rect);
    const LPARAM centre = MAKELPARAM(rect.right / 2, rect.bottom / 2);
    SetForegroundWindow(form->Handle());
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(control, WM_LBUTTONUP, 0, centre);
    testenv::Pump(100);
}

void ProfileHost::Focus(HWND control) const
{
    SetForegroundWindow(form->Handle());
    SetFocus(control);
    testenv::Pump(30);
}

std::vector<std::string> ProfileHost::TakeSent()
{
    std::vector<std::string> lines;
    lines.swap(sender.lines);
    return lines;
}

std::string Text(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], length + 1)));
    return text;
}

RECT PlaceOf(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int Selection(HWND combo)
{
    return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

}
