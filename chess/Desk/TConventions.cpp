/*
 * Keeps conventions as name/value pairs in first-stored order behind a virtual accept check. The
 * chess subclass accepts four names and decodes each one into a typed field while it is stored.
 * One Set call therefore updates both the typed field and the stored text.
 */
#include "Desk/TConventions.h"
#include "ChessInterface/ChessNumbers.h"

bool TCustomConventions::SetValue(const bcbAnsiString&, const bcbAnsiString&)
{
    return true;
}

bool TCustomConventions::Set(const bcbAnsiString& name, const bcbAnsiString& value)
{
    // A pair the subclass rejects is not stored.
    if (!SetValue(name, value))
        return false;
    for (TConvUnit& unit : Units)
        if (unit.Name == name) {
            unit.Value = value;
            return true;
        }
    Units.push_back(TConvUnit{name, value});
    return true;
}

bcbAnsiString TCustomConventions::GetLine() const
{
    // Index is unsigned, so it needs no check for negative values.
    if (Index >= Units.size())
        return bcbAnsiString();
    return Units[Index].Name + " " + Units[Index].Value;
}

namespace {
bool SetSwitch(const bcbAnsiString& value, unsigned char& flag)
{
    // Only the exact texts "ON" and "OFF" are taken; any other text leaves the flag unchanged and
    // the pair is rejected.
    if (value == "ON")
        flag = 1;
    else if (value == "OFF")
        flag = 0;
    else
        return false;
    return true;
}
}

bool TChessConventions::SetValue(const bcbAnsiString& name, const bcbAnsiString& value)
{
    if (name == "OBSERV_SAYS")
        return SetSwitch(value, ObservSays);
    if (name == "OBSERV_PRESENT")
        return SetSwitch(value, ObservPresent);
    if (name == "PLAY_TIME") {
        PlayTime = ReadLineCount(value);
        return true;
    }
    if (name == "MIN_RAIT") {
        // "OFF" turns the limit off and zeroes it. Any other text turns the limit on and is read
        // as a number.
        if (value == "OFF") {
            MinRait = 0;
            MinRaitOn = 0;
        } else {
            MinRaitOn = 1;
            MinRait = ReadLineInt(value);
        }
        return true;
    }
    return false;
}
