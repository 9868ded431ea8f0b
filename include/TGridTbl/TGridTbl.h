#pragma once
#include "Graphics/GdiScope/GdiScope.h"
#include "TGridTbl/TGridItem.h"
#include "TGridTbl/TGridRefs.h"
#include "TGridTbl/TGridSkin.h"
#include "THeaderControlTbl/THeaderControlTbl.h"
#include "TScrollWinTbl/TScrollWinTbl.h"
#include "bcbAnsiString/bcbAnsiString.h"

#include <vector>

// A column caption no section has, or a point outside the cells.
class EGridIndexOutOfRange {};

using TCellSelectEvent = TClosure<int, int>;

// The owner-drawn text grid: a header (a sibling window kept over the grid's top frame) with
// a column layout given as text, rows of text cells, a hot cell chosen with the mouse and a
// scroll bar of its own. Takes no keyboard input.
class TGridTbl : public TScrollWinTbl {
public:
    using TRow = std::vector<GridTbl::TGridItem>;

    TGridTbl(TComponent* first, TWinControl* owner);
    ~TGridTbl() override;

    // The grid's frame and fill, as of any panel.
    using TScrollWinTbl::SetSkin;
    void SetSkin(const TGridSkin* skin);
    // Appends an owner-drawn section of width 24; every row gets an empty cell for it.
    void AddColumn(const AnsiString& caption);
    // Blank-separated widths, each "[index:]number[%]"; the last column fills the rest.
    void SetColumns(const AnsiString& layout);
    void AddRow();
    // The last row's cell of the column with that caption; a new row first when that cell
    // is filled or there are no rows.
    TGridCellRef CellForColumn(const AnsiString& caption);
    void Clear();
    TRow& GetRow(int n);
    void Refresh();
    void UpdateScrollRange();
    // (column, row) of a point in client coordinates; EGridIndexOutOfRange outside the cells.
    POINT CellFromPoint(int x, int y);

    int RowCount() const { return m_RowCount; }
    int RowHeight() const { return m_RowHeight; }
    int TopRow() const { return m_TopRow; }
    // (column, row); (-1, -1) for none.
    POINT HotCell() const { return POINT{m_HotColumn, m_HotRow}; }
    THeaderControlTbl* Header() const { return m_Header; }
    const bcbAnsiString& Layout() const { return m_Layout; }

    TCellSelectEvent OnCellSelect; // (row, column)

    void Dispatch(TMessage& message) override;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;
    void DrawCell(TCanvasTbl* canvas, TRect* rect, int column, int row);

private:
    void ScrollChanging(int position, bool& allow);
    void GridMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void IgnoreMouse(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {}
    void IgnoreMouseMove(TObject* sender, TShiftState shift, int x, int y) {}
    void SectionResized(THeaderControl* sender, THeaderSection* section);
    void HeaderDestroying(THeaderControlTbl* header) { m_Header = nullptr; }
    void HeaderResized(TObject* sender);
    void DrawHeaderSection(THeaderControlTbl* sender, THeaderSection* section, bool pressed, TRect* rect);
    void SetColumnWidth(int column, int width);
    void FillLastColumn();
    void PlaceHeader();
    int BorderSide(BYTE side, bool vertical) const;

    THeaderControlTbl* m_Header = nullptr;
    std::vector<TRow> m_Rows;
    int m_RowCount = 0;
    int m_RowHeight = 16;
    int m_TopRow = 0;
    int m_HotColumn = -1;
    int m_HotRow = -1;
    GdiScope::TObject m_CellFont;
    bcbAnsiString m_Layout;
    TGridSkin m_Skin;
};
