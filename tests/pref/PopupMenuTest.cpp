/*
 * Tests the table's popup menus by opening each one through a real click, a button handler or a
 * direct call, typing keys into it and then reading its items back. Items walks a menu by position
 * into Item records, keeping one level of submenu captions. Menu ties the steps together: it arms
 * a MenuKeys typist, runs the opening action, waits until the menu was seen and has closed, and
 * only then reads table_->m_PopupMenu. The captions checked are therefore those of the menu that
 * was just used, and TakeSent shows the line, if any, that the chosen item sent.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "DealTableKit.h"
#include "UfrmAccount.h"
#include "support/MouseClicks.h"
#include "support/Pointer.h"
#include "support/PopupMenus.h"
#include "support/Screenshot.h"

using tablekit::DealTable;
using tablekit::Text;

namespace {

// Separators have no text of their own, so Items gives them this caption and the expected lists
// use it in their place.
const char kSeparator[] = "-";

// One item of a popup menu: its caption ("-" for a separator), identifier and marks, and the
// captions of its submenu.
struct Item {
    std::string caption;
    UINT id;
    bool greyed;
    bool checked;
    // Only the captions of the submenu are kept; deeper levels are read but dropped.
    std::vector<std::string> sub;
};

// Reads a menu's items by position, asking for MIIM_FTYPE so that separators can be told apart
// from text items. The text buffer is zeroed and cch leaves one char for the terminator, so a
// caption of up to 299 chars fits. For an item with a submenu it recurses and keeps only the
// captions of the result.
std::vector<Item> Items(HMENU menu)
{
    std::vector<Item> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[300] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = text;
        info.cch = sizeof text - 1;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        // A separator's caption is kSeparator whatever text came back; greyed and checked are
        // single bits of fState.
        Item item{info.fType & MFT_SEPARATOR ? kSeparator : text, info.wID, (info.fState & MFS_GRAYED) != 0,
                  (info.fState & MFS_CHECKED) != 0, {}};
        if (info.hSubMenu)
            for (const Item& sub : Items(info.hSubMenu))
                item.sub.push_back(sub.caption);
        items.push_back(item);
    }
    return items;
}

std::vector<std::string> Captions(const std::vector<Item>& items)
{
    std::vector<std::string> captions;
    for (const Item& item : items)
        captions.push_back(item.caption);
    return captions;
}

class TableMenus : public DealTable {
protected:
    // Shows the table and empties the phrase list, so each test decides how many phrases the chat
    // menus offer; the pump lets the showing settle.
    void SetUp() override
    {
        DealTable::SetUp();
        table_->Show();
        table_->m_Settings.Phrases.Clear();
        testenv::Pump(100);
    }

    // The menu opened by the action, the keys typed into it; a screenshot of it when named.
    // The items are read once it closed.
    std::vector<Item> Menu(const std::function<void()>& open, std::vector<WPARAM> keys,
                           const std::string& screenshot = "", DWORD waitMs = 10000)
    {
        // Set by the callback once the menu was shown. The wait needs both this and no menu on
        // screen, because before the open the screen also shows no menu.
        std::atomic<bool> seen{false};
        {
            // The typist is kept in this inner block so that it is gone before the items are read.
            testenv::MenuKeys typing(std::move(keys), [&](HWND menu) {
                if (!screenshot.empty())
                    testenv::SaveScreenshot(nullptr, screenshot);
                seen = true;
            }, waitMs);
            open();
            // The wait allows two seconds beyond waitMs, the typist's limit; with the default that
            // is 10000 + 2000 = 12000 ms.
            testenv::WaitFor([&] { return seen && !testenv::ShownMenu(); }, waitMs + 2000);
            testenv::Pump(100);
            // Records whether the typist finished its keys; the strip cases check it after Menu
            // returns.
            shown_ = typing.Done();
        }
        // The items come from table_->m_PopupMenu after the menu closed, so what is checked is the
        // last menu the table built.
        return Items(table_->m_PopupMenu.get());
    }

    // A right click through the system's input at the middle of the control: the menu opens
    // there, wherever the pointer was before.
    void RightClick(TWinControl* control)
    {
        // The point is in the control's own coordinates: half its width and half its height.
        UserClicks(control->Handle(), POINT{control->Width() / 2, control->Height() / 2}, true);
    }

    // Appends phrases named "phrase 0" up to "phrase count-1", in that order.
    void AddPhrases(int count)
    {
        for (int i = 0; i < count; ++i)
            table_->m_Settings.Phrases.Insert(bcbAnsiString(("phrase " + std::to_string(i)).c_str()), -1);
    }

    // Set by each Menu call.
    bool shown_ = false;
};

}

// A right click through the system's input opens the menu where the button was pressed and
// released, though the pointer moved on before the table took the click.
TEST_F(TableMenus, TheMenuOpensWhereTheClickWas)
{
    // Picks a point a third across and a fifth down in Panel2's client area, then checks in screen
    // coordinates that Panel2 itself is the window there, so the click lands on it.
    const HWND panel = table_->Panel2->Handle();
    RECT client{};
    GetClientRect(panel, &client);
    const POINT at{client.right / 3, client.bottom / 5};
    POINT screen = at;
    ClientToScreen(panel, &screen);
    ASSERT_EQ(WindowFromPoint(screen), panel);
    RECT frame{};
    GetWindowRect(table_->Handle(), &frame);
    RECT shown{};
    std::atomic<bool> seen{false};
    // The callback records where the menu window appeared, before ESC closes it.
    testenv::MenuKeys typing({VK_ESCAPE}, [&](HWND menu) {
        GetWindowRect(menu, &shown);
        seen = true;
    }, 5000);
    MouseClicks(table_->Handle(), panel, at, true);
    // The pointer moves near the table's bottom right corner right after the click, so a menu
    // placed at the pointer instead of the click would open there.
    testenv::MovePointer(POINT{frame.right - 5, frame.bottom - 5});
    testenv::WaitFor([&] { return seen && !testenv::ShownMenu(); }, 7000);
    ASSERT_TRUE(typing.Done());
    // The menu's top left corner must be the clicked point itself.
    EXPECT_EQ(shown.left, screen.x);
    EXPECT_EQ(shown.top, screen.y);
}

TEST_F(TableMenus, TheChatButtonListsAtMostFiftyPhrasesAndSendsTheChosenOne)
{
    // Sixty phrases, ten more than the menu holds.
    AddPhrases(60);
    // From no selection, UP lands on the last item, so RETURN chooses "phrase 49".
    const std::vector<Item> items =
        Menu([this] { table_->sbChatFontClick(table_->sbChatFont); }, {VK_UP, VK_RETURN}, "menu_phrases");
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items[0].caption, "phrase 0");
    // The ids run one per phrase: phrase 0 has 150 and phrase 49 has 150 + 49 = 199.
    EXPECT_EQ(items[0].id, 150u);
    EXPECT_EQ(items[49].caption, "phrase 49");
    EXPECT_EQ(items[49].id, 199u);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"CHAT_EX PREF/1/7 phrase 49"});
}

TEST_F(TableMenus, TheChatMenuOffersThePhrasesAndTheChatOptions)
{
    // Three phrases fill the Сказать submenu, and HearHall starts on so that the toggle can be
    // seen.
    AddPhrases(3);
    table_->m_Settings.HearHall = true;
    // Сказать, Слышу зал: the check is taken off.
    std::vector<Item> items = Menu([this] { table_->ShowContextMenu(table_->m_Chat, 5, 5); },
                                   {VK_DOWN, VK_DOWN, VK_RETURN}, "menu_chat");
    // The first DOWN selects Сказать and the second skips the separator to Слышу зал, which RETURN
    // then chooses.
    EXPECT_EQ(Captions(items),
              (std::vector<std::string>{"Сказать", kSeparator, "Слышу зал", kSeparator, "Шрифт", "Очистить"}));
    EXPECT_EQ(items[0].sub, (std::vector<std::string>{"phrase 0", "phrase 1", "phrase 2"}));
    EXPECT_FALSE(items[0].greyed);
    // The items were read as the menu was built, with the check on, while the choice itself turned
    // the setting off.
    EXPECT_TRUE(items[2].checked);
    EXPECT_EQ(items[2].id, 101u);
    EXPECT_FALSE(table_->m_Settings.HearHall);

    // A phrase of the submenu.
    Menu([this] { table_->ShowContextMenu(table_->m_Chat, 5, 5); }, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
    // DOWN selects Сказать, RIGHT opens its submenu on phrase 0, and DOWN moves to phrase 1.
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"CHAT_EX PREF/1/7 phrase 1"});

    // "Очистить".
    Line("CHAT_MSG bob hello");
    // A chat line is added first so that the clearing has something to remove.
    ASSERT_GT(ChatLines(), 0);
    // UP from no selection selects the last item, Очистить.
    Menu([this] { table_->ShowContextMenu(table_->m_Chat, 5, 5); }, {VK_UP, VK_RETURN});
    EXPECT_EQ(ChatLines(), 0);

    // After the game the phrases are greyed and the chat button opens the chat menu.
    table_->m_State.Set(50);
    // Only ESC: the menu is opened to read its items, and nothing is chosen.
    items = Menu([this] { table_->sbChatFontClick(table_->sbChatFont); }, {VK_ESCAPE});
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(items[0].greyed);
    // HearHall was turned off by the first menu, so Слышу зал is no longer checked.
    EXPECT_FALSE(items[2].checked);

    // Without phrases there is nothing to say.
    table_->m_Settings.Phrases.Clear();
    table_->m_State.Set(0);
    items = Menu([this] { table_->sbChatFontClick(table_->sbChatFont); }, {VK_ESCAPE});
    // With no phrases, Сказать and its separator are left out rather than greyed.
    EXPECT_EQ(Captions(items), (std::vector<std::string>{"Слышу зал", kSeparator, "Шрифт", "Очистить"}));
}

TEST_F(TableMenus, AStripOffersThePlayersCommandsByTheReplaceMark)
{
    // Each case sets one seat's replace mark and the table state, opens that seat's strip menu by
    // a right click and types the keys.
    struct Case {
        BYTE seat;
        BYTE mark;
        unsigned char state;
        std::vector<std::string> captions;
        std::vector<WPARAM> keys;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {1, 0, 0, {"Сказать", "Информация"}, {VK_UP, VK_RETURN}, {"GET_USER_INFO bob"}},
        {1, 1, 0, {"Сказать", "Информация"}, {VK_ESCAPE}, {}},
        {0, 1, 0, {"Отменить замену", kSeparator, "Сказать", "Информация"}, {VK_DOWN, VK_RETURN},
         {"COMMAND PREF 1 7 QUIT --+----"}},
        {2, 0, 50, {"Сказать", "Информация"}, {VK_ESCAPE}, {}},
    };
    // Indexed by seat: 0 is our strip, 1 the left one and 2 the right one.
    TImage* strips[] = {table_->iForOurStrip, table_->LeftStrip, table_->RightStrip};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        Seat(c.seat).SetReplaceMark(c.mark);
        table_->m_State.Set(c.state);
        const std::vector<Item> items = Menu([&] { RightClick(strips[c.seat]); }, c.keys);
        EXPECT_TRUE(shown_);
        EXPECT_EQ(Captions(items), c.captions);
        // The item before the last, Сказать, is greyed just in the case with state 50.
        EXPECT_EQ(items[items.size() - 2].greyed, c.state == 50);
        // The right click also records which seat's player the menu is about.
        EXPECT_EQ(table_->m_MenuPlayer, &Seat(c.seat));
        EXPECT_EQ(TakeSent(), c.sent);
        // The mark is reset so that it does not carry into the next case.
        Seat(c.seat).SetReplaceMark(0);
    }

    // "Сказать" prepares the chat entry.
    table_->m_State.Set(0);
    // DOWN selects the first item, Сказать, on bob's strip; choosing it fills the chat entry
    // instead of sending a line.
    Menu([&] { RightClick(table_->LeftStrip); }, {VK_DOWN, VK_RETURN}, "menu_strip");
    EXPECT_EQ(Text(table_->eChat->Text()), "bob >> ");
    EXPECT_TRUE(TakeSent().empty());

    // The strip of an empty seat: no item.
    table_->m_MenuPlayer = nullptr;
    // Called directly for the top strip of an empty seat, with no menu player set.
    table_->ShowContextMenu(table_->iTopStrip, -1, -1);
    // The popup menu then has no items at all.
    EXPECT_EQ(GetMenuItemCount(table_->m_PopupMenu.get()), 0);
}

TEST_F(TableMenus, AnObserverMayAskToReplaceAMarkedPlayer)
{
    // The table is closed and opened again so it can be seeded with players that leave alice out,
    // which makes her an observer.
    CloseAll();
    ASSERT_TRUE(Open());
    table_ = Table();
    table_->Show();
    Lines({"DOWN_PLAYER_IS dave", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl"});
    ASSERT_TRUE(table_->IsObserver());
    Seat(1).SetReplaceMark(1);
    // Discards the lines sent while seating and marking, so only the menu's line is checked.
    TakeSent();
    // DOWN and RETURN choose the first item, Заменить.
    const std::vector<Item> items = Menu([&] { RightClick(table_->LeftStrip); }, {VK_DOWN, VK_RETURN});
    EXPECT_EQ(Captions(items), (std::vector<std::string>{"Заменить", kSeparator, "Сказать", "Информация"}));
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"COMMAND PREF 1 7 WANT_REPLACE_PLAYER bob"});
    // Observers have no game commands.
    table_->m_PartyRunning = true;
    EXPECT_EQ(Captions(Menu([&] { RightClick(table_->ImagePlayingCards); }, {VK_ESCAPE})),
              (std::vector<std::string>{"Окно пули", "Соглашения"}));
}

TEST_F(TableMenus, APlayerWhoLeftWhileHisMenuWasOpenIsNotUsed)
{
    // Points the menu player at bob's seat and then removes bob, as if he left while his menu was
    // open.
    table_->m_MenuPlayer = &Seat(1);
    table_->RemovePlayer("bob");
    TakeSent();
    // The strip command then meets a player that is gone: nothing is sent, the error is shown and
    // the pointer is cleared.
    table_->OnPlayerStripAreaClick(205);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(ShownError(), std::make_pair(std::string("TfrmPref::OnPlayerStripAreaClick: "),
                                           std::string("Ошибка логики контекстного меню")));
    EXPECT_EQ(table_->m_MenuPlayer, nullptr);
}

TEST_F(TableMenus, TheSettlementSubmenuByOurPart)
{
    // Each case gives the contract, the declarer, our role, the light flag, an optional bid and
    // the tricks of alice, bob and carl in that order; offers holds the expected Предложить
    // captions and firstId the id of the first one.
    struct Case {
        const char* contract;
        const char* declarer;
        BYTE ourRole;
        bool light;
        unsigned char bidKind;
        int tricks[3];
        std::vector<std::string> offers;
        UINT firstId;
    };
    const Case cases[] = {
        {"6S", "alice", TPlayer::rlDeclarer, false, 0, {3, 1, 1}, {"Беру всего 3", "Беру всего 4", "Беру всего 5",
                                                                "Беру всего 6", "Беру всего 7", "Беру всего 8"}, 14},
        {"6S", "carl", TPlayer::rlWhists, false, 0, {1, 0, 4}, {"Отдаем всего 4", "Отдаем всего 5", "Отдаем всего 6",
                                                             "Отдаем всего 7", "Отдаем всего 8", "Отдаем всего 9"}, 15},
        {"6S", "carl", TPlayer::rlPasses, true, 0, {1, 0, 4}, {}, 0},
        {"P", "-", TPlayer::rlPasses, false, 1, {2, 1, 0}, {"Беру всего 9"}, 22},
        // Counts from the server beyond a deal give no offer beyond ten tricks.
        {"6S", "alice", TPlayer::rlDeclarer, false, 0, {9, -3, 0}, {"Беру всего 9", "Беру всего 10"}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offers.empty() ? "greyed" : c.offers[0]);
        // Each case starts from a fresh table so that counts and roles do not carry over.
        Reopen();
        table_->Show();
        Lines({"START_ROUND", std::string("CALLS ") + c.declarer + " " + c.contract});
        Seat(0).SetRole(c.ourRole);
        // A bidKind of 0 means SetBid is not called.
        if (c.bidKind)
            table_->SetBid(c.bidKind, 0);
        table_->m_LightGame = c.light;
        table_->m_PartyRunning = true;
        const char* names[] = {"alice", "bob", "carl"};
        for (int i = 0; i < 3; ++i)
            Line(std::string("TRICKS_TAKEN ") + names[i] + " " + std::to_string(c.tricks[i]));
        const std::vector<Item> items = Menu([&] { RightClick(table_->ImagePlayingCards); }, {VK_ESCAPE});
        EXPECT_EQ(Captions(items), (std::vector<std::string>{"Предложить", kSeparator, "Окно торговли", "Окно пули",
                                                             "Соглашения"}));
        EXPECT_EQ(items[0].sub, c.offers);
        // Предложить is greyed exactly when there are no offers, and in every case Окно торговли
        // is greyed while Окно пули is not.
        EXPECT_EQ(items[0].greyed, c.offers.empty());
        EXPECT_TRUE(items[2].greyed);
        EXPECT_FALSE(items[3].greyed);
        if (!c.offers.empty()) {
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_ID;
            // The first submenu id is read from table_->m_PopupSubMenu and compared with the
            // case's firstId.
            GetMenuItemInfoA(table_->m_PopupSubMenu.get(), 0, TRUE, &info);
            EXPECT_EQ(info.wID, c.firstId);
        }
    }
}

TEST_F(TableMenus, ChosenOffersSendTheirLines)
{
    // alice declares 6S with 3 tricks and bob and carl have 1 each, the same counts as the first
    // settlement case.
    Lines({"START_ROUND", "CALLS alice 6S", "TRICKS_TAKEN alice 3", "TRICKS_TAKEN bob 1", "TRICKS_TAKEN carl 1"});
    table_->m_PartyRunning = true;
    TakeSent();
    // Предложить, its third item: 5.
    Menu([&] { RightClick(table_->ImagePlayingCards); }, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN},
         "menu_settlement");
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"COMMAND PREF 1 7 SUGGEST alice 5"});
    // The reach is counted again at the click.
    Line("TRICKS_TAKEN bob 2");
    // SendSuggest is called directly with an id and no menu open; the sent line is expected to
    // follow the tricks as counted now.
    table_->SendSuggest(22);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"COMMAND PREF 1 7 SUGGEST alice 7"});
}

TEST_F(TableMenus, TheScoreSheetOpensFreeStandingFromTheTrayAndEmbeddedFromTheTable)
{
    // The party runs so that the menu has its game part.
    table_->m_PartyRunning = true;
    // Окно пули, the item after the settlement part.
    Menu([&] { PostMessageA(table_->Handle(), WM_TRAY_NOTIFY, kTrayIconId, WM_RBUTTONUP); },
         {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "menu_tray");
    // Opened from the tray, the score sheet is a window of its own, not embedded and with no
    // parent window, and m_MenuFromTray is back to false after the choice.
    ASSERT_NE(table_->m_AccountForm, nullptr);
    EXPECT_FALSE(table_->m_AccountForm->Embedded);
    EXPECT_EQ(table_->m_AccountForm->ParentWindow(), nullptr);
    EXPECT_FALSE(table_->m_MenuFromTray);
    testenv::SaveScreenshot(nullptr, "menu_tray_sheet");
    table_->m_AccountForm->Close();
    testenv::Pump(200);
    // Closing the sheet and pumping must clear m_AccountForm, so the second open starts from none.
    ASSERT_EQ(table_->m_AccountForm, nullptr);

    // The same keys after a right click on the cards give an embedded sheet whose parent is the
    // table.
    Menu([&] { RightClick(table_->ImagePlayingCards); }, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_NE(table_->m_AccountForm, nullptr);
    EXPECT_TRUE(table_->m_AccountForm->Embedded);
    EXPECT_EQ(table_->m_AccountForm->ParentWindow(), table_->Handle());
}

TEST_F(TableMenus, ALineThatClosesTheTableWaitsForItsMenu)
{
    const HWND window = table_->Handle();
    // Set from inside the menu's callback, while the menu is still shown.
    std::atomic<bool> aliveUnderMenu{false};
    {
        testenv::MenuKeys typing({VK_ESCAPE}, [&](HWND) {
            // SERVER_LOST is posted while the menu is open, and half a second later the window
            // must still exist, so closing waits for the menu.
            table_->PostInput(TInputMessage(tablekit::TablePath(), "SERVER_LOST"));
            Sleep(500);
            aliveUnderMenu = IsWindow(window) != FALSE;
        });
        RightClick(table_->ImagePlayingCards);
        // After ESC closes the menu the window must go away, within 15 seconds.
        ASSERT_TRUE(testenv::WaitFor([&] { return !IsWindow(window); }, 15000));
        EXPECT_TRUE(typing.Done());
    }
    EXPECT_TRUE(aliveUnderMenu);
    // The party is also gone from the registry, and table_ is cleared so that the fixture does not
    // use the closed window.
    EXPECT_EQ(Table(), nullptr);
    table_ = nullptr;
}
