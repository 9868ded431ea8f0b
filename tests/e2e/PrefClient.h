#pragma once
#include "ChessDriver.h"
#include "LobbyClient.h"
#include "support/PrefSkinFiles.h"
#include "support/Screenshot.h"
#include <windows.h>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The client's folder with the Preferans module and, unless told otherwise, the two skins.
inline void AddPref(const ClientFolder& folder, bool withSkins)
{
    folder.AddFile(testenv::BinDir() + "PREF\\Kel_DLL_PREF.dll", "PREF\\Kel_DLL_PREF.dll");
    DeleteFileA(folder.File("PREF\\prams.ini").c_str());
    if (withSkins)
        prefskin::WriteSkins(folder.Path());
    else
        DeleteFileA(folder.File("PREF\\skin.ins").c_str());
}

// A line of the party PREF 1 7 sent by the script.
inline std::string Send(const std::string& words)
{
    return "send SERVER_RESPONCE PREF 1 7 " + words + "\n";
}

inline std::string Sends(std::initializer_list<const char*> lines)
{
    std::string script;
    for (const char* line : lines)
        script += Send(line);
    return script;
}

// The script of alice's joining of the party PREF 1 7 from the lobby's chat line "партия": the
// seat and conventions lines, then her acceptance of the conventions.
inline std::string JoinedPartyScript(std::initializer_list<const char*> conventions)
{
    return testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" +
           Send("GAME_JOINED") + "expect COMMAND PREF 1 7 FETCH_CONVENTIONS\n" + Sends(conventions) +
           "timeout 60\nexpect COMMAND PREF 1 7 ACCEPT_CONVENTIONS\n";
}

// The first visible child window of the class.
inline HWND ChildOfClass(HWND parent, const char* className)
{
    return VisibleChild(parent, [&](HWND child) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        return lstrcmpiA(name, className) == 0;
    });
}

// A visible child of the window, at any depth, whose text begins with the text.
inline HWND ChildStartingWith(HWND parent, const std::string& start)
{
    return VisibleChild(parent, [&](HWND child) {
        char buffer[256] = "";
        GetWindowTextA(child, buffer, sizeof buffer);
        return std::string(buffer).compare(0, start.size(), start) == 0;
    });
}

// The middle of what the window shows in the colour, in its client coordinates; false when it
// shows none.
inline bool FindColour(HWND window, uint32_t colour, POINT& at)
{
    const testenv::Capture capture = testenv::CaptureWindow(window);
    RECT box{capture.width, capture.height, -1, -1};
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            if (Rgb(capture, x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x);
                box.bottom = std::max<LONG>(box.bottom, y);
            }
    if (box.right < 0)
        return false;
    RECT frame{};
    GetWindowRect(window, &frame);
    at = {frame.left + (box.left + box.right) / 2, frame.top + (box.top + box.bottom) / 2};
    ScreenToClient(window, &at);
    return true;
}

// A visible child of the window, at any depth, with the text, waited for; null when none came.
inline HWND WaitForChildWithText(HWND parent, const std::string& text, DWORD timeoutMs = 20000)
{
    HWND found = nullptr;
    testenv::WaitFor([&] { return (found = ChildWithText(parent, text)) != nullptr; }, timeoutMs);
    return found;
}

// A visible child window of the table with a caption bar and the caption.
inline HWND CaptionedChild(HWND table, const std::string& caption)
{
    HWND found = ChildStartingWith(table, caption);
    return found && (GetWindowLongA(found, GWL_STYLE) & WS_CAPTION) == WS_CAPTION ? found : nullptr;
}

inline std::string TextOf(HWND window)
{
    char buffer[256] = "";
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

// A shown top window of the process whose caption holds the text, waited for.
inline HWND WaitForWindow(DWORD processId, const std::string& caption, DWORD timeoutMs = 15000)
{
    HWND window = nullptr;
    testenv::WaitFor([&] { return (window = testenv::FindProcessWindow(processId, caption, false)) != nullptr; },
                     timeoutMs);
    return window;
}

// Whether a click at the point of the window, in its client coordinates, reaches the window or
// a control of it: the window is at its place and nothing else covers the point.
inline bool ReachedAt(HWND window, POINT at)
{
    ClientToScreen(window, &at);
    const HWND hit = WindowFromPoint(at);
    return hit == window || IsChild(window, hit);
}

// Whether the screen shows the push button drawn: most of it in the system's colour of button
// faces. A window shown is drawn on the screen a moment later, under load a long one.
inline bool ButtonOnScreen(HWND button)
{
    const testenv::Capture capture = testenv::CaptureWindow(button);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int same = 0;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            same += capture.At(x, y) == face ? 1 : 0;
    return same * 2 > capture.width * capture.height;
}

// Whether the screen shows the button drawn: its face, and inside its edges its caption or picture.
inline bool ButtonDrawn(HWND button)
{
    const testenv::Capture capture = testenv::CaptureWindow(button);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int edge = 3;
    int marks = 0;
    for (int y = edge; y < capture.height - edge; ++y)
        for (int x = edge; x < capture.width - edge; ++x)
            marks += capture.At(x, y) != face ? 1 : 0;
    return ButtonOnScreen(button) && marks >= 4;
}

// Whether the screen shows every button of the window drawn. A dialog shown paints its buttons one
// by one, under load long after.
inline bool ButtonsOnScreen(HWND window)
{
    const std::vector<HWND> buttons = VisibleChildren(window, [](HWND child) {
        char name[16] = "";
        GetClassNameA(child, name, sizeof name);
        return lstrcmpiA(name, "Button") == 0;
    });
    return !buttons.empty() && std::all_of(buttons.begin(), buttons.end(), ButtonDrawn);
}

// The middle of the window's client area, in its client coordinates.
inline POINT Middle(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

// Whether the two windows stand on one row, the first on the left of the second.
inline bool SideBySide(HWND left, HWND right)
{
    RECT first{}, second{};
    GetWindowRect(left, &first);
    GetWindowRect(right, &second);
    return first.top == second.top && first.right <= second.left;
}

// A click on the contract "6" of spades, the first button of the table's bidding dialog with
// the caption; whether the dialog went away.
inline bool BidSixSpades(HWND table, const char* caption, const char* screenshot)
{
    HWND dialog = nullptr;
    const POINT six{20, 12};
    if (!testenv::WaitFor([&] { return (dialog = ChildStartingWith(table, caption)) != nullptr; }, 15000) ||
        !testenv::WaitFor([&] { return ReachedAt(dialog, six) && ButtonsOnScreen(dialog); }, 10000))
        return false;
    testenv::SaveScreenshot(table, screenshot);
    MouseClicks(table, dialog, six, false);
    return testenv::WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000);
}

// Where the table shows a card, in its client coordinates: rank 1 ace ... 8 seven, suit 1
// spades ... 4 hearts; false when it shows none.
using CardFinder = std::function<bool(HWND table, int rank, int suit, POINT& at)>;

// A card found by its face colour in the tests' standard skin.
inline bool FindFaceColour(HWND table, int rank, int suit, POINT& at)
{
    return FindColour(table, prefskin::FaceColour(prefskin::StandardLook(), rank, suit), at);
}

// A click on the card the player holds.
inline bool ClickCard(HWND table, int rank, int suit, const CardFinder& find = FindFaceColour)
{
    POINT at{};
    if (!testenv::WaitFor([&] { return find(table, rank, suit, at); }, 5000))
        return false;
    MouseClicks(table, table, at, false);
    return true;
}

// Waits until the screen shows the cards side by side in the player's hand, none of them shown
// elsewhere: the hand laid out anew with the talon taken into it. Until then the screen may still
// show the talon on the table and the hand as it was, where a card's place is another card's in
// the hand the table now holds.
inline bool WaitForHandRow(HWND table, std::initializer_list<std::pair<int, int>> cards,
                           const CardFinder& find = FindFaceColour, DWORD timeoutMs = 10000)
{
    return testenv::WaitFor([&] {
        LONG row = -1;
        for (const std::pair<int, int>& card : cards) {
            POINT at{};
            if (!find(table, card.first, card.second, at) || (row >= 0 && at.y != row))
                return false;
            row = at.y;
        }
        return true;
    }, timeoutMs);
}

// A click on a card of the hand that the table raises, as a card chosen for the discard; whether
// the table took it: the card left its place, raised, or lit as the card under the pointer (its
// picture is painted after the click is handled).
inline bool RaiseCard(HWND table, int rank, int suit, const CardFinder& find = FindFaceColour)
{
    POINT at{};
    if (!testenv::WaitFor([&] { return find(table, rank, suit, at); }, 5000))
        return false;
    MouseClicks(table, table, at, false);
    POINT now{};
    return testenv::WaitFor([&] { return !find(table, rank, suit, now) || now.y < at.y; }, 10000);
}

// A click on the card, played in the player's turn; whether the table took it from the player's
// hand: its face is shown elsewhere or not at all.
inline bool PlayCard(HWND table, int rank, int suit, const CardFinder& find = FindFaceColour)
{
    POINT at{};
    if (!testenv::WaitFor([&] { return find(table, rank, suit, at); }, 5000))
        return false;
    MouseClicks(table, table, at, false);
    POINT now{};
    return testenv::WaitFor([&] { return !find(table, rank, suit, now) || now.y != at.y; }, 10000);
}

// A line typed into the table's chat and sent with Enter.
inline void ChatAtTable(HWND table, const std::wstring& text)
{
    const HWND chat = ChildOfClass(table, "Edit");
    ASSERT_NE(chat, nullptr);
    MouseClicks(table, chat, {10, 8}, false);
    ASSERT_TRUE(testenv::WaitFor([&] { return HasKeyboardFocus(chat); })) << "the chat line takes the focus";
    TypeText(text);
    PressKey(VK_RETURN);
}

// "Закрыть" of the party's end dialog, once it shows, clicked; whether the table then closed.
inline bool CloseAtThePartysEnd(HWND table)
{
    HWND end = nullptr;
    if (!testenv::WaitFor([&] { return (end = CaptionedChild(table, "Конец")) != nullptr; }, 15000))
        return false;
    const HWND close = ChildWithText(end, "Закрыть");
    if (!close)
        return false;
    ClickMiddle(table, close);
    return testenv::WaitFor([&] { return !IsWindow(table); }, 10000);
}
