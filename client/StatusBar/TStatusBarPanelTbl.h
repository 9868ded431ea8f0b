#pragma once
#include "TPanelTbl/TPanelGlyphTbl.h"
#include "vcl/AnsiString.h"

// An item of the status bar: a text drawn centred, placed at the left or right edge by the bar.
class TStatusBarPanelTbl : public TPanelGlyphTbl {
public:
    enum TAlignment : unsigned char { AlignLeft = 0, AlignRight = 1 };

    TStatusBarPanelTbl(TPanelTbl* owner, unsigned char alignment);
    ~TStatusBarPanelTbl() override;

    void Paint(TCanvasTbl* canvas, TRect* rect) override;

    // Stores the text and repaints the item.
    void SetText(const AnsiString& text);
    const AnsiString& GetText() const { return m_Text; }
    unsigned char GetAlignment() const { return m_Alignment; }

    // The width the bar gives the item at its next layout.
    int GetLayoutWidth() const { return m_LayoutWidth; }
    // False when the rectangle is unchanged; otherwise repaints the old and the new place.
    bool SetRect(const TRect& rect);
    int GetWidth() const { return GetRect().Width(); }
    int GetHeight() const { return GetRect().Height(); }

protected:
    void SetLayoutWidth(int width) { m_LayoutWidth = width; }

private:
    AnsiString m_Text;
    unsigned char m_Alignment;
    int m_LayoutWidth = 150;
};
