// The table's layout.
#include "TMyDrawGrid.h"
#include "TChat/TChat.h"
#include "TfrmPref.h"

void TfrmPref::FormResize(TObject*)
{
    StatusBar1->SetPanelWidth(0, Width() - StatusBar1->PanelWidth(1));
}

void TfrmPref::ArrangeTable()
{
    FormResize(this);
}

void TfrmPref::CreateTradeGrid()
{
}

void TfrmPref::pChatResize(TObject*)
{
    sbChatFont->SetBounds(pChat->Width() - sbChatFont->Width() - 1, pChat->Height() - eChat->Height() - 1,
                          sbChatFont->Width(), eChat->Height());
    eChat->SetBounds(2, pChat->Height() - eChat->Height() - 1, sbChatFont->Left() - 1, eChat->Height());
    if (m_Chat)
        m_Chat->SetHeight(eChat->Top() - 1);
}
