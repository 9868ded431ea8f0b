/*
 * A status-bar panel with a two-tone border and a scrollbar-coloured background. Items are kept in
 * order of addition, and each WM_SIZE places them through LayoutPanels before the base class
 * handles the message.
 */
#include "StatusBar/TStatusBarTbl.h"
#include "StatusBar/TStatusBarPanelTbl.h"

TStatusBarTbl::TStatusBarTbl(TComponent* owner, TWinControl* parent) : TPanelTbl(owner, parent)
{
    m_Background.SetBitmap(nullptr, ::GetSysColor(COLOR_SCROLLBAR));
    m_Border.Mode = TBorder::ModeTwoTone;
    m_Border.PieceWidth = 2;
    m_Border.PieceHeight = 2;
    m_Border.Sides = 255;
    TPanelSkin skin;
    skin.Border = &m_Border;
    skin.Background = &m_Background;
    SetSkin(&skin);
}

void TStatusBarTbl::AddPanel(TStatusBarPanelTbl* panel)
{
    m_Panels.push_back(panel);
}

void TStatusBarTbl::LayoutPanels()
{
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int height = client.bottom;
    int left = 1;
    int right = client.right - 1;
    // Items are placed in order of addition, 1 px inside the top and bottom: e.g. with a client
    // width of 400, a right item 100 wide gets 299..399 and the next right one ends at 297. Items
    // of any other alignment are not placed.
    for (TStatusBarPanelTbl* panel : m_Panels) {
        const int w = panel->GetLayoutWidth();
        if (panel->GetAlignment() == TStatusBarPanelTbl::AlignLeft) {
            panel->SetRect(TRect(left, 1, left + w, height - 1));
            left = left + w + 2;
        } else if (panel->GetAlignment() == TStatusBarPanelTbl::AlignRight) {
            panel->SetRect(TRect(right - w, 1, right, height - 1));
            right = right - w - 2;
        }
    }
}

void TStatusBarTbl::Dispatch(TMessage& message)
{
    if (message.Msg == WM_SIZE)
        LayoutPanels();
    TPanelTbl::Dispatch(message);
}
