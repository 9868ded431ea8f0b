#pragma once
#include "Desk/TBoard.h"
#include "Desk/TConventions.h"
#include "Figure/TBeats.h"
#include "Figure/TFigure.h"
#include "TCustomGame/TCustomGame.h"

// Game states: 0 none, 1 conventions being agreed, 2 conventions agreed, 3 game running,
// 4 game over with a new game offered, 5 closing.
enum TGameState : unsigned char { gsNone = 0, gsConventions = 1, gsAgreed = 2, gsRunning = 3, gsOver = 4, gsClosing = 5 };

// The model of one chess party: the board with the server's permitted moves, the side to
// move, the game state and the conventions. It checks no rules: a figure moves only where
// its permitted-move list says.
class TDesk : public TCustomGame {
public:
    // The owner argument is ignored.
    TDesk(int owner, const TPath& path, TGameSendProc send);
    ~TDesk() override;

    void ClearBoard();
    void SetStartPosition();
    bool IsValidPos(const TDeskPos& pos) const { return TBoard::IsValidPos(pos); }
    bool IsFreePos(const TDeskPos& pos) const { return board_.IsFreePos(pos); }
    TFigure* GetFigure(int file, int row) const { return board_.GetFigure(file, row); }
    void RemoveFigure(const TDeskPos& pos) { board_.RemoveFigure(pos); }
    bool PlaceFigure(int colour, int kind, const TDeskPos& pos) { return board_.PlaceFigure(colour, kind, pos); }
    void SetFigures(int colour, const bcbAnsiString& text) { board_.SetFigures(colour, text); }
    void ClearAllowedMoves() { board_.ClearAllowedMoves(); }
    // Whether the figure on from may go to to; with finish the move is asked of SendMove and,
    // when it answers true, made on the board.
    bool TryMove(const TDeskPos& from, const TDeskPos& to, char piece, bool finish);
    // EEmptyPosition when from is empty.
    void FinallyMove(const TDeskPos& from, const TDeskPos& to) { board_.FinallyMove(from, to); }
    // Asked by TryMove before a move is made here; the model itself answers true.
    virtual bool SendMove(const TDeskPos& from, const TDeskPos& to, char piece);

    void SetSideToMove(unsigned char side) { sideToMove_ = side; }
    unsigned char GetSideToMove() const { return sideToMove_; }
    unsigned char GetGameState() const { return gameState_; }
    const TBoard& Board() const { return board_; }

    TChessConventions Conventions;
    TBeatsCounter Beats;

protected:
    TBoard board_;
    unsigned char sideToMove_ = 0;
    unsigned char gameState_ = gsNone;
};
