#pragma once
#include <windows.h>

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "vcl/Types.h"

// The backgammon look of the table items: pictures and fonts (made by the page) and the card's
// geometry and colours. Rectangles are in the card's body, below the header.
struct TResources {
    TResources();
    TResources(const TResources&) = delete;
    TResources& operator=(const TResources&) = delete;

    // Arial -11 normal and Arial -12 medium.
    void MakeFonts();
    HFONT NormalFont() const { return static_cast<HFONT>(normalFont.Get()); }
    HFONT MediumFont() const { return static_cast<HFONT>(mediumFont.Get()); }

    TBitmapTbl tablePicture;    // skin item 1002
    TBitmapTbl playersPanel;    // skin item 1005
    TBitmapTbl tabButtons;      // skin item 1001, two rows
    TBitmapTbl tableHeader;     // skin item 1008, two rows
    TBitmapTbl infoPanel;       // skin item 1003
    GdiScope::TObject normalFont;
    GdiScope::TObject mediumFont;
    TRect panelRect;
    TRect buttonsRect;
    SIZE buttonSize;
    SIZE headerSize;
    TRect kindTextRect;
    // Relative to the panel rectangle.
    TRect seatRects[2];
    TRect infoLabelRect;
    TRect infoValueRect;
    int infoRowStep;
    COLORREF kindTextColour;
    COLORREF titleColour;
};
