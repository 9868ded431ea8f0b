/*
 * Tests a TDrawGrid on a 300×200 form with three columns of 18, 65 and 100 px, one fixed title row
 * and 16-pixel rows, covering hit testing, scrolling, selection, column sizing, owner drawing and
 * cell invalidation. SetUp builds the form and wires the grid's draw, mouse-up and double-click
 * events to a GridOwner that records every call. PaintAll clears those records and forces one
 * synchronous paint, so afterwards they hold exactly one pass. Each test then compares the
 * records, the window's own scroll-bar data or a screen capture against worked pixel numbers.
 */
#include "VclTestSupport.h"
#include "support/Screenshot.h"
#include "vcl/Grids.h"
#include <gtest/gtest.h>
#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace vcltest;

namespace {

// What the grid asked its owner to draw, and the mouse events it gave.
struct GridOwner : TObject {
    // Stores column and row, rect and state in three parallel vectors at the same index, which
    // StateOf relies on. With text set it writes "row N" into column 1 of each data row through
    // the grid's canvas handle, 2 px in and 1 px down; only the clipping test uses this.
    void DrawCell(TObject*, int col, int row, const TRect& rect, TGridDrawState state)
    {
        cells.push_back({col, row});
        rects.push_back(rect);
        states.push_back(state);
        if (text && row > 0 && col == 1) {
            const std::string label = "row " + std::to_string(row);
            TextOutA(grid->Canvas()->Handle(), rect.left + 2, rect.top + 1, label.c_str(), static_cast<int>(label.size()));
        }
    }
    void MouseUp(TObject*, TMouseButton button, TShiftState, int x, int y) { ups.push_back({x, y}); }
    void DblClick(TObject*) { ++doubles; }
    // Gives the distinct drawn rows in order, so begin and rbegin are the first and last rows
    // painted.
    std::set<int> Rows() const
    {
        std::set<int> rows;
        for (const auto& cell : cells)
            rows.insert(cell.second);
        return rows;
    }
    // Gives the state of the cell's first recorded draw, or -1 when the last pass never drew that
    // cell.
    TGridDrawState StateOf(int col, int row) const
    {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i] == std::make_pair(col, row))
                return states[i];
        return -1;
    }

    TDrawGrid* grid = nullptr;
    bool text = false;
    std::vector<std::pair<int, int>> cells;
    std::vector<TRect> rects;
    std::vector<TGridDrawState> states;
    std::vector<std::pair<int, int>> ups;
    int doubles = 0;
};

class DrawGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh form and grid; TearDown deletes the form, which frees the grid it
        // owns.
        Application->Initialize();
        form = new TForm(nullptr);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        grid = new TDrawGrid(form);
        grid->SetParent(form);
        grid->SetAlign(alClient);
        // The lobby's options: no horizontal lines between data rows, but the fixed row's line.
        grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goColSizing | goRowSelect |
                         goThumbTracking);
        // With no fixed columns, column 0 is ordinary data and only row 0 is fixed.
        grid->SetFixedCols(0);
        grid->SetColCount(3);
        grid->SetColWidths(0, 18);
        grid->SetColWidths(1, 65);
        grid->SetColWidths(2, 100);
        grid->SetDefaultRowHeight(16);
        owner.grid = grid;
        grid->OnDrawCell = TDrawCellEvent(&owner, &GridOwner::DrawCell);
        grid->OnMouseUp = TMouseEvent(&owner, &GridOwner::MouseUp);
        grid->OnDblClick = TNotifyEvent(&owner, &GridOwner::DblClick);
        form->Show();
        // Waiting until the grid window is visible lets later paints and messages reach a shown
        // window.
        PumpUntil([&] { return IsWindowVisible(grid->Handle()); });
    }
    void TearDown() override { delete form; }

    // Paints the whole grid now and gives what it drew.
    void PaintAll()
    {
        owner.cells.clear();
        owner.rects.clear();
        owner.states.clear();
        // FALSE skips the background erase, and UpdateWindow delivers WM_PAINT at once, so the
        // owner's vectors are filled when PaintAll returns.
        InvalidateRect(grid->Handle(), nullptr, FALSE);
        UpdateWindow(grid->Handle());
    }
    // Reads range, page and position of the vertical bar from the window itself rather than from
    // the grid object.
    SCROLLINFO ScrollBar() const
    {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(grid->Handle(), SB_VERT, &info);
        return info;
    }
    // SendMessageA is synchronous, so the grid has handled the event before the test checks it;
    // keys carries the MK_ flags.
    void Mouse(UINT msg, int x, int y, WPARAM keys = 0)
    {
        SendMessageA(grid->Handle(), msg, keys, MAKELPARAM(x, y));
    }

    TForm* form = nullptr;
    TDrawGrid* grid = nullptr;
    GridOwner owner;
};

// Column 0 spans x 0 to 17 with its line at 18; column 1 starts at 19, and 19 + 65 = 84 is its
// line; column 2 runs from 85, and 85 + 100 = 185 is its line, so 186 lies past every column. Row
// 0 is y 0 to 15 with its line at 16, so row n starts at 17·n.
TEST_F(DrawGrid, CellsUnderPointsFollowWidthsLinesAndScrolling)
{
    grid->SetRowCount(50);
    // Each column is followed by its line; rows are 16 high plus the line (the fixed row's line
    // keeps every row one pixel apart).
    struct Case {
        int x, y;
        int col, row;
    };
    const Case before[] = {
        {0, 0, 0, 0},   {17, 16, 0, 0},   {18, 5, 0, 0},  {19, 5, 1, 0},   {84, 5, 1, 0},
        {85, 5, 2, 0},  {185, 5, 2, 0},   {186, 5, -1, 0}, {5, 17, 0, 1},  {5, 33, 0, 1},
        {5, 34, 0, 2},  {-1, 5, -1, 0},   {5, -1, 0, -1},
    };
    for (const Case& c : before) {
        // Starting from 7 shows that MouseToCell really writes -1 for a point outside the cells
        // instead of leaving the variable unchanged.
        int col = 7, row = 7;
        grid->MouseToCell(c.x, c.y, col, row);
        EXPECT_EQ(std::make_pair(col, row), std::make_pair(c.col, c.row)) << c.x << "," << c.y;
    }
    // Right and bottom are exclusive: 19 + 65 = 84 and 34 + 16 = 50.
    EXPECT_EQ(grid->CellRect(1, 2), TRect(19, 34, 84, 50));

    // With TopRow 10, row 10 sits directly under the fixed row at y 17, and row 9 has no rectangle
    // at all.
    grid->SetTopRow(10);
    EXPECT_EQ(grid->TopRow(), 10);
    int col = -1, row = -1;
    grid->MouseToCell(5, 5, col, row);
    EXPECT_EQ(row, 0) << "the fixed row stays";
    grid->MouseToCell(5, 17, col, row);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(grid->CellRect(1, 10), TRect(19, 17, 84, 33));
    EXPECT_EQ(grid->CellRect(1, 9), TRect()) << "scrolled away";
    // y 1020 lies far below the 200-pixel client area.
    grid->MouseToCell(5, 17 * 60, col, row);
    EXPECT_EQ(row, -1) << "below the last row";
}

TEST_F(DrawGrid, TwentyThousandRowsPaintOnlyTheShownRowsUnderARealScrollBar)
{
    // 20001 rows are the fixed row plus 20000 data rows, so the bar's range 0 to 19999 covers data
    // rows 1 to 20000, its page is the visible row count and its position is TopRow − 1.
    grid->SetRowCount(20001);
    const int visible = grid->VisibleRowCount();
    ASSERT_GT(visible, 5);
    EXPECT_TRUE(GetWindowLongPtrA(grid->Handle(), GWL_STYLE) & WS_VSCROLL);
    SCROLLINFO bar = ScrollBar();
    EXPECT_EQ(bar.nMax, 19999);
    EXPECT_EQ(static_cast<int>(bar.nPage), visible);
    EXPECT_EQ(bar.nPos, 0);

    const auto start = std::chrono::steady_clock::now();
    PaintAll();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The time bound shows that painting does not grow with the row count.
    EXPECT_LT(ms, 200);
    // The title row and the rows shown, one of them cut by the bottom edge.
    std::set<int> rows = owner.Rows();
    EXPECT_EQ(*rows.begin(), 0);
    // Rows 1 to visible are fully shown, and row visible + 1 is the one cut by the bottom edge.
    EXPECT_EQ(*rows.rbegin(), visible + 1);
    EXPECT_EQ(owner.cells.size(), 3 * rows.size());

    // The thumb dragged to the end scrolls at once with thumb tracking.
    SendMessageA(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    // SB_BOTTOM makes row 20000 the last fully shown row; with 10 visible rows, TopRow is 19991
    // and nPos is 19990.
    EXPECT_EQ(grid->TopRow(), 20001 - visible);
    EXPECT_EQ(ScrollBar().nPos, 20000 - visible);
    PaintAll();
    rows = owner.Rows();
    EXPECT_EQ(*rows.rbegin(), 20000);
    // At the end no row is cut, so there are the title row plus exactly the visible rows.
    EXPECT_EQ(rows.size(), static_cast<size_t>(visible + 1));
    // A page up moves by the visible row count.
    SendMessageA(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
    EXPECT_EQ(grid->TopRow(), 20001 - 2 * visible);
    SendMessageA(grid->Handle(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(grid->TopRow(), 1);
    // The wheel delta goes in the high word of wParam; one notch down scrolls three rows, from 1
    // to 4.
    SendMessageA(grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(grid->TopRow(), 4);

    // Fewer rows than fit: no bar, nothing scrolled.
    grid->SetRowCount(4);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_FALSE(GetWindowLongPtrA(grid->Handle(), GWL_STYLE) & WS_VSCROLL);
    PaintAll();
    EXPECT_EQ(owner.Rows(), (std::set<int>{0, 1, 2, 3}));
}

TEST_F(DrawGrid, CurrentRowIsSelectedFollowsClicksAndKeysAndStaysInView)
{
    grid->SetRowCount(100);
    const int visible = grid->VisibleRowCount();
    PaintAll();
    // Only gdSelected is tested, because the grid is not focused before the first click.
    EXPECT_TRUE(owner.StateOf(1, 1) & gdSelected) << "the first data row starts current";
    EXPECT_EQ(owner.StateOf(1, 0), gdFixed);
    EXPECT_EQ(owner.StateOf(1, 2), 0);

    // y = 17·3 + 2 = 53 falls in row 3, and x 30 falls in column 1.
    Mouse(WM_LBUTTONDOWN, 30, 17 * 3 + 2, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 30, 17 * 3 + 2);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(grid->Focused());
    PaintAll();
    // With goRowSelect every column of the current row is drawn selected, and the click's focus
    // adds gdFocused.
    EXPECT_EQ(owner.StateOf(0, 3), gdSelected | gdFocused) << "the whole row";
    EXPECT_EQ(owner.StateOf(2, 3), gdSelected | gdFocused);
    EXPECT_EQ(owner.StateOf(0, 1), 0);
    ASSERT_EQ(owner.ups.size(), 1u);
    EXPECT_EQ(owner.ups[0], std::make_pair(30, 17 * 3 + 2));

    // A click on the title row leaves the current row.
    Mouse(WM_LBUTTONDOWN, 30, 5, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 30, 5);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(owner.ups.size(), 2u);

    // A row below the view is scrolled to the bottom, so TopRow = 80 − visible + 1; a row above
    // the view goes to the top.
    grid->SetRow(80);
    EXPECT_EQ(grid->TopRow(), 80 - visible + 1);
    grid->SetRow(10);
    EXPECT_EQ(grid->TopRow(), 10);
    // SetRow clamps to 1 through RowCount − 1, which here is 99.
    grid->SetRow(1000);
    EXPECT_EQ(grid->Row(), 99);
    grid->SetRow(-5);
    EXPECT_EQ(grid->Row(), 1) << "never a fixed row";

    // From row 1, two downs reach 3 and page down adds the visible count.
    for (WORD key : {VK_DOWN, VK_DOWN, VK_NEXT}) {
        SendMessageA(grid->Handle(), WM_KEYDOWN, key, 0);
    }
    EXPECT_EQ(grid->Row(), 3 + visible);
    SendMessageA(grid->Handle(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(grid->Row(), 99);
    SendMessageA(grid->Handle(), WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(grid->Row(), 1);

    Mouse(WM_LBUTTONDBLCLK, 30, 40, MK_LBUTTON);
    EXPECT_EQ(owner.doubles, 1);
}

TEST_F(DrawGrid, DraggingATitleDividerSizesItsColumnAndIsNoClick)
{
    // Each drag's width change equals the pointer's movement from the press, added to the starting
    // width of 65.
    grid->SetRowCount(10);
    // The divider after column 1 lies at x 84.
    Mouse(WM_LBUTTONDOWN, 85, 8, MK_LBUTTON);
    // 65 + (110 − 85) = 90.
    Mouse(WM_MOUSEMOVE, 110, 8, MK_LBUTTON);
    EXPECT_EQ(grid->ColWidths(1), 90);
    // 65 + (0 − 85) would be −20.
    Mouse(WM_MOUSEMOVE, 0, 8, MK_LBUTTON);
    EXPECT_EQ(grid->ColWidths(1), 0) << "no width below 0";
    Mouse(WM_MOUSEMOVE, 95, 8, MK_LBUTTON);
    // 65 + (95 − 85) = 75; a sizing drag reports no mouse-up to the owner.
    Mouse(WM_LBUTTONUP, 95, 8);
    EXPECT_EQ(grid->ColWidths(1), 75);
    EXPECT_TRUE(owner.ups.empty());
    EXPECT_EQ(grid->ColWidths(0), 18);
    EXPECT_EQ(grid->ColWidths(2), 100);

    // A divider of a data row, or any divider without column sizing, is no handle.
    for (int y : {40, 8}) {
        if (y == 8)
            grid->SetOptions(grid->Options() & ~goColSizing);
        Mouse(WM_LBUTTONDOWN, 94, y, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 130, y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, 130, y);
        EXPECT_EQ(grid->ColWidths(1), 75) << y;
    }
    EXPECT_EQ(owner.ups.size(), 2u);
}

TEST_F(DrawGrid, CellsAreDrawnWhereTheOwnerDrawsThemAndClippedToThem)
{
    owner.text = true;
    // Column 1 now spans x 19 to 48 with its line at 49, narrower than the text.
    grid->SetColWidths(1, 30);
    grid->SetRowCount(30);
    grid->SetRow(2);
    PaintAll();
    // What was painted reaches the screen as the messages are handled.
    Pump(300);
    testenv::SaveScreenshot(form->Handle(), "vcl_draw_grid.png");
    const testenv::Capture c = testenv::CaptureWindow(grid->Handle());
    POINT origin{0, 0};
    ClientToScreen(grid->Handle(), &origin);
    RECT window{};
    GetWindowRect(grid->Handle(), &window);
    // The capture covers the whole window, so dx and dy shift client coordinates past the border.
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    ASSERT_GT(grid->ClientHeight(), 60);
    // Row 2 is selected: its cells are in the highlight colour where nothing is written.
    EXPECT_EQ(c.At(dx + 5, dy + 34 + 8), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(c.At(dx + 5, dy + 17 + 8), GetSysColor(COLOR_WINDOW));
    // "row N" is wider than column 1 (30 px): nothing of it reaches column 2.
    int written = 0, spilled = 0;
    // Over row 1 (y 17 to 32), this counts pixels of column 1 that differ from row 1's background,
    // and pixels at x 50 to 59 in column 2 that differ from column 2's background sampled at x 70.
    for (int y = 17; y < 17 + 16; ++y) {
        for (int x = 19; x < 49; ++x)
            written += c.At(dx + x, dy + y) != c.At(dx + 5, dy + 17 + 8);
        for (int x = 50; x < 60; ++x)
            spilled += c.At(dx + x, dy + y) != c.At(dx + 70, dy + 17 + 8);
    }
    EXPECT_GT(written, 10);
    EXPECT_EQ(spilled, 0);
}

}

namespace {

// Only the invalidated cell (2, 3) is repainted by Update.
TEST_F(DrawGrid, AnInvalidatedCellIsTheOnlyOnePaintedAndOnlyWhenShown)
{
    grid->SetRowCount(50);
    PaintAll();
    owner.cells.clear();
    grid->InvalidateCell(2, 3);
    grid->Update();
    const std::vector<std::pair<int, int>> painted{{2, 3}};
    EXPECT_EQ(painted, owner.cells);
    // Scrolled away, beyond the grid, or no cell at all: nothing to paint.
    grid->SetTopRow(10);
    PaintAll();
    owner.cells.clear();
    // After scrolling to row 10, row 3 is hidden; column 3 does not exist with three columns; row
    // 50 is past rows 0 to 49; column −1 is no cell.
    for (const auto& cell : std::vector<std::pair<int, int>>{{1, 3}, {3, 5}, {1, 50}, {-1, 12}})
        grid->InvalidateCell(cell.first, cell.second);
    grid->Update();
    EXPECT_TRUE(owner.cells.empty());
}

// ssNone removes the bar and widens the client area, yet SetRow still scrolls the current row into
// view and SetTopRow still moves the rows.
TEST_F(DrawGrid, WithoutAScrollBarTheRowsStillScrollAndNoBarComesBack)
{
    const auto hasBar = [&] { return (GetWindowLongPtrA(grid->Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
    grid->SetRowCount(100);
    const int withBar = grid->ClientWidth();
    EXPECT_TRUE(hasBar());
    grid->SetScrollBars(ssNone);
    EXPECT_FALSE(hasBar());
    EXPECT_GT(grid->ClientWidth(), withBar);
    // More rows than shown: the range would bring a bar back if it were set.
    grid->SetRowCount(101);
    grid->SetRow(60);
    EXPECT_FALSE(hasBar());
    EXPECT_EQ(grid->TopRow(), 60 - grid->VisibleRowCount() + 1);
    grid->SetTopRow(5);
    EXPECT_EQ(grid->TopRow(), 5);
    EXPECT_FALSE(hasBar());

    // Turning the bar back on restores the client width and gives a range of 0 to 99 for the 100
    // data rows, with nPos 4 for TopRow 5.
    grid->SetScrollBars(ssVertical);
    EXPECT_TRUE(hasBar());
    EXPECT_EQ(grid->ClientWidth(), withBar);
    EXPECT_EQ(ScrollBar().nMax, 99);
    EXPECT_EQ(ScrollBar().nPos, 4);
}

}
