/*
 * Checks the users popup menu, the chat modes, the deferred games grid and tab, and the players
 * grid, using settings of the login alice kept in two files in the build folder; SetUp deletes the
 * files before the test and TearDown deletes them after. MenuFor sets the popup's component and
 * calls its popup handler, and Items then reads each item back as an ItemSeen; MenuItem gives an
 * item to click. DeferredGames and Players feed fixed server lines, and SelectPlayer clicks a
 * nick's row so the menu is built for that player.
 */
#include "LobbyFixture.h"
#include "Option/TOption.h"
#include "UserList/TUserData.h"
#include "UsersGrid/TCurrentUserGrid.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Grids.h"
#include "support/PopupMenus.h"
#include "support/Screenshot.h"
#include "vcl/IniFiles.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include <string>
#include <vector>

namespace {

// One item of the users menu as it was built.
struct ItemSeen {
    std::string caption;
    int tag;
    bool checked;
    bool picture;
    // Equality compares all four fields, so EXPECT_EQ on two vectors compares whole menus.
    bool operator==(const ItemSeen& o) const
    {
        return caption == o.caption && tag == o.tag && checked == o.checked && picture == o.picture;
    }
};

// Lets gtest print a differing item; checked and picture are printed only when they are set.
std::ostream& operator<<(std::ostream& out, const ItemSeen& item)
{
    return out << "{" << item.caption << ", " << item.tag << (item.checked ? ", checked" : "")
               << (item.picture ? ", picture" : "") << "}";
}

// A lobby with settings of the login "alice" in files of the test.
class LobbyMenus : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        const std::string dir = testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\";
        settings_ = dir + "lobby-menus.ini";
        speechs_ = dir + "lobby-menus-speechs.ini";
        // ZARVO_BUILD_DIR names the folder; the files are deleted before the options open them, so
        // nothing from an earlier run is read.
        DeleteFiles();
        options_.reset(new TOption(settings_.c_str(), speechs_.c_str()));
        options_->SetLogin("alice");
        // The options are handed to the lobby, so the chat mode and view settings are read from
        // and written to these files.
        lobby_->SetLoginWindow(nullptr, options_.get(), nullptr);
    }
    void TearDown() override
    {
        LobbyFixture::TearDown();
        DeleteFiles();
    }
    void DeleteFiles()
    {
        DeleteFileA(settings_.c_str());
        DeleteFileA(speechs_.c_str());
    }
    std::string Speech(const char* key) const
    {
        // (absent) comes back when the key is not there, which tells an unwritten key apart from
        // one written empty.
        return TIniFile(speechs_.c_str()).ReadString("OPT", key, "(absent)").c_str();
    }

    // The menu filled for the component, as the popup fills it before it is shown.
    std::vector<ItemSeen> MenuFor(TComponent* component)
    {
        // The handler builds the menu for PopupComponent, so that has to be set first.
        lobby_->pmUsers->PopupComponent = component;
        lobby_->pmUsersPopup(lobby_->pmUsers);
        return Items();
    }
    std::vector<ItemSeen> Items() const
    {
        std::vector<ItemSeen> items;
        TMenuItem* root = lobby_->pmUsers->Items();
        for (int i = 0; i < root->Count(); ++i) {
            TMenuItem* item = root->Items(i);
            items.push_back({item->Caption().c_str(), item->Tag, item->Checked(), item->HasBitmap()});
        }
        return items;
    }
    TMenuItem* MenuItem(int index) const { return lobby_->pmUsers->Items()->Items(index); }

    // Three deferred games announced and listed: nobody back, bob back, the user back.
    void DeferredGames()
    {
        Line("DEFER_PARTY 3");
        Item("UPD_DEFER_PARTY 17 01.12 0 W:alice W:bob W:carol", true, "PREF", "2", "5", qrLobby);
        Item("UPD_DEFER_PARTY 8 02.12 2 W:alice O:bob", true, "CHESS", "1", "3", qrLobby);
        Item("UPD_DEFER_PARTY 9 03.12 1 O:alice W:bob", true, "PREF", "4", "6", qrLobby);
        Line("END_DEFER_PARTY");
    }
    // The players alice (the user), bob and the marked carol, carol a friend; the row of the nick selected.
    void Players()
    {
        Line("PLAYER_LIST");
        Line("UPD_USER alice N");
        Line("UPD_USER bob N");
        Line("UPD_USER carol R");
        Line("END_PLAYERS_LIST");
        Line("START_FR_LIST");
        Line("FR carol");
        Line("END_FR_LIST");
    }
    void SelectPlayer(const char* nick)
    {
        TCurrentUserGrid* grid = lobby_->PlayersGrid();
        const TUserList<TUserData>* list = grid->ShownList();
        for (int i = 0; i < list->Count(); ++i)
            if (list->Item(i).Nick == nick) {
                // The row is i + 1, one past the grid's first row; the click lands 5 pixels inside
                // the nick's cell.
                const TRect cell = grid->CellRect(1, i + 1);
                const LPARAM at = MAKELPARAM(cell.left + 5, cell.top + 5);
                SendMessageA(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
                SendMessageA(grid->Handle(), WM_LBUTTONUP, 0, at);
                return;
            }
        // Reached only when the nick is not in the shown list.
        FAIL() << nick << " is not shown";
    }

    std::string settings_, speechs_;
    std::unique_ptr<TOption> options_;
};

TEST_F(LobbyMenus, TheChatOffersTheThreeModesWithTheCurrentOneChecked)
{
    for (int mode : {0, 1, 2}) {
        options_->SetChatMode(mode);
        // Each mode in turn: the three items keep their captions and tags 0 to 2, and only the
        // current mode's item is checked.
        const std::vector<ItemSeen> expected = {
            {"Слышу всех", 0, mode == 0, false},
            {"Слышу друзей", 1, mode == 1, false},
            {"Чат отключен", 2, mode == 2, false},
        };
        EXPECT_EQ(MenuFor(lobby_->Chat()), expected) << "mode " << mode;
    }
}

TEST_F(LobbyMenus, AChosenModeIsKeptAndWrittenForTheLogin)
{
    for (int tag : {2, 0, 1}) {
        MenuFor(lobby_->Chat());
        // The tags are taken out of order so each click must change the mode; an item's index
        // equals its tag.
        MenuItem(tag)->Click();
        EXPECT_EQ(options_->GetChatMode(), tag);
        // The mode is written under a key built from the login.
        EXPECT_EQ(Speech("chatmode-alice"), std::to_string(tag));
    }
}

TEST_F(LobbyMenus, HearingFriendsShowsOnlyTheFriendsLinesAndChatOffShowsNone)
{
    // carol is made a friend directly, so in mode 1 only her line comes through.
    lobby_->UserLists().Friends.AddOrUpdate(TUserData(bcbAnsiString("carol")));
    MenuFor(lobby_->Chat());
    MenuItem(1)->Click();
    Line("CHAT_MSG 1 bob не друг");
    Line("CHAT_MSG 1 carol друг");
    ASSERT_EQ(ChatCount(), 1);
    EXPECT_EQ(ChatLine(0), "[1] carol >>друг");

    MenuFor(lobby_->Chat());
    MenuItem(2)->Click();
    Line("CHAT_MSG 1 carol тишина");
    // In mode 2 no new line shows, so the count stays at 1.
    EXPECT_EQ(ChatCount(), 1);

    MenuFor(lobby_->Chat());
    MenuItem(0)->Click();
    Line("CHAT_MSG 1 bob снова");
    // Back in mode 0, a line from someone who is not a friend shows again at the top.
    EXPECT_EQ(ChatLine(0), "[1] bob >>снова");
}

// Without a connection a line that is sent is reported by the sender's box.
TEST_F(LobbyMenus, ATypedLineIsSentInEveryModeButChatOffAndTheInputIsEmptied)
{
    const struct {
        int mode;
        bool sent;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        options_->SetChatMode(c.mode);
        testenv::ScopedBoxAnswer boxes;
        lobby_->ChatInput()->SetText("всем привет");
        char enter = 13;
        lobby_->eChat_OurPlayerSayKeyPress(lobby_->ChatInput(), enter);
        EXPECT_EQ(boxes.Boxes().size(), c.sent ? 1u : 0u);
        EXPECT_EQ(lobby_->ChatInput()->Text(), "");
        // enter is passed by reference and must come back unchanged.
        EXPECT_EQ(enter, 13) << "the key is passed on";
    }
}

TEST_F(LobbyMenus, TheMenuIsFilledOnlyForAComponentAndAfreshEachTime)
{
    MenuFor(lobby_->Chat());
    // A null component leaves the three chat items from before, while a control with no items
    // empties the menu.
    EXPECT_EQ(MenuFor(nullptr).size(), 3u) << "no component: left as it was";
    EXPECT_TRUE(MenuFor(lobby_->ChatInput()).empty()) << "a control without items";
    EXPECT_EQ(MenuFor(lobby_->Chat()).size(), 3u);
}

TEST_F(LobbyMenus, ARightButtonReleaseInTheChatOpensTheMenuThere)
{
    lobby_->Show();
    // The window must be shown and in front for the posted right-button messages to open the
    // popup.
    SetForegroundWindow(lobby_->Handle());
    HWND chat = lobby_->Chat()->Handle();
    RECT menuRect{};
    {
        // Once the menu opens, the keys are typed into it and its rectangle is recorded; the
        // chosen item sets mode 1.
        testenv::MenuKeys typing({VK_DOWN, VK_DOWN, VK_RETURN}, [&](HWND menu) { GetWindowRect(menu, &menuRect); });
        PostMessageA(chat, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 30));
        PostMessageA(chat, WM_RBUTTONUP, 0, MAKELPARAM(20, 30));
        ASSERT_TRUE(testenv::WaitFor([&] { return options_->GetChatMode() == 1; }, 15000));
        EXPECT_TRUE(typing.Done());
    }
    POINT at{20, 30};
    ClientToScreen(chat, &at);
    // A corner of the menu must sit at the pointer's screen point; either edge is accepted because
    // the menu may open to either side.
    EXPECT_TRUE(menuRect.left == at.x || menuRect.right == at.x) << "at the pointer";
    EXPECT_TRUE(menuRect.top == at.y || menuRect.bottom == at.y);

    // The left button opens nothing.
    testenv::MenuKeys none({VK_ESCAPE}, nullptr, 1000);
    PostMessageA(chat, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 30));
    PostMessageA(chat, WM_LBUTTONUP, 0, MAKELPARAM(20, 30));
    testenv::Pump(200);
    // No menu opened, so the Escape key was never typed.
    EXPECT_FALSE(none.Done());
}

TEST_F(LobbyMenus, TheDeferredGamesTabCountsTheGamesAndAGameWhoseLastPlayerIsBackGoes)
{
    lobby_->Show();
    DeferredGames();
    EXPECT_EQ(lobby_->tsDeferPartys->Caption(), "Отложенные игры [3/3]");
    EXPECT_EQ(lobby_->lInfo->Caption(), "Отложенных игр: 3. Будут рассчитаны сегодня: 1");
    EXPECT_EQ(lobby_->DefersGame().Grid()->RowCount(), 4);
    testenv::SaveScreenshot(lobby_->Handle(), "lobby-deferred-games.png");

    // Game 8 now has alice and bob both back, so it goes, leaving two games in the caption, the
    // label and the grid.
    Item("UPD_DEFER_PARTY 8 02.12 2 O:alice O:bob", true, "CHESS", "1", "3", qrLobby);
    EXPECT_EQ(lobby_->tsDeferPartys->Caption(), "Отложенные игры [2/2]");
    EXPECT_EQ(lobby_->lInfo->Caption(), "Отложенных игр: 2. Будут рассчитаны сегодня: 1");
    EXPECT_EQ(lobby_->DefersGame().Count(), 2);
}

TEST_F(LobbyMenus, TheDeferredGridOffersRaisingJoiningOrLeavingTheGameOfTheCurrentRow)
{
    DeferredGames();
    TDrawGrid* grid = lobby_->DefersGame().Grid();
    // One item per row, in the order DeferredGames lists the games: raise where nobody is back,
    // join where bob is back, leave where the user is back.
    const std::vector<ItemSeen> byRow[] = {
        {{"Поднять партию", 21, false, true}},
        {{"Присоедениться к партии", 20, false, true}},
        {{"Уйти из партии", 22, false, true}},
    };
    for (int row = 1; row <= 3; ++row) {
        grid->SetRow(row);
        EXPECT_EQ(MenuFor(grid), byRow[row - 1]) << "row " << row;
    }
    // The row of a game that went holds none.
    Item("UPD_DEFER_PARTY 9 03.12 1 O:alice O:bob", true, "PREF", "4", "6", qrLobby);
    EXPECT_TRUE(MenuFor(grid).empty());
}

TEST_F(LobbyMenus, ThePlayersGridOffersWhatFitsTheSelectedPlayerAndTheView)
{
    Players();
    EXPECT_TRUE(MenuFor(lobby_->PlayersGrid()).empty()) << "no row selected";

    SelectPlayer("bob");
    // For another player the menu offers info, not heard and friend; the not-heard check follows
    // NotHear, as the next lines show.
    EXPECT_EQ(MenuFor(lobby_->PlayersGrid()), (std::vector<ItemSeen>{{"Информация о 'bob'", 0, false, true},
                                                                      {"Не слышно в чате", 1, false, false},
                                                                      {"Друг", 1, false, false}}));
    lobby_->UserLists().NotHear.AddOrUpdate(bcbAnsiString("bob"));
    EXPECT_TRUE(MenuFor(lobby_->PlayersGrid())[1].checked);

    SelectPlayer("alice");
    // For the user only the info item is offered.
    EXPECT_EQ(MenuFor(lobby_->PlayersGrid()), (std::vector<ItemSeen>{{"Информация о 'alice'", 0, false, true}}));

    lobby_->FriendsButton()->Click();
    options_->SetOnlineOnly(false);
    // The friends button is clicked before and after online-only is turned off, which leaves the
    // friends view shown with no row selected.
    lobby_->FriendsButton()->Click();
    EXPECT_EQ(MenuFor(lobby_->PlayersGrid()), (std::vector<ItemSeen>{{"Только online", 1, false, false}}))
        << "no row selected in the friends";
    SelectPlayer("carol");
    // In the friends view the online-only item follows a separator, and carol, a friend, has the
    // friend item checked.
    EXPECT_EQ(MenuFor(lobby_->PlayersGrid()),
              (std::vector<ItemSeen>{{"Информация о 'carol'", 0, false, false}, {"Не слышно в чате", 1, false, false},
                                     {"Друг", 1, true, false}, {"-", 0, false, false}, {"Только online", 1, false, false}}))
        << "a marked player's item has no picture";
    // Item 4 turns online-only on, writes it under a key built from the login, and switches the
    // grid to the online friends.
    MenuItem(4)->Click();
    EXPECT_TRUE(options_->GetOnlineOnly());
    EXPECT_EQ(Speech("sofo-alice"), "1");
    EXPECT_EQ(lobby_->PlayersGrid()->ShownList(), &lobby_->UserLists().OnlineFriends);
    EXPECT_TRUE(MenuFor(lobby_->PlayersGrid()).back().checked);
}

TEST_F(LobbyMenus, NotHearingAPlayerHidesHisChatLinesUntilHeardAgain)
{
    Players();
    SelectPlayer("bob");
    MenuFor(lobby_->PlayersGrid());
    // Item 1 puts the selected player into NotHear, which hides his lines; a second click takes
    // him out again.
    MenuItem(1)->Click();
    EXPECT_TRUE(lobby_->UserLists().NotHear.Contains("bob"));
    Line("CHAT_MSG 1 bob не слышно");
    EXPECT_EQ(ChatCount(), 0);

    MenuFor(lobby_->PlayersGrid());
    MenuItem(1)->Click();
    EXPECT_FALSE(lobby_->UserLists().NotHear.Contains("bob"));
    Line("CHAT_MSG 1 bob слышно");
    ASSERT_EQ(ChatCount(), 1);
    EXPECT_EQ(ChatLine(0), "[1] bob >>слышно");
}

TEST_F(LobbyMenus, AnItemActsOnThePlayerTheMenuWasBuiltForOrOnNobodyOnceHeLeft)
{
    Players();
    // By nick, descending: carol above bob.
    SelectPlayer("bob");
    MenuFor(lobby_->PlayersGrid());
    // carol leaving shifts the rows, yet the item still acts on bob, the player the menu was built
    // for, and not on the player now in his row.
    Line("UPD_USER carol D");
    MenuItem(1)->Click();
    EXPECT_TRUE(lobby_->UserLists().NotHear.Contains("bob"));
    EXPECT_FALSE(lobby_->UserLists().NotHear.Contains("alice")) << "the row's player now";

    SelectPlayer("bob");
    MenuFor(lobby_->PlayersGrid());
    // After bob leaves, the items act on nobody: NotHear keeps bob from before and no info window
    // opens.
    Line("UPD_USER bob D");
    MenuItem(1)->Click();
    EXPECT_TRUE(lobby_->UserLists().NotHear.Contains("bob")) << "left as it was";
    MenuItem(0)->Click();
    EXPECT_EQ(lobby_->InfoWindow(), nullptr) << "no card of another player";
}

}
