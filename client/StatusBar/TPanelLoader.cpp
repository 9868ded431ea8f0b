/*
 * A progress-bar panel. Percent turns position over maximum into a whole per cent, Paint fills a
 * track and the covered part, SetMaximum always invalidates, and Step invalidates only when the
 * whole per cent changes.
 */
#include "StatusBar/TPanelLoader.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"

namespace {
void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}
}

TPanelLoader::TPanelLoader(TPanelTbl* owner, unsigned char alignment) : TStatusBarPanelTbl(owner, alignment)
{
    SetLayoutWidth(100);
}

int TPanelLoader::Percent() const
{
    // The 64-bit product keeps position * 100 from overflowing; e.g. 3 of 8 gives 300 / 8 = 37.
    return m_Maximum > 0 ? static_cast<int>(m_Position * 100LL / m_Maximum) : 0;
}

void TPanelLoader::Paint(TCanvasTbl* canvas, TRect* rect)
{
    // A maximum of 0 or below leaves the panel unpainted.
    if (m_Maximum <= 0)
        return;
    const int percent = Percent();
    HDC dc = canvas->GetHandle();
    Fill(dc, RECT{0, 0, GetWidth(), GetHeight()}, RGB(205, 217, 231));
    // The covered width is the per cent in pixels, which spans the bar exactly at the 100 px
    // layout width.
    Fill(dc, RECT{0, 1, percent, GetHeight() - 1}, RGB(153, 180, 213));
    HBRUSH frame = ::CreateSolidBrush(RGB(117, 153, 198));
    RECT all{0, 0, GetWidth(), GetHeight()};
    ::FrameRect(dc, &all, frame);
    ::DeleteObject(frame);
}

void TPanelLoader::SetMaximum(int maximum)
{
    m_Maximum = maximum;
    if (maximum < m_Position)
        m_Position = 0;
    Invalidate();
}

void TPanelLoader::Step(int count)
{
    const int shown = Percent();
    m_Position += count;
    if (m_Position > m_Maximum)
        m_Position = m_Maximum;
    // The bar moves by whole per cents.
    if (Percent() != shown)
        Invalidate();
}
