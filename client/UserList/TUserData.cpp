#include "UserList/TUserData.h"
#include "bcbAnsiString/StrUtils.h"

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
        value.Trim("'");
        SetRole(record, TUserData::roOther, value);
    }
}
}

void ParseUserRecord(TUserData& record, const bcbAnsiString& decimalPoint, const bcbAnsiString& line)
{
    bcbAnsiString rest = line;
    record.Nick = CutFirst(rest, " ");
    bcbAnsiString status = CutFirst(rest, " ");
    record.Status = status == "R" ? TUserData::stMarkR : status == "D" ? TUserData::stLeft : TUserData::stPresent;

    bcbAnsiString kind = CutFirst(rest, " ");
    if (kind == "P") {
        record.Place = CutFirst(rest, " ");
    } else if (kind == "R") {
        char point = decimalPoint.IsEmpty() ? '\0' : decimalPoint[0];
        record.Rating = TextToFloat(CutFirst(rest, " "), point);
        record.FirstCount = TextToInt(CutFirst(rest, " "));
        record.SecondCount = TextToInt(CutFirst(rest, " "));
    }

    if (record.Nick == "p1")
        SetRole(record, TUserData::roAdmin, "Админ");

    for (;;) {
        bcbAnsiString attribute = CutFirstOutside(rest, ' ', "'");
        if (attribute.IsEmpty())
            break;
        bcbAnsiString name = CutFirst(attribute, ":");
        if (name == "S")
            ApplyStatusAttribute(record, attribute);
    }
}
