/*
 * Stores height rules and a wanted tab until Apply folds the rules over the panel's current
 * visibility and height and sets the result once.
 */
#include "Lobby/TInfoPanelBatch.h"
#include "vcl/Controls.h"

TInfoPanelBatch::TInfoPanelBatch(TControl* panel, TControl* splitter) : panel_(panel), splitter_(splitter) {}

void TInfoPanelBatch::BringUp(int minimum, int height)
{
    const std::pair<int, int> rule(minimum, height);
    if (rules_.size() < 2 || rules_.back() != rule)
        rules_.push_back(rule);
}

void TInfoPanelBatch::ShowTab(TTabSheet* sheet)
{
    tab_ = sheet;
}

void TInfoPanelBatch::Apply()
{
    if (rules_.empty())
        return;
    bool shown = panel_->Visible();
    const bool show = !shown;
    int height = panel_->Height();
    // E.g. a hidden panel 50 high with rules (100, 182) twice: the first only shows it, the second
    // lifts it to 182.
    for (const std::pair<int, int>& rule : rules_) {
        if (!shown)
            shown = true;
        else if (height < rule.first)
            height = rule.second;
    }
    rules_.clear();
    if (show) {
        panel_->SetVisible(true);
        splitter_->SetVisible(true);
    }
    if (panel_->Height() != height)
        panel_->SetHeight(height);
}

TTabSheet* TInfoPanelBatch::TakeTab()
{
    TTabSheet* tab = tab_;
    tab_ = nullptr;
    return tab;
}
