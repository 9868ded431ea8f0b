#pragma once
#include <windows.h>

// An object that owns subclassed child controls and sees their messages first.
class IAPIHandler {
public:
    IAPIHandler() = default;
    IAPIHandler(const IAPIHandler&) = delete;
    IAPIHandler& operator=(const IAPIHandler&) = delete;
    virtual ~IAPIHandler() = default;
    // Sees a message of one of its controls before the control does; the result is not used.
    virtual int OnControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual int OnControlMessage2(HWND, UINT, WPARAM, LPARAM) { return 0; }
    virtual bool IsOwner(HWND window) = 0;
};
