#pragma once
#include "TButtonTbl/TButtonTbl.h"
#include "TPanelTbl/TPanelTbl.h"
#include <vector>

// The column of game buttons left of the board, with separators between groups.
class TCtrlPanel : public TPanelTbl {
public:
    enum TEntry {
        ceResign = 0,
        ceDraw = 1,
        cePostpone = 2,
        ceFlip = 4,
        ceConventions = 5,
        ceVersion = 6,
        ceExit = 8,
        ceCount = 9
    };

    TCtrlPanel(TComponent* owner, TWinControl* parent);
    ~TCtrlPanel() override;

    // The same closure for every button.
    void SetOnClick(const TButtonClickEvent& onClick);
    // The same skin for every button.
    void SetButtonSkin(const TButtonSkin& skin);
    // The button of an entry; null for a separator or an index outside the list.
    TButtonTbl* Button(int index) const;
    // The entry of a button, -1 for none of them.
    int IndexOf(const TButtonTbl* button) const;
    int EntryCount() const { return int(entries_.size()); }

    void Dispatch(TMessage& message) override;

private:
    void WMSize();

    std::vector<TButtonTbl*> entries_;
};
