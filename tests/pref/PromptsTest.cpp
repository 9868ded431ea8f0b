/*
 * Tests how TPlayer's Wait prompts change the table. Each Prompt pairs a name for the trace with a
 * call on a player, and each case clears the table, calls the prompt on one seat and checks the
 * resulting state, status text, bubbles, trade dialog and action buttons. Clear must run before
 * each case because prompts leave buttons, the dialog, bubbles and the state behind. Buttons
 * reduces the three action buttons to comparable text, and Line builds the same text for the
 * expectations. ObservedPrompts seats another user at the bottom, so the table is watched rather
 * than played.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "SeatedTableKit.h"
#include "UTrade.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

using tablekit::SeatedTable;
using tablekit::Text;

namespace {

using TPrompt = std::function<void(TPlayer&)>;

// Pairs a prompt's call with the name used in SCOPED_TRACE.
struct Prompt {
    const char* name;
    TPrompt call;
};

const Prompt kTrading{"WaitForTrading", [](TPlayer& p) { p.WaitForTrading("7S", ""); }};
const Prompt kDrop{"WaitForDrop", [](TPlayer& p) { p.WaitForDrop(); }};
const Prompt kCall{"WaitForCall", [](TPlayer& p) { p.WaitForCall("8D"); }};
const Prompt kVist{"WaitForVist", [](TPlayer& p) { p.WaitForVist(false); }};
const Prompt kHalfVist{"WaitForVist half", [](TPlayer& p) { p.WaitForVist(true); }};
const Prompt kPlaySelf{"WaitForPlaySelf", [](TPlayer& p) { p.WaitForPlaySelf(); }};
const Prompt kTypeGame{"WaitForTypeGame", [](TPlayer& p) { p.WaitForTypeGame(); }};
const Prompt kTakeBought{"WaitForTakeBought", [](TPlayer& p) { p.WaitForTakeBought(); }};
const Prompt kChoiseHand{"WaitForChoiseHand", [](TPlayer& p) { p.WaitForChoiseHand(); }};

// Hints of the whist buttons, shared by several expected button lists.
const char kWhistHint[] = "|Нажмите если Вы хотите вистовать";
const char kPassHint[] = "|Нажмите если хотите спасовать";
const char kHalfHint[] = "|Нажмите если хотите уйти за свои";

// alice at the bottom, bob left, carl right, dave at the top; every bubble shows "-" and no
// button or dialog is shown before a prompt.
class Prompts : public SeatedTable {
protected:
    // The three players from SeatThree plus dave at seat 3 make up the four seats the cases index.
    void SetUp() override
    {
        SeatedTable::SetUp();
        SeatThree();
        Seat("dave", 3);
    }

    // Undoes what a prompt may leave: it hides the action buttons, deletes any trade dialog,
    // resets every bubble to "-", sets the state to 0 and drops sent lines, so each case starts
    // alike.
    void Clear()
    {
        table_->HideActionButtons();
        if (table_->m_TradeForm) {
            delete table_->m_TradeForm;
            table_->m_TradeForm = nullptr;
        }
        for (TPlayer* player : table_->m_Players)
            player->GetBubble().SetText("-", 0);
        table_->m_State.Set(0);
        TakeSent();
    }

    // The shown and usable action buttons: name, caption and hint each.
    std::string Buttons() const
    {
        // Buttons are listed in a fixed order (sbDropCards, bAgree, bHalfWhist), and a hidden or
        // disabled one adds nothing, so an empty string means no usable button.
        std::string shown;
        for (TButton* button : {table_->sbDropCards, table_->bAgree, table_->bHalfWhist})
            if (button->Visible() && button->Enabled())
                shown += std::string(button->Name.c_str()) + " '" + Text(button->Caption()) + "' " +
                         button->Hint.c_str() + "\n";
        return shown;
    }

    // The dialog counts only when it exists and its window is visible.
    bool DialogShown() const { return table_->m_TradeForm && IsWindowVisible(table_->m_TradeForm->Handle()); }

    std::string Bubble(int seat) const
    {
        // Looks the player up by seat rather than by list index; a seat with no player gives an
        // empty string.
        for (TPlayer* player : table_->m_Players)
            if (player->GetSeat() == seat)
                return Text(player->GetBubble().GetText());
        return "";
    }
};

// The window once its painting settled, saved under the name.
void Shot(HWND wnd, const char* name)
{
    // Invalidates and repaints the window and its children at once, then pumps, so the screenshot
    // shows the painted state.
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testenv::Pump(100);
    testenv::SaveScreenshot(wnd, name);
}

// Uses the same format as Buttons, so expected text can be compared with its result directly.
std::string Line(const char* name, const char* caption, const char* hint)
{
    return std::string(name) + " '" + caption + "' " + hint + "\n";
}

TEST_F(Prompts, EachPromptSetsItsStateStatusBubbleAndOurButtons)
{
    struct Case {
        Prompt prompt;
        int seat;
        unsigned char state;
        const char* bubble;
        std::string status;
        bool dialog;
        std::string buttons;
    };
    // Each case lists the prompt, the seat, the expected state, that seat's bubble, the status
    // text, whether the trade dialog shows and the usable buttons.
    const std::vector<Case> cases = {
        {kTrading, 0, 7, "Ну...", "Торгуемся мы...", true, ""},
        {kTrading, 1, 8, "Ну...", "Торгуется 'bob': 7 пик", false, ""},
        {kTrading, 3, 10, "Ну...", "Торгуется 'dave': 7 пик", false, ""},
        {kDrop, 0, 11, "Сношу...", "Выберете две карты для сноса и нажмите 'Снос'", false, ""},
        {kDrop, 1, 13, "Сношу...", "Игрок 'bob' сносит карты ...", false, ""},
        {kDrop, 2, 14, "Сношу...", "Игрок 'carl' сносит карты ...", false, ""},
        {kDrop, 3, 12, "Сношу...", "Игрок 'dave' сносит карты ...", false, ""},
        {kCall, 0, 15, "Кхм...", "Объявляйте игру ...", true, ""},
        {kCall, 2, 17, "Кхм...", "Игрок 'carl' объявляет игру...", false, ""},
        {kVist, 0, 19, "Ну...", "Вистуете или пасуете?", false,
         Line("sbDropCards", "Вист", kWhistHint) + Line("bAgree", "Пас", kPassHint)},
        {kHalfVist, 0, 19, "Ну...", "Вистуете или пасуете?", false,
         Line("sbDropCards", "Вист", kWhistHint) + Line("bAgree", "Пас", kPassHint) +
             Line("bHalfWhist", "За свои", kHalfHint)},
        {kHalfVist, 2, 21, "Ну...", "Ожидаем слова о вистовании 'carl'", false, ""},
        {kVist, 3, 22, "Ну...", "Ожидаем слова о вистовании 'dave'", false, ""},
        {kPlaySelf, 0, 23, "Ну...", "Ираете или доверяете?", false,
         Line("sbDropCards", "Играю", "|Нажмите если хотите играть сам") +
             Line("bAgree", "Доверяю", "|Нажмите если хотите деверить игру партнеру")},
        {kPlaySelf, 1, 24, "Ну...", "Игрок 'bob' решает играть или доверить", false, ""},
        {kTypeGame, 0, 27, "Ну...", "Как играть будем? Всветлую или втемную?", false,
         Line("sbDropCards", "Всветлую", "|Нажмите если хотите играть в светлую") +
             Line("bAgree", "Втемную", "|Нажмите если хотите играть в темную")},
        {kTypeGame, 1, 29, "Ну...", "Игрок 'bob' выбирает тип игры: всветлую или втемную", false, ""},
        {kTypeGame, 2, 28, "Ну...", "Игрок 'carl' выбирает тип игры: всветлую или втемную", false, ""},
        {kTakeBought, 0, 31, "Ну...", "Берете прикуп?", false,
         Line("sbDropCards", "В рожу", "|Нажмите если не хотите брать прикуп") +
             Line("bAgree", "Беру прикуп", "|Нажмите если хотите взять прикуп")},
        {kTakeBought, 2, 32, "Ну...", "'carl' решает брать ли прикуп", false, ""},
        {kTakeBought, 3, 34, "Ну...", "'dave' решает брать ли прикуп", false, ""},
        {kChoiseHand, 0, 35, "Ну...", "Какую руку Вы хотите открыть?", false,
         Line("sbDropCards", "alice", "|Нажмите если хотите открыть игрока 'alice'") +
             Line("bAgree", "dave", "|Нажмите если хотите открыть игрока 'dave'")},
        {kChoiseHand, 2, 36, "Ну...", "'carl' решает какую руку открыть", false, ""},
        {kChoiseHand, 1, 37, "Ну...", "'bob' решает какую руку открыть", false, ""},
    };
    // Bid kind 9 at level 1 with Stalingrad off, so the whist prompt asks instead of answering by
    // itself.
    table_->m_BidKind = 9;
    table_->m_BidLevel = 1;
    SetRule(TPrefConventions::ckStalingrad, false);
    // bob declares, carl sits out: alice and dave defend.
    table_->m_LeftPlayer->SetRole(TPlayer::rlDeclarer);
    table_->m_RightPlayer->SetRole(TPlayer::rlSitsOut);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prompt.name) + " seat " + std::to_string(c.seat));
        Clear();
        // The prompt is called on the player at list index c.seat, which the bubble check then
        // looks up by seat.
        c.prompt.call(*table_->m_Players[c.seat]);
        EXPECT_EQ(c.state, table_->m_State.Get());
        EXPECT_EQ(c.status, Text(table_->m_StatusText));
        // Every other seat's bubble must still show the "-" set by Clear.
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(seat == c.seat ? c.bubble : "-", Bubble(seat)) << "bubble of seat " << seat;
        EXPECT_EQ(c.dialog, DialogShown());
        EXPECT_EQ(c.buttons, Buttons());
        // No prompt in this table sends a line.
        EXPECT_TRUE(TakeSent().empty());
    }
}

// alice watches erin's seat.
class ObservedPrompts : public Prompts {
protected:
    void SetUp() override
    {
        // Calls SeatedTable::SetUp directly, skipping Prompts::SetUp, so alice is not seated and
        // erin takes the bottom seat.
        SeatedTable::SetUp();
        Seat("erin", 0);
        Seat("bob", 1);
        Seat("carl", 2);
    }
};

TEST_F(ObservedPrompts, TheBottomSeatGetsTheOtherTextsAndNoDialogOrButtons)
{
    ASSERT_TRUE(table_->IsObserver());
    struct Case {
        Prompt prompt;
        unsigned char state;
        std::string status;
    };
    for (const Case& c : {Case{kTrading, 7, "Торгуется 'erin': 7 пик"},
                          Case{kDrop, 11, "Игрок 'erin' сносит карты ..."},
                          Case{kCall, 15, "Игрок 'erin' объявляет игру..."},
                          Case{kHalfVist, 19, "Ожидаем слова о вистовании 'erin'"},
                          Case{kPlaySelf, 23, "Игрок 'erin' решает играть или доверить"},
                          Case{kTypeGame, 27, "Игрок 'erin' выбирает тип игры: всветлую или втемную"},
                          Case{kTakeBought, 31, "'erin' решает брать ли прикуп"},
                          Case{kChoiseHand, 35, "'erin' решает какую руку открыть"}}) {
        SCOPED_TRACE(c.prompt.name);
        Clear();
        // Here m_OurPlayer is erin's bottom seat, so the texts name her and no dialog or button is
        // shown.
        c.prompt.call(*table_->m_OurPlayer);
        EXPECT_EQ(c.state, table_->m_State.Get());
        EXPECT_EQ(c.status, Text(table_->m_StatusText));
        EXPECT_EQ(nullptr, table_->m_TradeForm);
        EXPECT_EQ("", Buttons());
    }
}

TEST_F(Prompts, WhileTheScoreIsShownOnlyTheStatusTextChanges)
{
    struct Case {
        Prompt prompt;
        const char* status;
    };
    table_->m_BidKind = 9;
    table_->m_BidLevel = 1;
    // Stalingrad is on with kind 9 at level 1, the setting in which a whist prompt at seat 0 sends
    // its whist unasked; in state 49 nothing may be sent.
    SetRule(TPrefConventions::ckStalingrad, true);
    for (const Case& c : {Case{kTrading, "Торгуемся мы..."}, Case{kDrop, "Выберете две карты для сноса и нажмите 'Снос'"},
                          Case{kCall, "Объявляйте игру ..."}, Case{kVist, "Вистуете или пасуете?"},
                          Case{kPlaySelf, "Ираете или доверяете?"},
                          Case{kTypeGame, "Как играть будем? Всветлую или втемную?"},
                          Case{kTakeBought, "Берете прикуп?"}, Case{kChoiseHand, "Какую руку Вы хотите открыть?"}}) {
        SCOPED_TRACE(c.prompt.name);
        Clear();
        // The state is set to 49 before the prompt and must still hold after it.
        table_->m_State.Set(49);
        // The miser offer is enabled first, to check that the prompt leaves it on.
        table_->EnableMiserOffer();
        c.prompt.call(*table_->m_OurPlayer);
        EXPECT_EQ(49, table_->m_State.Get());
        EXPECT_EQ(c.status, Text(table_->m_StatusText));
        EXPECT_EQ("-", Bubble(0));
        EXPECT_EQ(nullptr, table_->m_TradeForm);
        EXPECT_EQ("", Buttons());
        EXPECT_TRUE(table_->m_MiserOffer);
        EXPECT_TRUE(TakeSent().empty());
    }
}

TEST_F(Prompts, SixSpadesUnderStalingradIsWhistedWithoutAsking)
{
    struct Case {
        unsigned char kind;
        unsigned char level;
        bool stalingrad;
        int seat;
        std::vector<std::string> sent;
        std::string buttons;
    };
    // The two whist buttons that a prompt at seat 0 shows when it asks.
    const std::string asked = Line("sbDropCards", "Вист", kWhistHint) + Line("bAgree", "Пас", kPassHint);
    const std::vector<Case> cases = {
        {9, 1, true, 0, {"COMMAND PREF 1 7 WHIST Y"}, ""},
        {9, 1, false, 0, {}, asked},
        // Seven spades, six clubs: asked.
        {8, 1, true, 0, {}, asked},
        {9, 2, true, 0, {}, asked},
        // Another seat's whist is not ours to send.
        {9, 1, true, 1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " level " + std::to_string(c.level) + " seat " +
                     std::to_string(c.seat) + (c.stalingrad ? " STALINGRAD" : ""));
        Clear();
        table_->m_BidKind = c.kind;
        table_->m_BidLevel = c.level;
        SetRule(TPrefConventions::ckStalingrad, c.stalingrad);
        // Only seat 0, with kind 9, level 1 and Stalingrad, sends the whist on its own and shows
        // no buttons.
        table_->m_Players[c.seat]->WaitForVist(false);
        EXPECT_EQ(c.sent, TakeSent());
        // The expected state is 19 for our seat and 20 for seat 1, whether or not a line was sent.
        EXPECT_EQ(c.seat == 0 ? 19 : 20, table_->m_State.Get());
        EXPECT_EQ(c.buttons, Buttons());
    }
}

TEST_F(Prompts, TheHandChoiceOffersTheDefendersInListOrderWithTheirSeats)
{
    struct Case {
        std::vector<BYTE> roles; // alice, bob, carl, dave
        std::string buttons;
        std::vector<int> tags;
    };
    const std::string hint = "|Нажмите если хотите открыть игрока '";
    const std::vector<Case> cases = {
        {{TPlayer::rlDeclarer, TPlayer::rlWhists, TPlayer::rlPasses, TPlayer::rlSitsOut},
         Line("sbDropCards", "bob", (hint + "bob'").c_str()) + Line("bAgree", "carl", (hint + "carl'").c_str()),
         {1, 2}},
        {{TPlayer::rlWhists, TPlayer::rlSitsOut, TPlayer::rlDeclarer, TPlayer::rlBidding},
         Line("sbDropCards", "alice", (hint + "alice'").c_str()) + Line("bAgree", "dave", (hint + "dave'").c_str()),
         {0, 3}},
    };
    for (const Case& c : cases) {
        Clear();
        // Roles are set by list index, alice 0 through dave 3, before each prompt.
        for (size_t i = 0; i < c.roles.size(); ++i)
            table_->m_Players[i]->SetRole(c.roles[i]);
        table_->m_OurPlayer->WaitForChoiseHand();
        EXPECT_EQ(c.buttons, Buttons());
        // Each button's Tag holds the seat of the defender it names: 1 and 2 for bob and carl, or
        // 0 and 3 for alice and dave.
        EXPECT_EQ(c.tags, (std::vector<int>{table_->sbDropCards->Tag, table_->bAgree->Tag}));
    }
    // The screenshot shows the buttons of the last case.
    Shot(table_->Handle(), "pref_prompt_hand_choice");
}

}
