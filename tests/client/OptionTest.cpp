/*
 * Tests for TOption and SavedPassword. TOption keeps the server, port, login, password and save
 * flag in a settings ini, and per-login options in a second file whose keys carry the login name.
 * SavedPassword turns a password into its stored form and back. The fixture places both files in
 * the build directory and deletes them before and after each test. Input is set up by writing the
 * files with std::ofstream, and output is checked by reading keys back through TIniFile.
 */
#include "Option/SavedPassword.h"
#include "Option/TOption.h"
#include "ProgramFolder/ProgramFolder.h"
#include "support/Boxes.h"
#include "support/TestEnv.h"
#include "UserList/TUserList.h"
#include "vcl/IniFiles.h"
#include "vcl/SysUtils.h"
#include <gtest/gtest.h>
#include <fstream>

namespace {

class Option : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string dir = testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\";
        settings = dir + "option-test.ini";
        speechs = dir + "option-test-speechs.ini";
        Delete();
    }
    void TearDown() override { Delete(); }
    void Delete()
    {
        for (const std::string& file : {settings, speechs}) {
            // The write-protection test can leave a file read-only, and DeleteFileA fails on
            // read-only files, so the attribute is reset first.
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(file.c_str());
        }
    }
    AnsiString Read(const std::string& file, const char* section, const char* key)
    {
        // The "(absent)" default tells a missing key from an empty value, as when LOGIN is written
        // empty.
        return TIniFile(file.c_str()).ReadString(section, key, "(absent)");
    }
    std::string settings, speechs;
};

TEST_F(Option, DefaultsWithoutFiles)
{
    // SetUp removed both files, so Load can only produce the built-in defaults.
    TOption o(settings.c_str(), speechs.c_str());
    o.Load();
    EXPECT_EQ(o.GetHost(), TOption::DefaultHost);
    EXPECT_EQ(o.GetPort(), 14040);
    EXPECT_EQ(o.GetLogin(), "");
    EXPECT_EQ(o.GetPassword(), "");
    EXPECT_FALSE(o.GetSave());
    EXPECT_TRUE(o.GetOnlineOnly());
    EXPECT_EQ(o.GetChatMode(), 0);
    EXPECT_EQ(o.GetVersion(), "7.2");
}

TEST_F(Option, SavedLoginRoundTripsAndThePasswordIsNeverStoredAsTyped)
{
    TOption o(settings.c_str(), speechs.c_str());
    o.SetHost("127.0.0.1");
    o.SetPort(15000);
    o.SetLogin("Игрок");
    o.SetPassword("секрет12");
    o.SetSave(true);
    o.Save();
    EXPECT_EQ(Read(settings, "GENERAL", "NSAVE"), "1");
    AnsiString stored = Read(settings, "GENERAL", "PASSWORD");
    // The stored text contains neither the typed password nor its older scramble, yet loading it
    // gives back the password exactly.
    EXPECT_EQ(stored.Pos("секрет"), 0) << stored.c_str();
    EXPECT_EQ(stored.Pos(SavedPassword::Scramble("секрет12").c_str()), 0) << "not the old scramble either";

    TOption back(settings.c_str(), speechs.c_str());
    back.Load();
    EXPECT_EQ(back.GetHost(), "127.0.0.1");
    EXPECT_EQ(back.GetPort(), 15000);
    EXPECT_EQ(back.GetLogin(), "Игрок");
    EXPECT_EQ(back.GetPassword(), "секрет12");
    EXPECT_TRUE(back.GetSave());
}

TEST_F(Option, NotSavedWritesEmptyLoginAndPasswordButAlwaysTheServer)
{
    TOption o(settings.c_str(), speechs.c_str());
    o.SetLogin("vasya");
    o.SetPassword("pw");
    o.SetSave(false);
    o.Save();
    // With saving off, login and password are written empty while host and port are still written.
    EXPECT_EQ(Read(settings, "GENERAL", "NSAVE"), "0");
    EXPECT_EQ(Read(settings, "GENERAL", "LOGIN"), "");
    EXPECT_EQ(Read(settings, "GENERAL", "PASSWORD"), "");
    EXPECT_EQ(Read(settings, "GENERAL", "CHOST"), TOption::DefaultHost);
    EXPECT_EQ(Read(settings, "GENERAL", "CPORT"), "14040");
}

TEST_F(Option, OlderScrambledPasswordIsStillRead)
{
    // An older file holds the scrambled form and NSAVE=yes; Load accepts both, and Save rewrites
    // the password with the "DP:" prefix.
    std::ofstream(settings) << "[GENERAL]\nLOGIN=old\nPASSWORD=" << SavedPassword::Scramble("pass1").c_str()
                            << "\nNSAVE=yes\n";
    TOption o(settings.c_str(), speechs.c_str());
    o.Load();
    EXPECT_EQ(o.GetPassword(), "pass1");
    EXPECT_TRUE(o.GetSave()) << "only \"0\" means not saved";
    o.Save();
    EXPECT_EQ(Read(settings, "GENERAL", "PASSWORD").SubString(1, 3), "DP:") << "written back protected";
}

TEST_F(Option, PerLoginOptionsAreReadAndWrittenForTheLogin)
{
    std::ofstream(settings) << "[GENERAL]\nLOGIN=vasya\n";
    // Per-login keys end in "-login", so only the "vasya" keys apply because LOGIN is vasya; the
    // "petya" key is not read.
    std::ofstream(speechs) << "[OPT]\nsofo-vasya=0\nchatmode-vasya=2\nchatmode-petya=1\n";
    TOption o(settings.c_str(), speechs.c_str());
    o.Load();
    EXPECT_FALSE(o.GetOnlineOnly());
    EXPECT_EQ(o.GetChatMode(), 2);

    o.SetChatMode(1);
    o.SetChatMode(3); // ignored
    o.SetOnlineOnly(true);
    EXPECT_EQ(o.GetChatMode(), 1);
    // The setters write to the speechs file at once: no Save call comes before these reads.
    EXPECT_EQ(Read(speechs, "OPT", "chatmode-vasya"), "1");
    EXPECT_EQ(Read(speechs, "OPT", "sofo-vasya"), "1");
}

TEST_F(Option, ValueThatIsNoNumberStopsTheLoad)
{
    // A port that is not a number makes Load throw EConvertError instead of falling back to the
    // default.
    std::ofstream(settings) << "[GENERAL]\nCPORT=14x\n";
    TOption o(settings.c_str(), speechs.c_str());
    EXPECT_THROW(o.Load(), EConvertError);
}

// A write-protected file takes no write; the writes never throw, the other file is still written and
// the first failure of the run, only it, is reported in one box that names the file. The only
// test of this program whose writes fail: the box is shown once a run.
TEST_F(Option, AWriteThatTheFileRefusesIsReportedOnceAndStopsNothing)
{
    std::ofstream(settings) << "[GENERAL]\nCHOST=old.host\nLOGIN=vasya\n";
    std::ofstream(speechs) << "[OPT]\nsofo-vasya=0\n[FRIENDSLIST-vasya]\ncarl=1\n";
    // From here the settings file refuses writes; Save must neither throw nor change it, while
    // chat mode still reaches the speechs file.
    testenv::WriteProtectedFile settingsProtected(settings);
    testenv::ScopedBoxAnswer boxes;
    TOption o(settings.c_str(), speechs.c_str());
    o.Load();
    o.SetHost("new.host");
    EXPECT_NO_THROW(o.Save());
    o.SetChatMode(2);
    EXPECT_EQ(Read(speechs, "OPT", "chatmode-vasya"), "2") << "the writable file is written";

    // Now both files refuse writes. The in-memory values and the friends list still change (carl
    // plus bob and dave make 3), but the file keeps carl and never gets bob.
    testenv::WriteProtectedFile speechsProtected(speechs);
    EXPECT_NO_THROW(o.SetOnlineOnly(true));
    EXPECT_NO_THROW(o.SetChatMode(1));
    EXPECT_TRUE(o.GetOnlineOnly());
    EXPECT_EQ(o.GetChatMode(), 1);
    TUserList<TUserData> friends;
    friends.Load(speechs.c_str(), "FRIENDSLIST-vasya");
    EXPECT_NO_THROW(friends.AddOrUpdate(TUserData("bob")));
    EXPECT_NO_THROW(friends.AddOrUpdate(TUserData("dave")));
    EXPECT_EQ(friends.Count(), 3);
    EXPECT_NO_THROW(friends.Remove("carl"));
    EXPECT_NO_THROW(friends.Clear());
    EXPECT_NO_THROW(o.Save());

    EXPECT_EQ(Read(settings, "GENERAL", "CHOST"), "old.host");
    EXPECT_EQ(Read(speechs, "OPT", "sofo-vasya"), "0");
    EXPECT_EQ(Read(speechs, "FRIENDSLIST-vasya", "bob"), "(absent)");
    EXPECT_EQ(Read(speechs, "FRIENDSLIST-vasya", "carl"), "1");
    // One box in all, naming the settings file, because its write was the first to fail.
    const std::vector<testenv::BoxSeen> seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("option-test.ini"), std::string::npos) << seen[0].text;
    EXPECT_EQ(seen[0].caption, "Настройки не сохранены");
}

TEST(OptionFiles, TheFilesOfTheProgramLieBesideIt)
{
    // Without arguments, both paths come from the program's folder.
    const TOption o;
    EXPECT_EQ(o.SettingsPath(), ProgramSettingsPath());
    EXPECT_EQ(o.SpeechsPath(), ProgramFolder() + "speechs.ini");
}

// A damaged copy of a protected value: one digit of its end, the encrypted data and its hash,
// changed.
std::string Damaged(std::string stored)
{
    // The second-to-last character becomes '1' if it was '0', else '0', so "…7F" becomes "…0F".
    // The length and hexadecimal digits are kept, so only the content check can reject it.
    char& digit = stored[stored.size() - 2];
    digit = digit == '0' ? '1' : '0';
    return stored;
}

TEST(SavedPasswordForm, EachStoredFormReadsAsItsPasswordOrAsNone)
{
    const std::string protectedValue = SavedPassword::Protect("секрет12");
    ASSERT_EQ(protectedValue.compare(0, 3, "DP:"), 0) << protectedValue;
    // An empty password stays empty on disk, with no prefix.
    EXPECT_EQ(SavedPassword::Protect(""), "");
    const struct {
        const char* what;
        std::string stored;
        std::string password;
    } cases[] = {
        {"empty", "", ""},
        {"protected", protectedValue, "секрет12"},
        {"older form", SavedPassword::Scramble("pass1"), "pass1"},
        {"protected by another user or machine", "DP:0011AA", ""},
        {"prefix alone", "DP:", ""},
        {"not hexadecimal", "DP:ZZ", ""},
        {"odd number of digits", protectedValue + "0", ""},
        {"damaged", Damaged(protectedValue), ""},
    };
    // Each malformed or foreign form reads as an empty password; Unprotect is expected to return,
    // not throw, for every case.
    for (const auto& c : cases)
        EXPECT_EQ(SavedPassword::Unprotect(c.stored), c.password) << c.what;
}

TEST_F(Option, AProtectedPasswordThatCannotBeReadIsNoSavedPassword)
{
    // A protected value that cannot be read leaves the login and the save flag as stored and only
    // the password empty.
    std::ofstream(settings) << "[GENERAL]\nLOGIN=vasya\nPASSWORD=DP:0011AA\nNSAVE=1\n";
    TOption o(settings.c_str(), speechs.c_str());
    o.Load();
    EXPECT_EQ(o.GetLogin(), "vasya");
    EXPECT_EQ(o.GetPassword(), "");
    EXPECT_TRUE(o.GetSave());
}

}
