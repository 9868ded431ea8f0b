#include "Lobby/TInfoPanelBatch.h"
#include "vcl/Controls.h"

TInfoPanelBatch::TInfoPanelBatch(TControl* panel, TControl* splitter) : panel_(panel), splitter_(splitter) {}

void TInfoPanelBatch::Begin()
{
    if (brought_)
        return;
    brought_ = true;
    wasVisible_ = panel_->Visible();
    visible_ = wasVisible_;
    height_ = panel_->Height();
}

void TInfoPanelBatch::BringUp(int minimum, int height)
{
    Begin();
    if (!visible_)
        visible_ = true;
    else if (height_ < minimum)
        height_ = height;
}

void TInfoPanelBatch::ShowTab(TTabSheet* sheet)
{
    tab_ = sheet;
}

void TInfoPanelBatch::Apply()
{
    if (!brought_)
        return;
    brought_ = false;
    if (!wasVisible_) {
        panel_->SetVisible(true);
        splitter_->SetVisible(true);
    }
    if (panel_->Height() != height_)
        panel_->SetHeight(height_);
}

TTabSheet* TInfoPanelBatch::TakeTab()
{
    TTabSheet* tab = tab_;
    tab_ = nullptr;
    return tab;
}
