#pragma once
#include <windows.h>
#include <functional>
#include <thread>
#include <vector>

namespace testenv {

// The popup menu window shown on the desktop, of any process; null when none is.
HWND ShownMenu();

// On a thread of its own: waits for a popup menu to show, hands its window to seen, then types the
// keys into it. Made before the action that brings the menu up; gives up after waitMs.
class MenuKeys {
public:
    explicit MenuKeys(std::vector<WPARAM> keys, std::function<void(HWND)> seen = nullptr, DWORD waitMs = 10000);
    ~MenuKeys();
    MenuKeys(const MenuKeys&) = delete;
    MenuKeys& operator=(const MenuKeys&) = delete;
    // Waits for the typing to end: whether a menu was shown.
    bool Done();

private:
    void Type();

    std::vector<WPARAM> keys_;
    std::function<void(HWND)> seen_;
    DWORD waitMs_;
    bool shown_ = false;
    std::thread thread_;
};

}
