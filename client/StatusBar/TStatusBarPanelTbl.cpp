/*
 * The base status-bar item. It registers with its owner panel on creation and unregisters on
 * destruction, draws its text centred, and invalidates when its text or place changes.
 */
#include "StatusBar/TStatusBarPanelTbl.h"
#include "TPanelTbl/TPanelTbl.h"

TStatusBarPanelTbl::TStatusBarPanelTbl(TPanelTbl* owner, unsigned char alignment) : m_Alignment(alignment)
{
    SetOwner(owner);
}

TStatusBarPanelTbl::~TStatusBarPanelTbl()
{
    SetOwner(nullptr);
}

void TStatusBarPanelTbl::Paint(TCanvasTbl* canvas, TRect* rect)
{
    // The stock font and transparent mode are set for this draw only and restored after it.
    HFONT old = canvas->SelectFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    const int oldMode = canvas->SetBkMode(TRANSPARENT);
    RECT place{0, 0, GetWidth(), GetHeight()};
    ::DrawTextA(canvas->GetHandle(), m_Text.c_str(), m_Text.Length(), &place,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    canvas->SetBkMode(oldMode);
    canvas->SelectFont(old);
}

void TStatusBarPanelTbl::SetText(const AnsiString& text)
{
    m_Text = text;
    Invalidate();
}

bool TStatusBarPanelTbl::SetRect(const TRect& rect)
{
    if (rect == GetRect())
        return false;
    Invalidate();
    TPanelGlyphTbl::SetRect(rect);
    Invalidate();
    return true;
}
