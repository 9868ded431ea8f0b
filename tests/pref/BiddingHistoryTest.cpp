/*
 * Tests the draw grid used as the bidding history, by its stored cells, rounds and headers and by
 * the pixels it paints. The fixture puts a 4-column grid, with a fixed header row and a fixed 16
 * px number column, on a borderless topmost form and adds the three player headers. Shot pumps
 * messages, saves a screenshot and captures the grid, recording where the client area starts
 * inside the window image so At and InCell work in client coordinates. Expected pixels come from
 * skin symbol colours or from text drawn with the same font into a reference bitmap and shifted
 * into the cell.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TMyDrawGrid.h"
#include "TableTestKit.h"
#include "support/TestEnv.h"

using namespace tablekit;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kMaroon = RGB(128, 0, 0);

// The table's bidding history: a number column 16 px wide and three player columns.
class BiddingHistory : public TableSkinFolder {
protected:
    void SetUp() override
    {
        TableSkinFolder::SetUp();
        Application->Initialize();
        form_ = new TForm(nullptr);
        form_->SetBorderStyle(bsNone);
        form_->SetBounds(0, 0, 316, 120);
        grid_ = new TMyDrawGrid(form_, pictures_.get());
        grid_->SetParent(form_);
        grid_->SetAlign(alClient);
        grid_->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goColSizing | goThumbTracking);
        grid_->SetDefaultRowHeight(16);
        grid_->SetColCount(4);
        grid_->SetRowCount(2);
        grid_->SetFixedCols(1);
        grid_->SetFixedRows(1);
        form_->Show();
        // Keeps the form above other windows while its pixels are captured.
        SetWindowPos(form_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // Runs after Show so ClientWidth is the laid-out width. The space right of the number
        // column is split evenly; a 316 px client would give 100 px each.
        grid_->SetDefaultColWidth((grid_->ClientWidth() - 16) / 3);
        // Set after the default width so the number column keeps 16 px instead of the default.
        grid_->SetColWidths(0, 16);
        grid_->AddHeader(0, "№");
        for (int i = 0; i < 3; ++i)
            grid_->AddHeader(i + 1, kNames[i]);
    }
    void TearDown() override { delete form_; }

    // The grid as shown, in client coordinates.
    testenv::Capture Shot(const std::string& name)
    {
        testenv::Pump(150);
        testenv::SaveScreenshot(grid_->Handle(), name);
        testenv::Capture shot = testenv::CaptureWindow(grid_->Handle());
        RECT window;
        GetWindowRect(grid_->Handle(), &window);
        POINT origin{0, 0};
        ClientToScreen(grid_->Handle(), &origin);
        // The border offset: added to client coordinates to index the captured window image.
        dx_ = origin.x - window.left;
        dy_ = origin.y - window.top;
        return shot;
    }
    COLORREF At(const testenv::Capture& shot, int x, int y) const { return shot.At(x + dx_, y + dy_); }
    // Collects the pixels of one colour inside a cell and converts them back to client
    // coordinates, so they can be compared with CellRect-based positions.
    TPoints InCell(const testenv::Capture& shot, COLORREF colour, int col, int row) const
    {
        const TRect cell = grid_->CellRect(col, row);
        TPoints points;
        for (const auto& p : Points(shot, colour, RECT{cell.left + dx_, cell.top + dy_, cell.right + dx_, cell.bottom + dy_}))
            points.insert({p.first - dx_, p.second - dy_});
        return points;
    }
    // A symbol frame of the standard skin shown whole with its top left corner there.
    void ExpectSymbol(const testenv::Capture& shot, int frame, int x, int y) const
    {
        // Only the frame's top-left and bottom-right pixels are compared, which is enough to see
        // the frame is drawn whole at that spot.
        const COLORREF colour = Rgb(prefskin::SymbolColour(standard_, frame));
        EXPECT_EQ(colour, At(shot, x, y)) << frame << " at " << x << "," << y;
        EXPECT_EQ(colour, At(shot, x + standard_.symbolWidth - 1, y + standard_.symbolHeight - 1));
    }
    struct TBid {
        int row;
        int column;
        int round;
    };
    // Compares the stored cells in insertion order. row is the data row (0 is the first row under
    // the header), column is the player index, and round is the round mark.
    void ExpectCells(const std::vector<TBid>& bids) const
    {
        ASSERT_EQ(bids.size(), grid_->Cells().size());
        for (size_t i = 0; i < bids.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(bids[i].row, grid_->Cells()[i]->row);
            EXPECT_EQ(bids[i].column, grid_->Cells()[i]->column);
            EXPECT_EQ(bids[i].round, grid_->Cells()[i]->number);
        }
    }

    // Header order, which decides the player column that AddPlayerCell gives each name.
    const char* const kNames[3] = {"Анна", "Борис", "Вера"};
    TForm* form_ = nullptr;
    TMyDrawGrid* grid_ = nullptr;
    int dx_ = 0, dy_ = 0;
};

TEST_F(BiddingHistory, RoundsTheirNumbersAndASecondBidInARound)
{
    // Round 1: each player bids once, all in data row 0; round 2 opens row 1 with the mark 2.
    grid_->AddPlayerCell("<V6><SS>", "Анна", 0);
    grid_->AddPlayerCell("<V6><SC>", "Борис", 0);
    grid_->AddPlayerCell("<V7><SD>", "Вера", 0);
    ExpectCells({{0, 0, 1}, {0, 1, 1}, {0, 2, 1}});
    // The header plus the single data row that round 1 filled.
    EXPECT_EQ(2, grid_->RowCount());
    EXPECT_EQ(2, grid_->NextRound());
    grid_->AddPlayerCell("<V7><SH>", "Анна", 0);
    grid_->AddPlayerCell("<V8><SS>", "Борис", 0);
    // In round 2 Anna speaks again after Boris: a further row, without a number.
    grid_->AddPlayerCell("<V9><SS>", "Анна", 0);
    ExpectCells({{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 2}, {1, 1, 2}, {2, 0, 2}});
    ASSERT_EQ(2u, grid_->Rounds().size());
    EXPECT_EQ(1, grid_->Rounds()[0]->number);
    EXPECT_EQ(0, grid_->Rounds()[0]->row);
    EXPECT_EQ(2, grid_->Rounds()[1]->number);
    EXPECT_EQ(1, grid_->Rounds()[1]->row);
    // The header plus three data rows: one for round 1 and two for round 2.
    EXPECT_EQ(4, grid_->RowCount());

    testenv::Capture shot = Shot("pref_trade_rounds");
    // Each bid's two symbols centred in its cell, one pixel under the top (16 px rows, 14 px symbols).
    const int sw = standard_.symbolWidth;
    struct Shown {
        int col, row, value, suit;
    } shown[] = {{1, 1, 12, 0}, {2, 1, 12, 1}, {3, 1, 14, 2}, {1, 2, 14, 3}, {2, 2, 16, 0}, {1, 3, 18, 0}};
    for (const Shown& s : shown) {
        SCOPED_TRACE(std::to_string(s.col) + " " + std::to_string(s.row));
        const TRect cell = grid_->CellRect(s.col, s.row);
        // The two symbols together are 2 * sw wide, so they start sw left of the centre. With a
        // 100 px cell and 14 px symbols, x is cell.left + 36.
        const int x = cell.left + cell.Width() / 2 - sw;
        ExpectSymbol(shot, s.value, x, cell.top + 1);
        ExpectSymbol(shot, s.suit, x + sw, cell.top + 1);
    }
    // The round numbers at the left edge of the number column, vertically centred; none in row 3.
    const TTestFont font("MS Sans Serif", -11);
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const TPoints number = InCell(shot, kBlack, 0, row);
        if (row == 3) {
            EXPECT_TRUE(number.empty());
            continue;
        }
        const std::wstring text = std::to_wstring(row) + L".";
        const SIZE size = font.Extent(text.c_str());
        TReference expected(16, 16);
        SelectObject(expected.DC(), font.Get());
        // The reference "N." is drawn at the left edge and centred vertically in a 16 px square: a
        // text 13 px high starts at y = 1.
        TextOutW(expected.DC(), 0, (16 - size.cy) / 2, text.c_str(), int(text.size()));
        // Puts the stock font back, so the reference bitmap's DC no longer holds the test font
        // when that font is released.
        SelectObject(expected.DC(), GetStockObject(SYSTEM_FONT));
        const TRect cell = grid_->CellRect(0, row);
        TPoints shifted;
        for (const auto& p : expected.Points(kBlack, RECT{0, 0, 16, 16}))
            shifted.insert({p.first + cell.left, p.second + cell.top});
        EXPECT_FALSE(shifted.empty());
        EXPECT_EQ(shifted, number);
    }
}

TEST_F(BiddingHistory, HeadersOnceBoldCentredOrCut)
{
    grid_->AddHeader(2, "Борис");
    // Adding a header for a name already present adds nothing, so the count stays at four.
    ASSERT_EQ(4u, grid_->Headers().size());
    EXPECT_TRUE(grid_->HasHeader("Вера"));
    // HasHeader matches the case exactly.
    EXPECT_FALSE(grid_->HasHeader("вера"));
    grid_->RemoveHeader(3);
    grid_->AddHeader(3, "Очень длинное имя игрока за столом");
    testenv::Capture shot = Shot("pref_trade_headers");
    const TTestFont bold("MS Sans Serif", -11, 0, FW_BOLD);

    const TRect cell = grid_->CellRect(2, 0);
    const SIZE size = bold.Extent(L"Борис");
    TReference centred(cell.Width(), cell.Height());
    SelectObject(centred.DC(), bold.Get());
    // The two halves are truncated separately, exactly as the expected centring is computed.
    TextOutW(centred.DC(), cell.Width() / 2 - size.cx / 2, cell.Height() / 2 - size.cy / 2, L"Борис", 5);
    SelectObject(centred.DC(), GetStockObject(SYSTEM_FONT));
    TPoints expected;
    for (const auto& p : centred.Points(kBlack, RECT{0, 0, cell.Width(), cell.Height()}))
        expected.insert({p.first + cell.left, p.second + cell.top});
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(expected, InCell(shot, kBlack, 2, 0));

    // Too wide: cut from the right and followed by "...", from the left edge.
    const TPoints cut = InCell(shot, kBlack, 3, 0);
    ASSERT_FALSE(cut.empty());
    const TRect wide = grid_->CellRect(3, 0);
    // The bounds start inverted, so the first pixel sets both of them.
    int left = wide.right, right = wide.left;
    for (const auto& p : cut) {
        left = std::min(left, p.first);
        right = std::max(right, p.first);
    }
    EXPECT_LE(left, wide.left + 2);
    // The cut text must reach to within the width of "Ш..." from the right edge, so it fills the
    // cell.
    EXPECT_GE(right, wide.right - bold.Extent(L"Ш...").cx);
}

TEST_F(BiddingHistory, TheAllPassWordWideBidsAndUnknownNames)
{
    // A name with no header gets no cell and opens no round.
    grid_->AddPlayerCell("Пас", "Никто", 0);
    EXPECT_TRUE(grid_->Cells().empty());
    EXPECT_TRUE(grid_->Rounds().empty());

    // As a COLORREF, 128 has red 128 and no green or blue, which is kMaroon.
    grid_->AddCell("Распас", 0, 128);
    ASSERT_EQ(1u, grid_->Cells().size());
    EXPECT_EQ(128, grid_->Cells()[0]->colour);
    // A bid of nine spades wider than its column: cut at the right edge, drawn from the left one.
    const int perColumn = grid_->ColWidths(2) / standard_.symbolWidth + 2;
    std::string wide;
    for (int i = 0; i < perColumn; ++i)
        wide += "<SS>";
    grid_->AddCell(wide.c_str(), 1, 0);
    grid_->AddCell("<SH>", 2, 0);
    testenv::Capture shot = Shot("pref_trade_wide");

    const TTestFont font("MS Sans Serif", -11);
    const TRect first = grid_->CellRect(1, 1);
    const SIZE size = font.Extent(L"Распас");
    TReference expected(first.Width(), first.Height());
    SelectObject(expected.DC(), font.Get());
    SetTextColor(expected.DC(), kMaroon);
    TextOutW(expected.DC(), first.Width() / 2 - size.cx / 2, first.Height() / 2 - size.cy / 2, L"Распас", 6);
    SelectObject(expected.DC(), GetStockObject(SYSTEM_FONT));
    TPoints maroon;
    for (const auto& p : expected.Points(kMaroon, RECT{0, 0, first.Width(), first.Height()}))
        maroon.insert({p.first + first.left, p.second + first.top});
    EXPECT_GT(maroon.size(), 10u);
    EXPECT_EQ(maroon, InCell(shot, kMaroon, 1, 1));

    const TRect cell = grid_->CellRect(2, 1);
    ExpectSymbol(shot, 0, cell.left, cell.top + 1);
    // The cell's last pixel column still shows spade colour: the symbols run to the edge and are
    // cut there.
    EXPECT_EQ(Rgb(prefskin::SymbolColour(standard_, 0)), At(shot, cell.right - 1, cell.top + 1));
    const TRect next = grid_->CellRect(3, 1);
    // A single symbol is centred by starting half its width left of the cell's centre.
    ExpectSymbol(shot, 3, next.left + next.Width() / 2 - standard_.symbolWidth / 2, next.top + 1);
}

TEST_F(BiddingHistory, ColumnsOutsideTheGridAreIgnored)
{
    // Data columns beyond the four that the grid keeps marks for, or below 0.
    for (int column : {4, 5, -1, 1000})
        grid_->AddCell("<SS>", column, 0);
    EXPECT_TRUE(grid_->Cells().empty());
    EXPECT_TRUE(grid_->Rounds().empty());
    EXPECT_EQ(2, grid_->RowCount());
    // A header column equal to the column count, or below 0, is not removed.
    grid_->AddHeader(grid_->ColCount(), "Гость");
    grid_->RemoveHeader(grid_->ColCount());
    grid_->RemoveHeader(-1);
    EXPECT_TRUE(grid_->HasHeader("Гость"));
    EXPECT_EQ(5u, grid_->Headers().size());
    grid_->RemoveHeader(1);
    EXPECT_FALSE(grid_->HasHeader("Анна"));
    EXPECT_EQ(4u, grid_->Headers().size());
}

TEST_F(BiddingHistory, ScrollsToTheNewestBidAndClearsBackToTwoRows)
{
    // One bid in each of 12 rounds gives one row per round, 13 rows with the header.
    for (int round = 1; round <= 12; ++round) {
        if (round > 1)
            grid_->NextRound();
        grid_->AddPlayerCell("<V10><SH>", "Анна", 0);
    }
    EXPECT_EQ(13, grid_->RowCount());
    // The grid scrolls so its last row is the bottom visible row.
    EXPECT_EQ(grid_->RowCount() - grid_->VisibleRowCount(), grid_->TopRow());
    testenv::Capture shot = Shot("pref_trade_scrolled");
    const TRect last = grid_->CellRect(1, 12);
    ASSERT_GT(last.Height(), 0);
    ExpectSymbol(shot, 20, last.left + last.Width() / 2 - standard_.symbolWidth, last.top + 1);
    EXPECT_FALSE(InCell(shot, kBlack, 0, 12).empty());  // "12."

    // Clear drops the cells, rounds and headers, and resets the round to 1, the current row to 0
    // and the grid to 2 rows.
    grid_->Clear();
    EXPECT_EQ(2, grid_->RowCount());
    EXPECT_EQ(1, grid_->GetRound());
    EXPECT_EQ(0, grid_->GetCurrentRow());
    EXPECT_TRUE(grid_->Cells().empty());
    EXPECT_TRUE(grid_->Rounds().empty());
    EXPECT_TRUE(grid_->Headers().empty());
    shot = Shot("pref_trade_cleared");
    for (int col = 0; col < 4; ++col)
        EXPECT_TRUE(InCell(shot, kBlack, col, 0).empty()) << col;
    // The marks are cleared too: the first bid after it opens row 0 with the mark 1.
    grid_->AddHeader(0, "№");
    grid_->AddHeader(1, "Анна");
    grid_->AddPlayerCell("<V6><SS>", "Анна", 0);
    grid_->AddPlayerCell("<V7><SS>", "Анна", 0);
    // A second bid by the same player in round 1 opens a further row, which also carries round 1.
    ExpectCells({{0, 0, 1}, {1, 0, 1}});
    EXPECT_EQ(3, grid_->RowCount());
}

}
