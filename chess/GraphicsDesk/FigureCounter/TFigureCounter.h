#pragma once
#include "Figure/TBeats.h"
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TImageLevel/TImageLevel.h"
#include "GraphicsDesk/FigureCounter/TExcInvalidIndex.h"
#include "TPanelTbl/TPanelTbl.h"

// What a captured-figure panel draws with; the pictures belong to the window's skin.
struct TFigureCounterSkin {
    // One row per picture index: kind + 6 x colour present, 12 + kind absent (greyed).
    TImageLevel* Figures = nullptr;
    TBorder* Frame = nullptr;
    // 0 white figures, 1 black figures.
    unsigned char Colour = 0;
    COLORREF TextColour = 0;
    COLORREF CaptionBackColour = 0;
    // Absent kinds are drawn greyed too.
    bool ShowEmpty = false;
};

// The captured figures of one colour: a picture per kind with its count, in two columns of
// three, inside a frame captioned with the colour.
class TFigureCounter : public TPanelTbl {
public:
    struct TCell {
        TRect Rect;
        bool Drawn = false;
    };

    TFigureCounter(TComponent* owner, TWinControl* parent);

    void SetSkin(const TFigureCounterSkin& skin);
    const TFigureCounterSkin& GetCounterSkin() const { return skin_; }
    // EIndexFail for a kind outside 0-5.
    void AddFigure(int kind);
    void Clear();
    int Count(int kind) const { return counts_[kind].Count; }
    // Where the kind was drawn last; TExcInvalidIndex for a kind outside 0-5.
    void SetIndex(int kind, const TRect& rect);
    const TCell& Cell(int kind) const { return cells_[kind]; }

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    void PaintFigures(TCanvasTbl* canvas);
    void PaintFrame(TCanvasTbl* canvas);

    TFigureCounterSkin skin_;
    TBeatsCounter::TRow counts_;
    TCell cells_[FigureKindCount];
};
