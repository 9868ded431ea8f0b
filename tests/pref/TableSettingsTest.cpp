/*
 * Opens a PrefTable over prams.ini files written in named forms. The tests check what m_Settings,
 * the utilities panel page and the current skin took, what SaveSettings writes, and how
 * LoadConventions reads the CONVENTION section. Read gathers these values into Loaded so that each
 * case compares field by field. Error boxes are checked with ExpectErrorWindow, or through Boxes
 * being empty when none must appear. Tests that change the shared PREF folder remove their
 * additions at the end.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrefTableKit.h"
#include "TPictureCard.h"
#include "support/PrefTableFiles.h"

using tablekit::PrefTable;
using tablekit::Text;

namespace {

std::string Prams()
{
    return PrefTable::Root() + "PREF\\prams.ini";
}

// Returns "-1" when the key is missing; values are cut to 511 characters.
std::string ReadPrams(const std::string& section, const std::string& key)
{
    char value[512] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "-1", value, sizeof value, Prams().c_str());
    return value;
}

// What a table took from the settings file.
struct Loaded {
    // The field order must match the brace lists in Read and in the cases.
    bool tray, sound, raiseTalon, hearHall, descending, loadParams, loadConventions;
    int moveMode, sortMode, sheet;
    std::string skin;
};

// The sheet comes from the utilities panel's active page, and the skin from the picture reader's
// current name.
Loaded Read(TfrmPref* table)
{
    const TPrefSettings& s = table->m_Settings;
    return {s.Tray,         s.Sound,         s.RaiseTalon,         s.HearHall,
            s.Descending,   s.LoadParams,    s.LoadConventions,    s.MoveMode,
            s.SortMode,     table->pcUtilitsPanel->ActivePageIndex(),
            Text(table->m_Pictures->GetReader().GetCurrentSkinName())};
}

}

TEST_F(PrefTable, SettingsAreLoadedAsTheFileAllows)
{
    const std::string second = prefskin::SecondLook().name;
    struct Case {
        const char* form;
        Loaded expected;
    };
    // The defaults are tray and sound on, sort mode 3, sheet 0 and "Стандартный". In
    // "params_five", loadParams is true, yet the skin the form names is not applied. In
    // "bad_numbers", sortMode is 0 rather than 3. In "params_off", neither settings nor
    // conventions load.
    const Case cases[] = {
        {"fresh", {true, true, false, false, false, true, true, 0, 3, 0, "Стандартный"}},
        {"full", {false, false, true, true, true, true, true, 2, 1, 1, second}},
        {"params_off", {true, true, false, false, false, false, false, 0, 3, 0, "Стандартный"}},
        {"params_five", {true, true, false, false, false, true, true, 0, 3, 0, "Стандартный"}},
        {"bad_numbers", {true, true, false, false, false, true, true, 0, 0, 0, "Стандартный"}},
        {"sheet_out_of_range", {true, true, false, false, false, true, true, 0, 3, 0, "Стандартный"}},
        {"empty", {true, true, false, false, false, true, true, 0, 3, 0, "Стандартный"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Each case opens a fresh table and closes it afterwards, so no state carries over. Boxes
        // being empty means no error window was shown.
        WritePrams(c.form);
        ASSERT_TRUE(Open());
        const Loaded got = Read(Table());
        const Loaded& e = c.expected;
        EXPECT_EQ(got.tray, e.tray);
        EXPECT_EQ(got.sound, e.sound);
        EXPECT_EQ(got.raiseTalon, e.raiseTalon);
        EXPECT_EQ(got.hearHall, e.hearHall);
        EXPECT_EQ(got.descending, e.descending);
        EXPECT_EQ(got.loadParams, e.loadParams);
        EXPECT_EQ(got.loadConventions, e.loadConventions);
        EXPECT_EQ(got.moveMode, e.moveMode);
        EXPECT_EQ(got.sortMode, e.sortMode);
        EXPECT_EQ(got.sheet, e.sheet);
        EXPECT_EQ(got.skin, e.skin);
        EXPECT_TRUE(Boxes().empty());
        CloseAll();
    }
}

TEST_F(PrefTable, ASkinThatIsNotInstalledIsReportedAndTheRestStillLoads)
{
    // Sound is false, which shows the other settings still load even though the skin stays
    // standard and an error is shown.
    WritePrams("skin_missing");
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Table()->m_Settings.Sound);
    EXPECT_EQ(Text(Table()->m_Pictures->GetReader().GetCurrentSkinName()), "Стандартный");
    ExpectErrorWindow("Исключение", "Указанный Вами скин не найден");
}

// A skin whose arguments break their bounds, or whose picture the system cannot make, is
// reported as not found and the table keeps its skin and pictures.
TEST_F(PrefTable, AnUnusableSkinIsReportedAndTheTableKeepsItsSkin)
{
    const prefskin::TSkinLook& second = prefskin::SecondLook();
    const struct {
        const char* what;
        prefskin::Bytes data;
    } cases[] = {
        {"cards far larger than their strip", prefskin::SkinDataWithArgs(second, 0, {32767, 32767, 13})},
        {"a picture too wide", prefskin::TooWideSkinData(second)},
    };
    const std::string catalogue = Root() + "PREF\\skin.ins";
    // Registers the skin "Плохой" in skin.ins. The section and bad.dat are removed at the end so
    // that later tests do not find them.
    WritePrivateProfileStringA("Плохой", "PATH", "bad.dat", catalogue.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefskin::SaveFile(Root() + "PREF\\bad.dat", c.data);
        const std::string prams = "[GENERAL]\r\nLOAD_PARAMS=1\r\n[SKIN]\r\nNAME=Плохой\r\n";
        preftable::WritePrams(Root(), {"bad_skin", prams, ""});
        ASSERT_TRUE(Open());
        TPictureCard* pictures = Table()->m_Pictures;
        ASSERT_NE(pictures, nullptr);
        EXPECT_EQ(Text(pictures->GetReader().GetCurrentSkinName()), "Стандартный");
        // The card width stays the standard one, so the pictures were not replaced.
        EXPECT_EQ(pictures->GetCardWidth(), prefskin::StandardLook().cardWidth);
        ExpectErrorWindow("Исключение", "Указанный Вами скин не найден");
        CloseAll();
    }
    // A null key deletes the whole section.
    WritePrivateProfileStringA("Плохой", nullptr, nullptr, catalogue.c_str());
    DeleteFileA((Root() + "PREF\\bad.dat").c_str());
}

TEST_F(PrefTable, HostileSettingsAreBoundedAndNumbersOutOfRangeLeaveTheirFields)
{
    WritePrams("hostile");
    ASSERT_TRUE(Open());
    const Loaded got = Read(Table());
    // USE_TRAY holds text other than "1", so tray is off. The other fields keep their defaults.
    EXPECT_FALSE(got.tray) << "a text other than \"1\"";
    EXPECT_EQ(got.moveMode, 0);
    EXPECT_EQ(got.sortMode, 3);
    EXPECT_EQ(got.sheet, 0);
    EXPECT_EQ(got.skin, "Стандартный");
    ExpectErrorWindow("Исключение", "Указанный Вами скин не найден");
}

TEST_F(PrefTable, SaveSettingsWritesTheGeneralKeys)
{
    // Only Tray, MoveMode, LoadConventions and the sheet are changed. The other keys must come out
    // with the values the table opened with.
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->m_Settings.Tray = false;
    table->m_Settings.MoveMode = 2;
    table->m_Settings.LoadConventions = false;
    table->pcUtilitsPanel->SetActivePageIndex(3);
    table->SaveSettings();
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"USE_TRAY", "0"},     {"SOUND_EVENT", "1"},     {"BOUGHT_DRAWUP", "0"}, {"DROP_CARDS", "2"},
        {"FORVARD_MESSAGE", "0"}, {"ACTIVE_SHEET", "3"}, {"SORT_CARDS_MODE", "3"}, {"DESC_SORT", "0"},
        {"LOAD_PARAMS", "1"},  {"LOAD_CONVENTIONS", "0"},
    };
    for (const auto& key : keys)
        EXPECT_EQ(ReadPrams("GENERAL", key.first), key.second) << key.first;
}

TEST_F(PrefTable, ConventionsAreReadUntilABadLineWhichIsReported)
{
    WritePrams("bad_convention");
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    const int players = table->m_Conventions.GetPlayers();
    TPrefConventions rostov;
    rostov.SetRostov();
    // On a bad line LoadConventions returns false. ckPlayKind then equals the Rostov set, and the
    // player count stays what it was before the call.
    EXPECT_FALSE(table->LoadConventions());
    EXPECT_EQ(table->m_Conventions.rules[TPrefConventions::ckPlayKind], rostov.rules[TPrefConventions::ckPlayKind]);
    EXPECT_EQ(table->m_Conventions.GetPlayers(), players) << "the lines after the bad one are not read";
    ExpectErrorWindow("Ошибка", "Невозможно прочитать параметры из INI файла: 1");
}

TEST_F(PrefTable, ConventionsLoadDropsThePoolLengthAndFollowsItsFlag)
{
    WritePrams("pool_length");
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    // After this load, POOL_LENGTH is gone from the file and reads as "-1".
    EXPECT_TRUE(table->LoadConventions());
    EXPECT_EQ(ReadPrams("CONVENTION", "POOL_LENGTH"), "-1");
    EXPECT_EQ(table->m_Conventions.GetPlayers(), 4);

    WritePrivateProfileStringA("GENERAL", "LOAD_CONVENTIONS", "0", Prams().c_str());
    WritePrivateProfileStringA("CONVENTION", "PLAYERS", "3", Prams().c_str());
    // With LOAD_CONVENTIONS=0 the call still returns true and clears m_Settings.LoadConventions,
    // but PLAYERS=3 is ignored.
    EXPECT_TRUE(table->LoadConventions());
    EXPECT_FALSE(table->m_Settings.LoadConventions);
    EXPECT_EQ(table->m_Conventions.GetPlayers(), 4) << "not read";
}
