/*
 * Measures and draws the score sheet's text in a turned Arial face while leaving the caller's DC
 * settings as they were. TSheetFont builds the GDI font once. SheetTextSize and PutSheetText each
 * select that font inside a TSavedDC scope, which restores the DC's earlier state when the
 * function returns.
 */
#include "SheetText.h"

namespace {

// Puts back every attribute and object of a DC on leaving the scope.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~TSavedDC()
    {
        // SaveDC returns zero when it fails, and then there is no saved state to restore.
        if (saved_)
            RestoreDC(dc_, saved_);
    }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

}

TSheetFont::TSheetFont(int height, bool bold, int rotation)
{
    LOGFONTA lf{};
    // A negative height asks GDI to match the character height rather than the cell height.
    lf.lfHeight = -height;
    // Windows turns counter-clockwise: the sheet's downward reading is its -900.
    lf.lfEscapement = -rotation;
    lf.lfOrientation = -rotation;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = RUSSIAN_CHARSET;
    // Only outline faces turn.
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lstrcpynA(lf.lfFaceName, "Arial Cyr", LF_FACESIZE);
    font_.Reset(CreateFontIndirectA(&lf));
}

SIZE SheetTextSize(HDC dc, const TSheetFont& font, const bcbAnsiString& text)
{
    TSavedDC saved(dc);
    SelectObject(dc, font.Get());
    SIZE size{};
    GetTextExtentPoint32A(dc, text.CStr(), text.Length(), &size);
    return size;
}

void PutSheetText(HDC dc, const TSheetFont& font, COLORREF colour, UINT align, int x, int y,
                  const bcbAnsiString& text, const RECT* clip)
{
    TSavedDC saved(dc);
    SelectObject(dc, font.Get());
    SetTextAlign(dc, align);
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutA(dc, x, y, clip ? ETO_CLIPPED : 0, clip, text.CStr(), static_cast<UINT>(text.Length()), nullptr);
}
