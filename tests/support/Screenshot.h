#pragma once
#include <windows.h>
#include <functional>
#include <string>

namespace testenv {

// Saves what the screen shows of the window (nullptr: the whole screen) as a PNG file.
// A bare name goes to the screenshot folder of the test run. Returns the full path, empty on failure.
std::string SaveScreenshot(HWND wnd, const std::string& name);

// Pixels of a window as shown on screen, row by row, 0x00RRGGBB.
struct Capture {
    int width = 0, height = 0;
    std::string pixels; // width * height * 4 bytes
    // The pixel; CLR_INVALID outside the capture, as a window laid out anew or gone between
    // finding a place and capturing it leaves the place outside.
    COLORREF At(int x, int y) const;
};
// Empty when the window is gone.
Capture CaptureWindow(HWND wnd);
// What paint draws into a fresh 32-bit bitmap of the size; empty when it cannot be made.
Capture DrawnPixels(int width, int height, const std::function<void(HDC)>& paint);
// The client area of the window only, as shown on screen.
Capture CaptureClient(HWND wnd);
// Pixels of the colour inside the rectangle.
int CountColour(const Capture& capture, const RECT& area, COLORREF colour);

}
