// Editing the own profile: notifications and keys of the row controls, the checks, the focus
// order, the two pages and the Save.
#include "CountryNames.h"
#include "IUserCtrl/IUserCtrl.h"
#include "ProfileFormat.h"
#include "TProfilePage.h"
#include "stdStringUtils.h"

#include <vector>

namespace {

// The label colour of a row that holds the save back.
const COLORREF Red = RGB(255, 0, 0);

// The whole text, however long.
stdString WindowText(HWND window)
{
    // A length of zero or less gives an empty text without asking for it.
    const int length = GetWindowTextLengthA(window);
    if (length <= 0)
        return stdString();
    std::vector<char> text(static_cast<size_t>(length) + 1);
    // Only the count actually copied is kept, because the length asked for first can be larger
    // than what is read.
    const int read = GetWindowTextA(window, text.data(), length + 1);
    return stdString(std::string(text.data(), static_cast<size_t>(read > 0 ? read : 0)));
}

int Selected(HWND combo)
{
    // CB_GETCURSEL gives -1 when nothing is selected, so callers test for index >= 0.
    return static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

void SelectAll(HWND edit)
{
    SendMessageA(edit, EM_SETSEL, 0, -1);
}

}

// Reached through the control hook before the control's own procedure runs. Tab and Return store
// the control's text and move on. Escape puts the stored value back and still moves on.
int TProfilePage::OnControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_KEYDOWN)
        return 0;
    switch (wParam & 0xFF) {
    case VK_TAB:
    case VK_RETURN:
        MoveFocus(control, true);
        break;
    case VK_ESCAPE:
        MoveFocus(control, false);
        break;
    default:
        break;
    }
    return 0;
}

// A null handle never matches. Besides the page window, only the row controls from pcYear on
// count, not the comment, Save, not-hear or page buttons.
bool TProfilePage::IsOwner(HWND window)
{
    return (window && window == m_Window) || m_Controls.IsRowControl(window);
}

void TProfilePage::OnCommand(WORD code, HWND control)
{
    switch (code) {
    // The owner-drawn buttons tell the second press of a double click apart: it is a click too.
    case BN_DOUBLECLICKED:
    case BN_CLICKED:
        if (control && control == m_Controls[pcNotHear]) {
            if (IUserCtrl* lists = UserCtrl())
                lists->SetNotHear(m_Rows.Value(ufNick).CStr(),
                                  SendMessageA(control, BM_GETCHECK, 0, 0) != BST_CHECKED);
        } else if (control && control == m_Controls[pcSave]) {
            SaveProfile();
        } else if (control && control == m_Controls[pcPageButton]) {
            TogglePage();
        }
        break;
    // Any selection change marks the page modified, even in a box that OnSelChange does not map.
    case CBN_SELCHANGE:
        OnSelChange(control);
        SetModified(true);
        break;
    // CommitControl marks the page modified only when the text really differs. The EN_CHANGE sent
    // by the initial text of MakeEdit therefore changes nothing.
    case EN_KILLFOCUS:
    case EN_CHANGE:
        CommitControl(control);
        break;
    default:
        break;
    }
}

void TProfilePage::OnSelChange(HWND control)
{
    // A handle that is not one of the controls gives pcControlCount, which leaves index at -1 and
    // goes to the default case.
    const TProfileControl which = m_Controls.Find(control);
    const int index = which < pcControlCount ? Selected(control) : -1;
    switch (which) {
    case pcYear:
    case pcMonth:
    case pcDay:
        OnDateChange();
        break;
    case pcSex:
        // The index follows SexNames because the sex box is filled in that order.
        if (index >= 0 && index < 3)
            m_Rows.SetValue(ufSex, SexNames[index]);
        break;
    case pcPublish:
        // Index 0 is the first publish choice and index 1 the second, matching the order in which
        // PublishNames fills the box.
        if (index == 0 || index == 1)
            m_Rows.SetValue(ufPublishEmail, index == 0 ? "Да" : "Нет");
        break;
    case pcCountry:
        if (index >= 0 && index < CountryCount)
            m_Rows.SetValue(ufCountry, CountryNames[index]);
        break;
    default:
        break;
    }
}

// The year box without a selection (a year it does not list) keeps the received year.
void TProfilePage::OnDateChange()
{
    // Example: year index 85, month index 2 and day index 6 give "1985-03-07". A month or day box
    // with no selection gives -1 + 1 = 0, which becomes "00".
    const int year = Selected(m_Controls[pcYear]);
    const int month = Selected(m_Controls[pcMonth]);
    const int day = Selected(m_Controls[pcDay]);
    m_Rows.SetValue(ufBirthday, stdstr::IntToText(year >= 0 ? FirstYear + year : m_BirthYear) + "-" +
                                    TwoDigits(month + 1) + "-" + TwoDigits(day + 1));
}

// All three date boxes map to the birthday row. Save, not-hear and the page button have no row and
// give -1.
int TProfilePage::RowOfControl(HWND control) const
{
    static const struct {
        TProfileControl control;
        TUserInfoFlds row;
    } rows[] = {{pcFirstName, ufFirstName}, {pcSecondName, ufSecondName}, {pcLastName, ufLastName},
                {pcIcq, ufIcq},             {pcEmail, ufEmail},           {pcSex, ufSex},
                {pcYear, ufBirthday},       {pcMonth, ufBirthday},        {pcDay, ufBirthday},
                {pcComment, ufComment},     {pcPublish, ufPublishEmail},  {pcNewPassword, ufNewPassword},
                {pcConfirmPassword, ufConfirmPassword}, {pcCountry, ufCountry}, {pcCity, ufCity}};
    const TProfileControl which = m_Controls.Find(control);
    for (const auto& entry : rows)
        if (entry.control == which)
            return entry.row;
    return -1;
}

bool TProfilePage::CommitControl(HWND control)
{
    const int row = RowOfControl(control);
    if (row < 0)
        return false;
    // For a drop-down combo the window text is the selected item. A year box's "1985" is too short
    // to pass the birthday check, so the date boxes change the row only through OnDateChange.
    stdString text = WindowText(control);
    // Validate may rewrite the text, so the comparison and the stored value both use the cleaned
    // form.
    if (!Validate(text, row) || text == m_Rows.Value(row))
        return false;
    m_Rows.SetValue(row, text);
    SetModified(true);
    return true;
}

// A birthday needs at least 10 characters with a dash at index 4 or 7, for example "1985-03-07".
// An ICQ value is reduced to its digits, so "123-456 789" becomes "123456789", and it always
// passes.
bool TProfilePage::Validate(stdString& text, int row)
{
    if (row == ufBirthday)
        return text.Length() >= 10 && (text[4] == '-' || text[7] == '-');
    if (row == ufIcq) {
        stdString digits;
        for (char c : text.Std())
            if (c >= '0' && c <= '9')
                digits += c;
        text = digits;
    }
    return true;
}

// The focus chain runs last name, first name, second name, sex, year, month, day, country, city,
// ICQ, e-mail, publish, new password, confirm, and then the comment on the other page. A control
// without a row, or a row outside the chain, returns without moving the focus.
void TProfilePage::MoveFocus(HWND control, bool accept)
{
    const int row = RowOfControl(control);
    if (row < 0)
        return;
    if (accept)
        CommitControl(control);
    else
        SetWindowTextA(control, m_Rows.Value(row).CStr());
    struct TNext {
        TProfileControl control;
        bool selectAll;
    };
    TNext next{pcControlCount, false};
    switch (row) {
    case ufLastName: next = {pcFirstName, true}; break;
    case ufFirstName: next = {pcSecondName, true}; break;
    case ufSecondName: next = {pcSex, false}; break;
    case ufSex: next = {pcYear, false}; break;
    case ufBirthday: {
        const HWND focus = GetFocus();
        // The three date boxes share one row, so the box holding the focus decides the next one:
        // year goes to month, month to day, and day to country.
        next = {focus == m_Controls[pcYear] ? pcMonth : focus == m_Controls[pcMonth] ? pcDay : pcCountry, false};
        break;
    }
    case ufCountry: next = {pcCity, true}; break;
    case ufCity: next = {pcIcq, true}; break;
    case ufIcq: next = {pcEmail, true}; break;
    case ufEmail: next = {pcPublish, false}; break;
    case ufPublishEmail: next = {pcNewPassword, true}; break;
    case ufNewPassword: next = {pcConfirmPassword, true}; break;
    // The comment is shown only in mode 1, so the page flips before the comment takes the focus.
    case ufConfirmPassword:
        TogglePage();
        next = {pcComment, true};
        break;
    default:
        return;
    }
    SetFocus(m_Controls[next.control]);
    if (next.selectAll)
        SelectAll(m_Controls[next.control]);
}

void TProfilePage::TogglePage()
{
    // Mode 0 is the field table and mode 1 the comment. 1 - m_Mode swaps 0 and 1.
    m_Mode = 1 - m_Mode;
    ShowPageControls();
    Invalidate();
}

void TProfilePage::ShowPageControls()
{
    SetWindowTextA(m_Controls[pcPageButton], m_Mode == 1 ? "<< Назад" : "Далее >>");
    // Every row control, from pcYear to the end, shows only in mode 0.
    for (int control = pcYear; control < pcControlCount; ++control)
        ShowWindow(m_Controls[static_cast<TProfileControl>(control)], m_Mode == 0 ? SW_SHOW : SW_HIDE);
    const HWND comment = m_Controls[pcComment];
    // In mode 1 the comment moves up to y 50. In mode 0 it goes back to its place on the fields,
    // though hidden.
    SetWindowPos(comment, nullptr, 9, m_Mode == 0 ? 246 : 50, 295, 45, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(comment, m_Mode == 1 ? SW_SHOW : SW_HIDE);
}

void TProfilePage::SetModified(bool on)
{
    // Before the controls exist this is a no-op, so the text set while building marks nothing.
    // Setting the same state again is a no-op too.
    if (!m_ControlsBuilt || on == m_Modified)
        return;
    // Clearing takes the red marks left by SaveProfile off every listed row's label.
    if (!on)
        for (TUserInfoFlds row : m_Rows.Visible())
            m_Rows.Cell(row, TProfileRows::colLabel).Colour = 0;
    m_Modified = on;
    Invalidate();
    // Save stays enabled only while there is something to save.
    EnableWindow(m_Controls[pcSave], on ? TRUE : FALSE);
}

// The labels of the offending rows turn red and nothing leaves while the two passwords differ
// or the e-mail is empty. An empty password entry is no new password.
void TProfilePage::SaveProfile()
{
    if (!m_OwnProfile)
        return;
    const bool passwordsDiffer = !(m_Rows.Value(ufNewPassword) == m_Rows.Value(ufConfirmPassword));
    // Both marks are set on each try, so a fixed row loses its red the next time Save is pressed.
    for (int row : {ufNewPassword, ufConfirmPassword})
        m_Rows.Cell(row, TProfileRows::colLabel).Colour = passwordsDiffer ? Red : 0;
    const bool noEmail = m_Rows.Value(ufEmail).IsEmpty();
    m_Rows.Cell(ufEmail, TProfileRows::colLabel).Colour = noEmail ? Red : 0;
    if (passwordsDiffer || noEmail) {
        Invalidate();
        return;
    }
    const stdString field = "UPD_USER_UNIT_INFO ";
    const stdString& sex = m_Rows.Value(ufSex);
    // Every field goes as "UPD_USER_UNIT_INFO <NAME> <value>" between UPD_USER_INFO and
    // END_UPD_USER_INFO.
    Send("UPD_USER_INFO");
    Send(field + "BIRTHDAY " + m_Rows.Value(ufBirthday));
    Send(field + "FIRST_NAME " + m_Rows.Value(ufFirstName));
    Send(field + "LAST_NAME " + m_Rows.Value(ufLastName));
    Send(field + "SECOND_NAME " + m_Rows.Value(ufSecondName));
    // Line breaks in the comment become "#", so each command stays on one line.
    Send(field + "COMMENT " + stdstr::ReplaceLineBreaks(m_Rows.Value(ufComment), "#"));
    Send(field + "ICQ " + m_Rows.Value(ufIcq));
    Send(field + "COUNTRY " + m_Rows.Value(ufCountry));
    Send(field + "CITY " + m_Rows.Value(ufCity));
    // Only SexNames[1] and SexNames[2] map to male and female. Any other value, an empty one
    // included, is sent as child.
    Send(field + "SEX " + (sex == "Мужчина" ? "male" : sex == "Женщина" ? "female" : "child"));
    // The flag is N only when the second publish choice is stored. Anything else sends Y.
    Send(field + "EMAIL " + (m_Rows.Value(ufPublishEmail) == "Нет" ? "N " : "Y ") + m_Rows.Value(ufEmail));
    const stdString password = m_Rows.Value(ufNewPassword);
    if (!password.IsEmpty())
        Send(field + "PASSWORD " + password);
    Send("END_UPD_USER_INFO");
    if (IUserCtrl* lists = UserCtrl())
        if (!password.IsEmpty())
            lists->SetNewPassword(password.CStr());
    // After sending, the password boxes and rows are emptied and the modified mark is cleared,
    // which disables Save again.
    for (TProfileControl box : {pcNewPassword, pcConfirmPassword})
        SetWindowTextA(m_Controls[box], "");
    m_Rows.SetValue(ufNewPassword, "");
    m_Rows.SetValue(ufConfirmPassword, "");
    SetModified(false);
}
