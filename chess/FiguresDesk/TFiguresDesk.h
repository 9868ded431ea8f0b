#pragma once
#include "Figure/TFigure.h"
#include "Graphics/TAnimateTbl/TAnimators.h"
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TImageLevel/TImageLevel.h"
#include "TGlTimer/TGlTimer.h"
#include "TPanelTbl/TPanelTbl.h"
#include <memory>
#include <vector>

class TAnimationTask;

class TGraphicsDesk;

namespace FiguresDesk {

// A received move with the figure that travels.
struct TFigureMoveUnit : TMoveUnit {
    TFigure* Figure = nullptr;
};

// What the animation's pump holds back while the figures slide: the end of the program, posted
// again when it goes.
struct THeldMessages {
    THeldMessages() = default;
    ~THeldMessages();
    THeldMessages(const THeldMessages&) = delete;
    THeldMessages& operator=(const THeldMessages&) = delete;

    bool Quit = false;
    WPARAM QuitCode = 0;
};

// A point or a cell outside the board.
class ENotField {};

}

// Told of each move that lands, while the moving figure is off the board and a captured one
// still on the target.
using TMoveDoneEvent = TClosure<const TMoveUnit&>;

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
    // Shows a move the server made: the figure slides to its target and lands there in the
    // model; the window stays locked meanwhile. A move that cannot slide lands at once.
    void AnimateMove(const TMoveUnit& move);
    // Moves sliding now.
    int MovesInFlight() const { return static_cast<int>(flights_.size()); }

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

    TMoveDoneEvent OnMoveDone;

private:
    void WMSize(TMessage& message);
    void WMPaint(TMessage& message);
    void WMNCCalcSize(TMessage& message);
    void WMNCPaint(TMessage& message);
    // The band of the labels outside the frame: the background of the panel the board lies on,
    // else the frame's colour.
    void PaintLabelBand(HDC dc, const RECT& window);
    void PaintLabels(TCanvasTbl& canvas, int width, int height);
    void PaintCell(TCanvasTbl& canvas, int x, int y);

    void DeskMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void DeskMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void DeskMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Pick(int x, int y);
    void Drop(int x, int y);
    // Clears the pick and the sprite, invalidating what it marked.
    void EndPick();

    // The sprite of a figure sliding between two cells, stepped by the animation; none when
    // the figure, its picture or the timer task is missing.
    TAnimateTbl* CreateMoveSprite(const TDeskPos& from, const TDeskPos& to);
    void AnimationTimer(Timer::TTimerTask* task);
    // Steps the sprites, handling the application's messages between the steps, until every
    // move has landed; false when the control was destroyed meanwhile.
    bool RunAnimation(const std::weak_ptr<char>& alive, FiguresDesk::THeldMessages& held);
    void MoveFinished(TAnimateTbl* sprite);
    std::unique_ptr<FiguresDesk::TFigureMoveUnit> TakeFlight(const void* flight);
    // The model's end of the move, the window unlocked, the cells it crossed repainted.
    void Land(const FiguresDesk::TFigureMoveUnit& move);
    // Every sliding move lands now (the board's geometry changed under the sprites).
    void LandFlights();
    bool InFlightFrom(const TDeskPos& cell) const;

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
    // A move sliding now: the record is the data of its sprite.
    struct TFlight {
        std::unique_ptr<FiguresDesk::TFigureMoveUnit> Move;
        TAnimateTbl* Sprite;
    };
    std::vector<TFlight> flights_;
    TAnimators animators_;
    // The animators are stepping: their list must not change.
    bool ticking_ = false;
    // Watched by the animation loop, which outlives no control.
    std::shared_ptr<char> life_ = std::make_shared<char>();
    bool skinReported_ = false;
    // The frame is being recomputed after a size change.
    bool sizing_ = false;
    // A button-up is being handled.
    bool releasing_ = false;
    // Last, so that it goes first: no task fires for sprites already deleted.
    std::unique_ptr<TAnimationTask> animationTask_;
};
