/*
 * Draws text with inline tags such as <font-size=12 bold=Y> into a rectangle, wrapping lines at
 * its right edge, or only measures it. Draw sets defaults, runs a TLayout over the owner's text
 * and then restores the canvas's font. TLayout splits the text into tags, newlines and pieces, and
 * ApplyTag turns each tag's name=value pairs into font and colour changes. Each changed font is
 * created, selected and kept in a TFontTable until the Draw ends. The returned point is the
 * rectangle's right edge and the bottom of the last line.
 */
#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"

#include <cstring>

#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "bcbAnsiString/StrUtils.h"

namespace {

// Characters trimmed from tag names and values: blanks, line ends, tabs and both quote marks.
const char* const kTrimmed = " \n\t\r\"'";

// Characters after which an overflowing piece may be cut.
bool IsBreak(char c)
{
    return c == ' ' || c == '.' || c == ',' || c == ';';
}

// Reads "(r,g,b)" with each part cut at its comma and kept to its low 8 bits; e.g. (300,0,16)
// gives red 44, green 0, blue 16.
COLORREF ParseColour(bcbAnsiString value)
{
    CutFirst(value, "(");
    bcbAnsiString parts = CutFirst(value, ")");
    const int red = TextToInt(CutFirst(parts, ","));
    const int green = TextToInt(CutFirst(parts, ","));
    const int blue = TextToInt(CutFirst(parts, ","));
    return RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
}

// The fonts made by tags during one Draw; a sixth font takes the first slot's place.
class TFontTable {
public:
    // Draw selects its remembered font back before this runs, so none of these fonts is selected
    // when it is deleted.
    ~TFontTable()
    {
        for (HFONT font : m_Fonts)
            if (font)
                DeleteObject(font);
    }
    // Fills the first empty slot; when all five are in use, the font in slot 0 is deleted and
    // replaced.
    void Add(HFONT font)
    {
        for (HFONT& slot : m_Fonts)
            if (!slot) {
                slot = font;
                return;
            }
        DeleteObject(m_Fonts[0]);
        m_Fonts[0] = font;
    }

private:
    HFONT m_Fonts[5] = {};
};

}

// Replaces every '<' with the character '\x8B', so Run never treats it as the start of a tag.
bcbAnsiString TFormatTextTbl::Literal(const bcbAnsiString& text)
{
    bcbAnsiString plain = text;
    for (int i = 0; i < plain.Length(); ++i)
        if (plain[i] == '<')
            plain[i] = '\x8B';
    return plain;
}

// The walk over the text of one Draw call.
class TFormatTextTbl::TLayout {
public:
    // m_Text refers to the owner's text, so the owner and its text must stay unchanged for as long
    // as Run works.
    TLayout(TFormatTextTbl& owner, TCanvasTbl* canvas, const TRect& rect, bool measureOnly)
        : m_Owner(owner), m_Canvas(canvas), m_Rect(rect), m_Measure(measureOnly), m_Text(owner.m_Text),
          m_X(rect.left), m_Y(rect.top)
    {
    }

    void Run(TFontTable& fonts);
    int Bottom() const { return m_Y + m_LineHeight; }

private:
    bcbAnsiString Piece(int from, int to) const { return m_Text.SubString(from, to - from + 1); }
    void EndTag(TFontTable& fonts);
    // Lays out and draws one piece from index i; returns the index of its last character.
    int LayOutPiece(int i);

    TFormatTextTbl& m_Owner;
    TCanvasTbl* m_Canvas;
    const TRect m_Rect;
    const bool m_Measure;
    const bcbAnsiString& m_Text;
    int m_X;
    int m_Y;
    int m_LineHeight = 0;
    // The height of the previous wrapped line, used to advance on '\n'.
    int m_LastLineHeight = 0;
    bool m_InTag = false;
    bcbAnsiString m_Tag;
    // Index of the last break character seen, kept across pieces; an overflow cuts after it only
    // when it lies inside the current piece.
    int m_LastBreak = 0;
};

void TFormatTextTbl::TLayout::Run(TFontTable& fonts)
{
    const int length = m_Text.Length();
    for (int i = 0; i < length; ++i) {
        const char c = m_Text[i];
        // Characters from '<' up to '>' are collected into the tag and are not drawn.
        if (c == '<') {
            m_InTag = true;
        } else if (c == '>' && m_InTag) {
            EndTag(fonts);
        } else if (m_InTag) {
            m_Tag += bcbAnsiString(c);
        } else if (c == '\n') {
            // A newline moves down by the last wrapped line's height, or by a sample string's
            // height before any wrap, and returns to the left edge; m_LineHeight is kept.
            m_Y += m_LastLineHeight != 0 ? m_LastLineHeight : m_Canvas->TextHeight("123ABC");
            m_X = m_Rect.left;
        } else {
            i = LayOutPiece(i);
        }
    }
}

void TFormatTextTbl::TLayout::EndTag(TFontTable& fonts)
{
    LOGFONTA font{};
    // Starts from the font selected now, so a tag changes only the attributes it names.
    GetObjectA(m_Canvas->GetCurrentObject(OBJ_FONT), sizeof font, &font);
    // A font is made only when the tag touched a font attribute; a colour-only tag makes none.
    if (m_Owner.ApplyTag(m_Canvas, m_Tag, &font)) {
        HFONT made = CreateFontIndirectA(&font);
        m_Canvas->SelectObject(made);
        fonts.Add(made);
    }
    m_InTag = false;
    m_Tag = bcbAnsiString();
}

// A piece ends at a line break, a tag or the right edge. Overflowing, it is cut after its last
// blank, ".", "," or ";" and the line wraps when the next word fits on a line of its own (the
// look-ahead); otherwise the line is filled up to the character that does not fit.
int TFormatTextTbl::TLayout::LayOutPiece(int i)
{
    const int length = m_Text.Length();
    bool lookAhead = false;
    bool wrapAfter = false;
    int x0 = m_X;
    int j = i;
    int savedI = 0;
    int savedJ = 0;
    for (; j < length; ++j) {
        const char c = m_Text[j];
        if (c == '\n' || c == '<') {
            if (!lookAhead) {
                // The piece ends before the tag or newline, and Run handles that character on its
                // next step.
                m_LastBreak = j - 1;
                --j;
            } else {
                // In look-ahead, the next word reached a tag or newline without overflowing, so
                // the saved piece up to the break is drawn and the line wraps.
                i = savedI;
                j = savedJ;
                wrapAfter = true;
            }
            break;
        }
        const int width = m_Canvas->TextWidth(Piece(i, j));
        // Compared with the space from the piece's start to the right edge; e.g. x0 40 and right
        // edge 100 leave 60 pixels.
        if (width > m_Rect.right - x0) {
            // The next word does not fit even on a line of its own, so the part up to the break is
            // drawn without wrapping, and the next piece fills the rest of the line.
            if (lookAhead) {
                i = savedI;
                j = savedJ;
                break;
            }
            lookAhead = true;
            // With no break inside the piece, the piece is drawn up to the character before the
            // one that overflowed, and the line wraps.
            if (m_LastBreak < i || m_LastBreak > j) {
                wrapAfter = true;
                if (j > i)
                    --j;
                break;
            }
            savedI = i;
            savedJ = m_LastBreak;
            // Look-ahead measures the word after the break as if it started a new line at the left
            // edge.
            i = j = m_LastBreak;
            x0 = m_Rect.left;
            continue;
        }
        // Without look-ahead, a break character or the text's last character becomes the new cut
        // point; in look-ahead it means the next word fits, so the saved piece is drawn and the
        // line wraps.
        if (IsBreak(c) || j == length - 1) {
            if (lookAhead) {
                i = savedI;
                j = savedJ;
                wrapAfter = true;
                break;
            }
            m_LastBreak = j;
        }
    }

    const bcbAnsiString piece = Piece(i, j);
    const SIZE size{m_Canvas->TextWidth(piece), m_Canvas->TextHeight(piece)};
    // The line height is the tallest piece on the line so far.
    if (size.cy > m_LineHeight)
        m_LineHeight = size.cy;
    // Measuring skips only the output and keeps every position update, so both modes return the
    // same bottom.
    if (!m_Measure)
        m_Canvas->TextOutAligned(m_X, m_Y, piece, TA_LEFT | TA_TOP);
    if (wrapAfter) {
        m_X = m_Rect.left;
        m_Y += m_LineHeight;
        m_LastLineHeight = m_LineHeight;
        m_LineHeight = 0;
    } else {
        m_X += size.cx;
    }
    return j;
}

TPoint TFormatTextTbl::Draw(TCanvasTbl* canvas, TRect* rect, bool measureOnly)
{
    // Each Draw starts in black on a transparent background with the GUI font, and tags change
    // these from there.
    canvas->SetTextColor(RGB(0, 0, 0));
    canvas->SetBkMode(TRANSPARENT);
    // The font that was selected before the Draw; it is put back before the table deletes the
    // fonts the tags made.
    const HGDIOBJ remembered = canvas->SelectObject(GetStockObject(DEFAULT_GUI_FONT));

    TLayout layout(*this, canvas, *rect, measureOnly);
    {
        TFontTable fonts;
        // Any exception is swallowed, so the font below is restored whatever failed.
        try {
            layout.Run(fonts);
        } catch (...) {
            // The pair covers what was laid out before the failure.
        }
        canvas->SelectObject(remembered);
    }
    // Bottom adds the current line's height to the current y; e.g. y 30 with a 14-pixel line gives
    // 44.
    return TPoint(rect->right, layout.Bottom());
}

bool TFormatTextTbl::ApplyTag(TCanvasTbl* canvas, const bcbAnsiString& tag, LOGFONTA* font)
{
    bool fontChanged = false;
    bcbAnsiString rest = tag;
    for (;;) {
        // Pairs are split at blanks outside single quotes, so font-name='Times New Roman' stays
        // one pair.
        bcbAnsiString value = CutFirstOutside(rest, ' ', "'");
        if (value.IsEmpty())
            break;
        bcbAnsiString name = CutFirstOutside(value, '=', "'");
        name.Trim(kTrimmed);
        value.Trim(kTrimmed);

        if (name == "font-size") {
            // A negative height asks for the character height rather than the cell height; e.g.
            // font-size=12 gives lfHeight -12.
            font->lfHeight = -TextToInt(value);
            fontChanged = true;
        } else if (name == "text-color") {
            // The colour applies to the canvas at once and needs no new font.
            canvas->SetTextColor(ParseColour(value));
        } else if (name == "bold") {
            // Only "Y" turns bold on; any other value turns it off.
            font->lfWeight = value == "Y" ? FW_BOLD : FW_NORMAL;
            fontChanged = true;
        } else if (name == "italic") {
            font->lfItalic = value == "Y" ? TRUE : FALSE;
            fontChanged = true;
        } else if (name == "font-name") {
            std::memset(font->lfFaceName, 0, sizeof font->lfFaceName);
            // Copies at most 31 characters, so the last byte stays zero.
            std::strncpy(font->lfFaceName, value.CStr(), sizeof font->lfFaceName - 1);
            fontChanged = true;
        }
    }
    return fontChanged;
}
