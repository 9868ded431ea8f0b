/*
 * Keeps the bidding history as three lists of owned entries: headers by grid column, bids by data
 * row and column, and round marks by data row. The grid is painted from these lists on demand.
 * AddCell picks each bid's row from the round counter that NextRound advances and from per-column
 * marks of who has already spoken in the current row, then grows the grid and scrolls to its
 * bottom. DrawCell finds entries by linear search at every paint, and bid texts go through one
 * scratch bitmap reused for every cell.
 */
#include "TMyDrawGrid.h"

#include <algorithm>
#include <string>

#include "Graphics/TCanvasTbl/DrawTextFitted.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"

// DrawCell becomes the grid's cell painter; with null pictures every bid cell stays blank.
TMyDrawGrid::TMyDrawGrid(TComponent* owner, TPictureCard* pictures) : TDrawGrid(owner), pictures_(pictures)
{
    SetColor(cl3DLight);
    OnDrawCell = TDrawCellEvent(this, &TMyDrawGrid::DrawCell);
}

// Invalidating alone would wait for the next paint message, while Update paints the invalid cell
// at once.
void TMyDrawGrid::DrawNow(int col, int row)
{
    InvalidateCell(col, row);
    Update();
}

void TMyDrawGrid::AddHeader(int column, const bcbAnsiString& text)
{
    // Duplicates are judged by text alone, so one name cannot head two columns; the grid column
    // goes into number, where FindHeader and AddPlayerCell read it.
    if (HasHeader(text))
        return;
    auto unit = std::make_unique<TGridCellUnit>();
    unit->text = text;
    unit->number = column;
    headers_.push_back(std::move(unit));
    // Headers are drawn on the last fixed row.
    DrawNow(column, FixedRows() - 1);
}

bool TMyDrawGrid::HasHeader(const bcbAnsiString& text) const
{
    return std::any_of(headers_.begin(), headers_.end(), [&](const auto& unit) { return unit->text == text; });
}

void TMyDrawGrid::RemoveHeader(int column)
{
    if (column < 0 || column >= ColCount())
        return;
    const auto first =
        std::find_if(headers_.begin(), headers_.end(), [&](const auto& unit) { return unit->number == column; });
    if (first == headers_.end())
        return;
    headers_.erase(first);
    Invalidate();
}

int TMyDrawGrid::NextRound()
{
    return ++round_;
}

void TMyDrawGrid::AddRoundMark(int column)
{
    auto unit = std::make_unique<TGridCellUnit>();
    // The mark takes the current round and row, so for a new round it must be added after the row
    // has moved.
    unit->number = round_;
    unit->row = int16_t(currentRow_);
    unit->column = int16_t(column);
    rounds_.push_back(std::move(unit));
}

void TMyDrawGrid::ClearMarks()
{
    std::fill(std::begin(marks_), std::end(marks_), false);
}

void TMyDrawGrid::AddCell(const bcbAnsiString& text, int column, TColor colour)
{
    if (column < 0 || column >= kDataColumns)
        return;
    // A bid of a new round (the last cell's round differs from round_) opens a row with a round
    // mark, and a second bid from one column in the same row opens a further row without one.
    // Example: round 1 bids in columns 0, 1, 2 share row 0; column 0 again moves to row 1; after
    // NextRound a bid in column 1 takes row 2 with mark 2.
    bool newRound = false;
    // The first bid after ClearCells stays on row 0 and marks it with round_.
    if (cells_.empty()) {
        AddRoundMark(column);
    } else if (cells_.back()->number != round_) {
        newRound = true;
        ++currentRow_;
        // Data row r sits at grid row r + FixedRows(), which must be below RowCount(); with one
        // fixed row and two rows, data row 1 grows the grid to 3 rows.
        if (currentRow_ + FixedRows() >= RowCount())
            SetRowCount(RowCount() + 1);
        ClearMarks();
        AddRoundMark(column);
    }
    // A repeated column toggles to false, which is how a second bid in one row is found; in a new
    // round the marks were just cleared, so the toggle sets the mark.
    marks_[column] = !marks_[column];
    if (!newRound && !marks_[column]) {
        ClearMarks();
        marks_[column] = true;
        ++currentRow_;
    }
    if (currentRow_ + FixedRows() >= RowCount())
        SetRowCount(RowCount() + 1);
    auto unit = std::make_unique<TGridCellUnit>();
    unit->text = text;
    unit->number = round_;
    unit->row = int16_t(currentRow_);
    unit->column = int16_t(column);
    unit->colour = colour;
    cells_.push_back(std::move(unit));
    SetTopRow(RowCount() - VisibleRowCount());
    DrawNow(column + FixedCols(), currentRow_ + FixedRows());
}

void TMyDrawGrid::AddPlayerCell(const bcbAnsiString& text, const bcbAnsiString& name, TColor colour)
{
    // The search starts at list index FixedCols(), passing over the first headers in the order
    // they were added; grid column less FixedCols() gives the data column, so grid column 2 with
    // one fixed column is data column 1.
    const size_t skipped = size_t(std::max(0, FixedCols()));
    for (size_t i = skipped; i < headers_.size(); ++i)
        if (headers_[i]->text == name) {
            AddCell(text, headers_[i]->number - FixedCols(), colour);
            return;
        }
}

void TMyDrawGrid::ClearCells()
{
    cells_.clear();
    currentRow_ = 0;
}

void TMyDrawGrid::ClearHeaders()
{
    headers_.clear();
}

void TMyDrawGrid::ClearRounds()
{
    rounds_.clear();
    round_ = 1;
}

void TMyDrawGrid::Clear()
{
    ClearMarks();
    ClearCells();
    ClearHeaders();
    ClearRounds();
    SetRowCount(2);
    Invalidate();
}

const TGridCellUnit* TMyDrawGrid::FindHeader(int column) const
{
    for (const auto& unit : headers_)
        if (unit->number == column)
            return unit.get();
    return nullptr;
}

const TGridCellUnit* TMyDrawGrid::FindCell(int row, int column) const
{
    for (const auto& unit : cells_)
        if (unit->row == row && unit->column == column)
            return unit.get();
    return nullptr;
}

const TGridCellUnit* TMyDrawGrid::FindRound(int row) const
{
    for (const auto& unit : rounds_)
        if (unit->row == row)
            return unit.get();
    return nullptr;
}

void TMyDrawGrid::DrawCell(TObject*, int col, int row, const TRect& rect, TGridDrawState)
{
    HDC dc = Canvas()->Handle();
    // The bold font and black text are put back after the header so the DC is left as it was for
    // the other cells.
    if (row == FixedRows() - 1) {
        const TGridCellUnit* header = FindHeader(col);
        if (!header)
            return;
        headerFont_.Assign(*Font());
        headerFont_.SetStyle(headerFont_.Style() | fsBold);
        const HGDIOBJ font = SelectObject(dc, headerFont_.Handle());
        const COLORREF colour = SetTextColor(dc, RGB(0, 0, 0));
        TCanvasTbl canvas(dc);
        TRect area = rect;
        DrawTextFitted(&canvas, &area, header->text, 1, "...");
        SetTextColor(dc, colour);
        SelectObject(dc, font);
        return;
    }
    if (row < FixedRows())
        return;
    const int dataRow = row - FixedRows();
    // The last fixed column shows "N." centred vertically, only on rows that opened a round.
    if (col == FixedCols() - 1) {
        if (const TGridCellUnit* mark = FindRound(dataRow)) {
            const std::string text = std::to_string(mark->number) + ".";
            SIZE size{0, 0};
            GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
            TextOutA(dc, rect.left, rect.top + (rect.Height() - size.cy) / 2, text.data(), int(text.size()));
        }
        return;
    }
    if (col < FixedCols())
        return;
    if (const TGridCellUnit* cell = FindCell(dataRow, col - FixedCols())) {
        if (GetTextColor(dc) != ColorToRGB(cell->colour))
            SetTextColor(dc, ColorToRGB(cell->colour));
        DrawMarkupCell(*cell, rect);
    }
}

void TMyDrawGrid::DrawMarkupCell(const TGridCellUnit& unit, const TRect& rect)
{
    if (!pictures_)
        return;
    HDC dc = Canvas()->Handle();
    // The scratch takes the cell's height and the font and colour now in the DC, so the colour
    // chosen in DrawCell applies; wider text is cut to the cell.
    scratch_.Render(*pictures_, static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT)), GetTextColor(dc), rect.Height(),
                    unit.text);
    scratch_.CutTo(rect.Width());
    scratch_.DrawCentred(dc, rect);
}
