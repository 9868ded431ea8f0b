#include "DefersGame/TDefersGame.h"
#include <gtest/gtest.h>

namespace {

Defer::TDeferUnit Game(int id, const char* club, std::initializer_list<unsigned char> states)
{
    Defer::TDeferUnit unit;
    unit.Id = id;
    unit.Club = club;
    int n = 0;
    for (unsigned char state : states) {
        Defer::TDeferUser user;
        user.State = state;
        user.Nick = bcbAnsiString("p") + bcbAnsiString(++n);
        unit.Players.push_back(user);
    }
    return unit;
}

TEST(DefersGame, CaptionCountsTheAnnouncedAndTheReceivedGames)
{
    TDefersGame games(nullptr);
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [???/???]");
    games.Reset();
    games.SetTotal(3);
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [3/???]");
    for (int id = 1; id <= 3; ++id)
        games.Update(Game(id, "PREF", {Defer::dsBack, Defer::dsAwaited}));
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [3/3]");

    // Everybody back: the game is no longer deferred.
    games.Update(Game(2, "PREF", {Defer::dsBack, Defer::dsBack}));
    EXPECT_EQ(games.Count(), 2);
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [2/2]");
}

TEST(DefersGame, NewGameWithNobodyAwaitedLowersOnlyTheTotal)
{
    TDefersGame games(nullptr);
    games.Reset();
    games.SetTotal(3);
    games.Update(Game(7, "CHESS", {Defer::dsBack}));
    EXPECT_EQ(games.Count(), 0);
    EXPECT_EQ(games.CaptionText(), "Отложенные игры [2/???]");
}

TEST(DefersGame, SameIdOfAnotherClubIsAnotherGame)
{
    TDefersGame games(nullptr);
    games.Update(Game(5, "PREF", {Defer::dsAwaited}));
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
