#pragma once
#include <memory>
#include <vector>

#include "MarkupScratch.h"
#include "TGridCellUnit.h"
#include "vcl/Grids.h"

class TPictureCard;

// The bidding history of a deal: a column per player headed by the name, a first column with
// the number of each round, a cell per bid drawn with card mark-up. A new round starts a new
// row; a player who speaks twice in one round moves the history to a further row.
class TMyDrawGrid : public TDrawGrid {
public:
    // Bids go to the data columns 0 to 3.
    static const int kDataColumns = 4;

    TMyDrawGrid(TComponent* owner, TPictureCard* pictures);

    // Nothing when a header of that text is there already.
    void AddHeader(int column, const bcbAnsiString& text);
    bool HasHeader(const bcbAnsiString& text) const;
    // The first header of the column; a column outside the grid is ignored.
    void RemoveHeader(int column);
    // The number of the round that begins.
    int NextRound();
    // A bid in a data column; a column outside 0 .. kDataColumns - 1 is ignored.
    void AddCell(const bcbAnsiString& text, int column, TColor colour);
    // A bid under the header of that name; an unknown name adds nothing.
    void AddPlayerCell(const bcbAnsiString& text, const bcbAnsiString& name, TColor colour);
    void ClearCells();
    void ClearHeaders();
    void ClearRounds();
    // Back to two rows, round 1, no cells, marks or headers.
    void Clear();

    const std::vector<std::unique_ptr<TGridCellUnit>>& Cells() const { return cells_; }
    const std::vector<std::unique_ptr<TGridCellUnit>>& Headers() const { return headers_; }
    const std::vector<std::unique_ptr<TGridCellUnit>>& Rounds() const { return rounds_; }
    int GetRound() const { return round_; }
    int GetCurrentRow() const { return currentRow_; }

    // The grid's cell-drawing handler: header texts, round numbers and bids.
    using TDrawGrid::DrawCell;
    void DrawCell(TObject* sender, int col, int row, const TRect& rect, TGridDrawState state);

private:
    void DrawMarkupCell(const TGridCellUnit& unit, const TRect& rect);
    void AddRoundMark(int column);
    void ClearMarks();
    // Paints the cell now when it is on screen.
    void DrawNow(int col, int row);
    // The first header of a grid column, the bid of a data row and column, the mark of a data row.
    const TGridCellUnit* FindHeader(int column) const;
    const TGridCellUnit* FindCell(int row, int column) const;
    const TGridCellUnit* FindRound(int row) const;

    std::vector<std::unique_ptr<TGridCellUnit>> cells_;
    std::vector<std::unique_ptr<TGridCellUnit>> headers_;
    std::vector<std::unique_ptr<TGridCellUnit>> rounds_;
    TPictureCard* pictures_;
    int round_ = 1;
    int currentRow_ = 0;
    bool marks_[kDataColumns] = {};
    TMarkupScratch scratch_;
    TFont headerFont_;
};
