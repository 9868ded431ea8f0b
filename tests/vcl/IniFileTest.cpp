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
    l.Add("stale");
    ini.ReadSections(&l);
    EXPECT_EQ(l.Count(), 0);
    ini.ReadSection("GENERAL", &l);
    EXPECT_EQ(l.Count(), 0);
    ini.DeleteKey("GENERAL", "CHOST");
    ini.EraseSection("GENERAL");
}

TEST_F(IniFile, RoundTripsRussianTextAndValuesWithEquals)
{
    {
        TIniFile ini(path_);
        ini.WriteString("GENERAL", "LOGIN", "Игрок");
        ini.WriteString("FRIENDSLIST-Игрок", "Друг 1", "");
        ini.WriteString("FRIENDSLIST-Игрок", "Друг 2", "");
        ini.WriteString("GENERAL", "URL", "http://x/?a=1&b=2");
        ini.WriteInteger("GENERAL", "CPORT", -15);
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
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Strings[0], "GENERAL");
    EXPECT_EQ(l.Strings[1], "FRIENDSLIST-Игрок");

    ini.ReadSection("FRIENDSLIST-Игрок", &l);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Strings[0], "Друг 1");
    EXPECT_EQ(l.Strings[1], "Друг 2");

    ini.ReadSectionValues("GENERAL", &l);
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
    const AnsiString value(std::string(10000, 'ж'));
    ini.WriteString("S", "K", value);
    EXPECT_EQ(ini.ReadString("S", "K", ""), value);
}

}
