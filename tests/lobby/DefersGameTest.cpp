/*
 * Unit tests for the non-visual side of TDefersGame: caption and heading counts, how updates keyed
 * by club and id add, replace or drop games, counting of days left, the table label, and the
 * server line chosen by a double-click or a menu tag. Each test builds a TDefersGame with no owner
 * and feeds it units made by Game here or Party from DeferParties.h. Reset followed by SetTotal
 * announces a total before any game arrives, and Update then adds, replaces or removes a game. The
 * static helpers AnyBack, TableText, DoubleClickCommand and MenuCommand are called on units
 * directly, with no instance.
 */
#include "DefersGame/TDefersGame.h"
#include "DeferParties.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Only id, club and one player per state are set, nicknamed p1, p2 and so on in order; address,
// date and days left keep their defaults, unlike units made by Party.
Defer::TDeferUnit Game(int id, const char* club, std::initializer_list<unsigned char> states)
{
    Defer::TDeferUnit unit;
    unit.Id = id;
    unit.Club = club;
    int n = 0;
    for (unsigned char state : states) {
        Defer::TDeferUser user;
        user.State = state;
        // The pre-increment makes the first nick "p1", not "p0".
        user.Nick = bcbAnsiString("p") + bcbAnsiString(++n);
        unit.Players.push_back(user);
    }
    return unit;
}

TEST(DefersGame, CaptionCountsTheAnnouncedAndTheReceivedGames)
{
    TDefersGame games(nullptr);
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [\?\?\?/???]");
    games.Reset();
    games.SetTotal(3);
    // The first number is the announced total; the received count stays unknown until games
    // arrive.
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [3/???]");
    for (int id = 1; id <= 3; ++id)
        games.Update(Game(id, "PREF", {Defer::dsBack, Defer::dsAwaited}));
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [3/3]");

    // Everybody back: the game is no longer deferred.
    games.Update(Game(2, "PREF", {Defer::dsBack, Defer::dsBack}));
    // A game whose players are all back is removed, and both numbers drop with it, from 3/3 to
    // 2/2.
    EXPECT_EQ(games.Count(), 2);
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [2/2]");
}

TEST(DefersGame, NewGameWithNobodyAwaitedLowersOnlyTheTotal)
{
    TDefersGame games(nullptr);
    games.Reset();
    games.SetTotal(3);
    // A game the list never held, with nobody awaited, is not added, yet the announced total still
    // drops from 3 to 2 while the received count stays unknown.
    games.Update(Game(7, "CHESS", {Defer::dsBack}));
    EXPECT_EQ(games.Count(), 0);
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [2/???]");
}

TEST(DefersGame, SameIdOfAnotherClubIsAnotherGame)
{
    TDefersGame games(nullptr);
    games.Update(Game(5, "PREF", {Defer::dsAwaited}));
    // Games are matched on club and id together, so the third update replaces PREF 5 in place at
    // index 0 with two players, and CHESS 5 stays at index 1.
    games.Update(Game(5, "CHESS", {Defer::dsAwaited}));
    games.Update(Game(5, "PREF", {Defer::dsAwaited, Defer::dsBack}));
    ASSERT_EQ(games.Count(), 2);
    EXPECT_EQ(games.Unit(0).Players.size(), 2u);
    EXPECT_TRUE(TDefersGame::AnyBack(games.Unit(0)));
    EXPECT_FALSE(TDefersGame::AnyBack(games.Unit(1)));
}

TEST(DefersGame, DaysLeftCountOnlyWholeNumbers)
{
    TDefersGame games(nullptr);
    // Of these five, the two "0" games count for 0 days and the one "2" game for 2; "x" and the
    // empty text count for no number.
    const char* days[] = {"0", "0", "2", "x", ""};
    int id = 0;
    for (const char* d : days) {
        Defer::TDeferUnit unit = Game(++id, "PREF", {Defer::dsAwaited});
        unit.DaysLeft = d;
        games.Update(unit);
    }
    EXPECT_EQ(games.CountDaysLeft(0), 2);
    EXPECT_EQ(games.CountDaysLeft(2), 1);
}

}

namespace {

using deferparties::B;
using deferparties::W;
using deferparties::Party;

TEST(DefersGame, HeadingTellsWhatIsAnnouncedAndWhatIsSettledToday)
{
    // -2 is a marker for cases that skip Reset and SetTotal entirely; -1 is passed to SetTotal as
    // it is.
    const int none = -2; // no "DEFER_PARTY" at all
    struct Case {
        int total;
        std::vector<const char*> daysLeft;
        const char* heading;
    } cases[] = {
        {none, {}, "<Нет информации>"},
        {-1, {}, "<Нет информации>"},
        {0, {}, "Отложенных игр нет"},
        {0, {"0"}, "Отложенных игр нет"},
        {-1, {"0", "4"}, "Поднятых игр: 2"},
        {3, {"0", "1", "2"}, "Отложенных игр: 3. Будут рассчитаны сегодня: 1"},
        {3, {"0", "0", "x"}, "Отложенных игр: 3. Будут рассчитаны сегодня: 2"},
        {2, {"1", "00"}, "Отложенных игр: 2. Будут рассчитаны сегодня: 1"},
        {3, {"1", "-"}, "Отложенных игр: 3"},
        {5, {}, "Отложенных игр: 5"},
    };
    // Unknown totals with no games give the no-information text; a total of 0 means no deferred
    // games even if one arrives; -1 with games counts the raised ones; otherwise the total is
    // followed by a count settled today only when some days left read as zero, so "00" counts
    // while "x" and "-" do not.
    for (const Case& c : cases) {
        TDefersGame games(nullptr);
        if (c.total != none) {
            games.Reset();
            games.SetTotal(c.total);
        }
        int id = 0;
        for (const char* days : c.daysLeft) {
            // Each game gets a fresh id and one awaited player, so no update replaces or removes
            // another.
            Defer::TDeferUnit unit = Game(++id, "PREF", {Defer::dsAwaited});
            unit.DaysLeft = days;
            games.Update(unit);
        }
        EXPECT_EQ(games.HeadingText(), c.heading) << "total " << c.total << ", games " << c.daysLeft.size();
    }
}

TEST(DefersGame, TableTextIsTheTableWordsDigitsAfterStol)
{
    // Only the digits are kept, after the table word, and leading zeros stay: "t7x9" becomes "Стол
    // 79". Text with no digits, including "" and "-", comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"12", "Стол 12"}, {"t7x9", "Стол 79"}, {"007", "Стол 007"}, {"abc", "abc"}, {"-", "-"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDefersGame::TableText(c.first), c.second) << c.first;
}

TEST(DefersGame, DoubleClickRaisesTheGameJoinsItOrSendsNothing)
{
    struct Case {
        Defer::TDeferUnit unit;
        const char* line;
    } cases[] = {
        {Party("PREF", "2", "5", 17, {{W, "alice"}, {W, "bob"}, {W, "carol"}}), "COMMAND PREF 2 5 RESTORE_DEFER_PARTY 17"},
        {Party("CHESS", "1", "3", 8, {{W, "alice"}, {B, "bob"}}), "COMMAND CHESS 1 3 JOIN_GAME"},
        {Party("CHESS", "1", "3", 8, {{B, "alice"}, {W, "bob"}}), ""},
        {Party("PREF", "2", "5", 17, {{B, "Alice"}, {W, "alice"}}), "COMMAND PREF 2 5 JOIN_GAME"},
        {Party("PREF", "-", "-", -3, {{W, "bob"}}), "COMMAND PREF - - RESTORE_DEFER_PARTY -3"},
    };
    // With the own login "alice": nobody back gives a raise with the game's id, someone else back
    // gives a join, and the user back gives an empty line. The fourth case shows the nick match is
    // case-sensitive, and the last shows address and a negative id passed through as they are.
    for (const Case& c : cases)
        EXPECT_EQ(TDefersGame::DoubleClickCommand(c.unit, "alice"), c.line) << c.line;
}

TEST(DefersGame, MenuItemsSendJoinRaiseOrLeaveByTheirTag)
{
    const Defer::TDeferUnit pref = Party("PREF", "2", "5", 17, {{B, "alice"}, {W, "bob"}});
    const Defer::TDeferUnit chess = Party("CHESS", "1", "3", 8, {{B, "alice"}, {W, "bob"}});
    const Defer::TDeferUnit pref2 = Party("PREF2", "4", "6", 9, {{W, "bob"}});
    struct Case {
        int tag;
        // Each case holds a reference to one of the units above, which live until the end of the
        // test.
        const Defer::TDeferUnit& unit;
        const char* line;
    } cases[] = {
        {20, pref, "COMMAND PREF 2 5 JOIN_GAME"},
        {21, pref, "COMMAND PREF - - RESTORE_DEFER_PARTY 17"},
        {22, pref, "COMMAND PREF 2 5 QUIT +-------"},
        {20, chess, "COMMAND CHESS 1 3 JOIN_GAME"},
        {21, chess, "COMMAND CHESS - - RESTORE_DEFER_PARTY 8"},
        {22, chess, "COMMAND CHESS 1 3 QUIT"},
        {22, pref2, "COMMAND PREF2 4 6 QUIT"},
        {0, pref, ""},
        {1, pref, ""},
        {19, pref, ""},
        {23, pref, ""},
    };
    // Tags 20, 21 and 22 pick join, raise and quit whatever the players' states are, and any other
    // tag gives an empty line. A raise puts "-" for room and table, and only the club named
    // exactly PREF, not PREF2, gets the suffix after QUIT.
    for (const Case& c : cases)
        EXPECT_EQ(TDefersGame::MenuCommand(c.tag, c.unit), c.line) << c.tag << " " << c.line;
}

}
