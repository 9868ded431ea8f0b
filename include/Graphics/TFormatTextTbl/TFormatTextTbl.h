#pragma once
#include <windows.h>

#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Types.h"

class TCanvasTbl;

// A short text with inline tags, laid out and drawn into a rectangle with word wrap.
// A tag is written between "<" and ">" and holds blank-separated name=value attributes:
// "font-size", "text-color" ("(r,g,b)"), "bold" and "italic" ("Y" or not), "font-name";
// a value in single quotes may hold blanks. Every text starts black in the GUI font.
class TFormatTextTbl {
public:
    TFormatTextTbl() = default;

    // Outside text made safe to put into mark-up: its "<" (which would open a tag) becomes
    // the look-alike single angle quotation mark, so the text shows as written, never as tags.
    static bcbAnsiString Literal(const bcbAnsiString& text);

    void SetText(const bcbAnsiString& text) { m_Text = text; }
    // Returns (rectangle right, y below the last line); with measureOnly nothing is drawn.
    TPoint Draw(TCanvasTbl* canvas, TRect* rect, bool measureOnly);
    // Applies the attributes of one tag: the text colour at once, the rest to the font
    // description. Returns whether the font changed.
    virtual bool ApplyTag(TCanvasTbl* canvas, const bcbAnsiString& tag, LOGFONTA* font);

private:
    class TLayout;

    bcbAnsiString m_Text;
};
