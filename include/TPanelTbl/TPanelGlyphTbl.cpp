/*
 * Keeps a glyph and its panel in step. SetOwner takes the glyph out of the old panel and repaints
 * the rect it leaves. It then registers the glyph with the new panel and shows it.
 */
#include "TPanelTbl/TPanelGlyphTbl.h"
#include "TPanelTbl/TPanelTbl.h"

TPanelGlyphTbl::~TPanelGlyphTbl()
{
    SetOwner(nullptr);
}

void TPanelGlyphTbl::SetOwner(TPanelTbl* panel)
{
    if (m_Owner) {
        m_Owner->RemoveGlyph(this);
        Invalidate();
    }
    m_Owner = panel;
    if (m_Owner) {
        m_Owner->AddGlyph(this);
        SetVisible(true);
    }
}

void TPanelGlyphTbl::Invalidate()
{
    if (m_Owner)
        ::InvalidateRect(m_Owner->Handle(), &m_Rect, FALSE);
}

// Repaints only when the visibility actually changes.
void TPanelGlyphTbl::SetVisible(bool visible)
{
    if (m_Visible == visible)
        return;
    m_Visible = visible;
    Invalidate();
}
