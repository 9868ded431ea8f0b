// The start probe program: "exit <code>" ends it at once with the code; without arguments it shows
// the window "Start probe: start <number>" until the window is closed.
#include "foundation/StartProbe.h"
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

LRESULT CALLBACK ProbeProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(wnd, msg, wp, lp);
}

}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    const int start = StartProbeStart();
    if (__argc == 3 && std::strcmp(__argv[1], "exit") == 0)
        return static_cast<int>(std::strtoul(__argv[2], nullptr, 0));
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = instance;
    wc.lpszClassName = "StartProbe";
    RegisterClassA(&wc);
    const std::string caption = "Start probe: start " + std::to_string(start);
    CreateWindowA("StartProbe", caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                  instance, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
