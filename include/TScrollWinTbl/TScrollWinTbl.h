#pragma once
#include "TPanelTbl/TPanelTbl.h"
#include "TScrollBarTbl/TScrollBarTbl.h"

// A skinned panel that owns a scroll bar and keeps it along its right edge. The bar is put to
// work by its user: parent = the scroll window's parent, a skin, the skin's cell width, then
// UpdateFrame of the scroll window, which leaves the bar's strip out of its client area.
class TScrollWinTbl : public TPanelTbl {
public:
    explicit TScrollWinTbl(TWinControl* owner);
    ~TScrollWinTbl() override;

    TScrollBarTbl* ScrollBar = nullptr;

    void Dispatch(TMessage& message) override;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;
    void CreateParams(TCreateParams& params) override;

private:
    void PlaceScrollBar();
    void ScrollBarDestroying(TScrollBarTbl* bar) { ScrollBar = nullptr; }
};
