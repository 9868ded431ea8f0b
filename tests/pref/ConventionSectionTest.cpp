/*
 * Checks how a conventions record is written to and read from the CONVENTION section of an ini
 * file. Each test works on one file in the temp folder, which is deleted before and after the
 * test. The test fills the file by hand or with WriteConventionSection through a TSettingsWriter,
 * and reads it with ReadConventionSection through a TIniFile. SectionLines then shows what the
 * section holds after writing, or after a read that changes the file. Each writer lives in its own
 * block, so it is destroyed before the file is read back.
 */
#include "ConventionSection.h"
#include "PrefTestKit.h"
#include "TSettingsWriter/TSettingsWriter.h"
#include "vcl/IniFiles.h"
#include <windows.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ConventionSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GetTempPathA's result ends in a backslash, so the file name is appended directly.
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "pref_convention_test.ini";
        // Removes a file left over from an earlier run, so every test starts without one.
        DeleteFileA(path_.c_str());
    }
    void TearDown() override { DeleteFileA(path_.c_str()); }

    std::string FileText() const
    {
        // Binary mode keeps the "\r\n" line ends as written; SectionLines strips the "\r" itself.
        std::ifstream in(path_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    // The lines of the section "CONVENTION" in the file, line ends dropped.
    std::vector<std::string> SectionLines() const
    {
        std::istringstream in(FileText());
        std::vector<std::string> lines;
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            // getline splits only at "\n", so a Windows line end would leave "\r" on each line.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // A bracketed line switches the state: only lines under "[CONVENTION]" are kept, up to
            // the next header. Blank lines are skipped.
            if (!line.empty() && line[0] == '[')
                inside = line == "[CONVENTION]";
            else if (inside && !line.empty())
                lines.push_back(line);
        }
        return lines;
    }

    std::string path_;
};

TEST_F(ConventionSection, WritesTwentyTwoBareKeysAfterErasingTheSection)
{
    // The old section holds OLD and PASSES_SLIDE, and another section follows it. Writing must
    // erase both keys and leave SKIN=x in [GENERAL].
    WriteFile("[CONVENTION]\r\nOLD=1\r\nPASSES_SLIDE=OFF\r\n[GENERAL]\r\nSKIN=x\r\n");
    TPrefConventions conventions;
    conventions.ParseLine("MIN_R", "1500.5");
    conventions.ParseLine("PARTY_END", "TIME_PLAY 90");
    {
        TSettingsWriter file(path_.c_str());
        WriteConventionSection(file, conventions);
    }
    // The 22 keys in the order written: defaults, except MIN_R and PARTY_END, which were parsed
    // above. PASSES_SLIDE is not among them.
    const std::vector<std::string> expected = {
        "PLAY_KIND=SOCHI", "MIN_R=1500.5", "PARTY_END=TIME_PLAY 90", "CONSOLATION=X1", "FIRST_MOVE=DARK",
        "GENTLEMAN_WHIST=OFF", "JUMPS_IN_TRADING=ON", "MISER_TRADE=9_MNB_9NB", "PASSES_BOUGHT=SHOW",
        "PASSES_END=6_7_8X3_6", "PASSES_PROGRESS=1_2_3_3", "PASSES_TO=M1", "POOL_END=SINGLE",
        "RESPONCIBLE_WHIST=ON", "STALINGRAD=ON", "UNDERTAKE_COEFF=1", "WHIST_8_9_RESPONCIBLE=BOTH",
        "WHIST_10=CHECK", "WHIST_PASS_HALF=ON", "WITHOUT_3=ON", "PASSES_NOTRICKS=1", "PLAYERS=3"};
    EXPECT_EQ(SectionLines(), expected);
    EXPECT_NE(FileText().find("SKIN=x"), std::string::npos);
}

TEST_F(ConventionSection, ReadsBackWhatWasWrittenButKeepsPassesSlide)
{
    TPrefConventions written;
    written.SetLeningrad();
    written.ParseLine("MIN_R", "-12.75");
    written.ParseLine("PARTY_END", "TIME_FINISH 45");
    written.ParseLine("PLAYERS", "4");
    written.ParseLine("PASSES_SLIDE", "OFF");
    {
        TSettingsWriter file(path_.c_str());
        WriteConventionSection(file, written);
    }
    TPrefConventions read;
    // The reading record starts with PASSES_SLIDE ON. The written record is switched to ON too, so
    // the block comparison shows that nothing else differs and that the file's OFF is not read.
    read.ParseLine("PASSES_SLIDE", "ON");
    TIniFile ini(path_.c_str());
    EXPECT_TRUE(ReadConventionSection(ini, read));
    written.ParseLine("PASSES_SLIDE", "ON");
    EXPECT_EQ(read.BlockLines(), written.BlockLines());
    // -12.75 is exact in a float, so exact equality is expected.
    EXPECT_EQ(read.minRating, -12.75f);

    // An entry PASSES_SLIDE put in by hand does not change it either.
    WriteFile(FileText() + "PASSES_SLIDE=OFF\r\n");
    TIniFile again(path_.c_str());
    EXPECT_TRUE(ReadConventionSection(again, read));
    EXPECT_EQ(read.FormatKey(TPrefConventions::ckPassesSlide, 1), "ON");
}

TEST_F(ConventionSection, PoolLengthIsDeletedBeforeReading)
{
    WriteFile("[CONVENTION]\r\nPLAY_KIND=ROSTOV\r\nPOOL_LENGTH=30\r\nPARTY_END=POOL 30\r\n");
    TPrefConventions conventions;
    TIniFile ini(path_.c_str());
    EXPECT_TRUE(ReadConventionSection(ini, conventions));
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayKind, 1), "ROSTOV");
    EXPECT_EQ(conventions.GetPartyEndValue(), 30);
    // The read removed POOL_LENGTH from the file itself: the section now holds only the other two
    // keys.
    EXPECT_EQ(SectionLines(), (std::vector<std::string>{"PLAY_KIND=ROSTOV", "PARTY_END=POOL 30"}));
}

TEST_F(ConventionSection, FirstUnknownKeyEndsTheReading)
{
    WriteFile("[CONVENTION]\r\nPLAYERS=4\r\nMIN_R=1500\r\nSOMETHING=1\r\nPLAY_KIND=ROSTOV\r\n");
    TPrefConventions conventions;
    TIniFile ini(path_.c_str());
    // The read stops at SOMETHING and returns false. PLAYERS and MIN_R, which came before it, are
    // taken; PLAY_KIND, after it, is not, so the default SOCHI stays.
    EXPECT_FALSE(ReadConventionSection(ini, conventions));
    EXPECT_EQ(conventions.GetPlayers(), 4);
    EXPECT_TRUE(conventions.minRatingSet);
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayKind, 1), "SOCHI");
}

TEST_F(ConventionSection, EntryTextIsCutAtItsFirstBlankAfterEqualsSignsBecomeBlanks)
{
    TPrefConventions conventions;
    // Equals signs become blanks: "PARTY_END TIME_PLAY 60" gives key PARTY_END and party-end mode
    // 1 with the value 60.
    EXPECT_TRUE(conventions.ParseSettingsEntry("PARTY_END=TIME_PLAY=60"));
    EXPECT_EQ(conventions.partyEndMode, 1);
    EXPECT_EQ(conventions.GetPartyEndValue(), 60);
    EXPECT_TRUE(conventions.ParseSettingsEntry("PLAY_KIND=LENINGRAD"));
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayKind, 1), "LENINGRAD");
    // A leading "=" turns into a leading blank, so the key is empty and the entry is refused; the
    // default of three players stays.
    EXPECT_FALSE(conventions.ParseSettingsEntry("=PLAYERS=5"));
    EXPECT_FALSE(conventions.ParseSettingsEntry(""));
    EXPECT_EQ(conventions.GetPlayers(), 3);
}

}
