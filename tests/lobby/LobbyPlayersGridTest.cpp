#include "LobbyFixture.h"
#include "MessageCounter.h"
#include "TPacedRefresh/TPacedRefresh.h"
#include "TGlTimer/TGlTimer.h"
#include "StoppedClock.h"
#include "UsersGrid/TCurrentUserGrid.h"
#include "vcl/Buttons.h"
#include <string>
#include <vector>

namespace {

class LobbyPlayersGrid : public LobbyFixture {
protected:
    TCurrentUserGrid* Grid() { return lobby_->PlayersGrid(); }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> nicks;
        const TUserList<TUserData>* list = Grid()->ShownList();
        for (int i = 0; i < list->Count(); ++i)
            nicks.push_back(list->Item(i).Nick.CStr());
        return nicks;
    }
    void Enveloped(const std::string& text) { Item(text, true, "BG", "1", "-", qrLobby); }
};

TEST_F(LobbyPlayersGrid, ListIsSortedAtItsEndAndTheRowsFollowTheShownList)
{
    Line("PLAYER_LIST");
    for (const char* nick : {"bob", "alice", "Beta", "carl"})
        Line(std::string("UPD_USER ") + nick + " N P BG");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"bob", "alice", "Beta", "carl"})) << "not sorted while it arrives";
    EXPECT_EQ(Grid()->RowCount(), 6) << "title, four players, an empty row";
    Line("END_PLAYERS_LIST");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"carl", "bob", "alice", "Beta"}));

    // A room's list, whose players the lobby does not keep, leaves the rows to the shown list.
    Enveloped("ROOM_PLAYERS_LIST");
    Enveloped("UPD_USER zoe N P BG");
    Enveloped("UPD_USER yan N P BG");
    EXPECT_EQ(Grid()->RowCount(), 6);
    Enveloped("END_ROOM_PLAYERS_LIST");
    EXPECT_EQ(Grid()->RowCount(), 6);
    EXPECT_EQ(Shown().size(), 4u);

    // Single updates: a newcomer goes to the end until the next sort, a player who left goes.
    Line("UPD_USER dave N");
    EXPECT_EQ(Shown().back(), "dave");
    EXPECT_EQ(Grid()->RowCount(), 7);
    Line("UPD_USER bob D");
    EXPECT_EQ(Grid()->RowCount(), 6);
    Line("PLAYER_LIST");
    EXPECT_EQ(Grid()->RowCount(), 6) << "a new list starts from the list as it is";

    lobby_->ResetLobby();
    EXPECT_EQ(Grid()->RowCount(), 2);
}

TEST_F(LobbyPlayersGrid, FriendsButtonShowsTheFriendsAndTheirRemoval)
{
    Line("PLAYER_LIST");
    for (const char* nick : {"alice", "bob", "carl"})
        Line(std::string("UPD_USER ") + nick + " N");
    Line("END_PLAYERS_LIST");
    Line("START_FR_LIST");
    Line("FR bob");
    Line("FR zed");
    Line("END_FR_LIST");
    lobby_->FriendsButton()->Click();
    EXPECT_EQ(Grid()->ShownList(), &lobby_->UserLists().Friends);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"zed", "bob"}));
    EXPECT_EQ(Grid()->RowCount(), 4);

    Line("FR_DO R bob Y");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"zed"}));
    EXPECT_EQ(Grid()->RowCount(), 3);

    lobby_->sbShowAllE->Click();
    EXPECT_EQ(Grid()->ShownList(), &lobby_->UserLists().AllPlayers);
    EXPECT_EQ(Grid()->RowCount(), 5);
}

// The players grid on a clock that stands still unless the test moves it.
class LobbyPlayersGridPaint : public LobbyPlayersGrid {
protected:
    StoppedClock clock_;
};

// Batches of player lines drained one after another paint the grid once, at once; what the
// later ones changed is painted once when the interval is over, with the last batch's players.
TEST_F(LobbyPlayersGridPaint, BatchesWithinTheIntervalPaintTheGridOnce)
{
    lobby_->Show();
    testenv::Pump(50);
    clock_.Advance(TPacedRefresh::Interval);
    MessageCounter paints(Grid()->Handle(), WM_PAINT);
    for (int batch = 0; batch < 5; ++batch) {
        for (int i = 0; i < 3; ++i)
            Queue("UPD_USER p" + std::to_string(batch * 3 + i) + " N P BG");
        Drain();
    }
    EXPECT_EQ(paints.Count(), 1);
    EXPECT_EQ(Grid()->RowCount(), 15 + 2) << "the rows follow the list at each batch";

    clock_.Advance(TPacedRefresh::Interval);
    testenv::Pump(TPacedRefresh::Interval + 50);
    EXPECT_EQ(paints.Count(), 2);
    RECT waiting{};
    EXPECT_FALSE(GetUpdateRect(Grid()->Handle(), &waiting, FALSE)) << "nothing left to paint";
    EXPECT_EQ(Shown().back(), "p14");
}

// A paced refresh waiting for its interval takes its task with it when it goes: the task would
// fire into the freed object.
TEST(PacedRefresh, AWaitingRefreshTakesItsTaskWithItWhenItGoes)
{
    StoppedClock clock;
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7400));
    TGlTimer* timer = GetWindowTimer(window);
    const int kept = timer->AddTask(nullptr, 1000, false);
    int refreshes = 0;
    {
        TPacedRefresh refresh(window, [&] { ++refreshes; });
        refresh.Request();
        refresh.Request();
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(timer->TaskCount(), 2);
    }
    ASSERT_EQ(timer->TaskCount(), 1);
    EXPECT_EQ(timer->Tasks()[0].Id, kept);
    clock.Advance(TPacedRefresh::Interval);
    timer->Tick();
    EXPECT_EQ(refreshes, 1);
    ReleaseWindowTimer(window);
}

}
