#pragma once
#include "PageDrawing/CStringAttr.h"

#include <vector>

// The rows of the profile table, by number.
enum TUserInfoFlds : unsigned char {
    ufNick,
    ufRegisterDate,
    ufClubDays,
    ufLastName,
    ufFirstName,
    ufSecondName,
    ufSex,
    ufBirthday,
    ufCountry,
    ufCity,
    ufIcq,
    ufEmail,
    ufComment,
    ufPublishEmail,
    ufNewPassword,
    ufConfirmPassword,
    ufRowCount
};

// The profile table: a label and a value cell per row, the rows shown and the profile's lines
// as they fill it. Knows nothing of windows.
class TProfileRows {
public:
    enum TColumn { colLabel, colValue };

    CStringAttrRect& Cell(int row, TColumn column) { return m_Cells[row][column]; }
    const CStringAttrRect& Cell(int row, TColumn column) const { return m_Cells[row][column]; }
    const stdString& Value(int row) const { return m_Cells[row][colValue].Text; }
    void SetValue(int row, const stdString& value) { m_Cells[row][colValue].Text = value; }
    const std::vector<TUserInfoFlds>& Visible() const { return m_Visible; }
    bool Listed() const { return !m_Visible.empty(); }

    // Every value emptied, no row listed.
    void Reset();
    void OnUserInfo(const stdString& nick);
    // False for a name that is no profile field.
    bool OnField(const stdString& name, const stdString& value);
    // The register date gets the club days after it.
    void OnEndUserInfo();
    // The city of an update line; false when the line changes nothing.
    bool OnFieldUpdate(stdString rest);
    // The labels set afresh, black, and the rows of the own or of another player's profile listed.
    void ListRows(bool own);

private:
    CStringAttrRect m_Cells[ufRowCount][2];
    std::vector<TUserInfoFlds> m_Visible;
};
