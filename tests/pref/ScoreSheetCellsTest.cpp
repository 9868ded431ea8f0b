#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScoreSheetKit.h"
#include "TBulletFour.h"

using namespace sheetkit;
using namespace BulletData;

namespace {

RECT Inset(const TRect& r, int by)
{
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The length of our seat's mountain cell on a four-player sheet of that width.
int MountainLength(int bitmapWidth)
{
    const int W = bitmapWidth - 2 * (bitmapWidth / 14);
    return W - 2 * (2 * (W / 5) - W / 10);
}

struct RunCase {
    const char* what;
    // Mountain values, oldest first; the newest is marked new when set.
    std::vector<int> values;
    bool newestIsNew;
    // Whists of other kinds written between them.
    bool withOtherKinds;
    // The sheet is sized so that the cell holds a whole number of entries.
    bool exactFit;
};

class ScoreSheetRunningTexts : public ::testing::TestWithParam<RunCase> {
protected:
    TPictureWindow window_;
};

}

TEST_P(ScoreSheetRunningTexts, OurMountainCellShowsTheNewestEntriesThatFitOldestFirst)
{
    const RunCase& c = GetParam();
    const int fontHeight = 20;
    const int w = MeasureText(".10", fontHeight, false).cx;
    for (int value : c.values)
        ASSERT_EQ(w, MeasureText("." + std::to_string(value), fontHeight, false).cx) << "digits of one width";
    int width = 1000;
    while (c.exactFit && MountainLength(width) % w != 0)
        --width;
    NamedOwner owner("Иван");
    TAccountPlayer account(&owner);
    for (size_t i = 0; i < c.values.size(); ++i) {
        if (i + 1 == c.values.size())
            account.ClearNewMarks();
        if (c.withOtherKinds)
            account.AddWhists(akWhistsLeft, 77);
        account.AddMountain(c.values[i]);
        if (c.withOtherKinds)
            account.AddPool(88);
    }
    if (!c.newestIsNew)
        account.ClearNewMarks();
    TBitmap bitmap;
    bitmap.SetSize(width, 1000);
    TBulletFour bullet(&bitmap);
    bullet.SetAccount(bsOur, &account);
    bullet.Draw(&bitmap, bmFull);
    const testenv::Capture shot = ShowSheet(window_, bitmap, std::string("pref_sheet_run_") + c.what);
    TBulletCell cell;
    ASSERT_TRUE(bullet.GetCellRect(bsOur, akMountain, cell));
    ASSERT_EQ(MountainLength(width), cell.rect.Width());

    const size_t fit = std::min(c.values.size(), size_t(cell.rect.Width() / w));
    if (c.exactFit) {
        ASSERT_EQ(0, cell.rect.Width() % w);
    }
    std::string old;
    for (size_t i = c.values.size() - fit; i < c.values.size(); ++i) {
        if (!(c.newestIsNew && i + 1 == c.values.size()))
            old += "." + std::to_string(c.values[i]);
    }
    std::vector<Piece> pieces{{old, false, 0, kBlue, TA_LEFT | TA_BOTTOM, cell.rect.left, cell.rect.bottom}};
    if (c.newestIsNew) {
        const int x = cell.rect.left + MeasureText(old, fontHeight, false).cx;
        pieces.push_back({"." + std::to_string(c.values.back()), true, 0, kRed, TA_LEFT | TA_BOTTOM, x, cell.rect.bottom});
    }
    auto reference = Reference(width, 1000, kSheet, fontHeight, pieces);
    // The cell's last row is the inner frame; the diagonals pass its top corners.
    const RECT area{cell.rect.left, cell.rect.top + 4, cell.rect.right, cell.rect.bottom - 1};
    EXPECT_EQ(0, Differences(shot, *reference, area)) << "shown: " << old;
    // A bold entry that runs over the cell is cut at its edge.
    EXPECT_TRUE(IsEmpty(InkBox(shot, RECT{cell.rect.right, cell.rect.top, cell.rect.right + 30, cell.rect.bottom - 1}, RedInk)));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ScoreSheetRunningTexts,
    ::testing::Values(RunCase{"two", {10, 12}, false, false, false},
                      RunCase{"more_than_fit", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41},
                              false, false, false},
                      RunCase{"exact_fit", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                            30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41},
                              false, false, true},
                      RunCase{"newest_new_bold_red", {10, 20, 30}, true, false, false},
                      RunCase{"exact_fit_new_cut_at_the_edge", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                                26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41},
                              true, false, true},
                      RunCase{"other_kinds_between", {10, 20, 30, 40}, false, true, false}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.what); });

namespace {

struct SeatCase {
    int seat;
    // The reference: texts in the order drawn, the escapement Windows turns them by, the
    // alignment, and the first one's reference point (filled in from the cell).
    const char* text;
    int escapement;
    UINT align;
};

}

// Pool cells of every seat with two entries and the pool-closed mark: the text forms, the
// turn of the side seats' texts and their start in the cell.
TEST(ScoreSheetSeats, PoolCellsOfEverySeatTurnedAndStartedAsTheirPlaceSays)
{
    TPictureWindow window;
    NamedOwner owners[4] = {NamedOwner("Иван"), NamedOwner("Пётр"), NamedOwner("Сидор"), NamedOwner("Анна")};
    std::vector<std::unique_ptr<TAccountPlayer>> accounts;
    TBitmap bitmap;
    bitmap.SetSize(1000, 1000);
    TBulletFour bullet(&bitmap);
    for (int seat = 0; seat < 4; ++seat) {
        accounts.emplace_back(new TAccountPlayer(&owners[seat]));
        accounts.back()->AddPool(12);
        accounts.back()->AddPool(14);
        accounts.back()->AddPool(kPoolClosed);
        accounts.back()->ClearNewMarks();
        bullet.SetAccount(seat, accounts.back().get());
    }
    bullet.Draw(&bitmap, bmFull);
    const testenv::Capture shot = ShowSheet(window, bitmap, "pref_sheet_pool_cells");
    const SeatCase cases[] = {
        {bsOur, ".12.14>>", 0, TA_LEFT | TA_BOTTOM},
        {bsLeft, ".12.14>>", 2700, TA_LEFT | TA_BOTTOM},
        // Each text ends at its point and runs down from it: read upward, the oldest comes last.
        {bsRight, "<<14.12.", 900, TA_RIGHT | TA_BOTTOM},
        {bsTop, ".12.14>>", 0, TA_LEFT | TA_TOP},
    };
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.seat);
        TBulletCell cell;
        ASSERT_TRUE(bullet.GetCellRect(c.seat, akPool, cell));
        const TRect& r = cell.rect;
        const int x = c.seat == bsRight ? r.right : r.left;
        const int y = c.seat == bsOur ? r.bottom : r.top;
        auto reference = Reference(1000, 1000, kFill, 20, {{c.text, false, c.escapement, kBlue, c.align, x, y}});
        EXPECT_EQ(0, Differences(shot, *reference, Inset(r, 2)));
        EXPECT_FALSE(IsEmpty(InkBox(shot, Inset(r, 2), BlueInk)));
    }
}
