/*
 * Checks the rating page end to end: the request sent for a nick, how an extended answer fills the
 * rating and tournament tables with texts and colours, the classic PL block, the unrated case, and
 * what is drawn. The drawn checks work on captured pixels: colour counts inside rectangles from
 * ValueRow, and the 8 x 8 arrow masks from ArrowRows compared against UpArrow, DownArrow and
 * NoArrow. Each state is also saved as a screenshot. The last test uses the program folder's
 * module, so it checks only what is sent and what is drawn.
 */
#include "RatingHost.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The colours the tests expect: red for negatives and the novice mark, green for a rising trend,
// black for plain values.
const COLORREF Red = RGB(255, 0, 0);
const COLORREF Green = RGB(0, 128, 0);
const COLORREF Black = RGB(0, 0, 0);
// Goes between a count and its share in the wins and losses rows, as the expected texts below
// show.
const std::string Gap = "\xA0\xA0\xA0";

// Long backgammon (column 2) as the example gives it, the general rating (column 1) with a
// negative rating and a falling position, and two tournaments.
const std::string LongRecord = "R:L:1520.5:1500:10:6:3725:1:5:120:3:1600:12:350";
// 7 wins and 3 losses give 70.0%, 60 seconds gives "0ч 1м 0с", and the trend -1 draws the red down
// arrow. An experience of 900 gets no novice suffix.
const std::string GeneralRecord = "R:T:-20:0:7:3:60:0:2:50:-1:1400:5:900";
// Each tournament record gives four columns in order: name, date and two numbers.
const std::string Tournaments = "T:Кубок:2006-01-02:1500:1 T:Open:2006-02-03:1450:3";
const std::string Answer = "PLAYER_INFO_EX bob " + LongRecord + " " + GeneralRecord + " " + Tournaments;

// Row strings run top to bottom, as ArrowRows returns them; the down arrow is this shape turned
// upside down.
const std::vector<std::string> UpArrow = {"...XX...", "..XXXX..", ".XXXXXX.", "XX.XX.XX",
                                          "...XX...", "...XX...", "........", "...XX..."};
const std::vector<std::string> DownArrow = {"...XX...", "........", "...XX...", "...XX...",
                                            "XX.XX.XX", ".XXXXXX.", "..XXXX..", "...XX..."};
const std::vector<std::string> NoArrow(8, "........");

struct CellCase {
    int row;
    const char* text;
    COLORREF colour;
};

// Checks the text and the colour of every listed row of one column, and puts the row number into
// each failure message.
void ExpectColumn(const TRatingPage& page, int column, const std::vector<CellCase>& cells)
{
    for (const CellCase& cell : cells) {
        const CStringAttr& value = page.Values().Rating(cell.row, column);
        EXPECT_EQ(std::string(value.Text.CStr()), cell.text) << "row " << cell.row;
        EXPECT_EQ(value.Colour, cell.colour) << "row " << cell.row;
    }
}

TEST(RatingPage, AskedPlayerAnswerFillsThePageAndTheKindBoxSwitchesKinds)
{
    TRatingHost host;
    // Line returns 1 for a line the page handles, and also for a repeated nick, even though it
    // sends nothing the second time.
    EXPECT_EQ(host.Line("__ABOUT_PLAYER bob"), 1);
    EXPECT_EQ(host.Line("__ABOUT_PLAYER bob"), 1);
    EXPECT_EQ(host.sent, std::vector<std::string>{"|COMMAND BG - - GET_PLAYER_INFO_EX bob"})
        << "the page sends the whole line with an empty prefix, once per nick";
    host.Screenshot("rating-page-waiting.png");

    EXPECT_EQ(host.Line(Answer.c_str()), 1);
    const TRatingPage& page = host.Page();
    // Wins 10 and losses 6 give 10 / 16 = 62.5%; 3725 seconds is 1 h 2 min 5 s.
    ExpectColumn(page, 2, {{0, "1520.5", Black},
                           {1, "1600", Black},
                           {2, "1500", Black},
                           {3, "12", Black},
                           {4, "350 (новичок)", Red},
                           {5, ("10" + Gap + "(62.5%)").c_str(), Black},
                           {6, ("6" + Gap + "(37.5%)").c_str(), Black},
                           {7, "1ч 2м 5с", Black},
                           {8, "1", Black},
                           {9, "5 из 120", Black},
                           {10, "120", Black},
                           {11, "3", Black}});
    // Rows that are not listed are not checked for this column.
    ExpectColumn(page, 1, {{0, "-20", Red},
                           {2, "0", Black},
                           {4, "900", Black},
                           {5, ("7" + Gap + "(70.0%)").c_str(), Black},
                           {7, "0ч 1м 0с", Black},
                           {9, "2 из 50", Black},
                           {11, "-1", Black}});
    EXPECT_EQ(page.Values().TournamentCount(), 2);
    const char* const cup[] = {"Кубок", "2006-01-02", "1500", "1"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(std::string(page.Values().Tournament(1, column).Text.CStr()), cup[column]);
    EXPECT_EQ(std::string(page.Values().Tournament(2, 0).Text.CStr()), "Open");

    // The titles follow the order of the records, and the first kind (column 2) is shown.
    EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"Длинные нарды", "Общий"}));
    EXPECT_EQ(page.Column(), 2);
    EXPECT_TRUE(IsWindowVisible(page.KindBox()));
    RECT box, client;
    GetWindowRect(page.KindBox(), &box);
    MapWindowPoints(nullptr, host.Window(), reinterpret_cast<POINT*>(&box), 2);
    GetClientRect(host.Window(), &client);
    EXPECT_EQ(box.right, client.right - 1 - 10) << "at the right end of the title band";
    // The box is expected to be centred on y = 16 of the client area: a box 21 pixels high gives
    // top = 1 + 15 - 10 = 6.
    EXPECT_EQ(box.top, 1 + 15 - (box.bottom - box.top) / 2);

    testenv::Capture shown = host.Capture();
    EXPECT_GT(CountColour(shown, box, RGB(220, 233, 242)), 0) << "the kind box's item, not focused";
    // Before any keyboard choice, the focused item colour must be absent.
    EXPECT_EQ(CountColour(shown, box, RGB(10, 36, 106)), 0);
    EXPECT_GT(CountColour(shown, host.ValueRow(4), Red), 0) << "the novice's experience";
    EXPECT_EQ(CountColour(shown, host.ValueRow(0), Red), 0);
    EXPECT_EQ(host.ArrowRows(shown, 9, Green), UpArrow);
    RECT trend = host.ValueRow(9);
    // Drops the right 10 pixels, which include the 8-pixel arrow area, so the green counted here
    // comes from the trend text.
    trend.right -= 10;
    EXPECT_GT(CountColour(shown, trend, Green), 0) << "«+3» in green";
    host.Screenshot("rating-page-long-backgammon.png");

    // Moves to the second title, "Общий", so the page switches to column 1 and the box takes the
    // focus.
    host.ChooseNextKind();
    EXPECT_EQ(page.Column(), 1);
    shown = host.Capture();
    EXPECT_GT(CountColour(shown, box, RGB(10, 36, 106)), 0) << "the kind box's item, focused";
    EXPECT_GT(CountColour(shown, host.ValueRow(0), Red), 0) << "the rating -20";
    EXPECT_EQ(host.ArrowRows(shown, 9, Red), DownArrow);
    // Only a down arrow may be drawn now; a leftover green up arrow would fail this check.
    EXPECT_EQ(host.ArrowRows(shown, 9, Green), NoArrow);
    host.Screenshot("rating-page-general.png");
}

// The classic block overwrites column 1, the first kind. Rows that have no PL key (1, 4, 9) end up
// empty, and an unknown key returns 0.
TEST(RatingPage, ClassicBlockFillsTheFirstKindAndShowsWhileItsRatingsAre)
{
    TRatingHost host;
    host.Line("__ABOUT_PLAYER bob");
    host.Line(("PLAYER_INFO_EX bob " + GeneralRecord).c_str());
    const std::vector<std::pair<const char*, int>> block = {
        {"PLAYER_INFO bob", 1},   {"PL RATING -5.5", 1},    {"PL LAST_RATING 3", 1},
        {"PL RANKING 7", 1},      {"PL WIN_PARTYS 4", 1},   {"PL LOSE_PARTYS 1", 1},
        {"PL PLAYED_TIME 59", 1}, {"PL RUNS_AWAY 2", 1},    {"PL FOO 1", 0},
        {"END_PLAYER_INFO bob", 1},
    };
    for (const auto& line : block)
        EXPECT_EQ(host.Line(line.first), line.second) << line.first;
    const TRatingPage& page = host.Page();
    ExpectColumn(page, 1, {{0, "-5.5", Red},
                           {1, "", Black},
                           {2, "3", Black},
                           {3, "7", Black},
                           {4, "", Black},
                           {5, "4", Black},
                           {6, "1", Black},
                           {7, "0ч 0м 59с", Black},
                           {8, "2", Black},
                           {9, "", Black}});
    // The classic block does not change the kinds found in the extended answer, so the box still
    // lists "Общий".
    EXPECT_TRUE(page.Values().HasRatings()) << "kept from the extended answer";
    EXPECT_EQ(host.Kinds(), std::vector<std::string>{"Общий"});
    const testenv::Capture shown = host.Capture();
    EXPECT_GT(CountColour(shown, host.ValueRow(0), Red), 0);
    EXPECT_EQ(host.ArrowRows(shown, 9, Red), NoArrow) << "the classic block has no trend";
    host.Screenshot("rating-page-classic.png");
}

TEST(RatingPage, NoRatingsAndNoTournaments)
{
    TRatingHost host;
    host.Line("__ABOUT_PLAYER bob");
    // The L record has 0 wins and 0 losses, so no kind counts as rated.
    host.Line("PLAYER_INFO_EX bob R:L:1500:1500:0:0:0:0:0:0:0:0:0:500");
    EXPECT_FALSE(host.Page().Values().HasRatings());
    EXPECT_FALSE(IsWindowVisible(host.Page().KindBox()));
    EXPECT_TRUE(host.Kinds().empty());
    host.Screenshot("rating-page-not-rated.png");
}

// The module of the program folder: its own arrow resources, the request and the answer.
TEST(RatingPage, ProgramFolderModuleDrawsItsArrows)
{
    // Page() is never called here, because it is available only with the tests' build.
    TRatingHost host(TRatingHost::ModulePath());
    host.Line("__ABOUT_PLAYER bob");
    EXPECT_EQ(host.sent, std::vector<std::string>{"|COMMAND BG - - GET_PLAYER_INFO_EX bob"});
    host.Line(Answer.c_str());
    EXPECT_EQ(host.ArrowRows(host.Capture(), 9, Green), UpArrow);
}

}
