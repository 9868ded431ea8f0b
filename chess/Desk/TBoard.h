#pragma once
#include "Figure/TFigure.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include <functional>
#include <memory>

// The 8x8 board of figures, indexed by row then file; the board owns its figures.
class TBoard {
public:
    TBoard() = default;
    TBoard(const TBoard&) = delete;
    TBoard& operator=(const TBoard&) = delete;

    static bool IsValidPos(const TDeskPos& pos) { return pos.Row <= 7 && pos.File <= 7; }
    bool IsFreePos(const TDeskPos& pos) const { return IsValidPos(pos) && !At(pos); }
    // None for an empty cell or a square off the board.
    TFigure* GetFigure(int file, int row) const;
    TFigure* At(const TDeskPos& pos) const { return GetFigure(pos.File, pos.Row); }
    int Count() const;

    void RemoveFigure(const TDeskPos& pos);
    // False for a square off the board or a kind that is no figure; a figure on the square
    // is replaced.
    bool PlaceFigure(int colour, int kind, const TDeskPos& pos);
    // Places the figures of a figure string; a token that does not read is skipped.
    void SetFigures(int colour, const bcbAnsiString& text);
    void Clear();
    // Clears the board and sets both sides up for a new game.
    void SetStartPosition();
    void ClearAllowedMoves();

    // The first permitted move of the figure on from that leads to to; none without.
    const TMoveUnit* FindAllowed(const TDeskPos& from, const TDeskPos& to) const;
    // Moves the figure, a figure on to being deleted; EEmptyPosition when from is empty.
    void FinallyMove(const TDeskPos& from, const TDeskPos& to);

    // Replaces every permitted-move list by the items of the text (source byte, "[", pairs of
    // flag and target bytes, "]"). A pair whose target names no square is skipped; a pair
    // without its target byte throws str::IInvalidIndex, the pairs before it stored.
    void ReadAvailMoves(const bcbAnsiString& text);

    // The end of a made move: an en-passant pawn is taken off beside the target and put on
    // it, done (when set) is told of the move while the moving figure is off the board and
    // the captured one still on the target, the figure lands, a promoted pawn is replaced.
    // Nothing when the source is empty or a square is off the board.
    void LandMove(const TMoveUnit& move, const std::function<void(const TMoveUnit&)>& done);

private:
    std::unique_ptr<TFigure>& Cell(const TDeskPos& pos) { return cells_[pos.Row][pos.File]; }

    std::unique_ptr<TFigure> cells_[8][8];
};
