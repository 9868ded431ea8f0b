#pragma once
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TBorder/TBorder.h"
#include "TPanelTbl/TPanelTbl.h"
#include <vector>

class TStatusBarPanelTbl;

// The lobby's status bar: a skinned panel that lays its items out along its edges on every resize.
class TStatusBarTbl : public TPanelTbl {
public:
    TStatusBarTbl(TComponent* owner, TWinControl* parent);

    // Appends the item (not owned); the next layout places it.
    void AddPanel(TStatusBarPanelTbl* panel);
    // Left-aligned items from the left edge, right-aligned ones from the right, 2 px apart.
    void LayoutPanels();

protected:
    void Dispatch(TMessage& message) override;

private:
    TBackground m_Background;
    TBorder m_Border;
    std::vector<TStatusBarPanelTbl*> m_Panels;
};
