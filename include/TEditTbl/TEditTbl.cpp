/*
 * Implements the edit box's skin: with a border set, the non-client area is sized and painted from
 * it, and WM_CTLCOLOREDIT answers with the skin's colours.
 */
#include "TEditTbl/TEditTbl.h"

#include "TPanelTbl/BorderFrame.h"
#include "TTransparentWinControl/TTransparentWinControl.h"

void TEditTbl::SetSkin(const TEditSkin* skin)
{
    m_Skin = *skin;
    // The brush is rebuilt on each SetSkin; with no background it is null, and that null is what
    // WM_CTLCOLOREDIT returns.
    m_Brush.Reset(m_Skin.Background ? ::CreateSolidBrush(m_Skin.Background->GetColor()) : nullptr);
    UpdateFrame(this);
}

void TEditTbl::Dispatch(TMessage& message)
{
    TBorder* border = m_Skin.Border;
    switch (message.Msg) {
    case WM_NCCALCSIZE:
        // Without a border the standard frame handling runs.
        if (!border)
            break;
        BorderFrame::Exclude(*border, reinterpret_cast<RECT*>(message.LParam));
        message.Result = 0;
        return;
    case WM_NCPAINT:
        if (!border)
            break;
        {
            const RECT area = BorderFrame::WindowArea(Handle());
            BorderFrame::TNonClientDC dc(Handle());
            border->Draw(dc.Get(), 0, 0, area.right, area.bottom);
        }
        message.Result = 0;
        return;
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(message.WParam);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetBkColor(dc, RGB(0x80, 0x80, 0x80));
        ::SetTextColor(dc, m_Skin.TextColor);
        message.Result = reinterpret_cast<LRESULT>(m_Brush.Get());
        return;
    }
    }
    TCustomEdit::Dispatch(message);
}
