#pragma once
#include "ClientProcess.h"
#include "support/MouseClicks.h"
#include "support/PopupMenus.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <windows.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A key pressed and released, to whatever window has the keyboard.
inline void PressKey(WORD key)
{
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Whether the control has the keyboard focus of its thread.
inline bool HasKeyboardFocus(HWND control)
{
    return control && testenv::InputStateOf(control).hwndFocus == control;
}

// Keys typed as the keyboard gives them to the focused control; text as characters.
inline void TypeText(const std::wstring& text)
{
    std::vector<INPUT> inputs;
    for (wchar_t c : text)
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A right click at the point of the control with the keys typed into the menu it brings up, the
// screen saved while the menu is shown, then whileOpen run before the keys; whether a menu came and
// the keys closed it.
inline bool ChooseFromMenu(HWND top, HWND control, POINT at, const std::vector<WPARAM>& keys, const char* screenshot,
                           const std::function<void()>& whileOpen = nullptr)
{
    if (!testenv::WaitFor([] { return !testenv::ShownMenu(); }, 5000))
        return false;
    testenv::MenuKeys typing(keys, [&](HWND) {
        testenv::SaveScreenshot(nullptr, screenshot);
        if (whileOpen)
            whileOpen();
    }, 5000);
    MouseClicks(top, control, at, true);
    return typing.Done() && testenv::WaitFor([] { return !testenv::ShownMenu(); }, 5000);
}

// One of the lobby's two draw grids: the deferred games' left of the chat, or the players' above it.
inline HWND LobbyGrid(const LobbyWindow& lobby, bool leftOfChat)
{
    RECT chat{};
    GetWindowRect(lobby.Children("RichEdit20A").at(0), &chat);
    for (HWND grid : lobby.Children("TZarvoDrawGrid")) {
        RECT r{};
        GetWindowRect(grid, &r);
        if ((r.right <= chat.left) == leftOfChat)
            return grid;
    }
    return nullptr;
}
