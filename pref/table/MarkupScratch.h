#pragma once
#include <windows.h>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Types.h"

class TPictureCard;

// One line of card mark-up drawn into a bitmap of its own, for a painter that places it over
// a picture: plain text in the font and colour, symbols from the pictures, the rest transparent.
class TMarkupScratch {
public:
    // The bitmap becomes as wide as the text needs (at least 1 px) and height high; nothing
    // is drawn without height.
    void Render(TPictureCard& pictures, HFONT font, COLORREF colour, int height, const bcbAnsiString& text);
    // Cuts the bitmap to width when it is wider.
    void CutTo(int width);
    // Draws it transparently on dc, centred in the area (divisions truncating toward zero).
    void DrawCentred(HDC dc, const TRect& area);

    int GetWidth() const { return bitmap_.GetWidth(); }
    int GetHeight() const { return bitmap_.GetHeight(); }

private:
    TBitmapTbl bitmap_;
};
