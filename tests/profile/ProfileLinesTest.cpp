// The profile page's lines: what it sends, the rows it shows, and a page that gets a profile while
// it holds one.
#include "ProfileHost.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>

using namespace profiletest;

namespace {

// The eleven "label|value" rows that another player sees for AliceFields, in display order. The
// comment is not among them; it is shown in an edit control.
const std::vector<std::string> AliceRowsSeenByOthers = {
    "Ник:|alice",        "Дата регистрации (стаж):|2004-01-02 (365)", "Фамилия:|Иванова",
    "Имя:|Алиса",        "Отчество:|Петровна",                        "Пол:|Женщина",
    "Дата рождения (Г-М-Ч):|1980-01-05", "Страна:|Россия",            "Город|Омск",
    "ICQ:|12-34",        "E-mail:|a@b.c"};

// The fields of alice with one line changed or added.
std::vector<std::string> FieldsWith(const std::string& line)
{
    // The name is the text before the first space; a line with no space is its own name. The first
    // field with that name is replaced, otherwise the line is appended. For example, "SEX robot"
    // replaces "SEX female".
    std::vector<std::string> fields = AliceFields();
    const std::string name = line.substr(0, line.find(' '));
    for (std::string& field : fields)
        if (field.substr(0, field.find(' ')) == name) {
            field = line;
            return fields;
        }
    fields.push_back(line);
    return fields;
}

}

// bob looks at alice's card. The page asks for her profile once, shows only read-only rows, and
// has two controls: the comment edit at (9, 246), where '#' becomes a line break, and the check
// box.
TEST(ProfileLines, AnotherPlayersCardShowsHisRowsReadOnly)
{
    ProfileHost host("bob");
    host.Line("__ABOUT_PLAYER alice");
    host.ShowProfile("alice", AliceFields());
    EXPECT_EQ(host.Rows(), AliceRowsSeenByOthers);
    const HWND comment = host.ControlAt(9, 246);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(Text(comment), "a\r\nb");
    EXPECT_TRUE(IsWindowVisible(comment));
    EXPECT_TRUE(GetWindowLongA(comment, GWL_STYLE) & ES_READONLY);
    EXPECT_NE(host.Control("BUTTON", "Не слышно в чате"), nullptr);
    EXPECT_EQ(host.Controls().size(), 2u) << "a comment and a check box, no form";
    EXPECT_EQ(host.TakeSent(), std::vector<std::string>{"|GET_USER_INFO alice"});

    // Each value as drawn in its row.
    const struct {
        int row;
        const char* value;
    } drawn[] = {{rNick, "alice"},      {rRegister, "2004-01-02 (365)"}, {rLastName, "Иванова"},
                 {rFirstName, "Алиса"}, {rSecondName, "Петровна"},       {rSex, "Женщина"},
                 {rBirthday, "1980-01-05"}, {rCountry, "Россия"},       {rCity, "Омск"},
                 {rIcq, "12-34"},       {rEmail, "a@b.c"}};
    const testenv::Capture shown = host.Capture();
    for (const auto& cell : drawn)
        EXPECT_EQ(DrawnValueMismatches(shown, host.ValueRect(cell.row), cell.value), 0) << cell.value;
    // A different row's value must not match, which shows the pixel comparison can tell values
    // apart.
    EXPECT_GT(DrawnValueMismatches(shown, host.ValueRect(rLastName), "Петровна"), 0) << "another row's value";
    testenv::SaveScreenshot(host.form->Handle(), "profile_other_card.png");
}

// Without a published e-mail (flag N or lower-case y), the e-mail row is dropped, leaving 10 rows,
// and the comment box moves up from 246 to 230 and grows from 45 to 62 pixels. "Female" gets the
// same value as "robot", so the sex word is matched with case.
TEST(ProfileLines, FieldEdgeCases)
{
    struct Case {
        const char* line;
        int row;
        const char* value;
        bool emailListed;
    };
    const Case cases[] = {
        {"SEX robot", rSex, "Мужчина", true},
        {"SEX female", rSex, "Женщина", true},
        {"SEX child", rSex, "Ребенок", true},
        {"SEX Female", rSex, "Мужчина", true},
        {"EMAIL N x", rEmail, "x", false},
        {"EMAIL N x", rPublish, "Нет", false},
        {"EMAIL Y", rEmail, "", true},
        {"EMAIL Y", rPublish, "Да", true},
        {"EMAIL y a@b.c", rPublish, "Нет", false},
        {"COMMENT #a##b#", rComment, "\r\na\r\n\r\nb\r\n", true},
        {"CITY  Омск ", rCity, " Омск ", true},
        {"REGISTER_DATA 2004-01-02", rRegister, "2004-01-02 ()", true},
        {"REGISTER_DATA 2004-01-02 12:00 365 дней", rClubDays, "365 дней", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh host for each case, so nothing is carried over from the case before.
        ProfileHost host("bob");
        host.ShowProfile("alice", FieldsWith(c.line));
        EXPECT_EQ(host.Value(c.row), c.value);
        const std::vector<std::string> rows = host.Rows();
        EXPECT_EQ(rows.size(), c.emailListed ? 11u : 10u);
        EXPECT_EQ(rows.back().rfind("E-mail:|", 0) == 0, c.emailListed);
        const RECT comment = PlaceOf(host.ControlAt(9, c.emailListed ? 246 : 230));
        EXPECT_EQ(comment.bottom - comment.top, c.emailListed ? 45 : 62);
    }
}

// The cases run in order on one host. Asking again for the player just asked for sends nothing,
// while a different player, or returning to Ivan after Petr, sends a request. Unknown, lower-case,
// empty or space-led lines return 0, and known keywords return 1 even without arguments.
TEST(ProfileLines, WhatEachLineAnswersAndSends)
{
    struct Case {
        const char* line;
        int handled;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"__ABOUT_PLAYER Ivan", 1, {"|GET_USER_INFO Ivan"}},
        {"__ABOUT_PLAYER Ivan", 1, {}},
        {"__ABOUT_PLAYER Petr", 1, {"|GET_USER_INFO Petr"}},
        {"__ABOUT_PLAYER Ivan", 1, {"|GET_USER_INFO Ivan"}},
        {"NICKNAME x", 0, {}},
        {"first_name x", 0, {}},
        {"", 0, {}},
        {" FIRST_NAME x", 0, {}},
        {"UPD_USER_INFO_FLD COUNTRY x", 1, {}},
        {"UPD_USER_INFO_FLD", 1, {}},
        {"END_USER_INFO", 1, {}},
        {"FIRST_NAME", 1, {}},
    };
    ProfileHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(host.Line(c.line), c.handled);
        EXPECT_EQ(host.TakeSent(), c.sent);
    }
    // The page's name is the same prefix that Line passes to the panel.
    char name[16] = {};
    host.Page()->GetName(name, sizeof name);
    EXPECT_STREQ(name, "__INFO");
}

// Both for the own card and for another player's, COUNTRY is answered but leaves the row
// unchanged, while CITY changes it. Only on the own card does the city box at (157, 172) show the
// new city as well.
TEST(ProfileLines, TheCityUpdateReachesTheOwnCityBoxOrAnotherPlayersRow)
{
    for (const char* own : {"alice", "bob"}) {
        SCOPED_TRACE(own);
        ProfileHost host(own);
        host.ShowProfile("alice", AliceFields());
        EXPECT_EQ(host.Line("UPD_USER_INFO_FLD COUNTRY x"), 1);
        EXPECT_EQ(host.Value(rCountry), "Россия");
        EXPECT_EQ(host.Line("UPD_USER_INFO_FLD CITY Omsk"), 1);
        EXPECT_EQ(host.Value(rCity), "Omsk");
        if (std::string(own) == "alice") {
            EXPECT_EQ(Text(host.ControlAt(157, 172)), "Omsk");
        }
    }
}

// A new player's card keeps nothing of the one before: not his comment, not his e-mail flag, not a
// password typed into the own form.
TEST(ProfileLines, ANewNickEmptiesEveryRow)
{
    ProfileHost host;
    host.Line("__ABOUT_PLAYER alice");
    host.ShowProfile("alice", AliceFields());
    // A password is typed into the own form so the test can check that the next card does not keep
    // it.
    host.Focus(host.ControlAt(157, 244));
    host.Type("secret");
    ASSERT_EQ(host.Value(rNewPassword), "secret");

    host.Line("__ABOUT_PLAYER bob");
    host.ShowProfile("bob", {"FIRST_NAME Боб", "SEX male"});
    for (int row : {rComment, rPublish, rNewPassword, rConfirm})
        EXPECT_EQ(host.Value(row), "") << row;
    EXPECT_EQ(Text(host.ControlAt(9, 230)), "");
    EXPECT_EQ(host.Rows().size(), 10u) << "no e-mail row";

    host.Line("__ABOUT_PLAYER alice");
    host.ShowProfile("alice", AliceFields());
    host.Focus(host.ControlAt(157, 172));
    host.Type("x");
    // Drops anything sent while typing, so sent holds only the lines of the save.
    host.TakeSent();
    host.Click(host.Control("BUTTON", "Сохранить"));
    const std::vector<std::string> sent = host.TakeSent();
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent[10], "|UPD_USER_UNIT_INFO EMAIL Y a@b.c");
    EXPECT_EQ(sent[11], "|END_UPD_USER_INFO") << "no password typed for this card";
}

// A profile the page did not ask for, or a second end, while the page holds one: the page starts
// from empty, lists each row once and builds one set of controls.
TEST(ProfileLines, AProfileArrivingOverAnotherReplacesIt)
{
    // controls is 2 for another player's card and 17 for the own editing form. An empty rows
    // vector skips the row check.
    struct Case {
        const char* name;
        const char* own;
        std::function<void(ProfileHost&)> arrive;
        std::vector<std::string> rows;
        size_t controls;
    };
    const std::vector<std::string> carlRows = {"Ник:|carl", "Дата регистрации (стаж):| ()", "Фамилия:|", "Имя:|Карл",
                                               "Отчество:|", "Пол:|", "Дата рождения (Г-М-Ч):|", "Страна:|",
                                               "Город|", "ICQ:|"};
    const std::vector<Case> cases = {
        {"an unasked profile", "bob",
         [](ProfileHost& host) { host.ShowProfile("carl", {"FIRST_NAME Карл"}); }, carlRows, 2},
        {"a second end", "bob", [](ProfileHost& host) { host.Feed({"END_USER_INFO"}); }, AliceRowsSeenByOthers, 2},
        {"a second end of the own profile", "alice", [](ProfileHost& host) { host.Feed({"END_USER_INFO"}); }, {}, 17},
        {"the own profile over another's", "carl",
         [](ProfileHost& host) {
             host.Feed(Profile("carl", {"FIRST_NAME Карл"}));
         },
         {}, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileHost host(c.own);
        host.ShowProfile("alice", AliceFields());
        c.arrive(host);
        // Lets the posted build of the arriving profile run before counting rows and controls.
        testenv::Pump(100);
        if (!c.rows.empty()) {
            EXPECT_EQ(host.Rows(), c.rows);
        }
        EXPECT_EQ(host.Controls().size(), c.controls);
    }
}
