#include "support/PopupMenus.h"

namespace testenv {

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
    // The menu is drawn once it is shown.
    Sleep(300);
    if (seen_)
        seen_(menu);
    // A menu opened at the pointer has it on its frame, where a mouse move clears the selection
    // the keys make: the pointer goes off the menu, to its left, where the moves change nothing.
    RECT frame{};
    GetWindowRect(menu, &frame);
    POINT pointer{};
    if (GetCursorPos(&pointer) && PtInRect(&frame, pointer)) {
        SetCursorPos(frame.left - 20, frame.top + 5);
        Sleep(100);
    }
    for (WPARAM key : keys_) {
        PostMessageA(menu, WM_KEYDOWN, key, 0);
        PostMessageA(menu, WM_KEYUP, key, 0);
        Sleep(30);
    }
}

}
