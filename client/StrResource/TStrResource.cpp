/*
 * Reads the club dictionary from one ini section and looks up display names by key and kind.
 */
#include "StrResource/TStrResource.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/IniFiles.h"

void TStrResource::Load(const bcbAnsiString& path)
{
    units_.clear();
    TIniFile file{AnsiString(path)};
    TStringList lines;
    file.ReadSectionValues("__CLUBS__", &lines);
    for (int i = 0; i < lines.Count(); ++i) {
        TResourceUnit unit;
        unit.Value = bcbAnsiString(lines.Strings[i]);
        // Each line is key=value; CutFirst takes the key off the front and leaves the value. Every
        // loaded entry keeps kind 1.
        unit.Key = CutFirst(unit.Value, "=");
        units_.push_back(unit);
    }
}

bcbAnsiString TStrResource::Lookup(int kind, const bcbAnsiString& word) const
{
    // A linear search, so the first match in file order wins.
    for (const TResourceUnit& unit : units_)
        if (unit.Key == word && unit.Kind == kind)
            return unit.Value;
    return kind == 1 ? word : bcbAnsiString();
}
