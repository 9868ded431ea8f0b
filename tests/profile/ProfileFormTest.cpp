// The own profile as a form: its controls, the checks, the keys and the Save.
#include "ProfileHost.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace profiletest;

namespace {

// Colour of the labels whose check failed, both as the stored colour and as drawn pixels.
const COLORREF Red = RGB(255, 0, 0);

// The item is read only when its length plus the terminator fits the 256-byte buffer. A longer
// item, or one the box cannot read, gives "".
std::string ItemText(HWND combo, int index)
{
    char text[256] = "";
    if (SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < static_cast<LRESULT>(sizeof text))
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// "(none)" stands for no selection. It is what the year box shows for a year it does not list.
std::string SelectedText(HWND combo)
{
    const int index = Selection(combo);
    return index < 0 ? "(none)" : ItemText(combo, index);
}

// The year box's last item must equal this local year.
int CurrentYear()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wYear;
}

// Turns a UTF-8 line into code page 1251 through wide characters, so the country file compares
// with the combo box texts. The narrow buffer gets two bytes per wide character and is then cut to
// the count actually written.
std::string FromUtf8(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], static_cast<int>(wide.size()))));
    std::string narrow(wide.size() * 2, '\0');
    narrow.resize(static_cast<size_t>(WideCharToMultiByte(1251, 0, wide.data(), static_cast<int>(wide.size()), &narrow[0],
                                                          static_cast<int>(narrow.size()), nullptr, nullptr)));
    return narrow;
}

// The own profile of alice, shown.
struct OwnProfile : ProfileHost {
    // Shows alice's own profile to alice, then drops whatever showing it sent, so a test sees only
    // the lines its own actions send.
    explicit OwnProfile(const std::vector<std::string>& fields = AliceFields(), bool withLists = true)
        : ProfileHost("alice", withLists)
    {
        ShowProfile("alice", fields);
        TakeSent();
    }
    HWND At(int x, int y) const { return ControlAt(x, y); }
    HWND Save() const { return Control("BUTTON", "Сохранить"); }
    // The page button stands 99 px in from the client's right edge at y 299, as in the place
    // table.
    HWND PageButton() const { return ControlAt(PanelWidth() - 99, 299); }
    int PanelWidth() const
    {
        RECT client{};
        GetClientRect(Window(), &client);
        return client.right;
    }
};

// The three date boxes share row y 136 at these x places.
const int YearX = 157, MonthX = 215, DayX = 260, DateY = 136;

}

TEST(ProfileForm, TheControlsStandAtTheirPlaces)
{
    OwnProfile own;
    const int w = own.PanelWidth();
    struct Case {
        const char* name;
        int x, y, width, height;
        const char* className;
        DWORD style;
        const char* text;
    };
    // Edits are held only to being visible children; the extra bits per row come from the table.
    const DWORD edit = WS_CHILD | WS_VISIBLE;
    // A combo box hands its scroll bar to its list: WS_VSCROLL is not seen.
    const DWORD combo = WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    const Case cases[] = {
        {"comment", 9, 246, 295, 45, "Edit", WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, "a\r\nb"},
        {"save", w - 198, 299, 90, 20, "Button", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, "Сохранить"},
        {"page", w - 99, 299, 90, 20, "Button", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, "Далее >>"},
        {"last name", 157, 64, 147, 18, "Edit", edit, "Иванова"},
        {"first name", 157, 82, 147, 18, "Edit", edit, "Алиса"},
        {"second name", 157, 100, 147, 18, "Edit", edit, "Петровна"},
        {"sex", 157, 118, 147, 0, "ComboBox", combo, "Женщина"},
        {"year", YearX, DateY, 58, 0, "ComboBox", combo, "1980"},
        {"month", MonthX, DateY, 45, 0, "ComboBox", combo, "01"},
        {"day", DayX, DateY, 44, 0, "ComboBox", combo, "05"},
        {"country", 157, 154, 147, 0, "ComboBox", combo, "Россия"},
        {"city", 157, 172, 147, 18, "Edit", edit, "Омск"},
        {"icq", 157, 190, 147, 18, "Edit", edit, "12-34"},
        {"email", 157, 208, 147, 18, "Edit", edit, "a@b.c"},
        {"publish", 157, 226, 147, 0, "ComboBox", combo, "Да"},
        {"new password", 157, 244, 147, 18, "Edit", edit | ES_PASSWORD, ""},
        {"confirmation", 157, 262, 147, 18, "Edit", edit | ES_PASSWORD, ""},
    };
    // The control count must equal the table's rows, so no control goes unchecked.
    EXPECT_EQ(own.Controls().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND control = own.At(c.x, c.y);
        ASSERT_NE(control, nullptr);
        char className[32] = "";
        GetClassNameA(control, className, sizeof className);
        EXPECT_STREQ(className, c.className);
        const RECT place = PlaceOf(control);
        EXPECT_EQ(place.right - place.left, c.width);
        // A height of 0 in the table means the height is not checked; the combo rows use it.
        if (c.height) {
            EXPECT_EQ(place.bottom - place.top, c.height);
        }
        const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        // The style is compared under the table's mask: the listed bits must be set, and other
        // bits may be set as well.
        EXPECT_EQ(style & c.style, c.style);
        // Combo boxes are compared by their selected item, and other controls by their window
        // text.
        EXPECT_EQ(std::string(c.className) == "ComboBox" ? SelectedText(control) : Text(control), c.text);
    }
    EXPECT_EQ(GetWindowLongA(own.At(9, 246), GWL_STYLE) & ES_READONLY, 0) << "the own comment is writable";
    EXPECT_EQ(own.Value(rIcq), "1234") << "the ICQ box's text is taken over without its non-digits";
    EXPECT_EQ(own.Rows().size(), 14u);
    testenv::SaveScreenshot(own.form->Handle(), "profile_own_fields.png");
}

TEST(ProfileForm, TheCountryBoxListsAllCountriesInOrder)
{
    // The file is read as UTF-8 lines and turned into 1251, the form the box items take.
    std::ifstream file(testenv::WindowsPath(PROFILE_COUNTRIES_FILE));
    std::vector<std::string> expected;
    for (std::string line; std::getline(file, line);)
        expected.push_back(FromUtf8(line));
    ASSERT_EQ(expected.size(), 243u);
    // Entry 105 holds a double quote inside the name, which must reach the box unchanged.
    EXPECT_EQ(expected[105], "Кот-д\"ивуар");

    // Names the box lists, such as "Россия" and "Маями", are selected as themselves. "Нарния" and
    // the empty name fall back to "Австралия".
    for (const char* country : {"Россия", "Маями", "Нарния", ""}) {
        SCOPED_TRACE(country);
        std::vector<std::string> fields = AliceFields();
        // fields[5] is the COUNTRY entry of AliceFields; fields[4] is BIRTHDAY and fields[9] is
        // COMMENT.
        fields[5] = std::string("COUNTRY ") + country;
        OwnProfile own(fields);
        const HWND box = own.At(157, 154);
        std::vector<std::string> items;
        const int count = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index)
            items.push_back(ItemText(box, index));
        EXPECT_EQ(items, expected);
        EXPECT_EQ(SelectedText(box), *country && std::string(country) != "Нарния" ? country : "Австралия");
    }
}

TEST(ProfileForm, TheBirthdayBoxesClampAndKeepTheYearNotChosen)
{
    const std::string thisYear = std::to_string(CurrentYear());
    struct Case {
        std::string birthday;
        const char* year;
        const char* month;
        const char* day;
        WORD monthKey;
        std::string afterMonthKey;
    };
    // Out-of-range parts clamp: "1850-13-40" shows 1900, 12 and 31. Year 3000 is past the last
    // listed year, so none is chosen, yet the value keeps 3000 after a month change. Unreadable or
    // empty text shows 1900-01-01. VK_DOWN moves the month forward and VK_UP moves it back; the
    // day is kept as shown, so 31 survives into month 11.
    const Case cases[] = {
        {"1980-01-05", "1980", "01", "05", VK_DOWN, "1980-02-05"},
        {"1850-13-40", "1900", "12", "31", VK_UP, "1900-11-31"},
        {"2015-05-05", "2015", "05", "05", VK_DOWN, "2015-06-05"},
        {thisYear + "-12-01", thisYear.c_str(), "12", "01", VK_UP, thisYear + "-11-01"},
        {"3000-02-03", "(none)", "02", "03", VK_DOWN, "3000-03-03"},
        {"abc", "1900", "01", "01", VK_DOWN, "1900-02-01"},
        {"", "1900", "01", "01", VK_DOWN, "1900-02-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birthday);
        std::vector<std::string> fields = AliceFields();
        fields[4] = "BIRTHDAY " + c.birthday;
        OwnProfile own(fields);
        const HWND year = own.At(YearX, DateY);
        // The year box's last item is the current year.
        EXPECT_EQ(ItemText(year, static_cast<int>(SendMessageA(year, CB_GETCOUNT, 0, 0)) - 1), thisYear);
        EXPECT_EQ(SelectedText(year), c.year);
        EXPECT_EQ(SelectedText(own.At(MonthX, DateY)), c.month);
        EXPECT_EQ(SelectedText(own.At(DayX, DateY)), c.day);
        // The value stays the raw text, for example "1850-13-40", until a date box changes.
        EXPECT_EQ(own.Value(rBirthday), c.birthday) << "kept until a date box changes";
        own.Focus(own.At(MonthX, DateY));
        own.Keys({c.monthKey});
        EXPECT_EQ(own.Value(rBirthday), c.afterMonthKey);
    }
}

TEST(ProfileForm, TabAndEnterMoveTheFocusInTheFormsOrder)
{
    OwnProfile own;
    struct Case {
        const char* name;
        int x, y;
        int toX, toY;
        bool allSelected;
    };
    // allSelected asks that the edit receiving focus have its whole text selected. It is false
    // where the next control is a combo box, or where selection is not expected.
    const Case cases[] = {
        {"last name", 157, 64, 157, 82, true},
        {"first name", 157, 82, 157, 100, true},
        {"second name", 157, 100, 157, 118, false},
        {"sex", 157, 118, YearX, DateY, false},
        {"year", YearX, DateY, MonthX, DateY, false},
        {"month", MonthX, DateY, DayX, DateY, false},
        {"day", DayX, DateY, 157, 154, false},
        {"country", 157, 154, 157, 172, true},
        {"city", 157, 172, 157, 190, true},
        {"icq", 157, 190, 157, 208, true},
        {"email", 157, 208, 157, 226, false},
        {"publish", 157, 226, 157, 244, true},
        {"new password", 157, 244, 157, 262, true},
    };
    // Tab and Enter must give the same order.
    for (WORD key : {WORD(VK_TAB), WORD(VK_RETURN)})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (key == VK_TAB ? " Tab" : " Enter"));
            own.Focus(own.At(c.x, c.y));
            own.Keys({key});
            const HWND next = own.At(c.toX, c.toY);
            EXPECT_EQ(GetFocus(), next);
            if (c.allSelected) {
                // Start is set above end, so a message that writes nothing fails the check.
                DWORD start = 1, end = 0;
                SendMessageA(next, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                EXPECT_EQ(start, 0u);
                EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthA(next)));
            }
        }

    // Tab from the confirmation, the last control of the first page, switches to the comment page.
    own.Focus(own.At(157, 262));
    own.Keys({VK_TAB});
    // On the second page the comment box stands at (9, 50); on the first page (9, 246) is its
    // hidden place.
    const HWND comment = own.At(9, 50);
    ASSERT_NE(comment, nullptr) << "the confirmation's Tab turns to the comment page";
    EXPECT_EQ(GetFocus(), comment);
    EXPECT_TRUE(IsWindowVisible(comment));
    EXPECT_FALSE(IsWindowVisible(own.At(157, 64)));
    EXPECT_EQ(Text(own.PageButton()), "<< Назад");
    testenv::SaveScreenshot(own.form->Handle(), "profile_own_comment.png");
    own.Focus(comment);
    own.Keys({VK_TAB});
    EXPECT_EQ(GetFocus(), comment) << "the comment's Tab stays";
    // The page button turns back to the first page and shows its forward text again.
    own.Click(own.PageButton());
    EXPECT_EQ(Text(own.PageButton()), "Далее >>");
    EXPECT_TRUE(IsWindowVisible(own.At(157, 64)));
    EXPECT_FALSE(IsWindowVisible(own.At(9, 246)));
}

TEST(ProfileForm, EscPutsTheValueTakenOverBack)
{
    OwnProfile own;
    // Esc puts back the taken-over ICQ value, digits only, and moves focus on to the e-mail box.
    const HWND icq = own.At(157, 190);
    EXPECT_EQ(Text(icq), "12-34");
    own.Focus(icq);
    own.Keys({VK_ESCAPE});
    EXPECT_EQ(Text(icq), "1234");
    EXPECT_EQ(GetFocus(), own.At(157, 208));

    // Each keystroke is taken over at once, so Esc on the city has nothing older to restore.
    const HWND city = own.At(157, 172);
    own.Focus(city);
    own.Keys({VK_END});
    own.Type("-9");
    EXPECT_EQ(own.Value(rCity), "Омск-9") << "every change is taken over at once";
    own.Keys({VK_ESCAPE});
    EXPECT_EQ(Text(city), "Омск-9");
}

// A user's changes leave in the server's order; a password only when both entries match, and the
// lists keep it until the server confirms.
TEST(ProfileForm, SaveSendsTheChangedProfileInOrder)
{
    OwnProfile own;
    // Save is disabled until something changes.
    EXPECT_FALSE(IsWindowEnabled(own.Save()));
    const HWND lastName = own.At(157, 64);
    own.Focus(lastName);
    SendMessageA(lastName, EM_SETSEL, 0, -1);
    own.Type("Smith");
    EXPECT_TRUE(IsWindowEnabled(own.Save()));
    own.Focus(own.At(157, 118));
    own.Keys({VK_UP});
    own.Focus(own.At(157, 226));
    own.Keys({VK_DOWN});
    own.Focus(own.At(157, 244));
    own.Type("pw1");
    own.Keys({VK_TAB});
    own.Type("pw1");
    own.Keys({VK_TAB});
    own.Keys({VK_END});
    own.Type("c");
    own.Click(own.Save());
    // Every field is sent, not just the changed ones, in the server's order between the
    // UPD_USER_INFO markers. The comment "a\r\nb" with "c" typed at its end goes out as "a#bc",
    // the line break sent as '#'. VK_UP on the sex box gives "male", and VK_DOWN on the publish
    // box shows as the N in the EMAIL line.
    EXPECT_EQ(own.TakeSent(), (std::vector<std::string>{
                                  "|UPD_USER_INFO",
                                  "|UPD_USER_UNIT_INFO BIRTHDAY 1980-01-05",
                                  "|UPD_USER_UNIT_INFO FIRST_NAME Алиса",
                                  "|UPD_USER_UNIT_INFO LAST_NAME Smith",
                                  "|UPD_USER_UNIT_INFO SECOND_NAME Петровна",
                                  "|UPD_USER_UNIT_INFO COMMENT a#bc",
                                  "|UPD_USER_UNIT_INFO ICQ 1234",
                                  "|UPD_USER_UNIT_INFO COUNTRY Россия",
                                  "|UPD_USER_UNIT_INFO CITY Омск",
                                  "|UPD_USER_UNIT_INFO SEX male",
                                  "|UPD_USER_UNIT_INFO EMAIL N a@b.c",
                                  "|UPD_USER_UNIT_INFO PASSWORD pw1",
                                  "|END_UPD_USER_INFO",
                              }));
    // The password waits in the lists until the server confirms. Both entries are emptied and Save
    // is disabled again.
    EXPECT_EQ(own.lists.passwords, std::vector<std::string>{"pw1"});
    EXPECT_FALSE(IsWindowEnabled(own.Save()));
    for (int x : {244, 262})
        EXPECT_EQ(Text(own.At(157, x)), "");
    EXPECT_EQ(own.Value(rNewPassword), "");

    // An empty entry is no new password: the pending one stays.
    own.Click(own.PageButton());
    own.Focus(own.At(157, 172));
    own.Keys({VK_END});
    own.Type("x");
    own.Click(own.Save());
    const std::vector<std::string> sent = own.TakeSent();
    // Twelve lines: the thirteen above less the PASSWORD line, so index 8 is CITY and 11 the end
    // marker.
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent[8], "|UPD_USER_UNIT_INFO CITY Омскx");
    EXPECT_EQ(sent[11], "|END_UPD_USER_INFO");
    EXPECT_EQ(own.lists.passwords, std::vector<std::string>{"pw1"});
}

TEST(ProfileForm, AFailedCheckTurnsItsLabelsRedAndSendsNothing)
{
    struct Case {
        const char* name;
        const char* password;
        const char* confirmation;
        bool clearEmail;
        std::vector<int> red;
    };
    // A confirmation alone marks both password labels, an emptied e-mail marks only its own label,
    // and a case can mark all three.
    const Case cases[] = {
        {"different passwords", "a", "b", false, {rNewPassword, rConfirm}},
        {"a confirmation alone", "", "b", false, {rNewPassword, rConfirm}},
        {"an empty e-mail", "", "", true, {rEmail}},
        {"both", "a", "", true, {rNewPassword, rConfirm, rEmail}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnProfile own;
        own.Focus(own.At(157, 244));
        own.Type(c.password);
        own.Focus(own.At(157, 262));
        own.Type(c.confirmation);
        if (c.clearEmail) {
            own.Focus(own.At(157, 208));
            SendMessageA(own.At(157, 208), EM_SETSEL, 0, -1);
            own.Keys({VK_DELETE});
        }
        own.Focus(own.At(157, 64));
        own.Type("x");
        own.Click(own.Save());
        EXPECT_TRUE(own.TakeSent().empty());
        const testenv::Capture shown = own.Capture();
        for (int row : {rNewPassword, rConfirm, rEmail}) {
            const bool red = std::find(c.red.begin(), c.red.end(), row) != c.red.end();
            EXPECT_EQ(own.LabelColour(row), red ? Red : 0u) << row;
            // The label's cell, left of its value's.
            const RECT value = own.ValueRect(row);
            const RECT label{1, value.top + 1, value.left - 1, value.bottom - 1};
            EXPECT_EQ(testenv::CountColour(shown, label, Red) > 10, red) << "drawn red " << row;
        }
        std::string shot = c.name;
        std::replace(shot.begin(), shot.end(), ' ', '-');
        testenv::SaveScreenshot(own.form->Handle(), "profile_failed_check_" + shot + ".png");
        // A failed check leaves the form modified and no password pending.
        EXPECT_TRUE(IsWindowEnabled(own.Save())) << "still modified";
        EXPECT_TRUE(own.lists.passwords.empty());
        // Showing a profile again resets every label to black.
        own.ShowProfile("alice", AliceFields());
        for (int row : {rNewPassword, rConfirm, rEmail})
            EXPECT_EQ(own.LabelColour(row), 0u) << "a new profile's labels are black " << row;
    }
}

// The comment is taken over whole, however long.
TEST(ProfileForm, ALongCommentLeavesWhole)
{
    // 321 characters with a '#' inside. Selecting at 400 is clamped to the end of the text, so
    // Backspace removes the last 'y'.
    const std::string comment = std::string(200, 'x') + "#" + std::string(120, 'y');
    std::vector<std::string> fields = AliceFields();
    fields[9] = "COMMENT " + comment;
    OwnProfile own(fields);
    own.Click(own.PageButton());
    const HWND box = own.At(9, 50);
    own.Focus(box);
    SendMessageA(box, EM_SETSEL, 400, 400);
    own.Keys({VK_BACK});
    own.Click(own.Save());
    const std::vector<std::string> sent = own.TakeSent();
    ASSERT_EQ(sent.size(), 12u);
    // Everything but that last character leaves in the COMMENT line, index 5 in the order, '#'
    // included.
    EXPECT_EQ(sent[5], "|UPD_USER_UNIT_INFO COMMENT " + comment.substr(0, comment.size() - 1));
}

TEST(ProfileForm, TheNotHearBoxChangesTheClientsList)
{
    ProfileHost host("alice");
    // notHear holds comma-bounded names. Unchecking drops "bob," and leaves ","; checking adds it
    // back, and no line goes to the server either way.
    host.lists.notHear = ",bob,";
    host.ShowProfile("bob", {"EMAIL N x"});
    const HWND box = host.Control("BUTTON", "Не слышно в чате");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    host.Click(box);
    EXPECT_EQ(host.lists.notHear, ",");
    host.Click(box);
    EXPECT_EQ(host.lists.notHear, ",bob,");
    EXPECT_TRUE(host.TakeSent().empty());

    // A host built without lists shows the box disabled and unchecked.
    ProfileHost alone("alice", false);
    alone.ShowProfile("bob", {});
    const HWND disabled = alone.Control("BUTTON", "Не слышно в чате");
    EXPECT_FALSE(IsWindowEnabled(disabled));
    EXPECT_EQ(SendMessageA(disabled, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}
