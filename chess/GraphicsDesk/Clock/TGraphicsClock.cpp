/*
 * Draws a count-down clock by copying each character of HH:MM:SS from a strip of digit cells.
 * Construction, new digits and each change of the seconds invalidate the panel so that Paint
 * redraws it.
 */
#include "GraphicsDesk/Clock/TGraphicsClock.h"
#include "GraphicsDesk/Clock/ClockText.h"

TGraphicsClock::TGraphicsClock(TComponent* owner, TWinControl* parent) : TClock(owner, parent, 1)
{
    Invalidate();
}

void TGraphicsClock::SetDigits(const TClockDigits& digits)
{
    digits_ = digits;
    Invalidate();
}

SIZE TGraphicsClock::GetSize() const
{
    // Cells 10 wide with gap 1 give 8 × 11 + 2 = 90 pixels across.
    return SIZE{8 * (digits_.CellWidth + digits_.Gap) + 2, digits_.CellHeight + 2};
}

void TGraphicsClock::Changed()
{
    Invalidate();
}

bool TGraphicsClock::CellOf(char c, TRect& cell) const
{
    int index;
    // The colon is cell 0 and digit d is cell d+1, so '7' is cell 8.
    if (c == ':')
        index = 0;
    else if (c >= '0' && c <= '9')
        index = c - '0' + 1;
    else
        return false;
    const TBitmapTbl* strip = digits_.Strip;
    const int width = digits_.CellWidth;
    const int height = digits_.CellHeight;
    if (!strip || width <= 0 || height <= 0 || (index + 1) * width > strip->GetWidth() || height > strip->GetHeight())
        return false;
    cell = TRect(index * width, 0, (index + 1) * width, height);
    return true;
}

void TGraphicsClock::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TPanelTbl::Paint(sender, canvas, rect);
    const bcbAnsiString text = ClockText(GetSeconds());
    const int step = digits_.CellWidth + digits_.Gap;
    // Centres the string: 8 characters of step 11 in a 100-wide panel start at x = 50 − 44 = 6.
    int x = Width() / 2 - step * int(text.Length()) / 2;
    const int y = Height() / 2 - digits_.CellHeight / 2;
    for (int i = 0; i < int(text.Length()); ++i, x += step) {
        TRect source;
        // A character without a cell leaves its slot blank.
        if (!CellOf(text.CStr()[i], source))
            continue;
        TRect dest(x, y, x + source.Width(), y + source.Height());
        canvas->DrawBitmap(&dest, digits_.Strip, &source);
    }
}
