#pragma once
#include <windows.h>

#include "Graphics/GdiScope/GdiScope.h"

// The brushes, pens and font that the rating page draws with, deleted with it.
class TRatingGdi {
public:
    void Make();

    HBRUSH PageBrush() const { return static_cast<HBRUSH>(m_PageBrush.Get()); }
    HBRUSH PaneBrush() const { return static_cast<HBRUSH>(m_PaneBrush.Get()); }
    HBRUSH BandBrush() const { return static_cast<HBRUSH>(m_BandBrush.Get()); }
    HPEN GridPen() const { return static_cast<HPEN>(m_GridPen.Get()); }
    HPEN BorderPen() const { return static_cast<HPEN>(m_BorderPen.Get()); }
    // The trend's small fixed-pitch font.
    HFONT TrendFont() const { return static_cast<HFONT>(m_TrendFont.Get()); }

private:
    GdiScope::TObject m_PageBrush;
    GdiScope::TObject m_PaneBrush;
    GdiScope::TObject m_BandBrush;
    GdiScope::TObject m_GridPen;
    GdiScope::TObject m_BorderPen;
    GdiScope::TObject m_TrendFont;
};
