/*
 * Tests the lobby's users grid. CompareUsers is checked as a pure function for each sort key in
 * both directions. A fixture builds a TCurrentUserGrid in a panel of a shown form, bound to its
 * own TUserList, and drives it with window messages to test nick search, title clicks, selection,
 * the popup menu and double-click info. Paint tests paint the grid into a bitmap and count pixel
 * colours per cell.
 */
#include "Lobby/LobbyImages.h"
#include "StrResource/TStrResource.h"
#include "UsersGrid/TCurrentUserGrid.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Builds a record with only the fields the order and paint tests read; the defaults give status 0,
// no place, rating 0 and zero counts.
TUserData User(const char* nick, int8_t status = 0, const char* place = "", double rating = 0, int first = 0,
               int second = 0)
{
    TUserData user{bcbAnsiString(nick)};
    user.Status = status;
    user.Place = place;
    user.Rating = rating;
    user.FirstCount = first;
    user.SecondCount = second;
    return user;
}

TEST(CompareUsers, EachKeyUpAndDown)
{
    const double nan = std::nan("");
    struct Case {
        unsigned char key;
        TUserData a, b;
        bool up, down; // a before b ascending, descending
    };
    // Each case gives a sort key and whether a comes before b ascending and descending. Equal
    // values give false both ways, as a strict less-than should. Keys 0 and 7 order nothing.
    const Case cases[] = {
        {1, User("alpha"), User("Beta"), false, true}, // by character code: capitals first
        {1, User("bob"), User("bobby"), true, false},  // the shorter first
        {1, User("zed"), User("Яна"), true, false},    // Cyrillic after Latin
        {1, User("bob"), User("bob"), false, false},
        {2, User("a", 0, "", 1500.5), User("b", 0, "", 1600), true, false},
        {2, User("a", 0, "", nan), User("b", 0, "", -1e9), true, false}, // no number before every number
        {2, User("a", 0, "", nan), User("b", 0, "", nan), false, false},
        {3, User("a", 0, "", 0, 9, 3), User("b", 0, "", 0, 1, 7), true, false},
        {4, User("a", 0, "", 0, 9, 3), User("b", 0, "", 0, 1, 7), false, true},
        {5, User("a", 0, ""), User("b", 0, "BG"), true, false},
        {5, User("a", 0, "PREF"), User("b", 0, "BG"), false, true},
        {6, User("a", -1), User("b", 1), true, false}, // signed
        {6, User("a", 2), User("b", 0), false, true},
        {0, User("a"), User("b"), false, false},
        {7, User("a"), User("b"), false, false},
    };
    for (const Case& c : cases) {
        // The first brace value is the sort key and the second is whether the order is ascending.
        EXPECT_EQ(TBaseUsersGrid::CompareUsers({c.key, true}, c.a, c.b), c.up)
            << int(c.key) << " " << c.a.Nick.CStr() << " " << c.b.Nick.CStr();
        EXPECT_EQ(TBaseUsersGrid::CompareUsers({c.key, false}, c.a, c.b), c.down)
            << int(c.key) << " " << c.a.Nick.CStr() << " " << c.b.Nick.CStr();
    }
}

// The lobby's grid in a panel of its own window.
class UsersGrid : public ::testing::Test {
protected:
    // Builds the grid with three columns (icon, nick, place) and row height 16, and records
    // OnUserInfo calls in shown. It then waits until the grid's window is visible, so the messages
    // the tests send reach a shown window.
    void SetUp() override
    {
        Application->Initialize();
        form = new TForm(nullptr);
        form->SetClientWidth(262);
        form->SetClientHeight(198);
        images = new TImageList(form);
        FillLobbyImages(images);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetAlign(alClient);
        grid = new TCurrentUserGrid(panel, true, &list, images);
        grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goColSizing | goRowSelect |
                         goThumbTracking);
        grid->SetFixedCols(0);
        grid->SetDefaultRowHeight(16);
        grid->SetColWidths(0, 18);
        grid->SetColWidths(1, 140);
        grid->SetColCount(3);
        grid->SetAlign(alClient);
        grid->SetColumnTitle(0, "");
        grid->SetColumnTitle(1, "Ник");
        grid->SetColumnTitle(2, "Место");
        grid->OnUserInfo = TUserInfoEvent(this, &UsersGrid::UserInfo);
        form->Show();
        // Show returns before the window is on screen, so later clicks and paints wait on this.
        testenv::WaitFor([&] { return IsWindowVisible(grid->Handle()); });
    }
    void TearDown() override { delete form; }

    void Fill(const std::vector<const char*>& nicks)
    {
        for (const char* nick : nicks)
            list.AddOrUpdate(User(nick));
        // Records added straight to the list reach the grid only once its row count is updated.
        grid->UpdateRowCount();
        grid->Invalidate();
    }
    // Returns the list in its current order, which Sort and the title clicks rearrange.
    std::vector<std::string> Nicks() const
    {
        std::vector<std::string> nicks;
        for (int i = 0; i < list.Count(); ++i)
            nicks.push_back(list.Item(i).Nick.CStr());
        return nicks;
    }
    // A left click, or a right one, at the middle of the cell.
    void Click(int col, int row, bool right = false)
    {
        const TRect cell = grid->CellRect(col, row);
        // Sends to the cell's centre so the hit test cannot land on a grid line.
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        SendMessageA(grid->Handle(), right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
        // The button-up message carries no button flags, since no button is held once it is
        // released.
        SendMessageA(grid->Handle(), right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
    }
    // An lParam of 1 is a repeat count of one.
    void Char(char c) { SendMessageA(grid->Handle(), WM_CHAR, static_cast<unsigned char>(c), 1); }
    // A null user, as a double-click on the title row gives, is recorded as "(none)".
    void UserInfo(const TUserData* user) { shown.push_back(user ? user->Nick.CStr() : "(none)"); }

    TForm* form = nullptr;
    TImageList* images = nullptr;
    TPanel* panel = nullptr;
    TCurrentUserGrid* grid = nullptr;
    TUserList<TUserData> list;
    std::vector<std::string> shown;
};

TEST_F(UsersGrid, SearchFindsTheFirstNickThatBeginsWithTheTextInEitherCase)
{
    // Row 0 is the title, so alpha is row 1 and Ђура row 7.
    Fill({"alpha", "Beta", "bob", "Вася", "ёжик", "ЮЛЯ", "Ђура"});
    struct Case {
        const char* text;
        int start;
        bool found;
        int row; // the current row afterwards
    };
    // start is the row after which the search begins, with -1 meaning the first record. "b" from 2
    // finds bob at 3, "B" from 3 finds nothing after it, and a failed search leaves the current
    // row where it was. An empty text matches the first record.
    const Case cases[] = {
        {"b", -1, true, 2},      {"bobby", -1, true, 3}, {"b", 2, true, 3},    {"B", 3, false, 3},
        {"ALP", -1, true, 1},    {"", -1, true, 1},      {"x", -1, false, 1},  {"в", -1, true, 4},
        {"ЁЖИК", -1, true, 5},   {"юл", 0, true, 6},     {"ђУР", -1, true, 7}, {"alpha", 99, false, 7},
        {"Бета", -1, false, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid->SearchNick(c.text, c.start), c.found) << c.text << " from " << c.start;
        EXPECT_EQ(grid->Row(), c.row) << c.text << " from " << c.start;
    }
}

TEST_F(UsersGrid, TypedTextShowsTheBoxAndSelectsEnterGoesOnEscapeGivesTheStripBack)
{
    Fill({"alpha", "Beta", "bob"});
    const int clientHeight = grid->ClientHeight();
    grid->SetFocus();
    Char('b');
    ASSERT_TRUE(grid->SearchShown());
    EXPECT_EQ(grid->Row(), 2) << "Beta";
    char text[16] = "";
    GetWindowTextA(grid->SearchBox(), text, sizeof text);
    EXPECT_STREQ(text, "b");
    EXPECT_EQ(GetParent(grid->SearchBox()), panel->Handle());
    // The box covers a strip below the rows, outside the grid's client area.
    RECT box{};
    GetWindowRect(grid->SearchBox(), &box);
    // The grid's client area shrinks by the box's outer height less 2 pixels of overlap.
    EXPECT_EQ(grid->ClientHeight(), clientHeight - (box.bottom - box.top - 2));
    POINT bottomLeft{0, grid->ClientHeight()};
    ClientToScreen(grid->Handle(), &bottomLeft);
    EXPECT_GE(box.top, bottomLeft.y - 2);
    // Lets the box and grid finish painting before the screenshot.
    testenv::Pump(300);
    testenv::SaveScreenshot(form->Handle(), "users_grid_search.png");

    // Enter goes on to the next match, from Beta at row 2 to bob at row 3. Another Enter finds
    // nothing after bob and starts again from the first record.
    Char('\r');
    EXPECT_EQ(grid->Row(), 3) << "bob";
    Char('\r');
    EXPECT_EQ(grid->Row(), 2) << "from the first again: Beta";
    // Typing adds to the text: "bo" matches only bob.
    Char('o');
    EXPECT_EQ(grid->Row(), 3) << "bo";
    // Escape hides the box and gives the strip back to the rows.
    Char('\x1B');
    EXPECT_FALSE(grid->SearchShown());
    EXPECT_EQ(grid->ClientHeight(), clientHeight);

    // Shown again it starts empty; losing the focus hides it.
    Char('A');
    EXPECT_EQ(grid->Row(), 1);
    GetWindowTextA(grid->SearchBox(), text, sizeof text);
    EXPECT_STREQ(text, "A");
    SetFocus(form->Handle());
    EXPECT_FALSE(grid->SearchShown());
    EXPECT_EQ(grid->ClientHeight(), clientHeight);
}

TEST_F(UsersGrid, TitleClicksFlipTheOrderOrMoveTheArrow)
{
    Fill({"bob", "alpha", "Beta", "carl"});
    // The default order is descending by nick, by character code, so capitals come last: Beta
    // after alpha.
    grid->Sort();
    EXPECT_EQ(Nicks(), (std::vector<std::string>{"carl", "bob", "alpha", "Beta"})) << "by nick, descending";
    EXPECT_EQ(grid->ArrowColumn(), 1);
    // A click on the column that shows the arrow flips the direction. The sort also clears the
    // selected record, so SelectedRow is -1.
    Click(1, 0);
    EXPECT_TRUE(grid->Order().Ascending);
    EXPECT_EQ(Nicks(), (std::vector<std::string>{"Beta", "alpha", "bob", "carl"}));
    EXPECT_EQ(grid->SelectedRow(), -1);
    Click(1, 0);
    EXPECT_EQ(Nicks(), (std::vector<std::string>{"carl", "bob", "alpha", "Beta"}));
    Click(1, 0);
    // A click on another title moves the arrow there without flipping the direction.
    Click(2, 0);
    EXPECT_EQ(grid->ArrowColumn(), 2);
    EXPECT_FALSE(grid->Order().Ascending);
    EXPECT_EQ(grid->Order().Key, TUsersOrder::skNick) << "without a key table the order stays by nick";
    EXPECT_EQ(Nicks(), (std::vector<std::string>{"carl", "bob", "alpha", "Beta"}));

    // With a key table a title orders by its column's key; ratings that are no number first.
    list.AddOrUpdate(User("dan", 0, "", std::nan("")));
    list.AddOrUpdate(User("eve", 0, "", 1500));
    list.AddOrUpdate(User("carl", 0, "", 1700));
    // The table's entry i is the key for column i.
    grid->SetColumnKeys({TUsersOrder::skStatus, TUsersOrder::skNick, TUsersOrder::skRating});
    // The arrow is on column 2, so the click on column 1 moves it there. The first click back on
    // column 2 then moves it and sorts by rating descending, and the second flips that to
    // ascending: dan's NaN first, then the zero ratings, eve's 1500 and carl's 1700.
    Click(1, 0);
    Click(2, 0);
    Click(2, 0);
    EXPECT_EQ(grid->Order().Key, TUsersOrder::skRating);
    EXPECT_EQ(Nicks().front(), "dan");
    EXPECT_EQ(Nicks().back(), "carl");
}

TEST_F(UsersGrid, ClicksSelectTheRecordTheDoubleClickAndTheMenuUseIt)
{
    Fill({"alpha", "bob", "carl"});
    // At popup time, records the component the menu opened for and the record the grid had
    // selected then.
    struct MenuProbe : TObject {
        void Popup(TObject* sender)
        {
            auto* menu = static_cast<TPopupMenu*>(sender);
            component = menu->PopupComponent;
            const TUserData* user = static_cast<TCurrentUserGrid*>(component)->SelectedUser();
            selected = user ? user->Nick.CStr() : "(none)";
        }
        TComponent* component = nullptr;
        std::string selected;
    } probe;
    auto* menu = new TPopupMenu(form);
    menu->OnPopup = TNotifyEvent(&probe, &MenuProbe::Popup);
    grid->SetPopupMenu(menu);

    Click(1, 2);
    EXPECT_EQ(grid->SelectedRow(), 2);
    // Rows lie 17 pixels apart (16 plus a grid line), so y = 40 is in row 2: bob's info is shown.
    SendMessageA(grid->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 40));
    // The right click selects carl at row 3 before the menu pops up, so the probe sees carl.
    Click(1, 3, true);
    EXPECT_EQ(probe.component, grid);
    EXPECT_EQ(probe.selected, "carl");
    EXPECT_EQ(grid->Row(), 3);
    Click(1, 4); // the empty row after the records
    EXPECT_EQ(grid->SelectedUser(), nullptr);
    // y = 73 is in row 4, the empty row, and adds nothing to shown. The title's double-click at y
    // = 5 adds "(none)".
    SendMessageA(grid->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 5 + 4 * 17));
    Click(1, 0);
    SendMessageA(grid->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 5));
    EXPECT_EQ(shown, (std::vector<std::string>{"bob", "(none)"})) << "none for a title";
}

// Pixels of a colour in a cell of the grid painted into a bitmap.
int ColourIn(TBitmap& shot, const TRect& cell, COLORREF colour)
{
    int count = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
            count += GetPixel(shot.Canvas()->Handle(), x, y) == colour;
    return count;
}

// The text pixels of a cell, as offsets from the cell's corner.
std::vector<std::pair<int, int>> TextMask(TBitmap& shot, const TRect& cell)
{
    std::vector<std::pair<int, int>> mask;
    // Takes the cell's bottom-right pixel as the background, which assumes no text reaches that
    // corner.
    const COLORREF background = GetPixel(shot.Canvas()->Handle(), cell.right - 1, cell.bottom - 1);
    for (int y = cell.top; y < cell.bottom; ++y)
        for (int x = cell.left; x < cell.right; ++x)
            if (GetPixel(shot.Canvas()->Handle(), x, y) != background)
                mask.push_back({x - cell.left, y - cell.top});
    return mask;
}

TEST_F(UsersGrid, RowsShowStatusIconRoleTextInItsColourAndThePlace)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string keywords = std::string(folder) + "users-grid-keywords.key";
    // Writes a keyword file with a club section, loads it as the club dictionary and deletes it,
    // so the grid's dictionary is held in memory only.
    std::ofstream(keywords, std::ios::binary) << "[__CLUBS__]\r\nBG=Холл\r\nCHESS=Шахматы\r\n";
    TStrResource clubs;
    clubs.Load(keywords.c_str());
    DeleteFileA(keywords.c_str());
    grid->SetClubDictionary(&clubs);
    const char* const lines[] = {"ann N P BG S:A", "ben R - S:M", "cat N P CHESS S:'Старый друг'", "dan N - S:V",
                                 "eve D P PREF", "fay N"};
    for (const char* line : lines) {
        TUserData user;
        ParseUserRecord(user, ".", line);
        list.AddOrUpdate(user);
    }
    grid->UpdateRowCount();
    // Selects the empty row after the records, so the selection colour is not painted over the
    // rows being checked.
    grid->SetRow(grid->RowCount() - 1);
    TBitmap shot;
    shot.SetSize(grid->ClientWidth(), grid->ClientHeight());
    // A WM_PAINT whose wParam is a device context paints the grid into the bitmap rather than onto
    // the screen.
    grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(shot.Canvas()->Handle()), 0);
    // Repaints the window itself for the screenshot; the checks read only the bitmap.
    grid->Repaint();
    testenv::SaveScreenshot(form->Handle(), "users_grid_rows.png");

    const COLORREF present = RGB(40, 90, 160), away = RGB(170, 170, 170);
    const COLORREF staff = RGB(164, 0, 0), other = RGB(128, 128, 128);
    struct Row {
        bool present, away, staff, other;
    };
    // Row r of this table is the expectation for line r, drawn at grid row r + 1.
    const Row rows[] = {{true, false, true, false}, {false, true, true, false}, {true, false, false, true},
                        {true, false, true, false}, {false, true, false, false}, {true, false, false, false}};
    for (int r = 0; r < 6; ++r) {
        const Row& row = rows[r];
        EXPECT_EQ(ColourIn(shot, grid->CellRect(0, r + 1), present) > 0, row.present) << lines[r];
        EXPECT_EQ(ColourIn(shot, grid->CellRect(0, r + 1), away) > 0, row.away) << lines[r];
        EXPECT_EQ(ColourIn(shot, grid->CellRect(1, r + 1), staff) > 0, row.staff) << lines[r];
        EXPECT_EQ(ColourIn(shot, grid->CellRect(1, r + 1), other) > 0, row.other) << lines[r];
        // The icon's own background is left out.
        const TRect icon = grid->CellRect(0, r + 1);
        // With the 18-pixel column and 16-pixel rows, 288 - 64 = 224 pixels keep the cell's light
        // colour, and only the 8 by 8 icon differs.
        EXPECT_EQ(ColourIn(shot, icon, GetSysColor(COLOR_3DLIGHT)), icon.Width() * icon.Height() - 8 * 8) << lines[r];
    }
    // "Холл" for the hall and for a club whose title is that; another club's title differs,
    // an unknown club shows its word.
    const auto hall = TextMask(shot, grid->CellRect(2, 6));
    EXPECT_FALSE(hall.empty());
    EXPECT_EQ(TextMask(shot, grid->CellRect(2, 1)), hall);
    EXPECT_EQ(TextMask(shot, grid->CellRect(2, 2)), hall);
    EXPECT_NE(TextMask(shot, grid->CellRect(2, 3)), hall);
    EXPECT_NE(TextMask(shot, grid->CellRect(2, 5)), hall);
    EXPECT_NE(TextMask(shot, grid->CellRect(2, 5)), TextMask(shot, grid->CellRect(2, 3)));
}

TEST_F(UsersGrid, TextsOfAnyLengthAreDrawnAtOnce)
{
    const std::string huge(100000, 'w');
    TUserData user;
    // Each of the nick, place and status text is over 100000 characters long.
    ParseUserRecord(user, ".", ("w" + huge + " N P P" + huge + " S:'" + huge + "'").c_str());
    list.AddOrUpdate(user);
    list.AddOrUpdate(User("ann"));
    grid->UpdateRowCount();
    grid->SetRow(grid->RowCount() - 1);
    TBitmap shot;
    shot.SetSize(grid->ClientWidth(), grid->ClientHeight());
    const DWORD start = GetTickCount();
    grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(shot.Canvas()->Handle()), 0);
    // A single paint of such a row has to finish within a second.
    EXPECT_LT(GetTickCount() - start, 1000u);
    // Cut with the suffix: the cells hold text, as long as the cells are.
    for (int col : {1, 2}) {
        const TRect cell = grid->CellRect(col, 1);
        int right = 0;
        for (const auto& p : TextMask(shot, cell))
            right = std::max(right, p.first);
        // Text pixels past half the cell's width show that the cut text still fills the cell.
        EXPECT_GT(right, cell.Width() / 2) << col;
    }
}

}
