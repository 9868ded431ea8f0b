/*
 * Parses a space-separated player line into a TUserData. The line gives the nick and a status
 * mark, then a place or rating fields depending on the kind word, then attributes; of these, only
 * S, which sets the role, is applied.
 */
#include "UserList/TUserData.h"
#include "TextScan/TextScan.h"
#include "bcbAnsiString/StrUtils.h"
#include <string_view>

namespace {
void SetRole(TUserData& record, uint8_t role, const bcbAnsiString& text)
{
    record.Role = role;
    record.RoleText = text;
}

void ApplyStatusAttribute(TUserData& record, bcbAnsiString value)
{
    if (value == "V")
        SetRole(record, TUserData::roVip, "VIP");
    else if (value == "A")
        SetRole(record, TUserData::roAdmin, "Админ");
    else if (value == "M")
        SetRole(record, TUserData::roModerator, "Модер");
    else {
        // Any other value loses its single quotes and becomes the role text under roOther: e.g.
        // 'Guest' becomes Guest.
        value.Trim("'");
        SetRole(record, TUserData::roOther, value);
    }
}
}

void ParseUserRecord(TUserData& record, const bcbAnsiString& decimalPoint, std::string_view line)
{
    // The words are cut off a view: only the fields kept are copied.
    std::string_view rest = line;
    record.Nick = TextOfView(CutWordOff(rest));
    const std::string_view status = CutWordOff(rest);
    // R gives stMarkR, D gives stLeft, and any other word, even a missing one, gives stPresent.
    record.Status = status == "R" ? TUserData::stMarkR : status == "D" ? TUserData::stLeft : TUserData::stPresent;

    const std::string_view kind = CutWordOff(rest);
    if (kind == "P") {
        record.Place = TextOfView(CutWordOff(rest));
    } else if (kind == "R") {
        char point = decimalPoint.IsEmpty() ? '\0' : decimalPoint[0];
        record.Rating = TextToFloat(TextOfView(CutWordOff(rest)), point);
        record.FirstCount = TextToInt(TextOfView(CutWordOff(rest)));
        record.SecondCount = TextToInt(TextOfView(CutWordOff(rest)));
    }

    // The nick p1 becomes admin here; an S attribute read later can still replace that role.
    if (record.Nick == "p1")
        SetRole(record, TUserData::roAdmin, "Админ");

    bcbAnsiString attributes = TextOfView(rest);
    for (;;) {
        // Splits at spaces outside single quotes, so a quoted value may hold spaces; an empty
        // piece ends the loop.
        bcbAnsiString attribute = CutFirstOutside(attributes, ' ', "'");
        if (attribute.IsEmpty())
            break;
        // e.g. "S:V" gives the name S and the value V, so the role becomes VIP.
        bcbAnsiString name = CutFirst(attribute, ":");
        if (name == "S")
            ApplyStatusAttribute(record, attribute);
    }
}
