#pragma once
#include <windows.h>

#include <string>

#include "support/Screenshot.h"

class TBitmapTbl;

// A borderless window at the top left of the screen that shows one bitmap, for pixel checks of
// what a painter drew.
class TPictureWindow {
public:
    TPictureWindow();
    ~TPictureWindow();
    TPictureWindow(const TPictureWindow&) = delete;
    TPictureWindow& operator=(const TPictureWindow&) = delete;

    // Sizes the window to the bitmap, shows it, and returns the pixels on screen; saves a
    // screenshot of that name.
    testenv::Capture Show(const TBitmapTbl& bitmap, const std::string& screenshot);

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND wnd_ = nullptr;
    const TBitmapTbl* bitmap_ = nullptr;
};
