#pragma once
#include <windows.h>

#include "Graphics/GdiScope/GdiScope.h"
#include "bcbAnsiString/bcbAnsiString.h"

// The face of every text of the score sheet: "Arial Cyr" of a character height, regular or bold,
// turned by a rotation in tenths of a degree (900 reads downward, -900 upward).
class TSheetFont {
public:
    TSheetFont(int height, bool bold, int rotation);
    HFONT Get() const { return static_cast<HFONT>(font_.Get()); }

private:
    GdiScope::TObject font_;
};

// The text's size in the font along its own reading direction: cx its width, cy its height.
SIZE SheetTextSize(HDC dc, const TSheetFont& font, const bcbAnsiString& text);

// The text in the font and colour with a transparent background, its reference corner (TA_ flags,
// taken on the turned text) on the point; clipped to the rectangle when one is given. The DC's
// font, alignment, colour and background mode are put back.
void PutSheetText(HDC dc, const TSheetFont& font, COLORREF colour, UINT align, int x, int y,
                  const bcbAnsiString& text, const RECT* clip = nullptr);
