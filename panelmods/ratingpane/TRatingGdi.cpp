#include "TRatingGdi.h"

#include <cstring>

// Creates the page's brushes, pens and trend font from fixed colours; it is run once, from Create.
void TRatingGdi::Make()
{
    m_PageBrush.Reset(CreateSolidBrush(RGB(214, 223, 255)));
    m_PaneBrush.Reset(CreateSolidBrush(RGB(222, 235, 247)));
    m_BandBrush.Reset(CreateSolidBrush(RGB(176, 196, 222)));
    m_GridPen.Reset(CreatePen(PS_SOLID, 1, RGB(210, 210, 210)));
    m_BorderPen.Reset(CreatePen(PS_SOLID, 1, RGB(130, 161, 182)));
    // The trend font copies the default GUI font, then takes a character height of 10 (negative
    // height) and its own face.
    LOGFONTA font;
    std::memset(&font, 0, sizeof font);
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfHeight = -10;
    lstrcpynA(font.lfFaceName, "Courier Cyr", LF_FACESIZE);
    m_TrendFont.Reset(CreateFontIndirectA(&font));
}
