#pragma once
#include "Graphics/TBorder/TBorder.h"

// The frame of a skinned window in its non-client area.
namespace BorderFrame {

// Takes the border's flagged sides off a window rectangle (the client rectangle of WM_NCCALCSIZE).
void Exclude(const TBorder& border, RECT* rect);

// The DC of a whole window, frame included, released on destruction.
class TNonClientDC {
public:
    explicit TNonClientDC(HWND wnd) : m_Wnd(wnd), m_DC(::GetWindowDC(wnd)) {}
    ~TNonClientDC() { ::ReleaseDC(m_Wnd, m_DC); }
    TNonClientDC(const TNonClientDC&) = delete;
    TNonClientDC& operator=(const TNonClientDC&) = delete;
    HDC Get() const { return m_DC; }

private:
    HWND m_Wnd;
    HDC m_DC;
};

// The window's size as (0, 0, width, height).
RECT WindowArea(HWND wnd);

}
