// The chat entry of the table.
#include "TfrmPref.h"

void TfrmPref::eChatKeyDown(TObject*, WORD& Key, TShiftState)
{
    if (Key != VK_RETURN || !m_Chat)
        return;
    const AnsiString text = eChat->Text();
    if (text.IsEmpty())
        return;
    SendChat(bcbAnsiString(text));
    eChat->Clear();
}
