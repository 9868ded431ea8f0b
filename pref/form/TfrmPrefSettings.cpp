/*
 * Saves and loads the table's user settings, skin name and conventions in the INI file that
 * m_Settings.IniName names under the PREF folder, and every method returns at once when that name
 * is empty. A missing key reads as "-1", which the helpers treat as keeping the current value. On
 * load, LOAD_PARAMS gates the skin and general keys and LOAD_CONVENTIONS gates LoadConventions,
 * and a stored "0" also clears the matching flag. The phrase list is loaded and saved through its
 * own object in the folder PrefFilePath gives.
 */
#include "ConventionSection.h"
#include "PrefExcept.h"
#include "PrefFiles.h"
#include "TPictureCard.h"
#include "TfrmPref.h"
#include "TSettingsWriter/TSettingsWriter.h"
#include "TextScan/TextScan.h"
#include "vcl/IniFiles.h"

const char* const kGeneralSection = "GENERAL";
const char* const kSkinSection = "SKIN";
// Default returned for a missing key. A key whose stored text is exactly -1 is treated the same
// way.
const char* const kNotStored = "-1";

namespace {

AnsiString SettingsPath(const TPrefSettings& settings)
{
    return PrefFilePath(AnsiString("PREF\\") + settings.IniName.CStr());
}

AnsiString ReadKey(const TIniFile& ini, const char* section, const char* key)
{
    return ini.ReadString(section, key, kNotStored);
}

// A flag key: true exactly for "1"; a key not stored leaves the field.
void ReadFlag(const TIniFile& ini, const char* key, bool& field)
{
    const AnsiString text = ReadKey(ini, kGeneralSection, key);
    if (text != kNotStored)
        field = text == "1";
}

// The leading decimal number of the text, 0 without one; bounded to the int range.
long Number(const AnsiString& text)
{
    return static_cast<long>(ReadTextNumber(text.c_str()).value);
}

// A number key; one outside 0..largest leaves the field.
void ReadNumber(const TIniFile& ini, const char* key, unsigned char& field, long largest)
{
    const AnsiString text = ReadKey(ini, kGeneralSection, key);
    if (text == kNotStored)
        return;
    const long value = Number(text);
    // For example, with largest 2 the text "2" is stored and "5" is ignored, so the field keeps
    // its value.
    if (value >= 0 && value <= largest)
        field = static_cast<unsigned char>(value);
}

// "1" or "-1" with the field set: read; "0": the field cleared; anything else: not read.
bool Allowed(const AnsiString& text, bool& field)
{
    // If LOAD_PARAMS is missing while LoadParams is true, loading is allowed. If it is missing
    // while LoadParams is false, loading is refused and the field stays false.
    if (text == "1" || (text == kNotStored && field)) {
        field = true;
        return true;
    }
    if (text == "0")
        field = false;
    return false;
}

}

void TfrmPref::SaveSettings()
{
    if (m_Settings.IniName.IsEmpty())
        return;
    TSettingsWriter file(SettingsPath(m_Settings));
    file.WriteInteger(kGeneralSection, "USE_TRAY", m_Settings.Tray);
    file.WriteInteger(kGeneralSection, "SOUND_EVENT", m_Settings.Sound);
    file.WriteInteger(kGeneralSection, "BOUGHT_DRAWUP", m_Settings.RaiseTalon);
    file.WriteInteger(kGeneralSection, "DROP_CARDS", m_Settings.MoveMode);
    file.WriteInteger(kGeneralSection, "FORVARD_MESSAGE", m_Settings.HearHall);
    file.WriteInteger(kGeneralSection, "ACTIVE_SHEET", pcUtilitsPanel->ActivePageIndex());
    file.WriteInteger(kGeneralSection, "SORT_CARDS_MODE", m_Settings.SortMode);
    file.WriteInteger(kGeneralSection, "DESC_SORT", m_Settings.Descending);
    file.WriteInteger(kGeneralSection, "LOAD_PARAMS", m_Settings.LoadParams);
    file.WriteInteger(kGeneralSection, "LOAD_CONVENTIONS", m_Settings.LoadConventions);
    m_Settings.Phrases.SetFolder(bcbAnsiString(PrefFilePath("")));
    m_Settings.Phrases.Save();
}

void TfrmPref::LoadSettings()
{
    if (m_Settings.IniName.IsEmpty())
        return;
    m_Settings.Phrases.SetFolder(bcbAnsiString(PrefFilePath("")));
    m_Settings.Phrases.Load();
    const TIniFile ini(SettingsPath(m_Settings));
    if (Allowed(ReadKey(ini, kGeneralSection, "LOAD_PARAMS"), m_Settings.LoadParams)) {
        const AnsiString skin = ini.ReadString(kSkinSection, "NAME", "");
        if (!skin.IsEmpty() && m_Pictures) {
            try {
                // A skin that cannot be found only shows an error, and the remaining keys are
                // still read.
                OnSkinChanged(bcbAnsiString(skin));
            } catch (const Pref_SkinNotFound&) {
                ShowError("Исключение", "Указанный Вами скин не найден");
            }
        }
        ReadFlag(ini, "USE_TRAY", m_Settings.Tray);
        ReadFlag(ini, "SOUND_EVENT", m_Settings.Sound);
        ReadFlag(ini, "FORVARD_MESSAGE", m_Settings.HearHall);
        ReadNumber(ini, "DROP_CARDS", m_Settings.MoveMode, 2);
        ReadNumber(ini, "SORT_CARDS_MODE", m_Settings.SortMode, 3);
        const AnsiString sheet = ReadKey(ini, kGeneralSection, "ACTIVE_SHEET");
        if (sheet != kNotStored) {
            const long index = Number(sheet);
            // The stored page index is used only if it fits the panel's current page count.
            if (index >= 0 && index < pcUtilitsPanel->PageCount())
                pcUtilitsPanel->SetActivePageIndex(static_cast<int>(index));
        }
        ReadFlag(ini, "BOUGHT_DRAWUP", m_Settings.RaiseTalon);
        ReadFlag(ini, "DESC_SORT", m_Settings.Descending);
    }
    // LOAD_CONVENTIONS is read whatever LOAD_PARAMS says, so the flag survives even when parameter
    // loading is off.
    ReadFlag(ini, "LOAD_CONVENTIONS", m_Settings.LoadConventions);
}

void TfrmPref::SaveSkinAndConventions()
{
    if (m_Settings.IniName.IsEmpty())
        return;
    TSettingsWriter file(SettingsPath(m_Settings));
    if (m_Pictures)
        file.WriteString(kSkinSection, "NAME", AnsiString(m_Pictures->GetReader().GetCurrentSkinName().CStr()));
    WriteConventionSection(file, m_Conventions);
}

bool TfrmPref::LoadConventions()
{
    if (m_Settings.IniName.IsEmpty())
        return true;
    const TIniFile ini(SettingsPath(m_Settings));
    if (!Allowed(ReadKey(ini, kGeneralSection, "LOAD_CONVENTIONS"), m_Settings.LoadConventions))
        return true;
    bcbAnsiString refused;
    // refused receives the text reported on failure, and the false return tells the caller that
    // reading the conventions failed.
    if (ReadConventionSection(ini, m_Conventions, &refused))
        return true;
    ShowError("Ошибка", bcbAnsiString("Невозможно прочитать параметры из INI файла: ") + refused);
    return false;
}
