/*
 * Tests the parsing of user record lines and the TUserList container. Lists bound to a section of
 * a settings file by Load write additions and removals through to it. They keep file order and
 * duplicate keys, and match keys exactly, case included. A randomized run checks the list against
 * a plain vector, a sort test checks that lookups follow the new order, and AddFriend is checked
 * last.
 */
#include "UserList/FriendLists.h"
#include "support/Boxes.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Parses into a copy of record, so a test can start from fields already set and see which ones the
// line leaves alone; point is the decimal separator for the rating.
TUserData Parsed(const char* line, const char* point = ".", TUserData record = TUserData())
{
    ParseUserRecord(record, point, line);
    return record;
}

TEST(UserRecord, FieldsAreTakenFromTheWords)
{
    // The third word chooses what follows: R reads a rating and two counts, P a place.
    TUserData r = Parsed("vasya R R 12.5 7 3");
    EXPECT_STREQ(r.Nick.CStr(), "vasya");
    EXPECT_EQ(r.Status, 1);
    EXPECT_DOUBLE_EQ(r.Rating, 12.5);
    EXPECT_EQ(r.FirstCount, 7);
    EXPECT_EQ(r.SecondCount, 3);
    EXPECT_EQ(r.Role, 0);

    TUserData earlier;
    earlier.Rating = 99;
    r = Parsed("petya D P CHESS", ".", earlier);
    EXPECT_EQ(r.Status, 2);
    EXPECT_STREQ(r.Place.CStr(), "CHESS");
    EXPECT_DOUBLE_EQ(r.Rating, 99) << "fields the text does not reach keep their values";

    r = Parsed("kolya X Q CHESS S:V");
    EXPECT_EQ(r.Status, 0);
    EXPECT_STREQ(r.Place.CStr(), "") << "a third word other than P or R reads nothing more";
    EXPECT_EQ(r.Role, 1) << "the attributes are still read";

    // With "," as the point, 1,25 reads as 1.25, and the count word x gives 0 without stopping the
    // next count.
    r = Parsed("misha R R 1,25 x 4", ",");
    EXPECT_DOUBLE_EQ(r.Rating, 1.25);
    EXPECT_EQ(r.FirstCount, 0) << "a count that is no number gives 0";
    EXPECT_EQ(r.SecondCount, 4);
}

TEST(UserRecord, RoleAttributes)
{
    struct Case {
        const char* line;
        int role;
        const char* text;
    } cases[] = {
        {"a R P HALL S:A", 2, "Админ"},
        {"a R P HALL S:M", 3, "Модер"},
        {"a R P HALL S:V", 1, "VIP"},
        {"a R P HALL X:V", 0, ""},
        {"a R P HALL S:'Главный судья'", 4, "Главный судья"},
        {"a R P HALL S:A S:'Судья'", 4, "Судья"},
        {"p1 R P HALL", 2, "Админ"},
        {"p1 R P HALL S:V", 1, "VIP"},
        {"P1 R P HALL", 0, ""},
    };
    // S:A, S:M and S:V give roles 2, 3 and 1, and a quoted S: text gives role 4 with that text,
    // the later attribute winning. The nick p1 alone gives the admin role unless an attribute says
    // otherwise, but P1 does not, so that match is case-sensitive.
    for (const Case& c : cases) {
        TUserData r = Parsed(c.line);
        EXPECT_EQ(r.Role, c.role) << c.line;
        EXPECT_STREQ(r.RoleText.CStr(), c.text) << c.line;
    }
}

// The settings file is deleted before and after each test, so no run sees another's leftovers.
class BoundList : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testenv::ScreenshotDir() + "..\\userlist-test.ini";
        DeleteFileA(path.c_str());
    }
    void TearDown() override { DeleteFileA(path.c_str()); }
    // Reads the key names straight from the file to show what the list wrote through.
    std::vector<std::string> Keys(const char* section)
    {
        TStringList keys;
        TIniFile(path.c_str()).ReadSection(section, &keys);
        std::vector<std::string> out;
        for (int i = 0; i < keys.Count(); ++i)
            out.push_back(keys.Strings[i].c_str());
        return out;
    }
    std::string path;
};

TEST_F(BoundList, LoadKeepsFileOrderAndDuplicates)
{
    // The repeated key a becomes a third entry, and a file that does not exist loads as an empty
    // list.
    std::ofstream(path) << "[FRIENDSLIST-me]\na=1\nb=1\na=1\n";
    TUserList<TUserData> friends;
    friends.Load(path.c_str(), "FRIENDSLIST-me");
    ASSERT_EQ(friends.Count(), 3);
    EXPECT_STREQ(friends.Item(0).Nick.CStr(), "a");
    EXPECT_STREQ(friends.Item(1).Nick.CStr(), "b");
    EXPECT_STREQ(friends.Item(2).Nick.CStr(), "a");

    TUserList<TUserData> missing;
    missing.Load((path + ".none").c_str(), "FRIENDSLIST-me");
    EXPECT_EQ(missing.Count(), 0);
}

TEST_F(BoundList, AddedNicksSurviveADetachAndALoad)
{
    TUserList<bcbAnsiString> notHear;
    notHear.Load(path.c_str(), "NOTHEARLIST-me");
    // AddOrUpdate returns true only when it adds; the same nick again only updates.
    EXPECT_TRUE(notHear.AddOrUpdate("Вася"));
    EXPECT_TRUE(notHear.AddOrUpdate("вася")) << "keys differ by letter case";
    EXPECT_FALSE(notHear.AddOrUpdate("Вася"));
    EXPECT_EQ(notHear.Count(), 2);

    // Detach empties the list in memory but leaves the section as written, which a new list then
    // reloads.
    notHear.Detach(); // the lobby's reset at a log-out
    EXPECT_EQ(notHear.Count(), 0);
    EXPECT_EQ(Keys("NOTHEARLIST-me"), (std::vector<std::string>{"Вася", "вася"}));

    TUserList<bcbAnsiString> again; // the next start of the program
    again.Load(path.c_str(), "NOTHEARLIST-me");
    EXPECT_EQ(again.Count(), 2);
    EXPECT_TRUE(again.Contains("Вася"));
}

TEST_F(BoundList, RemoveAndClearChangeTheSection)
{
    std::ofstream(path) << "[FRIENDSLIST-me]\na=1\nb=1\n[OTHER]\nx=1\n";
    TUserList<TUserData> friends;
    EXPECT_FALSE(friends.Remove("a")) << "unbound and absent";
    friends.Load(path.c_str(), "FRIENDSLIST-me");
    EXPECT_FALSE(friends.Remove("c"));
    EXPECT_TRUE(friends.Remove("a"));
    EXPECT_EQ(Keys("FRIENDSLIST-me"), (std::vector<std::string>{"b"}));
    // Clear empties the list and its own section, while the other section stays.
    friends.Clear();
    EXPECT_EQ(friends.Count(), 0);
    EXPECT_TRUE(Keys("FRIENDSLIST-me").empty());
    EXPECT_EQ(Keys("OTHER"), (std::vector<std::string>{"x"}));
}

// A nick of a hostile line that no settings file can hold (100 KB) is a friend for the session
// only: the file keeps what it had and no box says it could not be written.
TEST_F(BoundList, ANickTooLongForTheFileIsKeptInMemoryOnly)
{
    std::ofstream(path) << "[FRIENDSLIST-me]\na=1\n[OTHER]\nx=1\n";
    testenv::ScopedBoxAnswer boxes;
    const bcbAnsiString nick(std::string(100 * 1024, 'A').c_str());
    TUserList<TUserData> friends;
    friends.Load(path.c_str(), "FRIENDSLIST-me");
    // The 100 KB nick lives only in memory: adding and removing it leave the file's sections as
    // they were.
    EXPECT_TRUE(friends.AddOrUpdate(TUserData(nick)));
    EXPECT_TRUE(friends.Contains(nick));
    EXPECT_EQ(Keys("FRIENDSLIST-me"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(friends.Remove(nick));
    EXPECT_EQ(Keys("FRIENDSLIST-me"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Keys("OTHER"), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(BoundList, RemovalOfADuplicateKeyLeavesTheNextOneFirst)
{
    std::ofstream(path) << "[FRIENDSLIST-me]\na=1\nb=1\na=1\nc=1\n";
    TUserList<TUserData> friends;
    friends.Load(path.c_str(), "FRIENDSLIST-me");
    TUserData updated(bcbAnsiString("a"));
    updated.Place = "CHESS";
    // The update matches the first a, so it returns false and only entry 0 gets the place.
    EXPECT_FALSE(friends.AddOrUpdate(updated));
    EXPECT_STREQ(friends.Item(0).Place.CStr(), "CHESS") << "the first of the duplicates is updated";
    EXPECT_STREQ(friends.Item(2).Place.CStr(), "");

    // Remove takes the first of the duplicates, so the later a moves to index 1 and becomes the
    // one Find returns.
    EXPECT_TRUE(friends.Remove("a"));
    ASSERT_EQ(friends.Count(), 3);
    EXPECT_STREQ(friends.Item(0).Nick.CStr(), "b");
    EXPECT_STREQ(friends.Item(1).Nick.CStr(), "a");
    EXPECT_STREQ(friends.Item(2).Nick.CStr(), "c");
    EXPECT_TRUE(friends.Contains("a"));
    EXPECT_STREQ(friends.Find("a").Place.CStr(), "") << "the second entry is now the first";
    EXPECT_TRUE(friends.Remove("a"));
    EXPECT_FALSE(friends.Contains("a"));
    EXPECT_FALSE(friends.Remove("a"));
    ASSERT_EQ(friends.Count(), 2);
    EXPECT_STREQ(friends.Item(1).Nick.CStr(), "c");
}

// The list against a plain array searched from the front, through a random mix of additions,
// updates and removals, with runs of removals long enough to close up the holes.
TEST(UserList, AgreesWithALinearListThroughManyChanges)
{
    // A fixed seed gives each run the same sequence, so a failure repeats.
    std::mt19937 random(20240611);
    std::vector<std::pair<std::string, int>> model; // nick, rating
    TUserList<TUserData> list;
    // The stems differ by letter case, include non-ASCII bytes, a trailing space and an empty
    // stem, and with 200 numbers per stem many draws repeat a key.
    const char* const stems[] = {"p", "P", "\xc2\xe0\xf1\xff", "\xe2\xe0\xf1\xff", "p ", ""};
    auto nick = [&] { return std::string(stems[random() % 6]) + std::to_string(random() % 200); };
    auto modelFind = [&](const std::string& key) {
        for (size_t i = 0; i < model.size(); ++i)
            if (model[i].first == key)
                return static_cast<int>(i);
        return -1;
    };
    for (int step = 0; step < 20000; ++step) {
        const std::string key = nick();
        const int at = modelFind(key);
        // About one step in three removes, so the list grows overall while removals keep leaving
        // holes.
        if (random() % 3 == 0) {
            EXPECT_EQ(list.Remove(key.c_str()), at >= 0) << key;
            if (at >= 0)
                model.erase(model.begin() + at);
        } else {
            TUserData record{bcbAnsiString(key.c_str())};
            record.Rating = step;
            EXPECT_EQ(list.AddOrUpdate(record), at < 0) << key;
            if (at >= 0)
                model[at].second = step;
            else
                model.emplace_back(key, step);
        }
        ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
        const std::string probe = nick();
        ASSERT_EQ(list.Contains(probe.c_str()), modelFind(probe) >= 0) << probe;
        // Every seventh step compares the whole order and all ratings, showing holes never change
        // the visible order.
        if (step % 7 == 0) {
            for (size_t i = 0; i < model.size(); ++i) {
                ASSERT_EQ(list.Item(static_cast<int>(i)).Nick, model[i].first.c_str()) << "step " << step;
                ASSERT_EQ(list.Item(static_cast<int>(i)).Rating, model[i].second);
            }
        }
    }
    for (const auto& entry : model)
        EXPECT_EQ(list.Find(entry.first.c_str()).Rating, entry.second);
    while (!model.empty()) {
        const size_t at = random() % model.size();
        ASSERT_TRUE(list.Remove(model[at].first.c_str()));
        model.erase(model.begin() + at);
        ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
        if (!model.empty()) {
            ASSERT_EQ(list.Item(0).Nick, model.front().first.c_str());
            ASSERT_EQ(list.Item(static_cast<int>(model.size()) - 1).Nick, model.back().first.c_str());
        }
    }
}

// Sorting a list with duplicate keys and holes: the index follows the new order, the first of
// the duplicates in it is the one found, and removals after it take the entries in that order.
TEST(UserList, SortedWithDuplicatesAndHolesTheIndexFollowsTheNewOrder)
{
    TUserList<TUserData> list;
    const char* const nicks[] = {"d", "a", "c", "a", "b", "x", "a", "y"};
    for (int i = 0; i < 8; ++i) {
        TUserData record{bcbAnsiString(nicks[i])};
        record.Rating = i;
        list.Add(record);
    }
    ASSERT_TRUE(list.Remove("x"));
    ASSERT_TRUE(list.Remove("y"));
    // Sorted by rating, highest first, the six left are a(6) b(4) a(3) c(2) a(1) d(0), which reads
    // abacad.
    list.Sort([](const TUserData& a, const TUserData& b) { return a.Rating > b.Rating; });
    std::string order;
    for (int i = 0; i < list.Count(); ++i)
        order += list.Item(i).Nick.CStr();
    EXPECT_EQ(order, "abacad");
    EXPECT_DOUBLE_EQ(list.Find("a").Rating, 6);
    EXPECT_DOUBLE_EQ(list.Find("d").Rating, 0);
    EXPECT_FALSE(list.Contains("x"));
    // Each removal takes the highest-rated a left, as it is first in the sorted order: 6, then 3,
    // then 1.
    for (double rating : {6, 3, 1}) {
        EXPECT_DOUBLE_EQ(list.Find("a").Rating, rating);
        ASSERT_TRUE(list.Remove("a"));
    }
    EXPECT_FALSE(list.Contains("a"));
    // A new a is appended after b, c and d.
    EXPECT_TRUE(list.AddOrUpdate(TUserData(bcbAnsiString("a"))));
    order.clear();
    for (int i = 0; i < list.Count(); ++i)
        order += list.Item(i).Nick.CStr();
    EXPECT_EQ(order, "bcda");
}

TEST(UserList, FindUpdatesAndMisses)
{
    TUserList<TUserData> players;
    players.AddOrUpdate(Parsed("anna R R 10 1 2"));
    players.AddOrUpdate(Parsed("boris R P CHESS"));
    // Updating anna returns false and keeps the count at 2. Find throws ENotInList for Anna since
    // keys are case-sensitive, and a list never loaded stays unbound.
    EXPECT_FALSE(players.AddOrUpdate(Parsed("anna R R 20 1 2")));
    EXPECT_DOUBLE_EQ(players.Find("anna").Rating, 20);
    EXPECT_EQ(players.Count(), 2);
    EXPECT_THROW(players.Find("Anna"), ENotInList);
    EXPECT_FALSE(players.IsBound());
}

}

namespace {

TEST(FriendLines, OnlinePlayerBecomesOnlineFriendOthersFriendsOnly)
{
    TUserList<TUserData> all, friends, online;
    all.AddOrUpdate(Parsed("anna R P CHESS"));
    // anna is in the full list, so she is copied with her place into friends and online; boris is
    // not, so he enters friends only with the left status.
    AddFriend(all, friends, online, "anna");
    AddFriend(all, friends, online, "boris");
    ASSERT_EQ(friends.Count(), 2);
    EXPECT_STREQ(friends.Find("anna").Place.CStr(), "CHESS");
    EXPECT_EQ(friends.Find("boris").Status, TUserData::stLeft);
    ASSERT_EQ(online.Count(), 1);
    EXPECT_STREQ(online.Item(0).Nick.CStr(), "anna");
}

}
