#include "InfoWindow/TSheetInfo.h"
#include "Lobby/TTabSheetEx.h"
#include "PanelDisp/TPanelDisp.h"

namespace {

// A game type's word from the server may be as long as a line; its tab shows the beginning,
// and the system makes no window for a caption of that length.
const int MaxTabCaption = 255;

}

TSheetInfo::TSheetInfo(TPageControl* pages, int index, const AnsiString& key, const AnsiString& caption,
                       const AnsiString& modulePath)
    : m_Key(key), m_ModulePath(modulePath), m_Caption(caption.SubString(1, MaxTabCaption))
{
    // The tab goes in with its caption: the control lays out all its tabs at each change.
    m_Tab = new TTabSheetEx(pages);
    m_Tab->SetCaption(m_Caption);
    m_Tab->SetPageControl(pages);
    if (index >= 0 && index < pages->PageCount())
        m_Tab->SetPageIndex(index);
    m_Panel = new TPanelDisp(m_Tab);
    m_Panel->SetParent(m_Tab);
    m_Panel->SetAlign(alClient);
    m_Panel->SetBevelOuter(bvNone);
}

TSheetInfo::~TSheetInfo()
{
    delete m_Panel;
    delete m_Tab;
}
