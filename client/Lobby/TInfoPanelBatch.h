#pragma once
#include <utility>
#include <vector>

class TControl;
class TTabSheet;

// What the lines of a batch do to the lobby's information panel, done to its controls at once,
// later: the height rules that bring the panel up, in their order, and the tab to show. The
// rules act on the panel as it is when they are applied.
class TInfoPanelBatch {
public:
    TInfoPanelBatch(TControl* panel, TControl* splitter);

    // A hidden panel is shown with its splitter; a shown one lower than minimum gets the height.
    void BringUp(int minimum, int height);
    void ShowTab(TTabSheet* sheet);
    // Applies the rules, in order, to the panel.
    void Apply();
    // The tab that the last line asked for, or null; asked for once.
    TTabSheet* TakeTab();
    bool Pending() const { return !rules_.empty() || tab_; }

private:
    TControl* panel_;
    TControl* splitter_;
    // Minimum and height of each rule. From the second on, the panel is shown, where a rule
    // that follows itself changes nothing.
    std::vector<std::pair<int, int>> rules_;
    TTabSheet* tab_ = nullptr;
};
