/*
 * Opens the player information window in the client and checks its general page. The own profile
 * appears as an editable form, and another player's profile as a read-only card with a not-hearing
 * check box. The fake server sends a profile built by Profile and expects the lines the client
 * must send back, and speechs.ini is read afterwards to see what the card stored. OwnForm finds
 * the form's controls by their places and is rebuilt until the form is filled. Drawn samples the
 * window's screen pixels to tell a painted card from one left unpainted while a flood of server
 * lines arrives.
 */
#include "ClientProcess.h"
#include "InfoWindowDriver.h"
#include "Option/SavedPassword.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include "vcl/IniFiles.h"
#include <gtest/gtest.h>
#include <algorithm>

// The general page of the player information window in the real ZarvoClient.exe, with the
// program's own profile module, driven with the mouse and the keyboard against the scripted
// fake server.
namespace {

using namespace infowin;

// The colour the checks look for in the labels of fields that fail a check.
const COLORREF Red = RGB(255, 0, 0);

// One profile as the server sends it for the nick. COMMENT a#b shows as "a\r\nb" in the comment
// box, and ICQ 12-34 shows as sent until it is edited.
std::string Profile(const std::string& nick)
{
    return "send USER_INFO " + nick + "\n"
           "send FIRST_NAME Алиса\n"
           "send SECOND_NAME Петровна\n"
           "send LAST_NAME Иванова\n"
           "send SEX female\n"
           "send BIRTHDAY 1980-01-05\n"
           "send COUNTRY Россия\n"
           "send CITY Омск\n"
           "send ICQ 12-34\n"
           "send EMAIL Y a@b.c\n"
           "send COMMENT a#b\n"
           "send REGISTER_DATA 2004-01-02 12:00 365\n"
           "send END_USER_INFO\n";
}

// "(absent)" is returned when the key is not in the section, which is how a removed not-hearing
// entry shows.
std::string Speechs(const InfoClient& client, const char* section, const char* key)
{
    return TIniFile(client.folder.File("speechs.ini").c_str()).ReadString(section, key, "(absent)").c_str();
}

// The own profile's form as the page builds it: its controls by their places.
struct OwnForm {
    // Controls are found by class and point within the page, in the value column at x 157.
    // Neighbouring rows lie 18 pixels apart, for example the last name at 64 and the first name at
    // 82.
    explicit OwnForm(HWND info)
    {
        save = FindChild(info, "Button", "Сохранить");
        // Before the own profile arrives there is no Save button, and every other member stays
        // null. The test rebuilds the form until save is found.
        if (!save)
            return;
        // The page is Save's parent, so every other control is searched for within that page.
        page = GetParent(save);
        pageButton = FindChild(page, "Button", "Далее >>");
        lastName = ControlAt(page, "Edit", 157, 64);
        firstName = ControlAt(page, "Edit", 157, 82);
        city = ControlAt(page, "Edit", 157, 172);
        icq = ControlAt(page, "Edit", 157, 190);
        email = ControlAt(page, "Edit", 157, 208);
        newPassword = ControlAt(page, "Edit", 157, 244);
        confirm = ControlAt(page, "Edit", 157, 262);
        year = ControlAt(page, "ComboBox", 157, 136);
        // The comment box differs from the other edits by its multiline style. If several were
        // multiline, the last one found would be kept.
        for (const Child& c : Children(page))
            if (IsClass(c, "Edit") && (GetWindowLongA(c.wnd, GWL_STYLE) & ES_MULTILINE))
                comment = c.wnd;
    }
    // The rows of the labels (left of the value column) drawn in red.
    std::vector<int> RedLabelRows() const { return RowsWithColour(page, Red, 0, 150); }
    // Whether every red label lies beside one of the controls.
    static bool Beside(const std::vector<int>& rows, const std::vector<HWND>& controls)
    {
        // Each red row must lie within 4 pixels above or below some control. For example, a
        // control spanning 244 to 262 covers red rows 240 through 265.
        for (int y : rows) {
            bool beside = false;
            for (HWND c : controls) {
                const RECT r = PlaceOf(c);
                beside = beside || (y >= r.top - 4 && y < r.bottom + 4);
            }
            if (!beside)
                return false;
        }
        // No red rows gives false, so a passing check means at least one label turned red.
        return !rows.empty();
    }

    HWND save = nullptr, page = nullptr, pageButton = nullptr, lastName = nullptr, firstName = nullptr, city = nullptr,
         icq = nullptr, email = nullptr, newPassword = nullptr, confirm = nullptr, year = nullptr, comment = nullptr;
};

TEST(PlayerCard, OwnProfileEditedWithTheKeyboardIsSavedAndTheConfirmedPasswordKept)
{
    // The Save that passes sends the whole profile in this order, with the changed year, first
    // name, city, ICQ digits, sex, e-mail flag and new password. After that, PWD_CH and bob's line
    // tell the test the save was taken.
    testenv::FakeServer server("timeout 30\n" + AliceInLobby() +
                               "expect GET_USER_INFO alice\n" + Profile("alice") +
                               // A Save that fails its checks sends nothing: the next lines are
                               // those of the Save that passes.
                               "expect UPD_USER_INFO\n"
                               "expect UPD_USER_UNIT_INFO BIRTHDAY 1981-01-05\n"
                               "expect UPD_USER_UNIT_INFO FIRST_NAME Алла\n"
                               "expect UPD_USER_UNIT_INFO LAST_NAME Иванова\n"
                               "expect UPD_USER_UNIT_INFO SECOND_NAME Петровна\n"
                               "expect UPD_USER_UNIT_INFO COMMENT a#b\n"
                               "expect UPD_USER_UNIT_INFO ICQ 1234\n"
                               "expect UPD_USER_UNIT_INFO COUNTRY Россия\n"
                               "expect UPD_USER_UNIT_INFO CITY Томск\n"
                               "expect UPD_USER_UNIT_INFO SEX male\n"
                               "expect UPD_USER_UNIT_INFO EMAIL N a@b.c\n"
                               "expect UPD_USER_UNIT_INFO PASSWORD newpw\n"
                               "expect END_UPD_USER_INFO\n"
                               "send PWD_CH\n"
                               "send CHAT_MSG 1 bob принято\n"
                               "expect CHAT_MSG готово\n"
                               "expect LOGOUT\n");
    InfoClient client("own_card", server, "BG=Нарды\r\n", false);
    ASSERT_TRUE(client.lobby->WaitForChat("[Клуб 'Нарды' подключен]")) << client.lobby->Chat();
    client.lobby->PressCtrl('I');
    const HWND info = client.WaitForWindow("alice");
    ASSERT_NE(info, nullptr) << "no information window";
    OwnForm form(info);
    // The form is rebuilt on each try, because its controls appear only once the profile is shown.
    // The e-mail text shows that the server's values are filled in.
    ASSERT_TRUE(testenv::WaitFor([&] { return (form = OwnForm(info)).save && Text(form.email) == "a@b.c"; }))
        << "the form of the own profile";
    ASSERT_TRUE(form.lastName && form.firstName && form.city && form.icq && form.newPassword && form.confirm &&
                form.year && form.comment && form.pageButton);
    EXPECT_FALSE(IsWindowEnabled(form.save)) << "nothing changed yet";
    EXPECT_EQ(Text(form.icq), "12-34");
    // BIRTHDAY 1980-01-05 fills the year box with 1980.
    EXPECT_EQ(Text(form.year), "1980");
    EXPECT_TRUE(form.RedLabelRows().empty());
    testenv::SaveScreenshot(info, "card-own-fields.png");

    // The comment page and back.
    ASSERT_TRUE(Click(form.pageButton, [&] { return Text(form.pageButton) == "<< Назад"; }));
    EXPECT_TRUE(IsWindowVisible(form.comment));
    EXPECT_FALSE(IsWindowVisible(form.lastName));
    EXPECT_EQ(Text(form.comment), "a\r\nb");
    testenv::SaveScreenshot(info, "card-own-comment.png");
    ASSERT_TRUE(Click(form.pageButton, [&] { return Text(form.pageButton) == "Далее >>"; }));
    EXPECT_FALSE(IsWindowVisible(form.comment));
    EXPECT_TRUE(IsWindowVisible(form.lastName));

    // Down the form with Tab: each edit box comes with its text selected, typing replaces it.
    ASSERT_TRUE(ClickToFocus(form.lastName));
    // From the last name, Tab reaches the first name, whose selected text is replaced with "Алла".
    Keys(info, {VK_TAB});
    Type(info, "Алла");
    // The arrow keys change two choices on the way, seen later as year 1981 and SEX male. The last
    // Tabs reach the city.
    Keys(info, {VK_TAB, VK_TAB, VK_UP, VK_TAB, VK_DOWN, VK_TAB, VK_TAB, VK_TAB, VK_TAB});
    EXPECT_TRUE(testenv::WaitFor([&] { return FocusOf(info) == form.city; })) << "the city's box has the focus";
    Type(info, "Томск");
    Keys(info, {VK_TAB});
    // Taken over at once: Esc puts back the digits of what was typed.
    Type(info, "12-34");
    Keys(info, {VK_ESCAPE});
    EXPECT_TRUE(testenv::WaitFor([&] { return Text(form.icq) == "1234"; })) << Text(form.icq);
    EXPECT_EQ(FocusOf(info), form.email);
    // Tab and Down change the choice after the e-mail, which the saved lines show as EMAIL N,
    // before the last Tab reaches the new password.
    Keys(info, {VK_TAB, VK_DOWN, VK_TAB});
    Type(info, "newpw");
    Keys(info, {VK_TAB});
    // The confirm box gets a different password, so the first Save must fail its check.
    Type(info, "other");
    EXPECT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(form.save); })) << "the profile changed";
    EXPECT_TRUE(testenv::WaitFor([&] { return Text(form.year) == "1981"; })) << Text(form.year);
    EXPECT_EQ(Text(form.firstName), "Алла");
    testenv::SaveScreenshot(info, "card-own-edited.png");

    // Different passwords: their labels turn red, nothing leaves.
    ASSERT_TRUE(Click(form.save, [&] { return !form.RedLabelRows().empty(); })) << "no red label";
    // Only the two password labels may be red here.
    EXPECT_TRUE(OwnForm::Beside(form.RedLabelRows(), {form.newPassword, form.confirm}));
    testenv::SaveScreenshot(info, "card-own-passwords-differ.png");
    ASSERT_TRUE(ClickToFocus(form.newPassword));
    // Tab from the new password lands in the confirm box, whose text is now replaced to match.
    Keys(info, {VK_TAB});
    Type(info, "newpw");

    // An empty e-mail: its label alone is red, nothing leaves.
    ASSERT_TRUE(ClickToFocus(form.icq));
    // Tab from the ICQ box reaches the e-mail with its text selected, so Delete empties it.
    Keys(info, {VK_TAB, VK_DELETE});
    EXPECT_TRUE(testenv::WaitFor([&] { return Text(form.email).empty(); })) << Text(form.email);
    ASSERT_TRUE(Click(form.save, [&] { return OwnForm::Beside(form.RedLabelRows(), {form.email}); }))
        << "the e-mail label is not red alone";
    testenv::SaveScreenshot(info, "card-own-no-email.png");

    ASSERT_TRUE(ClickToFocus(form.email));
    Type(info, "a@b.c");
    // Save is disabled again once a save passes, and the password boxes are emptied after it.
    ASSERT_TRUE(Click(form.save, [&] { return !IsWindowEnabled(form.save); })) << "not saved";
    EXPECT_EQ(Text(form.newPassword), "");
    EXPECT_EQ(Text(form.confirm), "");
    EXPECT_TRUE(testenv::WaitFor([&] { return form.RedLabelRows().empty(); })) << "the labels are black again";
    testenv::SaveScreenshot(info, "card-own-saved.png");

    // The server's confirmation came before its chat line.
    ASSERT_TRUE(client.lobby->WaitForChat("принято")) << client.lobby->Chat();
    client.lobby->Say("готово");
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    // The new password, confirmed by the server, is what the settings keep after the client quits,
    // stored protected.
    const std::string stored = client.folder.Setting("PASSWORD");
    EXPECT_EQ(stored.find("newpw"), std::string::npos) << "stored as typed";
    EXPECT_EQ(SavedPassword::Unprotect(stored), "newpw");
    // Every failed check showed only red labels and no box.
    EXPECT_TRUE(client.answerer->Boxes().empty());
}

TEST(PlayerCard, AnotherPlayersCardIsReadOnlyAndNotHearingHimHidesHisChatAndIsKept)
{
    // bob's profile is sent unasked, right after his first line, so the card opens by the server
    // alone.
    testenv::FakeServer server("timeout 30\n" + AliceInLobby() +
                               "send CHAT_MSG 1 bob до\n" + Profile("bob") +
                               "expect CHAT_MSG скрыть\n"
                               "send CHAT_MSG 1 bob не слышно\n"
                               "send CHAT_MSG 1 carol слышно\n"
                               "expect CHAT_MSG вернуть\n"
                               "send CHAT_MSG 1 bob снова\n"
                               "expect LOGOUT\n");
    InfoClient client("other_card", server, "BG=Нарды\r\n", false);
    ASSERT_TRUE(client.lobby->WaitForChat("[1] bob >>до")) << client.lobby->Chat();
    const HWND info = client.WaitForWindow("bob");
    ASSERT_NE(info, nullptr) << "the unasked profile opens no window";
    HWND notHear = nullptr;
    // Searched for repeatedly, because the card's controls appear after the window does.
    ASSERT_TRUE(testenv::WaitFor([&] { return (notHear = FindChild(info, "Button", "Не слышно в чате")) != nullptr; }));
    EXPECT_TRUE(IsWindowEnabled(notHear));
    EXPECT_EQ(SendMessageA(notHear, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    const HWND page = GetParent(notHear);
    // Another player's page has no Save button and no combo box, and its comment box is read-only.
    EXPECT_EQ(FindChild(page, "Button", "Сохранить"), nullptr);
    EXPECT_EQ(FindChild(page, "ComboBox", ""), nullptr) << "no form for another player";
    const HWND comment = FindChild(page, "Edit", "");
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(Text(comment), "a\r\nb");
    EXPECT_TRUE(GetWindowLongA(comment, GWL_STYLE) & ES_READONLY);
    testenv::SaveScreenshot(info, "card-other.png");

    // checked(on) builds a predicate for Click to wait on: the box's state matching on.
    const auto checked = [&](bool on) {
        return [=] { return SendMessageA(notHear, BM_GETCHECK, 0, 0) == (on ? BST_CHECKED : BST_UNCHECKED); };
    };
    ASSERT_TRUE(Click(notHear, checked(true)));
    // Checking the box writes bob with the value 1 under the section NOTHEARLIST-alice.
    EXPECT_EQ(Speechs(client, "NOTHEARLIST-alice", "bob"), "1");
    testenv::SaveScreenshot(info, "card-other-not-heard.png");
    client.lobby->Say("скрыть");
    ASSERT_TRUE(client.lobby->WaitForChat("[1] carol >>слышно")) << client.lobby->Chat();
    EXPECT_EQ(client.lobby->Chat().find("не слышно"), std::string::npos) << "bob is heard";

    ASSERT_TRUE(Click(notHear, checked(false)));
    // Unchecking removes the key instead of writing 0.
    EXPECT_EQ(Speechs(client, "NOTHEARLIST-alice", "bob"), "(absent)");
    client.lobby->Say("вернуть");
    EXPECT_TRUE(client.lobby->WaitForChat("[1] bob >>снова")) << client.lobby->Chat();

    // Checked again before quitting, to see the entry survive the exit.
    ASSERT_TRUE(Click(notHear, checked(true)));
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_EQ(Speechs(client, "NOTHEARLIST-alice", "bob"), "1") << "the list is kept after quitting";
}

// EnumChildWindows callback: it adds each visible child to the vector passed in LPARAM, and
// returns TRUE so the enumeration goes on through all descendants.
BOOL CALLBACK AddVisibleChild(HWND child, LPARAM list)
{
    if (IsWindowVisible(child))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// Whether the window and each of its visible controls are drawn on screen: what was never drawn
// shows black over most of its place.
bool Drawn(HWND window)
{
    // One capture of the whole window, read at offsets from its top-left corner.
    const testenv::Capture capture = testenv::CaptureWindow(window);
    RECT outer{};
    GetWindowRect(window, &outer);
    std::vector<HWND> parts{window};
    EnumChildWindows(window, AddVisibleChild, reinterpret_cast<LPARAM>(&parts));
    for (HWND part : parts) {
        RECT r{};
        GetClientRect(part, &r);
        // The client rectangle is turned into screen coordinates so it can be compared with the
        // window's screen rectangle.
        MapWindowPoints(part, nullptr, reinterpret_cast<POINT*>(&r), 2);
        int points = 0, black = 0;
        // Every second pixel in each direction, clipped to the window's rectangle. A 100 by 20
        // client area gives 50 × 10 = 500 points, and 251 black points fail it. A part lying
        // wholly outside the window has no points and fails too.
        for (int y = std::max(r.top, outer.top); y < std::min(r.bottom, outer.bottom); y += 2)
            for (int x = std::max(r.left, outer.left); x < std::min(r.right, outer.right); x += 2) {
                ++points;
                black += capture.At(x - outer.left, y - outer.top) == RGB(0, 0, 0);
            }
        // A part with more than half its sampled points black counts as never painted.
        if (points == 0 || black > points / 2)
            return false;
    }
    return true;
}

TEST(PlayerCard, ACardOpenedByTheServerIsDrawnWhileAFloodOfLinesGoesOn)
{
    // The flood runs until the test's second signal, whatever the card shows.
    testenv::FakeServer server("timeout 120\n" + AliceInLobby() + "await-signal\n" + Profile("bob") +
                               "flood UPD_USER bob N\n");
    InfoClient client("card_in_flood", server, "BG=Нарды\r\n", false);
    // The first signal releases the profile and the flood that follows it.
    server.Signal();
    const HWND info = client.WaitForWindow("bob");
    // Drawn is retried for up to 20 s while the flood goes on.
    const bool drawn = info && testenv::WaitFor([&] { return Drawn(info); }, 20000);
    if (info)
        testenv::SaveScreenshot(info, "card-in-flood.png");
    // The second signal ends the flood whether or not the window came, so Finish can end the
    // script.
    server.Signal();
    ASSERT_NE(info, nullptr) << "the unasked profile opens no window";
    EXPECT_TRUE(drawn) << "the card stays undrawn while lines keep coming";
    // The client must still be running after the flood.
    EXPECT_TRUE(client.process->Running());
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

}
