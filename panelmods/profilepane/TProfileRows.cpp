/*
 * Fills the profile table from the server's profile lines and chooses which rows are shown.
 * OnUserInfo starts a profile with the nick, OnField stores each named field, and OnEndUserInfo
 * appends the club days to the register date, so it must follow the REGISTER_DATA field. ListRows
 * then sets the labels and the order of the shown rows. Reset empties the values only; the labels
 * stay until ListRows writes them again.
 */
#include "TProfileRows.h"
#include "ProfileFormat.h"
#include "stdStringUtils.h"

#include <initializer_list>

namespace {

const char* const Labels[ufRowCount] = {
    "Ник:", "Дата регистрации (стаж):", "Клубный стаж (дней):", "Фамилия:", "Имя:", "Отчество:", "Пол:",
    "Дата рождения (Г-М-Ч):", "Страна:", "Город", "ICQ:", "E-mail:", "Комментарий:", "Опубликовать Email:",
    "Новый пароль:", "Подтверждение пароля:"};

// Any value but "child" or "female", the empty value included, gives the middle entry of SexNames.
const char* SexText(const stdString& value)
{
    if (value == "child")
        return SexNames[0];
    if (value == "female")
        return SexNames[2];
    return SexNames[1];
}

}

void TProfileRows::Reset()
{
    for (auto& row : m_Cells)
        row[colValue].Reset();
    m_Visible.clear();
}

void TProfileRows::OnUserInfo(const stdString& nick)
{
    SetValue(ufNick, nick);
}

bool TProfileRows::OnField(const stdString& name, const stdString& value)
{
    // Fields stored exactly as received, matched by their whole name.
    static const struct {
        const char* name;
        TUserInfoFlds row;
    } plain[] = {{"FIRST_NAME", ufFirstName}, {"SECOND_NAME", ufSecondName}, {"LAST_NAME", ufLastName},
                 {"BIRTHDAY", ufBirthday},    {"COUNTRY", ufCountry},        {"CITY", ufCity},
                 {"ICQ", ufIcq}};
    for (const auto& field : plain)
        if (name == field.name) {
            SetValue(field.row, value);
            return true;
        }
    if (name == "SEX") {
        SetValue(ufSex, SexText(value));
    } else if (name == "EMAIL") {
        stdString rest = value;
        // The first word of EMAIL is the publish flag: "Y" shows yes and anything else shows no.
        // The rest is the address, so "Y a@b" stores "a@b".
        const stdString publish = stdstr::CutFirst(rest, " ");
        SetValue(ufPublishEmail, publish == "Y" ? "Да" : "Нет");
        SetValue(ufEmail, rest);
    } else if (name == "COMMENT") {
        SetValue(ufComment, stdstr::ReplaceChar(value, '#', "\r\n"));
    } else if (name == "REGISTER_DATA") {
        stdString rest = value;
        // REGISTER_DATA is a date, one skipped word, then the club days; for "D X 12" the date is
        // D and the days are 12.
        SetValue(ufRegisterDate, stdstr::CutFirst(rest, " "));
        stdstr::CutFirst(rest, " ");
        SetValue(ufClubDays, rest);
    } else {
        return false;
    }
    return true;
}

void TProfileRows::OnEndUserInfo()
{
    // With date D and 12 days this gives "D (12)".
    SetValue(ufRegisterDate, Value(ufRegisterDate) + " (" + Value(ufClubDays) + ")");
}

bool TProfileRows::OnFieldUpdate(stdString rest)
{
    if (stdstr::CutFirst(rest, " ") != "CITY")
        return false;
    SetValue(ufCity, rest);
    return true;
}

void TProfileRows::ListRows(bool own)
{
    for (int row = 0; row < ufRowCount; ++row) {
        m_Cells[row][colLabel].Reset();
        m_Cells[row][colLabel].Text = Labels[row];
    }
    // The club days only feed the register date's text; their row is never listed.
    m_Cells[ufClubDays][colLabel].Visible = false;
    m_Visible.clear();
    for (TUserInfoFlds row : {ufNick, ufRegisterDate, ufLastName, ufFirstName, ufSecondName, ufSex, ufBirthday,
                              ufCountry, ufCity, ufIcq})
        m_Visible.push_back(row);
    // The own profile lists the e-mail and password rows for editing. Another player's e-mail is
    // listed only when OnField stored a yes publish value, so ListRows must run after the
    // profile's fields.
    if (own)
        for (TUserInfoFlds row : {ufEmail, ufPublishEmail, ufNewPassword, ufConfirmPassword})
            m_Visible.push_back(row);
    else if (Value(ufPublishEmail) == "Да")
        m_Visible.push_back(ufEmail);
}
