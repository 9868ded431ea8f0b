/*
 * Shows a form holding a panel that loads the probe copy of the profile module, then feeds the
 * panel server lines under the "__INFO" prefix and records every line the page sends. Rows,
 * values, label colours and value rectangles are read back through functions exported by the probe
 * library and looked up by name. Controls are found among the panel's direct child windows. Keys
 * and text go through the system input queue after the form is brought to the front, and captures
 * are checked pixel by pixel against text drawn in the GUI font. The probe library is loaded
 * before the form is built and freed after the form is deleted.
 */
#include "ProfileHost.h"
#include "ProcAddress/ProcAddress.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "support/UserInput.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace profiletest {

namespace {

// Cuts the executable's full path after its last backslash and appends the probe library's name,
// so the library is looked for next to the test executable. With no backslash, npos + 1 wraps to 0
// and only the file name is left.
std::string ProbePath()
{
    // Zeroed so the string built below always ends inside the buffer.
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    const std::string path(exe);
    return path.substr(0, path.find_last_of('\\') + 1) + "profile_probe.dll";
}

// Carries the parent to match and the handles found through the LPARAM of EnumChildWindows.
struct ChildScan {
    HWND parent;
    std::vector<HWND> found;
};

// EnumChildWindows also visits grandchildren, so the parent check keeps only the panel's direct
// children. Returning TRUE lets the enumeration go on to the end.
BOOL CALLBACK CollectChild(HWND child, LPARAM data)
{
    auto* scan = reinterpret_cast<ChildScan*>(data);
    if (GetParent(child) == scan->parent)
        scan->found.push_back(child);
    return TRUE;
}

// One keyboard event. With vk 0 and KEYEVENTF_UNICODE, the scan field carries a UTF-16 unit
// instead of a scan code.
INPUT KeyInput(WORD vk, WORD scan, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

// SendInput goes to whichever window is in front, so the host is raised first. If it is not in
// front within 5000 ms, ASSERT_TRUE fails and returns before anything is sent. The 150 ms pump
// lets the keys be handled before the caller looks.
void SendInputs(HWND window, std::vector<INPUT> inputs)
{
    SetForegroundWindow(window);
    ASSERT_TRUE(testenv::WaitFor([&] { return GetForegroundWindow() == window; }, 5000)) << "the host is not in front";
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    testenv::Pump(150);
}

}

// notHear starts and ends with a comma, for example ",bob,carl,", so searching ",nick," matches
// whole names only. To remove bob, at points to the leading comma, and erasing "bob,".size() = 4
// characters from at + 1 leaves ",carl,". Adding a name already listed, or removing one that is
// absent, changes nothing. The result is always true.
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

// The header line with the nick comes first, then the fields in the given order, then the end
// marker.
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

// m_Probe is loaded in the initializer list, before the body runs; the panel then loads the same
// library by the same path. With withLists false the panel gets no host interface. top moves the
// form down by that many pixels.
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

// Tears down in the reverse order of the constructor: the form, with its panel, goes first, then
// the library reference.
ProfileHost::~ProfileHost()
{
    delete form;
    FreeLibrary(m_Probe);
}

// Returns the panel's answer; the tests expect 1 for a line the page takes and 0 for one it
// ignores.
int ProfileHost::Line(const std::string& line)
{
    return panel->SendCommand(line.c_str(), "__INFO");
}

// The pump after the last line lets the page's posted build run before the caller looks.
void ProfileHost::Feed(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        Line(line);
    testenv::Pump(50);
}

// Waits up to 5000 ms until the panel has at least one direct child control; otherwise the test
// fails here.
void ProfileHost::ShowProfile(const std::string& nick, const std::vector<std::string>& fields)
{
    Feed(Profile(nick, fields));
    ASSERT_TRUE(testenv::WaitFor([&] { return !Controls().empty(); }, 5000)) << "no controls for " << nick;
}

// The probe returns one "label|value" per row, each ending in '\n', in a buffer that the next
// probe call overwrites, so it is copied at once. Text after the last newline is dropped. For
// example, "a|b\nc|d\n" gives {"a|b", "c|d"}, and empty text gives no rows.
std::vector<std::string> ProfileHost::Rows() const
{
    const std::string text = ProcAddress<const char* (*)(TClientInterface*)>(m_Probe, "_ProbeRows")(Page());
    std::vector<std::string> rows;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(text.substr(start, end - start));
    return rows;
}

// Copied into a std::string at once, because the probe reuses its buffer on every call.
std::string ProfileHost::Value(int row) const
{
    return ProcAddress<const char* (*)(TClientInterface*, int)>(m_Probe, "_ProbeValue")(Page(), row);
}

COLORREF ProfileHost::LabelColour(int row) const
{
    return ProcAddress<COLORREF (*)(TClientInterface*, int)>(m_Probe, "_ProbeLabelColour")(Page(), row);
}

// The probe's return value is ignored; for a row not shown the rectangle stays all zeros.
RECT ProfileHost::ValueRect(int row) const
{
    RECT rect{};
    ProcAddress<int (*)(TClientInterface*, int, RECT*)>(m_Probe, "_ProbeValueRect")(Page(), row, &rect);
    return rect;
}

// The first redraw invalidates and paints everything, and the pump runs any posted work. The
// second redraw paints only what that work invalidated, and only then is the panel's client area
// captured.
testenv::Capture ProfileHost::Capture() const
{
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testenv::Pump(60);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return testenv::CaptureClient(Window());
}

namespace {

// The drawn area of a value cell: the cell's rectangle without its 3-pixel left margin and the
// row below's first line.
RECT DrawnArea(const RECT& cell)
{
    // For example, a cell {10, 20, 100, 40} gives {13, 20, 100, 39}.
    return RECT{cell.left + 3, cell.top, cell.right, cell.bottom - 1};
}

// Ink drops one row and one column, so the area needs at least 2 pixels each way. An all-zero
// rectangle for a row not shown fails here.
bool Inside(const testenv::Capture& shown, const RECT& area)
{
    return area.right > area.left + 1 && area.bottom > area.top + 1 && area.left >= 0 && area.top >= 0 &&
           area.right <= shown.width && area.bottom <= shown.height;
}

// The cell's ink, row by row, without its top row and right column (the grid lines).
std::vector<bool> Ink(const testenv::Capture& shown, const RECT& area)
{
    // Every colour in the area is counted, and the commonest is taken as background. Because the
    // comparison is strict, a tie keeps the colour that comes first in map order.
    std::map<COLORREF, int> counts;
    for (int y = area.top + 1; y < area.bottom; ++y)
        for (int x = area.left; x < area.right - 1; ++x)
            ++counts[shown.At(x, y)];
    COLORREF background = 0;
    int most = 0;
    for (const auto& count : counts)
        if (count.second > most) {
            most = count.second;
            background = count.first;
        }
    // Pixels are visited in the same row-by-row order in which DrawnValueMismatches later walks
    // them.
    std::vector<bool> ink;
    for (int y = area.top + 1; y < area.bottom; ++y)
        for (int x = area.left; x < area.right - 1; ++x)
            ink.push_back(shown.At(x, y) != background);
    return ink;
}

// The text drawn black on white as the page draws a value, into a capture of the area's size.
testenv::Capture Rendered(const RECT& area, const std::string& text)
{
    // Draws the text on white from x = 0 in DEFAULT_GUI_FONT, on one line, vertically centred, in
    // a capture the size of the area.
    return testenv::DrawnPixels(area.right - area.left, area.bottom - area.top, [&](HDC dc) {
        RECT all{0, 0, area.right - area.left, area.bottom - area.top};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &all, DT_SINGLELINE | DT_VCENTER);
        // Puts the old font back, so the stock font does not stay selected in the capture's DC.
        SelectObject(dc, oldFont);
    });
}

}

// seen holds (h - 1) * (w - 1) flags. For a 20x10 area that is 9 * 19 = 171 pixels, each compared
// with whether the rendering is non-white there. Returns -1 when the area is too small or the
// rendering has no pixels.
int DrawnValueMismatches(const testenv::Capture& shown, const RECT& cell, const std::string& text)
{
    const RECT area = DrawnArea(cell);
    if (!Inside(shown, area))
        return -1;
    const std::vector<bool> seen = Ink(shown, area);
    const testenv::Capture drawn = Rendered(area, text);
    if (drawn.pixels.empty())
        return -1;
    int mismatches = 0;
    size_t i = 0;
    // Starts at row 1 and stops one column early, as Ink does, so i stays in step with seen.
    for (int y = 1; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width - 1; ++x)
            mismatches += seen[i++] != (drawn.At(x, y) != RGB(255, 255, 255)) ? 1 : 0;
    return mismatches;
}

void ProfileHost::SetHandlerRegistered(bool registered) const
{
    ProcAddress<void (*)(TClientInterface*, int)>(m_Probe, "_ProbeHandler")(Page(), registered ? 1 : 0);
}

// Finds the probe through the already loaded module rather than through m_Probe, so it needs no
// instance, but the library must already be loaded by some host.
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

// Class names are compared without regard to case, window text exactly. The first control that
// matches is returned, or nullptr if none does.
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

// Matches only a control whose top-left corner is exactly (x, y) in the panel's client
// coordinates, as PlaceOf gives them.
HWND ProfileHost::ControlAt(int x, int y) const
{
    for (HWND control : Controls()) {
        const RECT place = PlaceOf(control);
        if (place.left == x && place.top == y)
            return control;
    }
    return nullptr;
}

// Each key is pressed and released before the next one, all in one SendInput call.
void ProfileHost::Keys(const std::vector<WORD>& keys) const
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        inputs.push_back(KeyInput(key, 0, 0));
        inputs.push_back(KeyInput(key, 0, KEYEVENTF_KEYUP));
    }
    SendInputs(form->Handle(), inputs);
}

// Converts from code page 1251. That is a single-byte page, so the byte count bounds the number of
// UTF-16 units. The resize trims to the count actually written, which is 0 if the conversion
// fails, and then nothing is typed.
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

// The predicate accepts at once, so the assertion rests only on ClickFor's own result.
void ProfileHost::Click(HWND control) const
{
    ASSERT_TRUE(userinput::ClickFor(form->Handle(), control, userinput::PointIn(control), [] { return true; }))
        << "the click is not taken";
}

// Unlike SendInputs, this does not wait for the form to come to the front; it only pumps for 30
// ms.
void ProfileHost::Focus(HWND control) const
{
    SetForegroundWindow(form->Handle());
    SetFocus(control);
    testenv::Pump(30);
}

// The swap empties the recorder, so the next call returns only lines sent after this one.
std::vector<std::string> ProfileHost::TakeSent()
{
    std::vector<std::string> lines;
    lines.swap(sender.lines);
    return lines;
}

// The buffer has room for the terminator. The resize keeps only the characters actually copied,
// which may be fewer than the length reported first.
std::string Text(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], length + 1)));
    return text;
}

// Maps the control's screen rectangle, both corners, into its parent's client coordinates, which
// is what ControlAt compares against.
RECT PlaceOf(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected.
int Selection(HWND combo)
{
    return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

}
