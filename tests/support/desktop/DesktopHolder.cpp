#include <windows.h>
#include <cstdio>

// Holds the emulator's desktop of a screen slot while a test program runs. Wine starts the
// desktop process with a program's first window and ends it soon after the last window of the
// slot is gone; this program's hidden window starts it before the test program and keeps it up.
// Prints "ready" once the window exists; ends with 3 when no window can be made, as happens when
// the desktop process did not start. It runs until it is ended.
int main()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZarvoDesktopHolder";
    if (!RegisterClassA(&windowClass))
        return 3;
    const HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 1, 1,
                                        nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) {
        std::printf("no window: error %lu\n", GetLastError());
        return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
