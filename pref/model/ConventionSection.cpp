/*
 * Writes the table's conventions to the CONVENTION section and reads them back entry by entry
 * through TPrefConventions::ParseLine.
 */
#include "ConventionSection.h"
#include "bcbAnsiString/StrUtils.h"
#include "TSettingsWriter/TSettingsWriter.h"
#include "vcl/IniFiles.h"

const char* const kConventionSection = "CONVENTION";

void WriteConventionSection(TSettingsWriter& file, const TPrefConventions& conventions)
{
    file.EraseSection(kConventionSection);
    for (const auto& entry : conventions.SettingsEntries())
        file.WriteString(kConventionSection, AnsiString(entry.first), AnsiString(entry.second));
}

bool ReadConventionSection(const TIniFile& ini, TPrefConventions& conventions, bcbAnsiString* refusedValue)
{
    // Removed from the file through a separate writer before the section is read.
    TSettingsWriter(ini.FileName()).DeleteKey(kConventionSection, "POOL_LENGTH");
    TStringList entries;
    ini.ReadSectionValues(kConventionSection, &entries);
    const unsigned char passesSlide = conventions.rules[TPrefConventions::ckPassesSlide];
    bool known = true;
    for (int i = 0; i < entries.Count() && known; ++i) {
        // Entries come as KEY=VALUE; every '=' becomes a blank and the key is cut at the first
        // blank, so WHIST_10=CHECK gives key WHIST_10 and value CHECK.
        bcbAnsiString value = ReplaceChar(bcbAnsiString(entries.Strings[i]), '=', " ");
        const bcbAnsiString key = CutFirst(value, " ");
        known = conventions.ParseLine(key, value);
        if (!known && refusedValue)
            *refusedValue = value;
    }
    conventions.rules[TPrefConventions::ckPassesSlide] = passesSlide;
    return known;
}
