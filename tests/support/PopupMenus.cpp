#include "support/PopupMenus.h"
#include "support/Pointer.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

namespace testenv {

namespace {

// Whether the menu window shows its items: its background colour fills most of it and the
// items' text shows on it.
bool MenuPainted(HWND menu)
{
    const Capture capture = CaptureWindow(menu);
    const COLORREF back = GetSysColor(COLOR_MENU);
    const COLORREF texts[] = {GetSysColor(COLOR_MENUTEXT), GetSysColor(COLOR_GRAYTEXT)};
    long backs = 0;
    bool text = false;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x) {
            const COLORREF colour = capture.At(x, y);
            backs += colour == back;
            text = text || colour == texts[0] || colour == texts[1];
        }
    return text && backs * 2 > long(capture.width) * capture.height;
}

}

HWND ShownMenu()
{
    HWND menu = nullptr;
    while ((menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) != nullptr)
        if (IsWindowVisible(menu))
            return menu;
    return nullptr;
}

MenuKeys::MenuKeys(std::vector<WPARAM> keys, std::function<void(HWND)> seen, DWORD waitMs)
    : keys_(std::move(keys)), seen_(std::move(seen)), waitMs_(waitMs), thread_([this] { Type(); })
{
}

MenuKeys::~MenuKeys()
{
    Done();
}

bool MenuKeys::Done()
{
    if (thread_.joinable())
        thread_.join();
    return shown_;
}

void MenuKeys::Type()
{
    HWND menu = nullptr;
    const DWORD start = GetTickCount();
    while (!menu && GetTickCount() - start < waitMs_) {
        Sleep(10);
        menu = ShownMenu();
    }
    shown_ = menu != nullptr;
    if (!menu)
        return;
    WaitFor([&] { return MenuPainted(menu); }, waitMs_);
    if (seen_)
        seen_(menu);
    // A menu opened at the pointer has it on its frame, where a mouse move clears the selection
    // the keys make: the pointer goes off the menu, to its left, where the moves change nothing.
    RECT frame{};
    GetWindowRect(menu, &frame);
    if (PtInRect(&frame, PointerPlace()))
        MovePointer(POINT{frame.left - 20, frame.top + 5});
    // The keys go at once: the menu's thread takes up its pointer moves only once its queue is
    // empty, so a move made while the menu came up falls before the keys or after them, never
    // between two of them.
    for (WPARAM key : keys_) {
        PostMessageA(menu, WM_KEYDOWN, key, 0);
        PostMessageA(menu, WM_KEYUP, key, 0);
    }
}

}
