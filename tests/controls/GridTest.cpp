/*
 * Tests the grid control. It covers column widths from a layout string and rows that fill cell by
 * cell with a row number in column 0. It also covers painting of cell text, click selection of a
 * hot cell, scrolling by top row, and a dragged header divider snapping back. The fixture builds
 * three columns and routes OnCellSelect into `selected`. It paints once with a filled panel skin
 * before applying the grid skin and layout. The helpers work out a cell's rectangle from its
 * header section, TopRow and RowHeight, so pixel counts can target a single cell.
 */
#include "ControlsKit.h"
#include "TGridTbl/TGridTbl.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace ctltest;

namespace {

class GridTest : public ::testing::Test {
public:
    THostForm host;
    TSkinKit kit;
    TGridTbl* grid = new TGridTbl(host.Form(), host.Form());
    // x holds the row and y the column, in the order Selected pushes them.
    std::vector<POINT> selected; // (row, column)
    // The grid's own resize handler, kept so that the counting wrapper can pass each event on to
    // it.
    TSectionNotifyEvent gridSectionResized;
    int sectionsResized = 0;

    void Selected(int row, int column) { selected.push_back(POINT{row, column}); }
    // Counts what the header reports, then lets the grid handle it.
    void SectionResized(THeaderControl* header, THeaderSection* section)
    {
        ++sectionsResized;
        // Forwarding lets the grid lay its columns out again, which the snap-back test depends on.
        gridSectionResized(header, section);
    }

    void SetUp() override
    {
        grid->SetBounds(20, 30, 200, 150);
        grid->AddColumn("N");
        grid->AddColumn("Белые");
        grid->AddColumn("Чёрные");
        grid->OnCellSelect = TCellSelectEvent(this, &GridTest::Selected);
        // Filled, as the game window fills its grid: no earlier paint shows through.
        TPanelSkin panelSkin{nullptr, &kit.editBackground};
        grid->SetSkin(&panelSkin);
        // The header is painted before the skin is set: nothing to draw from, nothing breaks.
        Settle(host.Handle());
        TGridSkin skin{&kit.headerImage, RGB(255, 255, 255), RGB(0, 0, 0), 0};
        grid->SetSkin(&skin);
        // Applied to the 200-pixel header, this gives 32, 84 and 84.
        grid->SetColumns("16% 42% 42%");
        Settle(host.Handle());
    }
    std::vector<int> Widths()
    {
        std::vector<int> widths;
        for (int i = 0; i < grid->Header()->Sections()->Count(); ++i)
            widths.push_back(grid->Header()->Sections()->Items(i)->Width());
        return widths;
    }
    // The rectangle a cell is drawn in, client coordinates.
    RECT CellRect(int column, int row)
    {
        const THeaderSection* section = grid->Header()->Sections()->Items(column);
        // Rows above TopRow give a negative top, so such a rectangle lies above the client.
        const int top = (row - grid->TopRow()) * grid->RowHeight();
        // The first column and row of pixels are skipped, so that only the cell's inside is
        // counted.
        return RECT{section->Left() + 1, top + 1, section->Right(), top + grid->RowHeight()};
    }
    int TextPixels(int column, int row) { return CountClientPixels(grid->Handle(), CellRect(column, row), IsText); }
    // The cells draw in the DC's text colour, black; smoothing leaves the strokes' cores black.
    static bool IsText(COLORREF c) { return GetRValue(c) < 0x50 && GetGValue(c) < 0x50 && GetBValue(c) < 0x50; }
    // A click is a button-down followed by a button-up at the same point.
    void Click(int x, int y) { SendMouse(grid->Handle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON); SendMouse(grid->Handle(), WM_LBUTTONUP, x, y); }
};

}

TEST_F(GridTest, ColumnsFromTheLayoutText)
{
    ASSERT_EQ(grid->Header()->Width(), 200);
    EXPECT_EQ(Widths(), (std::vector<int>{32, 84, 84}));
    // Column 1 is set to 50, while column 0 keeps 32; as the last column, column 2 gets what
    // remains, 200 - 32 - 50 = 118, instead of its 25%.
    grid->SetColumns("1:50  2:25%");
    EXPECT_EQ(Widths(), (std::vector<int>{32, 50, 118})) << "the last column fills the rest";
    // Column 0 takes 40 and column 1 keeps 50; the last column still takes the rest, 200 - 40 - 50
    // = 110.
    grid->SetColumns("40 7:30 60");
    EXPECT_EQ(Widths(), (std::vector<int>{40, 50, 110})) << "a column index that does not exist is skipped";
    EXPECT_EQ(grid->Header()->Height(), 18) << "the header image's row height";
    HWND header = grid->Header()->Handle();
    // The header's left cap and its middle are drawn from different cells of the header image.
    EXPECT_EQ(ScreenPixelAwait(header, 1, 5, Colour::HeaderCell[0]), Colour::HeaderCell[0]) << "left cap";
    EXPECT_EQ(ScreenPixelAwait(header, 20, 5, Colour::HeaderCell[1]), Colour::HeaderCell[1]) << "middle";
}

TEST_F(GridTest, CellsFillRowByRowAndNewColumnsStartEmpty)
{
    // The first write creates row 0 and puts the number "1." into column 0.
    grid->CellForColumn("Белые").SetText("e2-e4");
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->GetRow(0)[0].Text, "1.");
    grid->CellForColumn("Чёрные").SetText("e7-e5");
    // The third write opens row 1, which is numbered "2.".
    grid->CellForColumn("Белые").SetText("g1-f3");
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->GetRow(1)[0].Text, "2.");
    // A column name that does not exist throws instead of returning a cell.
    EXPECT_THROW(grid->CellForColumn("Нет такой"), EGridIndexOutOfRange);

    grid->AddColumn("Время");
    EXPECT_EQ(grid->GetRow(0).size(), 4u);
    // A column added later gives each existing row an empty cell.
    EXPECT_EQ(grid->GetRow(0)[3].Text, "") << "no made-up text in new cells";
    EXPECT_EQ(grid->GetRow(1)[3].Text, "");
}

TEST_F(GridTest, CellTextsShowOnceTheGridIsPainted)
{
    // Before any row exists, not one dark pixel appears in the cell area.
    ASSERT_EQ(TextPixels(1, 0), 0) << "nothing drawn where no row is";
    grid->CellForColumn("Белые").SetText("e2-e4");
    grid->CellForColumn("Чёрные").SetText("e7-e5");
    grid->CellForColumn("Белые").SetText("g1-f3");
    // Painted by the WM_PAINT that the message loop hands over.
    EXPECT_GE(CountClientPixelsAwait(grid->Handle(), CellRect(1, 1), IsText, 5), 5) << "g1-f3";
    EXPECT_GE(TextPixels(0, 0), 3) << "the row number";
    EXPECT_GE(TextPixels(1, 0), 5) << "e2-e4";
    EXPECT_GE(TextPixels(2, 0), 5) << "e7-e5";
    EXPECT_EQ(TextPixels(2, 1), 0) << "an empty cell";
    EXPECT_EQ(TextPixels(1, 2), 0) << "below the last row";
    Shot(host.Handle(), "grid.png");
}

TEST_F(GridTest, HotCellAndSelectionEvents)
{
    for (int i = 0; i < 3; ++i)
        grid->CellForColumn("Белые").SetText("ход");
    // x = 50 lies in column 1, which spans 32 to 116 of the width; selection is reported as row 1,
    // column 1.
    Click(50, 20); // column 1, row 1
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].x, 1);
    EXPECT_EQ(selected[0].y, 1);
    // The selected cell is filled with this blue.
    EXPECT_EQ(ClientPixelAwait(grid->Handle(), 60, 30, RGB(0x30, 0x6E, 0xA2)), RGB(0x30, 0x6E, 0xA2));
    Click(50, 20);
    EXPECT_EQ(selected.size(), 1u) << "the hot cell again: no event";
    Click(50, 100);
    // The first click lands below the three rows; the second lands exactly on the divider at 32
    // between columns 0 and 1.
    Click(32, 5);
    EXPECT_EQ(selected.size(), 1u) << "below the rows, on a column boundary: nothing";

    ::SendMessageA(grid->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(grid->Handle(), WM_SYSKEYDOWN, VK_MENU, 0);
    EXPECT_EQ(selected.size(), 1u) << "no keyboard input";

    grid->Clear();
    // Clear resets the hot cell to (-1, -1), so a click on cell (0, 0) afterwards counts as a new
    // selection.
    EXPECT_EQ(grid->HotCell().x, -1) << "no hot cell after clearing";
    EXPECT_EQ(grid->HotCell().y, -1);
    // Asking for a cell without setting any text is enough to create row 0 for the click that
    // follows.
    grid->CellForColumn("N");
    Click(10, 5);
    ASSERT_EQ(selected.size(), 2u) << "a click on the first cell is reported";
    EXPECT_EQ(selected[1].x, 0);
    EXPECT_EQ(selected[1].y, 0);
}

TEST_F(GridTest, ScrollingMovesTheTopRow)
{
    for (int i = 0; i < 20; ++i)
        grid->CellForColumn("N").SetText("x");
    // Only whole rows count as visible, so Max is the number of rows that do not fit.
    const int visible = grid->ClientHeight() / grid->RowHeight();
    EXPECT_EQ(grid->ScrollBar->Max, 20 - visible);
    grid->ScrollBar->SetPosition(3, true);
    EXPECT_EQ(grid->TopRow(), 3);
    // A click on the top visible row reports row 3, the current TopRow.
    Click(10, 5);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].x, 3);
}

TEST_F(GridTest, AResizedSectionSnapsBack)
{
    // The system header tracks the divider between sections 0 and 1 from the button-down on it
    // to the release, then reports the new width; the grid lays its columns out again.
    gridSectionResized = grid->Header()->OnSectionResize;
    grid->Header()->OnSectionResize = TSectionNotifyEvent(this, &GridTest::SectionResized);
    HWND header = grid->Header()->Handle();
    // x = 32 is the divider between sections 0 and 1, so the system header starts tracking a
    // resize.
    SendMouse(header, WM_LBUTTONDOWN, 32, 5, MK_LBUTTON);
    SendMouse(header, WM_MOUSEMOVE, 50, 5, MK_LBUTTON);
    SendMouse(header, WM_MOUSEMOVE, 70, 5, MK_LBUTTON);
    SendMouse(header, WM_LBUTTONUP, 70, 5);
    // Lets the header finish handling its tracking messages before the checks run.
    testenv::Pump(50);
    EXPECT_EQ(sectionsResized, 1) << "the drag resized section 0";
    // Even though the divider was dragged to 70, the grid lays the columns out again from the
    // layout text, and the widths return to 32, 84, 84.
    EXPECT_EQ(Widths(), (std::vector<int>{32, 84, 84}));
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    // Reads the width of section 0 straight from the system header control, not from the grid's
    // own section objects.
    ASSERT_TRUE(::SendMessageA(header, HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.cxy, 32) << "the header's own section too";
    EXPECT_EQ(ScreenPixelAwait(header, 35, 5, Colour::HeaderCell[0]), Colour::HeaderCell[0])
        << "section 1 starts at 32 again";
}
