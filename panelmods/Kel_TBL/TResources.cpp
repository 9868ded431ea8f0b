/*
 * Builds the backgammon card's fixed geometry and colours at construction, and its two Arial fonts
 * on demand; MakeFonts must be called before any drawing selects NormalFont or MediumFont.
 */
#include "TResources.h"

#include <cstring>

namespace {

HFONT MakeArial(int height, int weight)
{
    // The LOGFONT is zeroed so that width, escapement, italics and the other fields take their
    // defaults.
    LOGFONTA font{};
    // A negative height asks for that character height rather than a cell height, so -11 and -12
    // are glyph heights.
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(font.lfFaceName, "Arial");
    return CreateFontIndirectA(&font);
}

}

TResources::TResources()
    : panelRect(4, 20, 127, 117),
      buttonsRect(4, 119, 125, 140),
      buttonSize{52, 21},
      headerSize{107, 17},
      kindTextRect(6, 3, 127, 19),
      seatRects{TRect(36, 9, 124, 43), TRect(36, 59, 124, 94)},
      infoLabelRect(4, 10, 71, 24),
      infoValueRect(74, 10, 124, 24),
      infoRowStep(16),
      kindTextColour(0xD5B896),
      titleColour(0x7C5E43)
{
}

void TResources::MakeFonts()
{
    normalFont.Reset(MakeArial(-11, FW_NORMAL));
    mediumFont.Reset(MakeArial(-12, FW_MEDIUM));
}
