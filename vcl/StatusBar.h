#pragma once
#include "vcl/Controls.h"
#include <vector>

// A status bar (msctls_statusbar32) aligned to the bottom of its form, with text panels of
// fixed widths; the last panel reaches the right edge.
class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* AOwner);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    void AddPanel(int width);
    // Outside the panels: 0 and an empty text; setters do nothing.
    int PanelWidth(int index) const;
    void SetPanelWidth(int index, int width);
    AnsiString PanelText(int index) const;
    void SetPanelText(int index, const AnsiString& text);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;

private:
    struct TPanelUnit {
        int width;
        AnsiString text;
    };
    bool Valid(int index) const { return index >= 0 && index < PanelCount(); }
    void ApplyParts();
    void ApplyText(int index);

    std::vector<TPanelUnit> panels_;
};
