#include "LobbyFixture.h"
#include "MessageCounter.h"
#include "StatusBar/TPanelLoader.h"
#include "StatusBar/TStatusBarPanelTbl.h"
#include "StatusBar/TStatusBarTbl.h"
#include "vcl/Buttons.h"
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace {

class LobbyPlayers : public LobbyFixture {
protected:
    std::map<std::string, int> ShownCounts()
    {
        std::map<std::string, int> counts;
        for (const TGameType& type : lobby_->GameTypes())
            counts[type.Name.CStr()] = type.ShownCount;
        return counts;
    }
};

// What the lobby shows per club after each batch of a random mix of player and club lines,
// against a count of every player made after each player line.
TEST_F(LobbyPlayers, PlayersPerClubEqualARecountAfterEveryPlayerLine)
{
    std::mt19937 random(7);
    const char* const places[] = {"PREF", "CHESS", "BG", "X", "", "pref"};
    const char* const clubs[] = {"PREF", "X", "BG"};
    std::map<std::string, std::string> players; // nick -> place
    std::map<std::string, int> expected;         // club -> count shown
    auto recount = [&] {
        for (auto& club : expected) {
            club.second = 0;
            for (const auto& player : players)
                club.second += player.second == club.first;
        }
    };
    Queue("GAMETYPES_LIST 3");
    for (const char* club : {"PREF", "CHESS", "BG"}) {
        Queue(std::string("UPD_GAMETYPE ") + club);
        expected[club] = 0;
    }
    Queue("END_GAMETYPES_LIST");
    for (int batch = 0; batch < 60; ++batch) {
        const int lines = 1 + random() % 40;
        for (int i = 0; i < lines; ++i) {
            const std::string nick = "n" + std::to_string(random() % 150);
            const int kind = random() % 20;
            if (kind < 12) {
                const std::string place = places[random() % 6];
                Queue("UPD_USER " + nick + " R P " + place);
                players[nick] = place;
                recount();
            } else if (kind < 14) {
                Queue("UPD_USER " + nick + " R R 1500 1 2");
                players[nick] = "";
                recount();
            } else if (kind < 18) {
                Queue("UPD_USER " + nick + " D");
                players.erase(nick);
                recount();
            } else if (kind < 19) {
                const std::string club = clubs[random() % 3];
                Queue("UPD_GAMETYPE " + club);
                expected.emplace(club, 0);
            } else {
                const std::string club = clubs[random() % 3];
                Queue("UPD_GAMETYPE " + club + " DELETE");
                expected.erase(club);
            }
        }
        Drain();
        ASSERT_EQ(ShownCounts(), expected) << "batch " << batch;
        ASSERT_EQ(lobby_->UserLists().AllPlayers.Count(), static_cast<int>(players.size()));
    }
    for (int i = 0; i < lobby_->UserLists().AllPlayers.Count(); ++i) {
        const TUserData& player = lobby_->UserLists().AllPlayers.Item(i);
        EXPECT_EQ(players[player.Nick.CStr()], player.Place.CStr());
    }
    Queue("END_GAMETYPES_LIST");
    recount();
    Drain();
    EXPECT_EQ(ShownCounts(), expected);
}

TEST_F(LobbyPlayers, ABatchLeavesCaptionAndCountsAsItsLastLineDoes)
{
    Queue("GAMETYPES_LIST 2");
    Queue("UPD_GAMETYPE PREF");
    Queue("END_GAMETYPES_LIST");
    Queue("START_FR_LIST");
    Queue("FR bob");
    Queue("FR zoe");
    Queue("END_FR_LIST");
    Queue("PLAYER_LIST");
    for (int i = 0; i < 500; ++i)
        Queue("UPD_USER p" + std::to_string(i) + " R P PREF");
    Queue("UPD_USER bob R P PREF");
    Queue("UPD_USER p7 D");
    Queue("USERS_COUNT 500");
    Queue("END_PLAYERS_LIST");
    Drain();
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (1/2)");
    EXPECT_EQ(lobby_->GameTypes()[0].ShownCount, 500);
    EXPECT_EQ(lobby_->StatusText()->GetText(), "Игроков on-line: 500");

    // A club that comes after the last player line of its batch shows its players from
    // the next player line on; a friend named after it, from the next caption refresh on.
    Queue("UPD_USER carol R P CHESS");
    Queue("UPD_GAMETYPE CHESS");
    Queue("FR carol");
    Drain();
    EXPECT_EQ(lobby_->GameTypes()[1].ShownCount, 0);
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (1/2)");
    Queue("UPD_USER dave R P CHESS");
    Drain();
    EXPECT_EQ(lobby_->GameTypes()[1].ShownCount, 2);
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (2/3)");
}

TEST_F(LobbyPlayers, CaptionAndStatusBarAreRedrawnOncePerBatch)
{
    lobby_->Show();
    testenv::Pump(100);
    {
        MessageCounter captions(lobby_->FriendsButton()->Handle(), WM_SETTEXT);
        for (int i = 0; i < 200; ++i)
            Queue("UPD_USER p" + std::to_string(i) + " R P PREF");
        Drain();
        EXPECT_EQ(captions.Count(), 1);
        EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (0/0)");
    }
    {
        MessageCounter paints(lobby_->StatusBar()->Handle(), WM_PAINT);
        Queue("START_RU 150");
        for (int i = 0; i < 200; ++i)
            Queue("RU p" + std::to_string(i) + " 1500 1 2");
        Drain();
        EXPECT_EQ(paints.Count(), 1);
        EXPECT_EQ(lobby_->Loader()->GetPosition(), 150);
    }
}

// A lobby with the clubs PREF and CHESS and the players p0 ... p<players - 1> in the hall.
std::unique_ptr<TfrmMClient> LobbyOf(int players)
{
    std::unique_ptr<TfrmMClient> lobby(new TfrmMClient(nullptr));
    LobbyFixture::Queue(*lobby, "UPD_GAMETYPE PREF");
    LobbyFixture::Queue(*lobby, "UPD_GAMETYPE CHESS");
    for (int i = 0; i < players; ++i)
        LobbyFixture::Queue(*lobby, "UPD_USER p" + std::to_string(i) + " R P PREF");
    testenv::Pump(0);
    return lobby;
}

// The time of a run of player lines (leaving and coming back) of the first 2,000 players, in
// seconds.
double ChurnTime(TfrmMClient& lobby)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 8000; ++i) {
        const std::string nick = "p" + std::to_string(i % 2000);
        LobbyFixture::Queue(lobby, "UPD_USER " + nick + " D");
        LobbyFixture::Queue(lobby, "UPD_USER " + nick + " R P CHESS");
    }
    testenv::Pump(0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(LobbyPlayers, CostOfAPlayerLineDoesNotGrowWithTheList)
{
    lobby_ = LobbyOf(2000);
    const std::unique_ptr<TfrmMClient> large = LobbyOf(40000);
    EXPECT_EQ(large->UserLists().AllPlayers.Count(), 40000);
    // The runs alternate between the lobbies, so that a busy machine slows both alike; the best
    // run of each counts. Under the load of other tests, nine rounds give each a quiet run.
    double small = 1e9, big = 1e9;
    for (int round = 0; round < 9; ++round) {
        small = std::min(small, ChurnTime(*lobby_));
        big = std::min(big, ChurnTime(*large));
    }
    EXPECT_LT(big, 2 * small) << "2000 players: " << small << " s, 40000 players: " << big << " s";
}

}
