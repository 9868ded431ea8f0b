/*
 * Shows the system font dialog seeded from the held font and, when confirmed, writes the chosen
 * face, height, styles, charset and colour back.
 */
#include "vcl/FontDialog.h"
#include <commdlg.h>

bool TFontDialog::Execute(HWND owner)
{
    LOGFONTA font{};
    lstrcpynA(font.lfFaceName, font_.Name().c_str(), LF_FACESIZE);
    font.lfHeight = font_.Height();
    font.lfWeight = (font_.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (font_.Style() & fsItalic) ? TRUE : FALSE;
    font.lfUnderline = (font_.Style() & fsUnderline) ? TRUE : FALSE;
    font.lfStrikeOut = (font_.Style() & fsStrikeOut) ? TRUE : FALSE;
    font.lfCharSet = font_.Charset();

    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.lpLogFont = &font;
    // CF_INITTOLOGFONTSTRUCT starts the dialog from the filled LOGFONT; CF_EFFECTS adds the
    // underline, strike-out and colour choices.
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    choose.rgbColors = ColorToRGB(font_.Color());
    if (!ChooseFontA(&choose))
        return false;

    font_.SetName(font.lfFaceName);
    font_.SetHeight(font.lfHeight);
    TFontStyles style = 0;
    // Weights from FW_BOLD up count as bold, so a semi-bold 600 reads back as normal.
    if (font.lfWeight >= FW_BOLD)
        style |= fsBold;
    if (font.lfItalic)
        style |= fsItalic;
    if (font.lfUnderline)
        style |= fsUnderline;
    if (font.lfStrikeOut)
        style |= fsStrikeOut;
    font_.SetStyle(style);
    font_.SetCharset(font.lfCharSet);
    font_.SetColor(static_cast<TColor>(choose.rgbColors));
    return true;
}
