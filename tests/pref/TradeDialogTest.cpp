/*
 * Exercises the bidding dialog TfrmTrade, first alone and then as the table opens it, by reading
 * which buttons Windows lets the user click and what each click hands back. The TradeDialog
 * fixture makes a dialog whose BidClosure and CloseClosure feed two listeners, so every word given
 * and every close request is recorded in order. TableTrade instead reaches the dialog through the
 * table's m_TradeForm, drives it with the player's WaitForTrading and WaitForCall prompts, and
 * reads the command lines the table sends. A click is expected to report once, free the dialog and
 * leave the window gone, which is why both fixtures keep the window handle apart from the object
 * pointer.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PrefExcept.h"
#include "SeatedTableKit.h"
#include "SmallWindowsKit.h"
#include "UTrade.h"
#include "support/UserInput.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

using smallwindows::CloseListener;
using smallwindows::WindowText;
using tablekit::SeatedTable;

namespace {

// Expected EnabledWords lists in bid order (level, then suit S C D H N); kLevel6 ends with a blank
// so that kLevel6 + kLevel7Up reads as one list from 6S to 10N.
const char kLevel6[] = "6S 6C 6D 6H 6N ";
const char kLevel7Up[] = "7S 7C 7D 7H 7N 8S 8C 8D 8H 8N 9S 9C 9D 9H 9N 10S 10C 10D 10H 10N";
const char kLevel8DUp[] = "8D 8H 8N 9S 9C 9D 9H 9N 10S 10C 10D 10H 10N";

// The words of the list buttons that Windows lets the user click, blank-separated.
std::string EnabledWords(const TfrmTrade& dialog)
{
    std::string words;
    // Walks Bids() in index order, so the words come out as the contracts from 6S to 10N, then P,
    // then REMIZE; a blank goes only before words after the first, so no enabled button gives an
    // empty string.
    for (int i = 0; i < TfrmTrade::kBidCount; ++i)
        if (IsWindowEnabled(dialog.Bids()[i]->Handle()))
            words += (words.empty() ? "" : " ") + std::string(TfrmTrade::BidWord(i).CStr());
    return words;
}

// The window once its painting settled, saved under the name.
void Shot(HWND wnd, const char* name)
{
    // RDW_UPDATENOW with RDW_ALLCHILDREN makes the buttons paint before the capture rather than
    // whenever their paint messages arrive.
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testenv::Pump(100);
    testenv::SaveScreenshot(wnd, name);
}

// The miser button is not among Bids(), so EnabledWords never reports it and its state is read
// here instead.
bool MiserEnabled(const TfrmTrade& dialog)
{
    return IsWindowEnabled(dialog.SpeedButton34->Handle()) != FALSE;
}

// A press and release of the left button at the middle of the control, with the window top in
// front.
void MouseClick(HWND top, HWND control)
{
    userinput::MouseClickAt(top, control, userinput::PointIn(control));
}

// A click as MouseClick; true once taken and done tells what it brought.
bool ClickFor(HWND top, HWND control, const std::function<bool()>& done)
{
    return userinput::ClickFor(top, control, userinput::PointIn(control), done);
}

// Records each word the dialog hands over; tests compare the whole vector, so a second report
// would show up as a second entry.
struct BidListener {
    void Bid(const bcbAnsiString& word) { words.push_back(word.CStr()); }
    std::vector<std::string> words;
};

// The dialog on its own, at the top left of the screen.
class TradeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        Make();
    }
    // Resets both listeners as well as making the dialog, so a dialog remade inside one test
    // starts with no recorded words or closes.
    void Make()
    {
        bids_ = BidListener();
        closes_ = CloseListener();
        dialog_ = new TfrmTrade(nullptr);
        dialog_->BidClosure = TClosure<const bcbAnsiString&>(&bids_, &BidListener::Bid);
        dialog_->CloseClosure = TNotifyEvent(&closes_, &CloseListener::Closed);
        // Keeps the designed size but moves the window to the screen's top left, giving
        // screenshots and injected clicks a known place.
        dialog_->SetBounds(0, 0, dialog_->Width(), dialog_->Height());
        dialog_->Show();
        // The handle outlives the object: once the dialog frees itself, IsWindow(wnd_) is how the
        // tests tell it is gone.
        wnd_ = dialog_->Handle();
        testenv::Pump(50);
    }
    void TearDown() override
    {
        // Once CloseClosure has fired, the dialog is expected to free itself, so deleting it here
        // as well would free it twice; a dialog never closed is deleted by the test.
        if (IsWindow(wnd_) && !closes_.calls)
            delete dialog_;
        testenv::Pump(50);
    }

    TfrmTrade* dialog_ = nullptr;
    HWND wnd_ = nullptr;
    BidListener bids_;
    CloseListener closes_;
};

// The grid has 40-pixel columns and 24-pixel rows with 41x25 buttons, so neighbours overlap by one
// pixel; for example level 3, suit 3 is index 18, 9H, at (120, 72, 161, 97).
TEST_F(TradeDialog, TwentySevenButtonsInBidOrderOnTheirGridAndMiserApart)
{
    EXPECT_EQ("Торговля", WindowText(wnd_));
    EXPECT_EQ(201, dialog_->ClientWidth());
    EXPECT_EQ(184, dialog_->ClientHeight());
    EXPECT_TRUE(GetWindowLongA(wnd_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongA(wnd_, GWL_STYLE) & WS_SYSMENU);

    // Level rows, suit columns; the design names of the buttons.
    const char* const names[5][5] = {{"SpeedButton1", "SpeedButton9", "SpeedButton17", "SpeedButton25", "SpeedButton13"},
                                     {"SpeedButton2", "SpeedButton10", "SpeedButton18", "SpeedButton26", "SpeedButton14"},
                                     {"SpeedButton3", "SpeedButton11", "SpeedButton19", "SpeedButton27", "SpeedButton15"},
                                     {"SpeedButton4", "SpeedButton12", "SpeedButton20", "SpeedButton28", "SpeedButton16"},
                                     {"SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpeedButton21"}};
    const char* const captions[] = {"6", "7", "8", "9", "10"};
    // 27 list buttons: 25 contracts plus pass and "Уйду без трех"; the miser button stands outside
    // the list.
    ASSERT_EQ(27u, dialog_->Bids().size());
    for (int level = 0; level < 5; ++level)
        for (int suit = 0; suit < 5; ++suit) {
            TSpeedButton* button = dialog_->Bids()[level * 5 + suit];
            SCOPED_TRACE(names[level][suit]);
            EXPECT_EQ(names[level][suit], std::string(button->Name.c_str()));
            EXPECT_EQ(TRect(suit * 40, level * 24, suit * 40 + 41, level * 24 + 25), button->BoundsRect());
            // Only the fifth column, the no-trump one, gets " БК" after its level.
            EXPECT_EQ(std::string(captions[level]) + (suit == 4 ? " БК" : ""), WindowText(button->Handle()));
        }
    EXPECT_EQ(dialog_->SpeedButton33, dialog_->Bids()[TfrmTrade::kPass]);
    EXPECT_EQ(dialog_->SpeedButton22, dialog_->Bids()[TfrmTrade::kRemize]);
    EXPECT_EQ("Пас", WindowText(dialog_->SpeedButton33->Handle()));
    EXPECT_EQ("Мизер", WindowText(dialog_->SpeedButton34->Handle()));
    EXPECT_EQ("Уйду без трех", WindowText(dialog_->SpeedButton22->Handle()));
    // Pass and miser share the row at y 135 and overlap at x 120; "Уйду без трех" spans the full
    // width below them.
    EXPECT_EQ(TRect(0, 135, 121, 160), dialog_->SpeedButton33->BoundsRect());
    EXPECT_EQ(TRect(120, 135, 201, 160), dialog_->SpeedButton34->BoundsRect());
    EXPECT_EQ(TRect(0, 159, 201, 184), dialog_->SpeedButton22->BoundsRect());

    // Designed: everything usable but "Уйду без трех".
    EXPECT_EQ(std::string(kLevel6) + kLevel7Up + " P", EnabledWords(*dialog_));
    EXPECT_TRUE(MiserEnabled(*dialog_));
}

TEST_F(TradeDialog, SuitGlyphsShowRightOfTheLevelAndTurnGreyWhenDisabled)
{
    const char* const names[] = {"spades", "clubs", "diamonds", "hearts"};
    for (int suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(names[suit]);
        TSpeedButton* button = dialog_->Bids()[suit];
        // Only the four suited buttons of level 6 are checked; their glyph bitmap is 24 pixels
        // wide and holds two images, and diamonds and hearts (suit 2 and 3) get a red font.
        ASSERT_FALSE(button->Glyph()->Empty());
        EXPECT_EQ(2, button->NumGlyphs());
        EXPECT_EQ(24, button->Glyph()->Width());
        EXPECT_EQ(blGlyphRight, button->Layout());
        EXPECT_EQ(suit >= 2, button->Font()->Color() == clRed);
    }
    Shot(wnd_, "pref_trade_dialog_design");

    // The button's right half holds the glyph: suit-coloured pixels while enabled, grey ones after.
    auto glyphColours = [&](int index) {
        std::vector<COLORREF> colours;
        const testenv::Capture shot = testenv::CaptureWindow(dialog_->Bids()[index]->Handle());
        for (int y = 0; y < shot.height; ++y)
            for (int x = shot.width / 2; x < shot.width; ++x)
                colours.push_back(shot.At(x, y));
        return colours;
    };
    auto has = [](const std::vector<COLORREF>& colours, COLORREF colour) {
        return std::find(colours.begin(), colours.end(), colour) != colours.end();
    };
    // Index 3 is 6H, with red glyph pixels; index 0 is 6S, with black ones.
    EXPECT_TRUE(has(glyphColours(3), RGB(200, 0, 0)));
    EXPECT_TRUE(has(glyphColours(0), RGB(0, 0, 0)));
    // EnableBidOnly("M") leaves no list button but pass enabled, so 6H must now draw its grey
    // image.
    dialog_->EnableBidOnly("M");
    testenv::Pump(50);
    EXPECT_FALSE(has(glyphColours(3), RGB(200, 0, 0)));
    EXPECT_TRUE(has(glyphColours(3), RGB(128, 128, 128)));
    Shot(wnd_, "pref_trade_dialog_miser_only");
}

TEST_F(TradeDialog, EnablesTheBidsThatTheWordAllows)
{
    struct Case {
        bool from;
        const char* word;
        bool miserBefore;
        std::string enabled;
        bool miserAfter;
    };
    // from picks EnableBidsFrom, otherwise EnableBidOnly; for example EnableBidsFrom("8D") enables
    // 8D and every higher contract plus P and REMIZE, EnableBidOnly("9H") gives just 9H and P, and
    // both leave the miser button as it was for a contract word, while EnableBidOnly("M") enables
    // it.
    const std::vector<Case> cases = {
        {true, "6S", false, std::string(kLevel6) + kLevel7Up + " P REMIZE", false},
        {true, "7S", true, std::string(kLevel7Up) + " P REMIZE", true},
        {true, "8D", false, std::string(kLevel8DUp) + " P REMIZE", false},
        {true, "10N", true, "10N P REMIZE", true},
        {false, "9H", true, "9H P", true},
        {false, "9H", false, "9H P", false},
        {false, "10S", false, "10S P", false},
        {false, "M", false, "P", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from ? "from " : "only ") + c.word);
        // Start from a mixed state, so that every button has to be set.
        dialog_->EnableBidOnly("6C");
        // Miser is set apart from EnableBidOnly("6C"), so each case also shows whether the call
        // under test touches it.
        c.miserBefore ? dialog_->EnableMiser() : dialog_->DisableMiser();
        if (c.from)
            dialog_->EnableBidsFrom(c.word);
        else
            dialog_->EnableBidOnly(c.word);
        EXPECT_EQ(c.enabled, EnabledWords(*dialog_));
        EXPECT_EQ(c.miserAfter, MiserEnabled(*dialog_));
    }
}

TEST_F(TradeDialog, AWordThatDoesNotParseIsRefusedWithItsCharacter)
{
    struct Case {
        const char* word;
        const char* ending;
    };
    // ending is the text expected after the prefix; for example "6X" reports X, "5S" reports 5,
    // "PASS" reports P and lowercase "7s" reports s, while "7", "10", "" and "1S" report nothing.
    const std::vector<Case> cases = {
        {"6X", "X"}, {"5S", "5"}, {"7", ""}, {"10", ""}, {"", ""}, {"1S", ""}, {"PASS", "P"}, {"7s", "s"},
    };
    const std::string prefix = "Не верное минимальное значение в торговли: ";
    for (bool from : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(from ? "from '" : "only '") + c.word + "'");
            // A refused word is still expected to leave the buttons changed: every contract plus P
            // and REMIZE after EnableBidsFrom, none after EnableBidOnly.
            try {
                from ? dialog_->EnableBidsFrom(c.word) : dialog_->EnableBidOnly(c.word);
                ADD_FAILURE() << "accepted";
            } catch (const Pref_GetBadGameNominal& e) {
                EXPECT_EQ(prefix + c.ending, e.GetText().CStr());
            }
            // The buttons as the first step left them.
            EXPECT_EQ(from ? std::string(kLevel6) + kLevel7Up + " P REMIZE" : "", EnabledWords(*dialog_));
        }
}

TEST_F(TradeDialog, AClickHandsItsWordOverAndFreesTheDialog)
{
    struct Case {
        int index; // -1 for "Мизер"
        const char* word;
    };
    // Indices follow level * 5 + suit: 24 is 10N and 18 is 9H; -1 picks the miser button, which is
    // not in Bids().
    for (const Case& c : {Case{24, "10N"}, Case{0, "6S"}, Case{18, "9H"}, Case{TfrmTrade::kPass, "P"},
                          Case{-1, "M"}, Case{TfrmTrade::kRemize, "REMIZE"}}) {
        SCOPED_TRACE(c.word);
        // Each successful click frees the dialog, so every case after the first makes a new one.
        if (!IsWindow(wnd_))
            Make();
        // Enables every contract, pass and REMIZE, so each case's button can be clicked.
        dialog_->EnableBidsFrom("6S");
        TSpeedButton* button = c.index < 0 ? dialog_->SpeedButton34 : dialog_->Bids()[c.index];
        // The wait ends once the first word arrives; comparing the whole vector afterwards also
        // catches a second report.
        ASSERT_TRUE(ClickFor(wnd_, button->Handle(), [&] { return !bids_.words.empty(); }));
        EXPECT_EQ(std::vector<std::string>{c.word}, bids_.words);
        EXPECT_EQ(1, closes_.calls);
        EXPECT_EQ(dialog_, closes_.closedWith);
        EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(wnd_); }, 2000));
    }
}

TEST_F(TradeDialog, ASecondClickBeforeTheDialogIsFreedAnswersNothing)
{
    // Calls the click handlers directly, with no mouse: index 5 is 7S, and only that first word is
    // reported, with one close.
    dialog_->ButtonClick(dialog_->Bids()[5]);
    dialog_->ButtonClick(dialog_->Bids()[TfrmTrade::kPass]);
    dialog_->ButtonMiser(dialog_->SpeedButton34);
    EXPECT_EQ(std::vector<std::string>{"7S"}, bids_.words);
    EXPECT_EQ(1, closes_.calls);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(wnd_); }, 2000));
}

TEST_F(TradeDialog, ADisabledButtonAndACloseRequestLeaveItOpen)
{
    // Leaves only 9H and P enabled; 6S (index 0) and "Уйду без трех" stay disabled for the clicks
    // below.
    dialog_->EnableBidOnly("9H");
    // Both a WM_CLOSE message and Close() are tried; neither may hide the dialog or report a
    // close.
    SendMessageA(wnd_, WM_CLOSE, 0, 0);
    dialog_->Close();
    testenv::Pump(100);
    EXPECT_TRUE(IsWindow(wnd_));
    EXPECT_TRUE(IsWindowVisible(wnd_));
    EXPECT_EQ(0, closes_.calls);

    // The clicks on disabled buttons answer nothing: the word of the enabled one clicked after
    // them is the only one.
    MouseClick(wnd_, dialog_->Bids()[0]->Handle());
    MouseClick(wnd_, dialog_->SpeedButton22->Handle());
    ASSERT_TRUE(ClickFor(wnd_, dialog_->Bids()[18]->Handle(), [&] { return !bids_.words.empty(); }));
    EXPECT_EQ(std::vector<std::string>{"9H"}, bids_.words);
}

// The dialog of the table: its prompts, its answers and the menu item "Торговля".
class TableTrade : public SeatedTable {
protected:
    // The table's dialog, or nullptr once a choice has made the table drop it.
    TfrmTrade* Dialog() const { return static_cast<TfrmTrade*>(table_->m_TradeForm); }

    // A click on the list button of the word (or "M") of the table's dialog; the table's sent lines.
    std::vector<std::string> Choose(const std::string& word)
    {
        // Starts from the miser button and switches only when the word is a list word, so "M",
        // which names no list button, clicks miser.
        TfrmTrade* dialog = Dialog();
        TSpeedButton* button = dialog->SpeedButton34;
        for (int i = 0; i < TfrmTrade::kBidCount; ++i)
            if (TfrmTrade::BidWord(i).CStr() == word)
                button = dialog->Bids()[i];
        // Success means the table released m_TradeForm, not merely that a word was sent.
        EXPECT_TRUE(ClickFor(table_->Handle(), button->Handle(), [&] { return table_->m_TradeForm == nullptr; }))
            << word;
        return TakeSent();
    }
};

TEST_F(TableTrade, TheBiddingPromptOffersTheBidsByTheRulesAndTheMiserOffer)
{
    SeatThree();
    struct Case {
        const char* bid;
        const char* talon;
        bool jumps;
        bool miserOffer;
        const char* caption;
        std::string enabled;
        bool miser;
    };
    // The caption follows the talon argument: "NB" gives "без прикупа", while "" and "NB " with
    // its trailing blank give "с прикупом"; miser follows the miser offer, and a bid of "M" leaves
    // only pass.
    const std::vector<Case> cases = {
        {"7S", "", true, true, "Торговля (с прикупом)", std::string(kLevel7Up) + " P", true},
        {"7S", "NB", false, true, "Торговля (без прикупа)", "7S P", true},
        {"8D", "NB ", true, false, "Торговля (с прикупом)", std::string(kLevel8DUp) + " P", false},
        {"M", "", true, true, "Торговля (с прикупом)", "P", true},
        {"6S", "", true, false, "Торговля (с прикупом)", std::string(kLevel6) + kLevel7Up + " P", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bid) + " jumps " + (c.jumps ? "on" : "off"));
        SetRule(TPrefConventions::ckJumpsInTrading, c.jumps);
        c.miserOffer ? table_->EnableMiserOffer() : table_->DisableMiserOffer();
        table_->m_OurPlayer->WaitForTrading(c.bid, c.talon);
        ASSERT_NE(nullptr, Dialog());
        EXPECT_EQ(c.caption, WindowText(Dialog()->Handle()));
        EXPECT_EQ(c.enabled, EnabledWords(*Dialog()));
        EXPECT_EQ(c.miser, MiserEnabled(*Dialog()));
        EXPECT_TRUE(IsWindowVisible(Dialog()->Handle()));
        // The dialog is a child of the table window, not a free-standing window.
        EXPECT_EQ(table_->Handle(), GetParent(Dialog()->Handle()));
    }
    Shot(table_->Handle(), "pref_trade_bidding_from_6S");
}

TEST_F(TableTrade, TheContractCallOffersNoPassNoMiserAndRemizeByTheRule)
{
    SeatThree();
    for (bool without3 : {true, false}) {
        SCOPED_TRACE(without3 ? "WITHOUT_3 on" : "WITHOUT_3 off");
        SetRule(TPrefConventions::ckWithout3, without3);
        table_->EnableMiserOffer();
        table_->m_OurPlayer->WaitForCall("8D");
        ASSERT_NE(nullptr, Dialog());
        EXPECT_EQ("Объявление игры", WindowText(Dialog()->Handle()));
        // A contract call offers the contracts from 8D up, never pass, REMIZE only under
        // ckWithout3, and clears the table's miser offer.
        EXPECT_EQ(std::string(kLevel8DUp) + (without3 ? " REMIZE" : ""), EnabledWords(*Dialog()));
        EXPECT_FALSE(MiserEnabled(*Dialog()));
        EXPECT_FALSE(table_->m_MiserOffer);
        EXPECT_TRUE(IsWindowVisible(Dialog()->Handle()));
        if (without3)
            Shot(table_->Handle(), "pref_trade_contract_call");
    }
}

TEST_F(TableTrade, EachChoiceSendsItsLineByTheStateAndFreesTheDialog)
{
    SeatThree();
    SetRule(TPrefConventions::ckJumpsInTrading, true);
    SetRule(TPrefConventions::ckWithout3, true);
    struct Case {
        bool call;
        const char* word;
        unsigned char stateAtClick;
        std::vector<std::string> sent;
    };
    // A line is sent only when the state at the click still suits the prompt: OFFER lines for a
    // bidding prompt, CALL lines for a contract call, and GO_TO_REMIZE in both listed states; the
    // last two cases send nothing.
    const std::vector<Case> cases = {
        {false, "7S", 7, {"COMMAND PREF 1 7 OFFER 7S"}},
        {false, "10N", 7, {"COMMAND PREF 1 7 OFFER 10N"}},
        {false, "P", 7, {"COMMAND PREF 1 7 OFFER P"}},
        {false, "M", 7, {"COMMAND PREF 1 7 OFFER M"}},
        {true, "8D", 15, {"COMMAND PREF 1 7 CALL 8D"}},
        {true, "9N", 15, {"COMMAND PREF 1 7 CALL 9N"}},
        {true, "REMIZE", 15, {"COMMAND PREF 1 7 GO_TO_REMIZE"}},
        {true, "REMIZE", 0, {"COMMAND PREF 1 7 GO_TO_REMIZE"}},
        // The turn went on meanwhile: nothing.
        {false, "7S", 0, {}},
        {true, "8D", 19, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " in state " + std::to_string(c.stateAtClick));
        table_->EnableMiserOffer();
        if (c.call)
            table_->m_OurPlayer->WaitForCall("8D");
        else
            table_->m_OurPlayer->WaitForTrading("7S", "");
        // The state is changed after the prompt, so it is what the table finds when the click
        // comes.
        table_->m_State.Set(c.stateAtClick);
        // Drops lines sent while prompting, so only the click's own line is compared.
        TakeSent();
        // Saved before Choose, since the choice frees the dialog and Dialog() then yields nullptr.
        const HWND dialog = Dialog()->Handle();
        EXPECT_EQ(c.sent, Choose(c.word));
        EXPECT_EQ(nullptr, table_->m_TradeForm);
        EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(dialog); }, 2000));
    }
}

TEST_F(TableTrade, TheMenuReopensTheDialogWithTheBidsOfTheLastPrompt)
{
    SeatThree();
    SetRule(TPrefConventions::ckJumpsInTrading, false);
    table_->m_OurPlayer->WaitForTrading("7S", "NB");

    // Hidden, it comes back as the prompt left it.
    Dialog()->Hide();
    // The menu item brings back the hidden dialog itself, with the same two words enabled.
    table_->Trade1Click(table_->Trade1);
    ASSERT_NE(nullptr, Dialog());
    EXPECT_TRUE(IsWindowVisible(Dialog()->Handle()));
    EXPECT_EQ("7S P", EnabledWords(*Dialog()));

    // A choice freed it while the state still waits for our bid: a new one offers the same bids,
    // not every contract.
    EXPECT_EQ(std::vector<std::string>{"COMMAND PREF 1 7 OFFER 7S"}, Choose("7S"));
    ASSERT_EQ(nullptr, Dialog());
    ASSERT_TRUE(table_->m_State.Is(7));
    // With the miser offer withdrawn, the reopened dialog keeps the last prompt's caption and bids
    // but disables miser.
    table_->DisableMiserOffer();
    table_->Trade1Click(table_->Trade1);
    ASSERT_NE(nullptr, Dialog());
    EXPECT_TRUE(IsWindowVisible(Dialog()->Handle()));
    EXPECT_EQ("Торговля (без прикупа)", WindowText(Dialog()->Handle()));
    EXPECT_EQ("7S P", EnabledWords(*Dialog()));
    EXPECT_FALSE(MiserEnabled(*Dialog()));
    Shot(table_->Handle(), "pref_trade_reopened_from_menu");
    EXPECT_EQ(std::vector<std::string>{"COMMAND PREF 1 7 OFFER P"}, Choose("P"));
    // No message box was raised along the way.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(TableTrade, TheMenuRefusesAnObserverAndATableNotWaitingForOurBid)
{
    Seat("bob", 1);
    Seat("carl", 2);
    TPlayer* bottom = Seat("dave", 0);
    struct Case {
        const char* bottom;
        unsigned char state;
        const char* text;
    };
    for (const Case& c : {Case{"dave", 7, "Наблюдающий не имеет права торговаться"},
                          Case{"alice", 15, "Сейчас вы не можете торговаться"},
                          Case{"alice", 0, "Сейчас вы не можете торговаться"}}) {
        SCOPED_TRACE(std::string(c.bottom) + " in state " + std::to_string(c.state));
        // The bottom seat's name is matched against ours: named dave, the table answers as to an
        // observer; as alice, state decides, and states 15 and 0 refuse the bid.
        bottom->SetName(c.bottom);
        table_->m_State.Set(c.state);
        table_->Trade1Click(table_->Trade1);
        ExpectErrorWindow("Информация", c.text);
        EXPECT_EQ(nullptr, Dialog());
    }
}

TEST_F(TableTrade, ABidWordThatDoesNotParseShowsNoDialog)
{
    SeatThree();
    SetRule(TPrefConventions::ckJumpsInTrading, true);
    for (const char* bid : {"5S", "", "6Z"}) {
        SCOPED_TRACE(bid);
        // The dialog is still made for a bad bid word, but the throw comes before it is shown.
        EXPECT_THROW(table_->m_OurPlayer->WaitForTrading(bid, ""), Pref_GetBadGameNominal);
        ASSERT_NE(nullptr, Dialog());
        EXPECT_FALSE(IsWindowVisible(Dialog()->Handle()));
    }
}

}
