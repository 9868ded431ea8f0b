#pragma once
#include <windows.h>

// Puts back, on destruction, the font, text colour, background colour and background mode
// that a DC had when the scope began, so that a paint step leaves the DC as it found it.
class TDcState {
public:
    explicit TDcState(HDC dc)
        : dc_(dc), font_(::GetCurrentObject(dc, OBJ_FONT)), text_(::GetTextColor(dc)), back_(::GetBkColor(dc)),
          mode_(::GetBkMode(dc))
    {
    }
    ~TDcState()
    {
        ::SelectObject(dc_, font_);
        ::SetTextColor(dc_, text_);
        ::SetBkColor(dc_, back_);
        ::SetBkMode(dc_, mode_);
    }
    TDcState(const TDcState&) = delete;
    TDcState& operator=(const TDcState&) = delete;

private:
    HDC dc_;
    HGDIOBJ font_;
    COLORREF text_;
    COLORREF back_;
    int mode_;
};
