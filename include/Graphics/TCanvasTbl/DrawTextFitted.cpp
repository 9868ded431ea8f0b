#include "Graphics/TCanvasTbl/DrawTextFitted.h"

#include "Graphics/TCanvasTbl/TCanvasTbl.h"

bool DrawTextFitted(TCanvasTbl* canvas, TRect* rect, const bcbAnsiString& text, BYTE alignment,
                    const bcbAnsiString& suffix)
{
    const int textWidth = canvas->TextWidth(text);
    const int available = rect->Width();
    const bool cut = available < textWidth;

    bcbAnsiString drawn = text;
    int x = rect->left;
    if (cut) {
        const int suffixWidth = canvas->TextWidth(suffix);
        // The longest head that fits with the suffix, found by halving: a hostile text may be long.
        int head = 0;
        for (int tooLong = text.Length(); tooLong - head > 1;) {
            const int middle = head + (tooLong - head) / 2;
            if (canvas->TextWidth(text.SubString(0, middle)) + suffixWidth > available)
                tooLong = middle;
            else
                head = middle;
        }
        // One character fewer than fits, so that the suffix stands clear of the text.
        drawn = head > 1 ? text.SubString(0, head - 1) + suffix : bcbAnsiString();
    } else if (alignment == 1) {
        x = rect->left + available / 2 - textWidth / 2;
    } else if (alignment == 2) {
        x = rect->right - textWidth;
    }

    const int y = rect->top + rect->Height() / 2 - canvas->TextHeight(drawn) / 2;
    const int previousMode = canvas->SetBkMode(TRANSPARENT);
    canvas->SetTextAlign(TA_LEFT);
    canvas->TextOut(x, y, drawn.CStr(), drawn.Length());
    canvas->SetBkMode(previousMode);
    return cut;
}
