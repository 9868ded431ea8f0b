#include "InfoWindow/TSheetInfo.h"
#include "Lobby/TTabSheetEx.h"
#include "PanelDisp/TPanelDisp.h"

TSheetInfo::TSheetInfo(TPageControl* pages, int index, const AnsiString& key, const AnsiString& caption,
                       const AnsiString& modulePath)
    : m_Key(key), m_ModulePath(modulePath), m_Caption(caption)
{
    // The tab goes in with its caption: the control lays out all its tabs at each change.
    m_Tab = new TTabSheetEx(pages);
    m_Tab->SetCaption(caption);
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
