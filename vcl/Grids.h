#pragma once
#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"
#include <vector>

class TPopupMenu;

enum TGridOption {
    goFixedVertLine = 0x01,
    goFixedHorzLine = 0x02,
    goVertLine = 0x04,
    goHorzLine = 0x08,
    goRangeSelect = 0x10,
    goColSizing = 0x20,   // the dividers of the fixed rows are dragged to size the columns
    goRowSelect = 0x40,   // the whole current row is shown selected
    goThumbTracking = 0x80 // dragging the scroll bar's thumb scrolls at once, not when it is let go
};
using TGridOptions = int; // TGridOption flags

enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int; // TGridDrawStateFlag flags

// Sender, column, row, the cell's rectangle, its state.
using TDrawCellEvent = TClosure<TObject*, int, int, const TRect&, TGridDrawState>;

// Rows and columns of cells that the owner draws, painted by the layer (Win32 has no grid).
// The first FixedRows rows and FixedCols columns stay in place; the other rows scroll under a
// WS_VSCROLL bar, the columns do not scroll. Every row is DefaultRowHeight high; a line of one
// pixel follows each row when horizontal lines are in the options, each column when vertical
// lines are. Only the rows in the painted area are drawn, so the number of rows does not
// matter to painting.
//
// Before OnDrawCell, the cell is filled (fixed cells in clBtnFace with a raised edge, the
// selected row in clHighlight, others in Color) and the canvas's DC holds the grid's font, the
// text colour for the cell and a transparent background mode.
class TDrawGrid : public TCustomControl {
public:
    explicit TDrawGrid(TComponent* AOwner);

    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    // The width of columns added later; setting it gives every column that width.
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    // 0 for a column that does not exist.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    // The vertical bar with ssVertical (the default) or ssBoth; the columns have none.
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);

    // The current row; setting it scrolls it into view. It stays within the rows below the
    // fixed ones.
    int Row() const { return row_; }
    void SetRow(int row);
    // The first scrolling row shown under the fixed rows.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    // Scrolling rows shown whole in the client area.
    int VisibleRowCount() const;

    // The column and row of the cell at the client point, -1 where there is none.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The cell's rectangle in client coordinates (the line after it excluded); empty when the
    // cell does not exist or is scrolled away.
    TRect CellRect(int col, int row) const;
    void InvalidateRow(int row);
    // Marks the cell for painting (nothing when it is scrolled away or does not exist).
    void InvalidateCell(int col, int row);

    // The menu that whoever handles the grid's mouse shows for it; the grid shows none by itself.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    TDrawCellEvent OnDrawCell;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    // Fills the cell as its state asks, then OnDrawCell.
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);

private:
    int LineWidth() const;  // between columns
    int LineHeight() const; // between rows
    int RowPitch() const { return rowHeight_ + LineHeight(); }
    int FixedHeight() const { return fixedRows_ * RowPitch(); }
    int MaxTopRow() const;
    // The top of the row in client coordinates; the row must be fixed or at or below TopRow.
    int RowTop(int row) const;
    int ColLeft(int col) const;
    // The column whose right divider lies at x within the fixed rows, -1 for none.
    int DividerAt(int x, int y) const;
    void PaintRow(HDC dc, int row, const TRect& clip);
    void ScrollTo(int topRow);
    bool HasScrollBar() const { return scrollBars_ == ssVertical || scrollBars_ == ssBoth; }
    void UpdateScrollBar();
    void OnScroll(WORD code);

    std::vector<int> colWidths_;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int rowHeight_ = 24;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    TScrollStyle scrollBars_ = ssVertical;
    int row_ = 1;
    int topRow_ = 1;
    TPopupMenu* popupMenu_ = nullptr;
    // The column whose divider is being dragged, -1 when none, with where the drag began.
    int sizingCol_ = -1;
    int sizingStartX_ = 0;
    int sizingStartWidth_ = 0;
    TBrush fill_;
    TBrush lines_;
};
