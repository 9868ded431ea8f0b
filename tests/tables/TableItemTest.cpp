/*
 * Drives a TTable1 item for table 7 of room 12, seen by alice, with UPD_TABLE lines. It checks
 * what the item draws in its players and information views, which seat a point hits, which popup
 * menu a right-button release builds and throws, and which command lines menu commands and double
 * clicks send. Drawn texts come from DrawnTexts, and sent lines come from a TRecorder that the
 * page sender forwards to. Seat hits, and menus that depend on the point, need a draw first.
 */
#include "TablesKit.h"
#include "TTable1.h"

#include <gtest/gtest.h>

using tablestest::DrawnTexts;
using tablestest::TRecorder;
using Texts = std::vector<std::string>;

namespace {

// Table 7 of room 12 for the user alice, without pictures or fonts.
struct TTable7 {
    // The page sender forwards to the recorder and carries the path "BG 12", which is where the
    // "BG 12" at the head of the expected game commands comes from.
    TTable7()
    {
        pageSender.SetHostSender(&sender);
        pageSender.Path().SetText("BG 12");
    }
    // Each line goes to the table in turn, so later lines update what earlier ones set.
    void Lines(const std::vector<const char*>& lines)
    {
        for (const char* line : lines)
            table.ProcessCommand(line);
    }
    // The information view: a click on the view buttons.
    void SwitchView() { table.OnMouseUp(100, 140, 0); }

    // Members are built in declared order, so the recorder, the page sender and the resources all
    // exist before the table is given pointers to them.
    TRecorder sender;
    TSentEventEx pageSender;
    TResources resources;
    TTable1 table{nullptr, &pageSender, &resources, "alice", "7", "Стол 7"};
};

// Both lists are the two view buttons. The cases expect kGreyButtons, where the information button
// is drawn in another colour, exactly when a click on it does not switch the view.
const Texts kButtons{"Инфо#141414", "Общая#141414"};
const Texts kGreyButtons{"Инфо#808080", "Общая#141414"};

Texts Join(Texts a, const Texts& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Label and value pairs of the information view in drawn order: match length, white points, black
// points, minimum rating and observing.
Texts Info(const char* match, const char* white, const char* black, const std::string& rating, const char* observe)
{
    return {"Матч до:", match, "Очки бел.", white, "Очки черн.", black, "Мин. рейт.", rating, "Наблюдать", observe};
}

struct TParseCase {
    const char* name;
    std::vector<const char*> lines;
    Texts players;
    // Empty: the view does not switch.
    Texts info;
};

// Google Test prints a failing parameter through this, so the case name appears in place of a dump
// of its bytes.
void PrintTo(const TParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableParse : public ::testing::TestWithParam<TParseCase> {};

// The players view is drawn first. One click on the view buttons then either shows the information
// texts or, for cases with no info, leaves the players view. Switching is expected to keep the
// host sender and to send nothing.
TEST_P(TableParse, DrawsTheCardOfTheLine)
{
    const TParseCase& c = GetParam();
    TTable7 t;
    t.Lines(c.lines);
    EXPECT_EQ(DrawnTexts(t.table), c.players);
    t.SwitchView();
    if (c.info.empty()) {
        EXPECT_EQ(t.table.View(), TTable1::PlayersView);
        return;
    }
    EXPECT_EQ(DrawnTexts(t.table), c.info);
    EXPECT_TRUE(t.pageSender.HostSender());
    EXPECT_TRUE(t.sender.lines.empty());
}

// 1e300 in full, cut to what the 60-byte buffer holds.
const std::string kHuge = "10000000000000000525047602552044202487044685811081591549158";

// Worked values taken from the cases: "K:L:5 T:30" is drawn as "Длинные - 30 мин" with a match of
// 5, and "M:1500.6" is drawn as rating 1501. "M:N" and a missing M are both drawn as "нет". A
// second line without T keeps the time of 30, while its K:Q:4 sets the match to 4 and the earlier
// M:1200 is drawn as "нет". A doubled blank stops the reading, so bob's seat and the time are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableParse,
    ::testing::Values(
        TParseCase{"Waiting",
                   {"UPD_TABLE WS 1 0 L:R:anna:3 K:L:5 T:30"},
                   Join({"Стол 7", "Длинные - 30 мин#D5B896", "anna", "~[Свободно]"}, kButtons),
                   Join(Join({"Стол 7", "Длинные - 30 мин#D5B896"}, Info("5", "3", "0", "нет", "нет")), kButtons)},
        TParseCase{"Empty", {"UPD_TABLE ES 0 0 K:L:5 T:30"}, Join({"Стол 7", "Свободно"}, kGreyButtons), {}},
        TParseCase{"Conventions", {"UPD_TABLE CS 1 1 L:R:anna:3"}, Join({"Стол 7", "~Конвенции"}, kGreyButtons), {}},
        TParseCase{"UnknownStateIsEmpty", {"UPD_TABLE XX 1 1 L:R:anna:3"}, Join({"Стол 7", "Свободно"}, kGreyButtons), {}},
        TParseCase{"WordAlone", {"UPD_TABLE"}, Join({"Стол 7", "Свободно"}, kGreyButtons), {}},
        TParseCase{"EveryFieldKind",
                   {"UPD_TABLE GS 0 2 L:R:anna:3 D:X:bob:4 K:G:7 T:5 M:1500.6 O:x Z:unknown"},
                   Join({"Стол 7", "Гипер - 5 мин#D5B896", "anna", "bob"}, kButtons),
                   Join(Join({"Стол 7", "Гипер - 5 мин#D5B896"}, Info("7", "3", "4", "1501", "2")), kButtons)},
        TParseCase{"KindTimeAndMatchKept",
                   {"UPD_TABLE WS 1 0 T:30 K:S:3 M:1200", "UPD_TABLE PS 0 0 L:D:bob:1 D:R:anna:2 K:Q:4"},
                   Join({"Стол 7", "Короткие - 30 мин#D5B896", "bob", "anna"}, kButtons),
                   Join(Join({"Стол 7", "Короткие - 30 мин#D5B896"}, Info("4", "1", "2", "нет", "нет")), kButtons)},
        TParseCase{"NoRatingLimit",
                   {"UPD_TABLE DS 0 1 D:R:anna:1 M:N T:10"},
                   Join({"Стол 7", "Короткие - 10 мин#D5B896", "~[Свободно]", "anna"}, kButtons),
                   Join(Join({"Стол 7", "Короткие - 10 мин#D5B896"}, Info("0", "0", "1", "нет", "1")), kButtons)},
        TParseCase{"HugeRatingCut",
                   {"UPD_TABLE WS 1 0 M:1e300"},
                   Join({"Стол 7", "~[Свободно]", "~[Свободно]"}, kButtons),
                   Join({"Стол 7"}, Join(Info("0", "0", "0", kHuge, "нет"), kButtons))},
        TParseCase{"EmptyStatusLeavesTheSeatEmpty",
                   {"UPD_TABLE WS 1 0 L::anna:3 D:R:bob:2 T:30"},
                   Join({"Стол 7", "Короткие - 30 мин#D5B896", "~[Свободно]", "bob"}, kButtons),
                   Join(Join({"Стол 7", "Короткие - 30 мин#D5B896"}, Info("0", "0", "2", "нет", "нет")), kButtons)},
        TParseCase{"EmptyTokenEndsTheFields",
                   {"UPD_TABLE WS 1 0 L:R:anna:3  D:R:bob:2 T:30"},
                   Join({"Стол 7", "anna", "~[Свободно]"}, kButtons),
                   Join({"Стол 7"}, Join(Info("0", "3", "0", "нет", "нет"), kButtons))},
        TParseCase{"OtherWordChangesNothing",
                   {"UPD_TABLE WS 1 0 L:R:anna:3 T:30", "TABLE_CMD ES 0 0 L:R:bob:1 T:5"},
                   Join({"Стол 7", "Короткие - 30 мин#D5B896", "anna", "~[Свободно]"}, kButtons),
                   Join(Join({"Стол 7", "Короткие - 30 мин#D5B896"}, Info("0", "3", "0", "нет", "нет")), kButtons)},
        TParseCase{"EmptyTableLeavesTheInformationView",
                   {"UPD_TABLE WS 1 0 L:R:anna:3", "UPD_TABLE ES 0 0"},
                   Join({"Стол 7", "Свободно"}, kGreyButtons),
                   {}}),
    [](const ::testing::TestParamInfo<TParseCase>& info) { return std::string(info.param.name); });

// Emptying the table while the information view is up must return it to the players view and ask
// for a redraw.
TEST(TableItem, AnEmptiedTableShowsThePlayersViewAgain)
{
    TTable7 t;
    t.Lines({"UPD_TABLE WS 1 0 L:R:anna:3"});
    t.SwitchView();
    ASSERT_EQ(t.table.View(), TTable1::InfoView);
    t.Lines({"UPD_TABLE ES 0 0"});
    EXPECT_EQ(t.table.View(), TTable1::PlayersView);
    EXPECT_TRUE(t.table.RedrawRequested());
}

struct TMenuCase {
    const char* line;
    int x, y;  // item coordinates; seat 0 at (50, 50), seat 1 at (50, 100)
    Texts entries;
};

// Flattens a menu to one "text/id;" per entry, with a separator shown as "-", so menus compare as
// one string. The waiting seat of anna reads "Сесть/18;-/0;Информация о 'anna'/50;".
std::string Entries(const TPopMenuItems& menu)
{
    std::string out;
    for (const TMenuItem& entry : menu)
        out += (entry.flags & MF_SEPARATOR ? std::string("-") : std::string(entry.text.CStr())) + "/" +
               std::to_string(entry.id) + ";";
    return out;
}

// Each case builds the menu directly and again through a release of button 2, which must throw the
// same TPopMenuItems. Alice is offered no seat when she is the one waiting, and a player-info
// entry appears only on an occupied seat, with id 50 for seat 0 and 51 for seat 1.
TEST(TableItem, MenuByState)
{
    const TMenuCase cases[] = {
        {"UPD_TABLE ES 0 0", 0, 0, {"Начать белыми/2", "Начать черными/3"}},
        {"UPD_TABLE ES 1 1", 50, 50, {"Начать белыми/2", "Начать черными/3"}},
        {"UPD_TABLE CS 1 1 L:R:anna:1", 50, 50, {}},
        {"UPD_TABLE WS 1 0 L:R:anna:3", 0, 0, {"Сесть/18"}},
        {"UPD_TABLE WS 1 0 L:R:anna:3", 50, 50, {"Сесть/18", "-/0", "Информация о 'anna'/50"}},
        {"UPD_TABLE WS 1 0 L:R:anna:3", 50, 100, {"Сесть/18"}},
        {"UPD_TABLE WS 0 0 L:R:anna:3", 0, 0, {}},
        {"UPD_TABLE WS 1 0 L:R:alice:3", 0, 0, {}},
        {"UPD_TABLE DS 0 0 L:R:alice:2 D:D:bob:0", 0, 0, {"Присоединиться/18"}},
        {"UPD_TABLE DS 0 0 L:R:alice:2 D:D:bob:0", 50, 100, {"Присоединиться/18", "-/0", "Информация о 'bob'/51"}},
        {"UPD_TABLE DS 0 0 L:D:alice:2 D:R:bob:0", 0, 0, {}},
        {"UPD_TABLE DS 0 0 L:R:anna:2 D:R:bob:0", 0, 0, {}},
        {"UPD_TABLE PS 0 1 L:R:anna:1 D:R:bob:2", 0, 0, {"Наблюдать/19"}},
        {"UPD_TABLE PS 0 0 L:R:anna:1 D:R:bob:2", 0, 0, {}},
        {"UPD_TABLE PS 0 3 L:R:anna:1 D:R:alice:2", 0, 0, {}},
        {"UPD_TABLE GS 1 1 L:R:anna:1 D:R:bob:2", 0, 0, {}},
        {"UPD_TABLE GS 1 1 L:R:anna:1 D:R:bob:2", 50, 50, {"Информация о 'anna'/50"}},
    };
    for (const TMenuCase& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        TTable7 t;
        t.Lines({c.line});
        // The draw places the seats, so a point can hit one.
        DrawnTexts(t.table);
        std::string expected;
        for (const std::string& e : c.entries)
            expected += e + ";";
        EXPECT_EQ(Entries(t.table.BuildMenu(c.x, c.y)), expected);
        // A right-button release is expected to show its menu by throwing it; returning normally
        // is a failure.
        try {
            t.table.OnMouseUp(c.x, c.y, 2);
            ADD_FAILURE() << "no menu thrown";
        } catch (const TPopMenuItems& thrown) {
            EXPECT_EQ(Entries(thrown), expected);
        }
    }
}

TEST(TableItem, SeatsAreHitOnlyOnceDrawnAndWhileShown)
{
    TTable7 t;
    t.Lines({"UPD_TABLE WS 1 0 L:R:anna:3"});
    EXPECT_EQ(t.table.SeatAt(0, 0), -1);
    EXPECT_EQ(t.table.SeatAt(50, 50), -1) << "not drawn yet";
    DrawnTexts(t.table);
    // Corners of both seat boxes and points just outside them: x 39 and y 132 miss, and y 88 lies
    // between the two seats.
    const struct {
        int x, y, seat;
    } points[] = {{40, 46, 0}, {128, 80, 0}, {39, 46, -1}, {40, 96, 1}, {128, 131, 1}, {128, 132, -1}, {50, 88, -1}};
    for (const auto& p : points)
        EXPECT_EQ(t.table.SeatAt(p.x, p.y), p.seat) << p.x << "," << p.y;
    t.SwitchView();
    EXPECT_EQ(t.table.SeatAt(50, 50), -1) << "information view";
    t.SwitchView();
    // In the conventions state no seat is hit, and the view button leaves the players view.
    t.Lines({"UPD_TABLE CS 1 0 L:R:anna:3"});
    EXPECT_EQ(t.table.SeatAt(50, 50), -1) << "conventions";
    t.table.OnMouseUp(100, 140, 0);
    EXPECT_EQ(t.table.View(), TTable1::PlayersView) << "no information view before the game is set";
    // A left release on the former seat must simply return; an exception here would fail the test.
    t.table.OnMouseUp(50, 50, 0);
}

// Ids 1 to 3 start a game (auto, light, dark), 18 joins, 19 asks to observe, and 50 and 51 ask for
// the info of the player on seat 0 and seat 1. Seat 1 is free here, so 51 sends an empty name. Ids
// 4 and 0 send nothing.
TEST(TableItem, MenuCommandsAndDoubleClicksSendTheGameCommands)
{
    const struct {
        int id;
        const char* line;
    } commands[] = {
        {1, "COMMAND BG 12 7 START_GAME AUTO"},
        {2, "COMMAND BG 12 7 START_GAME LIGHT"},
        {3, "COMMAND BG 12 7 START_GAME DARK"},
        {18, "COMMAND BG 12 7 JOIN_GAME AUTO"},
        {19, "COMMAND BG 12 7 WANT_OBSERV_PARTY"},
        {50, "COMMAND BG - - GET_PLAYER_INFO_EX anna"},
        {51, "COMMAND BG - - GET_PLAYER_INFO_EX "},
        {4, nullptr},
        {0, nullptr},
    };
    TTable7 t;
    t.Lines({"UPD_TABLE WS 1 0 L:R:anna:3"});
    for (const auto& c : commands) {
        t.table.OnMenuCommand(c.id);
        EXPECT_EQ(t.sender.Take(), c.line ? Texts{c.line} : Texts{}) << c.id;
    }
    DrawnTexts(t.table);
    // Double clicks act on the drawn seats: on anna's seat they ask for her info, on the free seat
    // they join, and between the seats or on an emptied table they send nothing.
    t.table.OnDblClick(50, 50, 0);
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG - - GET_PLAYER_INFO_EX anna"});
    t.table.OnDblClick(50, 100, 0);
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG 12 7 JOIN_GAME AUTO"});
    t.table.OnDblClick(50, 88, 0);
    EXPECT_EQ(t.sender.Take(), Texts{});
    t.Lines({"UPD_TABLE ES 0 0"});
    t.table.OnDblClick(50, 50, 0);
    EXPECT_EQ(t.sender.Take(), Texts{});

    // With no host sender, the test expects neither a player-info request nor a game start to
    // reach the recorder.
    TTable7 noHost;
    noHost.pageSender.SetHostSender(nullptr);
    noHost.Lines({"UPD_TABLE WS 1 0 L:R:anna:3"});
    noHost.table.OnMenuCommand(50);
    noHost.table.OnMenuCommand(2);
    EXPECT_TRUE(noHost.sender.lines.empty());
}

}
