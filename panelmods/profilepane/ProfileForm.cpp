// The own profile as a form: the row controls, their notifications and keys, the two pages and
// the Save; the comment and the not-hear box of another player's profile.
#include "ControlHook.h"
#include "CountryNames.h"
#include "IUserCtrl/IUserCtrl.h"
#include "ProfileFormat.h"
#include "TProfilePage.h"
#include "stdStringUtils.h"

#include <vector>

namespace {

// The order matters: OnSelChange takes index 0 as the first name here and index 1 as the second.
const char* const PublishNames[] = {"Да", "Нет"};

struct TPlace {
    int x, y, width, height;
};
const TPlace CommentOnFields{9, 246, 295, 45};
// The second place sits 16 pixels higher and is 17 pixels taller than the first.
const TPlace CommentUnderShortTable{9, 230, 295, 62};

void Place(HWND control, const TPlace& place)
{
    SetWindowPos(control, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The last year the year box lists.
int CurrentYear()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wYear;
}

// Example: Clamp(0, 1, 12) gives 1 and Clamp(40, 1, 31) gives 31.
int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

void AddItem(HWND combo, const stdString& text)
{
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.CStr()));
}

}

HWND TProfilePage::MakeControl(const char* className, const char* text, DWORD exStyle, DWORD style, int x, int y,
                               int width, int height)
{
    // A child of the page window with no control id. Notifications are told apart by their
    // handles.
    const HWND control = CreateWindowExA(exStyle, className, text, style, x, y, width, height, m_Window, nullptr,
                                         nullptr, nullptr);
    // The font is set without redraw, since the control is new.
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return control;
}

// Made at 10, 10, then put at its place with its dropped-down height.
HWND TProfilePage::MakeCombo(const char* text, bool scrolled, int x, int y, int width)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                        (scrolled ? WS_VSCROLL : 0);
    const HWND combo = MakeControl("COMBOBOX", text, 0, style, 10, 10, width, 200);
    Place(combo, {x, y, width, 200});
    // Subclassed so its keys reach OnControlMessage.
    SubclassControl(combo);
    return combo;
}

// Its text is set once the page knows it: the change is taken over as a typed one would be.
void TProfilePage::MakeEdit(TProfileControl control, stdString text, DWORD style, int x, int y)
{
    const HWND edit = MakeControl("EDIT", "", WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | style, x, y, 147, 18);
    // The handle is stored before the text is set, so the EN_CHANGE it causes finds the control
    // and its row.
    m_Controls[control] = edit;
    SubclassControl(edit);
    SetWindowTextA(edit, text.CStr());
}

void TProfilePage::BuildControls()
{
    RECT client{};
    GetClientRect(m_Window, &client);
    const int width = client.right - client.left;
    HWND& comment = m_Controls[pcComment];
    // The comment is made without WS_VISIBLE, read-only and limited to 150 characters. Only the
    // own profile makes it editable and framed.
    comment = MakeControl("EDIT", "", m_OwnProfile ? WS_EX_CLIENTEDGE : 0,
                          WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, CommentOnFields.x,
                          CommentOnFields.y, CommentOnFields.width, CommentOnFields.height);
    SendMessageA(comment, EM_LIMITTEXT, 150, 0);
    SetWindowTextA(comment, m_Rows.Value(ufComment).CStr());
    if (!m_OwnProfile) {
        const HWND notHear = MakeControl("BUTTON", "Не слышно в чате", 0, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                                         width - 120, 299, 110, 20);
        m_Controls[pcNotHear] = notHear;
        // Another player's comment goes on the fields when his e-mail is published, and under the
        // short table otherwise.
        Place(comment, m_Rows.Value(ufPublishEmail) == "Да" ? CommentOnFields : CommentUnderShortTable);
        ShowWindow(comment, SW_SHOW);
        // Without the host's user lists the box cannot be read or changed, so it is disabled.
        if (IUserCtrl* lists = UserCtrl())
            SendMessageA(notHear, BM_SETCHECK, lists->IsNotHear(m_Rows.Value(ufNick).CStr()) ? BST_CHECKED : BST_UNCHECKED, 0);
        else
            EnableWindow(notHear, FALSE);
        // The flag is set only after all controls exist, so SetModified ignores everything done
        // while building.
        m_ControlsBuilt = true;
        return;
    }
    // Save starts disabled and is enabled by SetModified(true).
    m_Controls[pcSave] = MakeControl("BUTTON", "Сохранить", 0, WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW,
                                     width - 198, 299, 90, 20);
    m_Controls[pcPageButton] =
        MakeControl("BUTTON", "Далее >>", 0, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, width - 99, 299, 90, 20);
    SendMessageA(comment, EM_SETREADONLY, FALSE, 0);
    BuildDateBoxes();
    BuildRowControls();
    m_ControlsBuilt = true;
}

// The birthday split into year, month and day, each raised or lowered into its box's range.
void TProfilePage::BuildDateBoxes()
{
    // The birthday is cut at its dashes. "1985-03-07" gives year 1985, month 3 and day 7, while a
    // year below 1900 is raised to 1900.
    stdString rest = m_Rows.Value(ufBirthday);
    const int year = stdstr::TextToInt(stdstr::CutFirst(rest, "-"));
    m_BirthYear = year < FirstYear ? FirstYear : year;
    const int month = Clamp(stdstr::TextToInt(stdstr::CutFirst(rest, "-")), 1, 12);
    const int day = Clamp(stdstr::TextToInt(rest), 1, 31);

    const HWND yearBox = m_Controls[pcYear] = MakeCombo("COMBOs1", true, 157, 136, 58);
    const int lastYear = CurrentYear();
    for (int item = FirstYear; item <= lastYear; ++item)
        AddItem(yearBox, stdstr::IntToText(item));
    // Year 1985 selects index 85. A year past the current one leaves no selection, and
    // OnDateChange then keeps m_BirthYear.
    SendMessageA(yearBox, CB_SETCURSEL, m_BirthYear <= lastYear ? m_BirthYear - FirstYear : -1, 0);
    const HWND monthBox = m_Controls[pcMonth] = MakeCombo("COMBOs2", true, 215, 136, 45);
    for (int item = 1; item <= 12; ++item)
        AddItem(monthBox, TwoDigits(item));
    SendMessageA(monthBox, CB_SETCURSEL, month - 1, 0);
    const HWND dayBox = m_Controls[pcDay] = MakeCombo("COMBOs3", true, 260, 136, 44);
    for (int item = 1; item <= 31; ++item)
        AddItem(dayBox, TwoDigits(item));
    SendMessageA(dayBox, CB_SETCURSEL, day - 1, 0);
}

void TProfilePage::BuildRowControls()
{
    const HWND country = m_Controls[pcCountry] = MakeCombo("COMBOs", true, 157, 154, 147);
    int countrySelected = 0;
    for (int index = 0; index < CountryCount; ++index) {
        AddItem(country, CountryNames[index]);
        // The first match wins. Without one, the first country stays selected.
        if (countrySelected == 0 && CountryNames[index] == m_Rows.Value(ufCountry))
            countrySelected = index;
    }
    SendMessageA(country, CB_SETCURSEL, countrySelected, 0);
    MakeEdit(pcCity, m_Rows.Value(ufCity), 0, 157, 172);
    const HWND sex = m_Controls[pcSex] = MakeCombo("COMBOs", false, 157, 118, 147);
    // A sex value outside SexNames leaves the box without a selection.
    int sexSelected = -1;
    for (int index = 0; index < 3; ++index) {
        AddItem(sex, SexNames[index]);
        if (m_Rows.Value(ufSex) == SexNames[index])
            sexSelected = index;
    }
    SendMessageA(sex, CB_SETCURSEL, sexSelected, 0);
    MakeEdit(pcLastName, m_Rows.Value(ufLastName), 0, 157, 64);
    MakeEdit(pcFirstName, m_Rows.Value(ufFirstName), 0, 157, 82);
    MakeEdit(pcSecondName, m_Rows.Value(ufSecondName), 0, 157, 100);
    MakeEdit(pcIcq, m_Rows.Value(ufIcq), 0, 157, 190);
    MakeEdit(pcEmail, m_Rows.Value(ufEmail), 0, 157, 208);
    const HWND publish = m_Controls[pcPublish] = MakeCombo("COMBOs", false, 157, 226, 147);
    for (const char* name : PublishNames)
        AddItem(publish, name);
    // Only a stored first publish choice selects item 0. Any other value selects the second.
    SendMessageA(publish, CB_SETCURSEL, m_Rows.Value(ufPublishEmail) == "Да" ? 0 : 1, 0);
    // The password boxes always start empty, whatever the rows hold.
    MakeEdit(pcNewPassword, "", ES_PASSWORD, 157, 244);
    MakeEdit(pcConfirmPassword, "", ES_PASSWORD, 157, 262);
}
