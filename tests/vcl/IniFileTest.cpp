/*
 * Tests the INI file wrapper against a real file in the temporary folder: reading from a missing
 * file, round trips of Cyrillic text, integers and values that contain '=', the length limit of
 * the profile functions, and writes to a write-protected file. The fixture gives each test the
 * same path and deletes the file before and after, so each test starts with no file. Writes go
 * through one TIniFile and are checked by reading through the same object or a new one.
 */
#include "support/TestEnv.h"
#include "vcl/IniFiles.h"
#include <gtest/gtest.h>

namespace {

class IniFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path_ = AnsiString(temp) + "vcl_ini_test.ini";
        // Deleting first means each test starts with no file, even after a run that stopped before
        // TearDown.
        DeleteFileA(path_.c_str());
    }
    void TearDown() override { DeleteFileA(path_.c_str()); }
    AnsiString path_;
};

TEST_F(IniFile, MissingFileGivesDefaultsAndEmptyLists)
{
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("GENERAL", "CHOST", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("GENERAL", "CPORT", 14040), 14040);
    EXPECT_FALSE(ini.SectionExists("GENERAL"));
    TStringList l;
    // The list starts non-empty, which shows that ReadSections and ReadSection clear it rather
    // than append to it.
    l.Add("stale");
    ini.ReadSections(&l);
    EXPECT_EQ(l.Count(), 0);
    ini.ReadSection("GENERAL", &l);
    EXPECT_EQ(l.Count(), 0);
    // Deleting from a file that does not exist must not throw.
    ini.DeleteKey("GENERAL", "CHOST");
    ini.EraseSection("GENERAL");
}

TEST_F(IniFile, RoundTripsRussianTextAndValuesWithEquals)
{
    {
        TIniFile ini(path_);
        ini.WriteString("GENERAL", "LOGIN", "Игрок");
        // Keys with empty values still count: the section exists and ReadSection lists both keys.
        ini.WriteString("FRIENDSLIST-Игрок", "Друг 1", "");
        ini.WriteString("FRIENDSLIST-Игрок", "Друг 2", "");
        ini.WriteString("GENERAL", "URL", "http://x/?a=1&b=2");
        ini.WriteInteger("GENERAL", "CPORT", -15);
        // "12x" is not a whole integer, so ReadInteger returns the default 7 rather than a partial
        // 12.
        ini.WriteString("GENERAL", "BAD", "12x");
    }
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("GENERAL", "LOGIN", ""), "Игрок");
    EXPECT_EQ(ini.ReadString("GENERAL", "URL", ""), "http://x/?a=1&b=2");
    EXPECT_EQ(ini.ReadInteger("GENERAL", "CPORT", 0), -15);
    EXPECT_EQ(ini.ReadInteger("GENERAL", "BAD", 7), 7);
    EXPECT_TRUE(ini.SectionExists("FRIENDSLIST-Игрок"));
    EXPECT_TRUE(ini.ValueExists("GENERAL", "URL"));

    TStringList l;
    ini.ReadSections(&l);
    // Sections come back in the order in which they were first written.
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Strings[0], "GENERAL");
    EXPECT_EQ(l.Strings[1], "FRIENDSLIST-Игрок");

    ini.ReadSection("FRIENDSLIST-Игрок", &l);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Strings[0], "Друг 1");
    EXPECT_EQ(l.Strings[1], "Друг 2");

    ini.ReadSectionValues("GENERAL", &l);
    // There are four entries (LOGIN, URL, CPORT and BAD), each as key=value. Values splits at the
    // first '=', so the URL keeps its own '=' signs.
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Strings[0], "LOGIN=Игрок");
    EXPECT_EQ(l.Values("URL"), "http://x/?a=1&b=2");

    ini.DeleteKey("GENERAL", "URL");
    EXPECT_FALSE(ini.ValueExists("GENERAL", "URL"));
    ini.EraseSection("FRIENDSLIST-Игрок");
    EXPECT_FALSE(ini.SectionExists("FRIENDSLIST-Игрок"));
}

TEST_F(IniFile, LongValueIsReadWhole)
{
    TIniFile ini(path_);
    // The read must return all 10000 bytes, not a prefix.
    const AnsiString value(std::string(10000, 'ж'));
    ini.WriteString("S", "K", value);
    EXPECT_EQ(ini.ReadString("S", "K", ""), value);
}

// The profile functions cannot take a text longer than MaxText: one from a hostile line (a
// nick of 100 KB) must neither reach them nor touch what the file holds.
TEST_F(IniFile, ATextTooLongForTheProfileFunctionsLeavesTheFileAsItWas)
{
    const AnsiString tooLong(std::string(TIniFile::MaxText + 1, 'A'));
    // A text of exactly MaxText bytes is the longest accepted; it must be stored and read back
    // unchanged.
    const AnsiString longest(std::string(TIniFile::MaxText, 'Ж'));
    TIniFile ini(path_);
    ini.WriteString("FRIENDS", "bob", "1");
    ini.WriteString("FRIENDS", "carl", "1");
    ini.WriteString("GENERAL", "LONGEST", longest);
    // Snapshot of the section names and both sections' key=value lines, compared before and after
    // each rejected call.
    const auto content = [&] {
        TStringList sections, friends, general;
        ini.ReadSections(&sections);
        ini.ReadSectionValues("FRIENDS", &friends);
        ini.ReadSectionValues("GENERAL", &general);
        return (sections.Text() + friends.Text() + general.Text()).str();
    };
    const std::string before = content();
    EXPECT_TRUE(ini.ReadString("GENERAL", "LONGEST", "") == longest);

    const struct {
        const char* what;
        AnsiString section, key, value;
    } writes[] = {
        {"section", tooLong, "bob", "1"},
        {"key", "FRIENDS", tooLong, "1"},
        {"value", "FRIENDS", "bob", tooLong},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        EXPECT_THROW(ini.WriteString(w.section, w.key, w.value), EIniTextTooLong);
        // This is true only in the case where the value is the too-long part; then section and key
        // are valid and bob keeps "1". Otherwise the too-long section or key names nothing that
        // can exist, so deleting it must not throw and reading it gives the default.
        const bool fits = w.value == tooLong;
        if (!fits) {
            EXPECT_NO_THROW(ini.DeleteKey(w.section, w.key));
        }
        EXPECT_EQ(ini.ReadString(w.section, w.key, "none").str(), fits ? "1" : "none");
        EXPECT_EQ(content(), before);
    }
    EXPECT_NO_THROW(ini.EraseSection(tooLong));
    TStringList l;
    l.Add("stale");
    ini.ReadSection(tooLong, &l);
    EXPECT_EQ(l.Count(), 0);
    l.Add("stale");
    ini.ReadSectionValues(tooLong, &l);
    EXPECT_EQ(l.Count(), 0);
    // An absent key returns the too-long default unchanged, and an existing key still returns its
    // stored value.
    EXPECT_TRUE(ini.ReadString("FRIENDS", "dave", tooLong) == tooLong);
    EXPECT_EQ(ini.ReadString("FRIENDS", "bob", tooLong).str(), "1");
    EXPECT_EQ(content(), before);
}

// A file that may not be written: every kind of write throws and the file stays as it was.
TEST_F(IniFile, EveryWriteToAWriteProtectedFileThrows)
{
    TIniFile ini(path_);
    ini.WriteString("FRIENDS", "bob", "1");
    // From here the file cannot be written until protect goes out of scope.
    testenv::WriteProtectedFile protect(path_.str());
    EXPECT_THROW(ini.WriteString("FRIENDS", "carl", "1"), EIniFileException);
    EXPECT_THROW(ini.DeleteKey("FRIENDS", "bob"), EIniFileException);
    EXPECT_THROW(ini.EraseSection("FRIENDS"), EIniFileException);
    EXPECT_NO_THROW(ini.DeleteKey("FRIENDS", "dave")) << "nothing to delete, nothing written";
    EXPECT_NO_THROW(ini.EraseSection("GENERAL")) << "nothing to erase, nothing written";
    // Reads keep working on the protected file, and the failed DeleteKey left bob in place.
    EXPECT_EQ(ini.ReadString("FRIENDS", "bob", "").str(), "1");
}

}
