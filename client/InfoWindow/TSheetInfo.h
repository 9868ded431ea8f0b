#pragma once
#include "vcl/AnsiString.h"

class TPanelDisp;
class TTabSheetEx;
class TPageControl;

// One hosted page of the information window: its tab, the panel that hosts its module, the
// key the lines for it carry, and the module's path.
class TSheetInfo {
public:
    // A new tab of the page control at the index (-1: the last) with a panel filling it.
    TSheetInfo(TPageControl* pages, int index, const AnsiString& key, const AnsiString& caption,
               const AnsiString& modulePath);
    // The panel goes first, unloading its module; then the tab.
    ~TSheetInfo();
    TSheetInfo(const TSheetInfo&) = delete;
    TSheetInfo& operator=(const TSheetInfo&) = delete;

    TPanelDisp* Panel() const { return m_Panel; }
    TTabSheetEx* Tab() const { return m_Tab; }
    const AnsiString& Key() const { return m_Key; }
    const AnsiString& ModulePath() const { return m_ModulePath; }
    const AnsiString& Caption() const { return m_Caption; }

private:
    TPanelDisp* m_Panel = nullptr;
    TTabSheetEx* m_Tab = nullptr;
    AnsiString m_Key;
    AnsiString m_ModulePath;
    AnsiString m_Caption;
};
