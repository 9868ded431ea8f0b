/*
 * Tests TUserCtrl's not-hear list, its pending new password and ClearLists. The fixture gives each
 * process its own ini file in the temp folder and deletes it before and after each test. Keys
 * reads a section's key names back from that file, so a test can compare what is on disk with what
 * is in memory.
 */
#include "UserCtrl/TUserCtrl.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {

class UserCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        // The process id in the name keeps test runs in parallel processes from sharing one file.
        path_ = std::string(dir) + "lobby_userctrl_" + std::to_string(GetCurrentProcessId()) + ".ini";
        DeleteFileA(path_.c_str());
    }
    void TearDown() override { DeleteFileA(path_.c_str()); }
    std::string Keys(const char* section)
    {
        char buffer[1024] = {};
        // With a null key name the call copies every key name of the section, each ended by a NUL;
        // n excludes the last terminator. One key "spammer" gives n = 8 and so the string
        // "spammer,".
        DWORD n = GetPrivateProfileStringA(section, nullptr, "", buffer, sizeof buffer, path_.c_str());
        std::string keys;
        for (DWORD i = 0; i < n; ++i)
            keys += buffer[i] ? buffer[i] : ',';
        return keys;
    }
    std::string path_;
};

TEST_F(UserCtrlTest, NotHearEntryIsKeptOnceAndRemoved)
{
    TUserCtrl lists;
    EXPECT_TRUE(lists.SetNotHear("bob", false));
    // A second add of the same nick returns false and does not add a duplicate.
    EXPECT_FALSE(lists.SetNotHear("bob", false));
    EXPECT_EQ(lists.NotHear.Count(), 1);
    EXPECT_TRUE(lists.IsNotHear("bob"));
    // The lookup is case-sensitive: "Bob" is not "bob".
    EXPECT_FALSE(lists.IsNotHear("Bob"));
    EXPECT_TRUE(lists.SetNotHear("bob", true));
    EXPECT_FALSE(lists.IsNotHear("bob"));
    EXPECT_FALSE(lists.SetNotHear("bob", true));
}

TEST_F(UserCtrlTest, AnEmptyNewPasswordIsNoPendingOne)
{
    TUserCtrl lists;
    EXPECT_FALSE(lists.HasPendingPassword());
    EXPECT_TRUE(lists.SetNewPassword(""));
    EXPECT_FALSE(lists.HasPendingPassword());
    EXPECT_TRUE(lists.SetNewPassword("new"));
    // An empty password after "new" still returns true but leaves "new" pending; only
    // ClearPendingPassword drops it.
    EXPECT_TRUE(lists.SetNewPassword(""));
    EXPECT_TRUE(lists.HasPendingPassword());
    EXPECT_EQ(lists.PendingPassword(), "new");
    lists.ClearPendingPassword();
    EXPECT_FALSE(lists.HasPendingPassword());
    EXPECT_EQ(lists.PendingPassword(), "");
}

TEST_F(UserCtrlTest, ResetEmptiesTheListsAndKeepsWhatIsStoredForTheLogin)
{
    TUserCtrl lists;
    lists.NotHear.Load(path_.c_str(), "NOTHEARLIST-alice");
    lists.Friends.Load(path_.c_str(), "FRIENDSLIST-alice");
    lists.SetNotHear("spammer", false);
    lists.SetFriend("bob", false);
    lists.AllPlayers.AddOrUpdate(TUserData(bcbAnsiString("carol")));
    lists.OnlineFriends.AddOrUpdate(TUserData(bcbAnsiString("bob")));

    lists.ClearLists();
    EXPECT_EQ(lists.NotHear.Count(), 0);
    EXPECT_EQ(lists.Friends.Count(), 0);
    EXPECT_EQ(lists.AllPlayers.Count(), 0);
    EXPECT_EQ(lists.OnlineFriends.Count(), 1); // the next friends list clears it
    EXPECT_EQ(Keys("NOTHEARLIST-alice"), "spammer,");
    EXPECT_EQ(Keys("FRIENDSLIST-alice"), "bob,");

    // After the reset the lists change memory only, until the next log-in binds them again.
    lists.SetNotHear("other", false);
    EXPECT_EQ(Keys("NOTHEARLIST-alice"), "spammer,");
    // Loading binds the list to the section again and reads back what was stored before the reset.
    lists.NotHear.Load(path_.c_str(), "NOTHEARLIST-alice");
    EXPECT_TRUE(lists.IsNotHear("spammer"));
}

}
