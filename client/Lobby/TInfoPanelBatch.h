#pragma once

class TControl;
class TTabSheet;

// What the lines of a batch do to the lobby's information panel, done to its controls once,
// at the end of the batch: the panel brought up by its height rules, and the tab to show.
// Each rule sees the panel as the lines before it left it.
class TInfoPanelBatch {
public:
    TInfoPanelBatch(TControl* panel, TControl* splitter);

    // A hidden panel is shown with its splitter; a shown one lower than minimum gets the height.
    void BringUp(int minimum, int height);
    void ShowTab(TTabSheet* sheet);
    // Shows the panel as the batch left it.
    void Apply();
    // The tab that the batch's last line asked for, or null; asked for once.
    TTabSheet* TakeTab();
    bool Pending() const { return brought_ || tab_; }

private:
    // The panel's state as the controls show it, taken at the batch's first bring-up.
    void Begin();

    TControl* panel_;
    TControl* splitter_;
    bool brought_ = false;
    bool wasVisible_ = false;
    bool visible_ = false;
    int height_ = 0;
    TTabSheet* tab_ = nullptr;
};
