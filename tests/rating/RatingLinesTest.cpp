/*
 * Drives one TRatingHost through a table of edge cases for the server lines the rating page reads.
 * Each LineCase gives a name, the lines to feed in order, and a check that inspects the host (sent
 * commands, kind box titles) and the page's tables (cell text, colour, visibility, tournament
 * count). Before each case the host reloads a new page, so values from one case never carry into
 * the next. Records builds long PLAYER_INFO_EX lines of numbered records for the cases on limits
 * and line length.
 */
#include "RatingHost.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// RGB packs red into the low byte, so this equals 0x0000FF; rating cells holding a negative number
// are expected in this colour.
const COLORREF Red = RGB(255, 0, 0);

// Copies the cell text into a std::string so EXPECT_EQ compares contents rather than pointers;
// column 0 holds the row labels and the later columns one rating kind each.
std::string Cell(const TRatingPage& page, int row, int column)
{
    return page.Values().Rating(row, column).Text.CStr();
}

// Row 0 of the tournament table is the header ("Название" in a later case), so tournament n sits
// in row n.
std::string Tournament(const TRatingPage& page, int row, int column)
{
    return page.Values().Tournament(row, column).Text.CStr();
}

// One edge case: its name goes into SCOPED_TRACE, its lines go to the host in order, then check
// runs once on the result.
struct LineCase {
    const char* name;
    std::vector<std::string> lines;
    std::function<void(TRatingHost&, const TRatingPage&)> check;
};

// Records("T:Cup", 3) gives "PLAYER_INFO_EX ivan T:Cup1 T:Cup2 T:Cup3", one blank before each
// record and a 1-based number appended to it.
std::string Records(const std::string& record, int count)
{
    std::string line = "PLAYER_INFO_EX ivan";
    for (int i = 0; i < count; ++i)
        line += " " + record + std::to_string(i + 1);
    return line;
}

TEST(RatingLines, EdgeCases)
{
    const std::vector<LineCase> cases = {
        {"the same nick twice asks once, another nick asks again",
         {"__ABOUT_PLAYER ivan", "__ABOUT_PLAYER ivan", "__ABOUT_PLAYER petr"},
         [](TRatingHost& host, const TRatingPage&) {
             // A repeated nick adds no command, and only the two distinct nicks are requested;
             // this is the first case, so the shared host has sent nothing before it.
             EXPECT_EQ(host.sent, (std::vector<std::string>{"|COMMAND BG - - GET_PLAYER_INFO_EX ivan",
                                                            "|COMMAND BG - - GET_PLAYER_INFO_EX petr"}));
         }},
        {"another nick clears the values of every kind, labels stay",
         {"PLAYER_INFO_EX ivan R:G:-3:1:1:1:1:1:1:1:1:1:1:1 T:Cup:d:1:2", "__ABOUT_PLAYER petr"},
         [](TRatingHost&, const TRatingPage& page) {
             // Kind G fills column 4; after another nick its text is empty and its colour is back
             // to 0, while the label column and the tournament names keep their text.
             EXPECT_EQ(Cell(page, 0, 4), "");
             EXPECT_EQ(page.Values().Rating(0, 4).Colour, 0u);
             EXPECT_EQ(Tournament(page, 1, 1), "");
             EXPECT_EQ(Tournament(page, 1, 0), "Cup") << "names stay";
             EXPECT_EQ(Cell(page, 0, 0), "Рейтинг:");
         }},
        {"a rating -20 is red, 0 is not",
         {"PLAYER_INFO_EX ivan R:S:-20:0:1:1:0:0:0:0:0:0:0:500"},
         [](TRatingHost&, const TRatingPage& page) {
             // Kind S fills column 3: row 0 takes the first field (-20, red) and row 2 the second
             // field (0, not red).
             EXPECT_EQ(page.Values().Rating(0, 3).Colour, Red);
             EXPECT_EQ(page.Values().Rating(2, 3).Colour, 0u);
         }},
        {"an unknown kind letter and an unknown code add nothing; tournaments alone: not rated",
         {"PLAYER_INFO_EX ivan R:X:1:1:1:1:1:1:1:1:1:1:1:1 R:TT:1:1:1:1 Q:1:2 T:Cup:d:1:2"},
         [](TRatingHost& host, const TRatingPage& page) {
             // Kind X, code TT and record Q add no kind, so the box stays hidden and empty, while
             // the T record still counts as one tournament.
             EXPECT_FALSE(page.Values().HasRatings());
             EXPECT_TRUE(host.Kinds().empty());
             EXPECT_FALSE(IsWindowVisible(page.KindBox()));
             EXPECT_EQ(page.Values().TournamentCount(), 1);
         }},
        {"eight tournaments: the first seven",
         {Records("T:Cup", 8)},
         [](TRatingHost&, const TRatingPage& page) {
             // Only seven of the eight records are kept; with the header in row 0, the seventh
             // ("Cup7") lands in row 7.
             EXPECT_EQ(page.Values().TournamentCount(), 7);
             EXPECT_EQ(Tournament(page, 7, 0), "Cup7");
         }},
        {"no records: nothing rated, no tournaments",
         {"PLAYER_INFO_EX ivan T:Cup:d:1:2", "PLAYER_INFO_EX ivan"},
         [](TRatingHost&, const TRatingPage& page) {
             // The second answer has no records at all, yet it still drops the tournament kept
             // from the first one.
             EXPECT_FALSE(page.Values().HasRatings());
             EXPECT_EQ(page.Values().TournamentCount(), 0);
         }},
        {"no wins and no losses: no shares and the kind is not offered",
         {"PLAYER_INFO_EX ivan R:L:1:1:0:0:0:0:0:0:0:0:0:500 R:G:1:1:2:0:0:0:0:0:0:0:0:500"},
         [](TRatingHost& host, const TRatingPage& page) {
             // L has 0 wins and 0 losses, so row 5 shows only "0" without a share; G with 2 wins
             // and 0 losses shows 2 of 2, which is 100.0%.
             EXPECT_EQ(Cell(page, 5, 2), "0");
             EXPECT_EQ(Cell(page, 5, 4), "2\xA0\xA0\xA0(100.0%)");
             EXPECT_EQ(Cell(page, 6, 4), "0\xA0\xA0\xA0(0.0%)");
             // Only G had any games, so the box lists one kind and the page shows column 4.
             EXPECT_EQ(host.Kinds(), std::vector<std::string>{"Гипер нарды"});
             EXPECT_EQ(page.Column(), 4);
         }},
        {"two blanks end the records",
         {"PLAYER_INFO_EX ivan T:One:d:1:2  T:Two:d:1:2"},
         [](TRatingHost&, const TRatingPage& page) { EXPECT_EQ(page.Values().TournamentCount(), 1); }},
        {"missing fields are empty and count as 0",
         {"PLAYER_INFO_EX ivan R:A:7:x:1"},
         [](TRatingHost& host, const TRatingPage& page) {
             // "R:A:7:x:1" fills column 5. The text "x" in field 2 and the fields that are not
             // given are read as 0, so row 6 shows an empty count with a 0.0% share, row 7 shows a
             // time of 0 seconds, and row 4 shows only the suffix.
             EXPECT_EQ(Cell(page, 0, 5), "7");
             EXPECT_EQ(Cell(page, 6, 5), "\xA0\xA0\xA0(0.0%)") << "no losses given";
             EXPECT_EQ(Cell(page, 7, 5), "0ч 0м 0с");
             EXPECT_EQ(Cell(page, 9, 5), "") << "no table size: no « из »";
             EXPECT_EQ(Cell(page, 4, 5), " (новичок)");
             EXPECT_EQ(host.Kinds(), std::vector<std::string>{"Активный"});
         }},
        {"the fifth kind's values leave the labels of the next rows alone",
         {"PLAYER_INFO_EX ivan R:A:1:2:3:4:5:6:7:8:9:10:11:12"},
         [](TRatingHost&, const TRatingPage& page) {
             // The values of column 5 must not overwrite the labels in column 0. Row 10 stays
             // hidden in the label column, and row 11 takes field 9.
             EXPECT_EQ(Cell(page, 1, 0), "Матчевый рейтинг:");
             EXPECT_EQ(Cell(page, 9, 0), "Позиция в таблице:");
             EXPECT_FALSE(page.Values().Rating(10, 0).Visible);
             EXPECT_EQ(page.Values().Tournament(0, 0).Text.CStr(), std::string("Название"));
             EXPECT_EQ(Cell(page, 11, 5), "9");
         }},
        {"a kind's new record replaces its colours: a rating no longer negative is not red",
         {"PLAYER_INFO_EX ivan R:L:-5:-5:1:1:0:0:0:0:0:0:0:100",
          "PLAYER_INFO_EX ivan R:L:5:5:1:1:0:0:0:0:0:0:0:900"},
         [](TRatingHost&, const TRatingPage& page) {
             // The second L record has positive values and an experience of 900, so rows 0, 2 and
             // 4 are no longer red.
             EXPECT_EQ(page.Values().Rating(0, 2).Colour, 0u);
             EXPECT_EQ(page.Values().Rating(2, 2).Colour, 0u);
             EXPECT_EQ(page.Values().Rating(4, 2).Colour, 0u);
         }},
        {"records of one kind twice offer it twice",
         {"PLAYER_INFO_EX ivan R:T:1:1:1:0:0:0:0:0:0:0:0:0 R:T:2:1:1:0:0:0:0:0:0:0:0:0"},
         [](TRatingHost& host, const TRatingPage& page) {
             // Each record adds a title, duplicates included, and the later record's rating (2) is
             // the one shown.
             EXPECT_EQ(host.Kinds(), (std::vector<std::string>{"Общий", "Общий"}));
             EXPECT_EQ(Cell(page, 0, 1), "2");
         }},
        {"classic lines: played time, an unknown key, an unknown word",
         {"PL PLAYED_TIME 59"},
         [](TRatingHost& host, const TRatingPage& page) {
             // Here 59 seconds shows as "0ч 0м 59с". Line returns 0 for a PL line with an unknown
             // key, a bare "PL", an unknown first word, or an empty line.
             EXPECT_EQ(Cell(page, 7, 1), "0ч 0м 59с");
             EXPECT_EQ(host.Line("PL FOO 1"), 0);
             EXPECT_EQ(host.Line("PL"), 0);
             EXPECT_EQ(host.Line("NICKNAME x"), 0);
             EXPECT_EQ(host.Line(""), 0);
         }},
        {"a line of a mebibyte of records is read to its end",
         {Records("T:C", 1 << 17) + " R:L:1:1:1:1:1:1:1:1:1:1:1:1"},
         [](TRatingHost& host, const TRatingPage& page) {
             // The L record after about 131072 tournament records is still read, while the
             // tournaments stay capped at seven.
             EXPECT_EQ(page.Values().TournamentCount(), 7);
             EXPECT_EQ(host.Kinds(), std::vector<std::string>{"Длинные нарды"});
         }},
    };
    // One host serves all cases. Each case calls Reload first, so the page's values start empty.
    TRatingHost host;
    for (const LineCase& c : cases) {
        // Tags every failure raised inside this loop iteration with the name of the case.
        SCOPED_TRACE(c.name);
        host.Reload();
        for (const std::string& line : c.lines)
            host.Line(line.c_str());
        // Page() works only with the tests' build of the module, which is the default module for
        // TRatingHost.
        c.check(host, host.Page());
    }
}

}
