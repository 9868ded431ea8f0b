#pragma once
#include "Figure/TFigure.h"
#include "Graphics/TAnimateTbl/TAnimators.h"
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TImageLevel/TImageLevel.h"
#include "TPanelTbl/TPanelTbl.h"

class TGraphicsDesk;

namespace FiguresDesk {

// A received move with the figure that travels.
struct TFigureMoveUnit : TMoveUnit {
    TFigure* Figure = nullptr;
};

// A point or a cell outside the board.
class ENotField {};

}

// The board's pictures; they belong to the window's skin.
struct TFiguresDeskSkin {
    TBorder* Frame = nullptr;
    TImageLevel* Figures = nullptr;
    TImageLevel* Labels = nullptr;
    TImageLevel* Squares = nullptr;
    TImageLevel* Marks = nullptr;
};

// The chess board of a party window: squares, figures, marks, a frame with the coordinate
// labels around it; a figure is dragged with the mouse and offered to the window's model.
class TFiguresDesk : public TPanelTbl {
public:
    TFiguresDesk(TComponent* owner, TWinControl* parent, TGraphicsDesk* window);
    ~TFiguresDesk() override;

    void SetSkin(const TFiguresDeskSkin& skin);
    void SetFlipped(bool flipped);
    bool IsFlipped() const { return flipped_; }
    // Off also drops a figure being dragged.
    void SetInputEnabled(bool enabled);
    bool IsInputEnabled() const { return inputEnabled_; }
    // Repaints the whole board after the model changed.
    void RefreshBoard();
    // The answer of the promotion dialog: kind 1 gives the promotion up.
    bool PromotionChosen(int kind);
    // Drops a figure being dragged; it is drawn on its square again.
    void CancelPick();

    // The largest square board, frame and labels included, that fits the rectangle, centred in it.
    void FitBounds(TRect& rect) const;
    // ENotField outside the board.
    TDeskPos PointToCell(int x, int y) const;
    TRect CellRect(const TDeskPos& cell) const;
    void InvalidateCell(const TDeskPos& cell);
    void InvalidateTargets(const TFigure* figure);

    SIZE CellSize() const { return SIZE{cellWidth_, cellHeight_}; }
    SIZE LabelSize() const { return SIZE{labelWidth_, labelHeight_}; }
    bool IsPicked() const { return picked_.Flag != 0; }
    bool IsPromotionPending() const { return promotionMark_; }

    void Dispatch(TMessage& message) override;

private:
    void WMSize(TMessage& message);
    void WMPaint(TMessage& message);
    void WMNCCalcSize(TMessage& message);
    void WMNCPaint(TMessage& message);
    void PaintLabels(TCanvasTbl& canvas, int width, int height);
    void PaintCell(TCanvasTbl& canvas, int x, int y);

    void DeskMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void DeskMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void DeskMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Pick(int x, int y);
    void Drop(int x, int y);
    // Clears the pick and the sprite, invalidating what it marked.
    void EndPick();

    // The picture's cell, or false (reported once) when the skin cannot give it.
    bool ImageRect(const TImageLevel* images, int index, int level, TRect& rect);
    bool FrameSet() const { return skin_.Frame != nullptr; }
    TPoint FrameOffset() const;
    // Frame piece plus label size for cells of the size.
    TPoint FrameFor(SIZE cell) const;
    TDeskPos ViewToBoard(int x, int y) const;

    TGraphicsDesk* window_;
    TFiguresDeskSkin skin_;
    int squaresLevel_ = 0;
    int labelsLevel_ = 0;
    int figuresLevel_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    int labelWidth_ = 0;
    int labelHeight_ = 0;
    int boardWidth_ = 0;
    int boardHeight_ = 0;
    bool inputEnabled_ = false;
    bool flipped_ = false;
    TDeskPos picked_;
    TFigure* pickedFigure_ = nullptr;
    TAnimateTbl* dragSprite_ = nullptr;
    bool promotionMark_ = false;
    TDeskPos promotionCell_;
    TDeskPos promotionFrom_;
    TDeskPos promotionTo_;
    TAnimators animators_;
    bool skinReported_ = false;
    // The frame is being recomputed after a size change.
    bool sizing_ = false;
    // A button-up is being handled.
    bool releasing_ = false;
};
