/*
 * Lays out the preference table window at several sizes, skins and player counts. It checks every
 * control's bounds against formulas in the play panel's width W and height H. Then it checks
 * captured pixels for each skin element's colour and for text drawn over it. Seated opens a table
 * through PrefTable, sizes it, sets the player count, applies a skin, and seats named players with
 * a bubble each. It pumps messages so everything has painted before capture. Other tests cover the
 * utility tabs' picture sizes, the trade grid's column widths, splitter limits through OnCanResize
 * and real drags, the score sheet on its tab and in its window, and a skin change on a seated
 * table.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "PrefTableKit.h"
#include "ScoreSheetKit.h"
#include "TBullet.h"
#include "TableTestKit.h"
#include "TMyDrawGrid.h"
#include "TPictureCard.h"
#include "UfrmAccount.h"
#include "support/PrefSkinFiles.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

using tablekit::PrefTable;
using tablekit::Text;

namespace {

// Skin elements by id.
const int kSpeechDownLeft = 2;
const int kSpeechDownRight = 3;
const int kSpeechUpRight = 5;
const int kStripHorizontal = 7;
const int kStripVertical = 8;
const int kDesk = 9;

// Converts 0xRRGGBB to a COLORREF. For example, 0x123456 gives RGB(0x12, 0x34, 0x56).
COLORREF Colour(uint32_t rrggbb)
{
    return RGB(rrggbb >> 16, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

void ExpectBounds(TControl* control, int left, int top, int width, int height)
{
    // Each failure then names its control.
    SCOPED_TRACE(control->Name.c_str());
    EXPECT_EQ(control->Left(), left);
    EXPECT_EQ(control->Top(), top);
    EXPECT_EQ(control->Width(), width);
    EXPECT_EQ(control->Height(), height);
}

// The pixels of a control as the play panel shows it, at the control's own point.
COLORREF OnPanel(const testenv::Capture& panel, TControl* control, int x, int y)
{
    // Left and Top are relative to the parent, so this holds only for controls placed directly on
    // the captured panel.
    return panel.At(control->Left() + x, control->Top() + y);
}

// Pixels of the rectangle of the control that are not the colour.
int OtherThan(const testenv::Capture& panel, TControl* control, const RECT& r, COLORREF colour)
{
    // r is in the control's own coordinates, with right and bottom excluded. A count above zero
    // means something other than the plain element colour was drawn there.
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            count += OnPanel(panel, control, x, y) != colour;
    return count;
}

class TableLayout : public PrefTable {
protected:
    // A shown table of that size and skin with the players seated on seats 0, 1, 2 (and 3).
    TfrmPref* Seated(int players, const std::string& skin, int width, int height)
    {
        // A table that fails to open gives null, which the callers assert against.
        if (!Open())
            return nullptr;
        TfrmPref* table = Table();
        table->Show();
        table->SetBounds(0, 0, width, height);
        // The count is set before the skin and the seating, so both see how many seats exist.
        table->m_Conventions.SetPlayers(players);
        table->OnSkinChanged(skin.c_str());
        const char* names[] = {"alice", "bob", "carol", "dave"};
        for (int seat = 0; seat < players; ++seat)
            table->CreatePlayer(BYTE(seat), names[seat]);
        for (int seat = 0; seat < players; ++seat)
            table->ShowSpeech(BYTE(seat), "Пас", clBlack);
        // Brought to the front so no other window covers the captured pixels.
        SetForegroundWindow(table->Handle());
        testenv::Pump(150);
        return table;
    }
};

}

// Every picture of the seats placed as the play panel's size and the skin's sizes give, showing
// its element; the strips carry the names in the skin's text rectangles.
TEST_F(TableLayout, ThreePlayersAtTheSmallestAndALargerSizeInBothSkins)
{
    struct Case {
        const prefskin::TSkinLook* look;
        int width;
        int height;
    };
    // Each skin is tried at 753 by 573, the smallest size named in the test, and at 1000 by 720.
    const Case cases[] = {{&prefskin::StandardLook(), 753, 573},
                          {&prefskin::SecondLook(), 753, 573},
                          {&prefskin::StandardLook(), 1000, 720},
                          {&prefskin::SecondLook(), 1000, 720}};
    for (const Case& c : cases) {
        const prefskin::TSkinLook& look = *c.look;
        SCOPED_TRACE(testing::Message() << look.file << " " << c.width << "x" << c.height);
        TfrmPref* table = Seated(3, look.name, c.width, c.height);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Width(), c.width);
        // Every formula below is relative to the play panel, not to the form.
        const int W = table->Panel2->Width();
        const int H = table->Panel2->Height();

        // Our strip is 200 by 30, centred, 2 above the bottom. With W = 600 its left would be 200.
        ExpectBounds(table->iForOurStrip, W / 2 - 100, H - 30 - 2, 200, 30);
        ExpectBounds(table->ImageForArrow, 2, H - 120 - 2, 160, 120);
        const int deskLeft = 2;
        // The desk shares its top with the arrow picture, H - 120 - 2. The trick labels sit 10 in
        // from its left and at 10 or 90 down.
        const int deskTop = H - 122;
        ExpectBounds(table->lOurColTricks, deskLeft + 10, deskTop + 10, 30, 20);
        ExpectBounds(table->lRightColTricks, deskLeft + 120, deskTop + 10, 30, 20);
        ExpectBounds(table->lLeftColTricks, deskLeft + 10, deskTop + 90, 30, 20);
        EXPECT_EQ(table->m_CountdownRect, TRect(60, 90, 100, 110));
        // The hand is 16 taller than a card of the skin. Its top leaves 32 below it: our strip's
        // 30 plus 2.
        const int handHeight = look.cardHeight + 16;
        const int handTop = H - 32 - handHeight;
        ExpectBounds(table->ImageOurPlayer, 167, handTop, W - 167 - 10, handHeight);
        ExpectBounds(table->RightStrip, W - 30 - 4, H / 3 - 100, 30, 200);
        ExpectBounds(table->LeftStrip, 2, H / 3 - 100, 30, 200);
        ExpectBounds(table->ImageForLeftSay, 34, H / 3 - 100 - 30, 120, 60);
        ExpectBounds(table->ImageForRightSay, W - 34 - 120 - 2, H / 3 - 100 - 30, 120, 60);
        ExpectBounds(table->ImageForOurSay, W - 34 - 120, handTop - 60 - 2, 120, 60);
        // The middle cards take their size from Panel1's left and the status bar's top, each
        // divided by 3, less 5, and are centred on the panel.
        const int cardsWidth = table->Panel1->Left() / 3 - 5;
        const int cardsHeight = table->StatusBar1->Top() / 3 - 5;
        ExpectBounds(table->ImagePlayingCards, W / 2 - cardsWidth / 2, H / 2 - cardsHeight / 2, cardsWidth,
                     cardsHeight);
        // Side hands start 5 below the bubbles, whose bottom is at strip top + 30. Their height is
        // H / 2, cut so they end 5 above our bubble.
        const int sideTop = H / 3 - 100 + 30 + 5;
        const int sideHeight = std::min(H / 2, handTop - 60 - 2 - sideTop - 5);
        ExpectBounds(table->ImageLeftPlayer, 34, sideTop, table->ImagePlayingCards->Left() - 34 - 10, sideHeight);
        // The right hand starts 10 past the middle cards and stops 35 short of the right edge: the
        // strip's 30 plus 5.
        const int rightLeft = table->ImagePlayingCards->Left() + cardsWidth + 10;
        ExpectBounds(table->ImageRightPlayer, rightLeft, sideTop, W - rightLeft - 30 - 5, sideHeight);
        // With three players the top seat's strip, hand and trick label stay hidden.
        for (TControl* hidden : {static_cast<TControl*>(table->iTopStrip), static_cast<TControl*>(table->iTopCards),
                                 static_cast<TControl*>(table->lTopColTricks)})
            EXPECT_FALSE(hidden->Visible()) << hidden->Name.c_str();
        // One column more than the players, as the later width checks show.
        EXPECT_EQ(table->m_TradeGrid->ColCount(), 4);

        const testenv::Capture panel = testenv::CaptureWindow(table->Panel2->Handle());
        testenv::SaveScreenshot(table->Handle(), "pref_table_three_" + std::to_string(c.width) + "_" +
                                                     std::to_string(look.tone));
        EXPECT_EQ(OnPanel(panel, table->iForOurStrip, 2, 2), Colour(prefskin::ElementColour(look, kStripHorizontal)));
        EXPECT_EQ(OnPanel(panel, table->LeftStrip, 2, 2), Colour(prefskin::ElementColour(look, kStripVertical)));
        EXPECT_EQ(OnPanel(panel, table->RightStrip, 2, 2), Colour(prefskin::ElementColour(look, kStripVertical)));
        // Checked at y 60, below the trick labels drawn at the top of the desk.
        EXPECT_EQ(OnPanel(panel, table->ImageForArrow, 2, 60), Colour(prefskin::ElementColour(look, kDesk)));
        EXPECT_EQ(OnPanel(panel, table->ImageForOurSay, 2, 2), Colour(prefskin::ElementColour(look, kSpeechDownRight)));
        EXPECT_EQ(OnPanel(panel, table->ImageForLeftSay, 2, 2), Colour(prefskin::ElementColour(look, kSpeechDownLeft)));
        EXPECT_EQ(OnPanel(panel, table->ImageForRightSay, 2, 2),
                  Colour(prefskin::ElementColour(look, kSpeechDownRight)));
        // The names in the strips' text rectangles, the bubbles' texts in their areas.
        EXPECT_GT(OtherThan(panel, table->iForOurStrip, {30, 5, 195, 25},
                            Colour(prefskin::ElementColour(look, kStripHorizontal))),
                  0);
        EXPECT_GT(OtherThan(panel, table->LeftStrip, {5, 30, 25, 195},
                            Colour(prefskin::ElementColour(look, kStripVertical))),
                  0);
        // The trick labels over the DESK picture.
        EXPECT_GT(OtherThan(panel, table->ImageForArrow, {10, 10, 40, 30}, Colour(prefskin::ElementColour(look, kDesk))),
                  0);
        EXPECT_GT(OtherThan(panel, table->ImageForLeftSay, {8, 6, 112, 48},
                            Colour(prefskin::ElementColour(look, kSpeechDownLeft))),
                  0);
        // Closes this table so the next case opens a fresh one.
        CloseAll();
    }
}

// A fourth player: the top strip, label, hand and bubble come, the side strips go to the middle,
// every seated player keeps its strip and the trade grid gets its fifth column.
TEST_F(TableLayout, ThreePlayersBecomingFour)
{
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    TfrmPref* table = Seated(3, look.name, 800, 600);
    ASSERT_NE(table, nullptr);
    table->m_Conventions.SetPlayers(4);
    // The count is raised after seating, so ArrangeTable has to rearrange a laid-out table. The
    // fourth player is seated after that.
    table->ArrangeTable();
    table->CreatePlayer(3, "dave");
    table->ShowSpeech(3, "7<SH>", clBlack);
    testenv::Pump(150);
    const int W = table->Panel2->Width();
    const int H = table->Panel2->Height();
    EXPECT_TRUE(table->iTopStrip->Visible());
    EXPECT_TRUE(table->lTopColTricks->Visible());
    EXPECT_TRUE(table->iTopCards->Visible());
    ExpectBounds(table->iTopStrip, W / 2 - 100, 2, 200, 30);
    // The top bubble sits left of the top strip, with a gap of 10.
    ExpectBounds(table->iTopOffer, W / 2 - 100 - 120 - 10, 2, 120, 60);
    ExpectBounds(table->lTopColTricks, 2 + 120, H - 122 + 90, 30, 20);
    // With W = 600 the top hand is 120 + 300 = 420 wide, and its left is 300 - 210 = 90.
    EXPECT_EQ(table->iTopCards->Width(), W / 5 + W / 2);
    EXPECT_EQ(table->iTopCards->Left(), W / 2 - (W / 5 + W / 2) / 2);
    EXPECT_EQ(table->iTopCards->Height(), look.cardHeight + 16);
    // Just under the top strip: 2 above the strip, its 30, and 2 more.
    EXPECT_EQ(table->iTopCards->Top(), 2 + 30 + 2);
    // The side strips move from H / 3 to H / 2, and the right one's margin shrinks from 4 to 2.
    ExpectBounds(table->RightStrip, W - 30 - 2, H / 2 - 100, 30, 200);
    ExpectBounds(table->LeftStrip, 2, H / 2 - 100, 30, 200);
    EXPECT_EQ(table->m_TradeGrid->ColCount(), 5);
    EXPECT_EQ(table->m_Players.size(), 4u);

    const testenv::Capture panel = testenv::CaptureWindow(table->Panel2->Handle());
    testenv::SaveScreenshot(table->Handle(), "pref_table_four");
    EXPECT_EQ(OnPanel(panel, table->iTopStrip, 2, 2), Colour(prefskin::ElementColour(look, kStripHorizontal)));
    // The top bubble uses the up-right speech element, unlike the down-facing ones below.
    EXPECT_EQ(OnPanel(panel, table->iTopOffer, 2, 2), Colour(prefskin::ElementColour(look, kSpeechUpRight)));
    for (TControl* strip : {static_cast<TControl*>(table->iTopStrip), static_cast<TControl*>(table->iForOurStrip)})
        EXPECT_GT(OtherThan(panel, strip, {30, 5, 195, 25}, Colour(prefskin::ElementColour(look, kStripHorizontal))),
                  0)
            << strip->Name.c_str();
    for (TControl* strip : {static_cast<TControl*>(table->LeftStrip), static_cast<TControl*>(table->RightStrip)})
        EXPECT_GT(OtherThan(panel, strip, {5, 30, 25, 195}, Colour(prefskin::ElementColour(look, kStripVertical))), 0)
            << strip->Name.c_str();
}

TEST_F(TableLayout, ANarrowPlayPanelShrinksTheRightColumn)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->Show();
    table->Panel1->SetWidth(400);
    // Called directly, the resize handler puts Panel1 back at the table's width minus 513,
    // whatever width was set, and shows no message box.
    table->FormResize(table);
    EXPECT_EQ(table->Panel1->Width(), table->Width() - 513);
    EXPECT_TRUE(Boxes().empty());
}

// The last trick and the talon get three quarters of their tab, never less than 172 x 156,
// centred and green; the trade history shares its width among the players' columns.
TEST_F(TableLayout, UtilityTabsFitTheirContents)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->Show();
    for (int utilities : {120, 380}) {
        table->pcUtilitsPanel->SetHeight(utilities);
        for (TTabSheet* tab : {table->tsLastTricks, table->tsLastBought}) {
            SCOPED_TRACE(testing::Message() << tab->Name.c_str() << " " << utilities);
            table->pcUtilitsPanel->SetActivePage(tab);
            table->pcUtilitsPanelChange(table->pcUtilitsPanel);
            testenv::Pump(50);
            TImage* image = tab == table->tsLastTricks ? table->ImageForLastTricks : table->ImageForLastBought;
            // Three quarters of the tab, at least 172 by 156. A 100-high tab gives 75, raised to
            // 156. The top is then 50 - 78 = -28, so the picture overhangs the tab evenly.
            const int width = std::max(tab->Width() - tab->Width() / 4, 172);
            const int height = std::max(tab->Height() - tab->Height() / 4, 156);
            ExpectBounds(image, tab->Width() / 2 - width / 2, tab->Height() / 2 - height / 2, width, height);
            EXPECT_EQ(image->Picture()->Width(), width);
            EXPECT_EQ(image->Picture()->Height(), height);
            // The picture is green to its last pixel, so the bitmap was filled at its full size.
            EXPECT_EQ(image->Picture()->Bitmap()->Canvas()->Pixel(width - 1, height - 1), clGreen);
            if (utilities == 120) {
                EXPECT_LT(tab->Height(), 156) << "the small tab is smaller than the picture";
            }
        }
    }
    testenv::SaveScreenshot(table->Handle(), "pref_table_talon_tab");
    table->m_Conventions.SetPlayers(4);
    table->ArrangeTable();
    table->pcUtilitsPanel->SetActivePage(table->TabSheetForTradeHist);
    table->pcUtilitsPanelChange(table->pcUtilitsPanel);
    TMyDrawGrid* grid = table->m_TradeGrid;
    ASSERT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->ColWidths(0), 15);
    for (int col = 1; col < 5; ++col)
        EXPECT_EQ(grid->ColWidths(col), (grid->ClientWidth() - 25) / 4) << col;
}

// A table shown with the history open, as the settings may have it, gives the first three
// players their share of the history's width; tabs that change size fit the open tab's contents
// again, without a change of tab.
TEST_F(TableLayout, TheShownTableAndTheResizedTabsFitTheirContents)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->m_Conventions.SetPlayers(3);
    table->ArrangeTable();
    TMyDrawGrid* grid = table->m_TradeGrid;
    ASSERT_EQ(grid->ColCount(), 4);
    table->pcUtilitsPanel->SetActivePage(table->TabSheetForTradeHist);
    table->Show();
    ASSERT_GT(grid->ClientWidth(), 20);
    EXPECT_EQ(grid->ColWidths(0), 15);
    for (int col = 1; col < 4; ++col)
        EXPECT_EQ(grid->ColWidths(col), (grid->ClientWidth() - 20) / 3) << col;

    table->pcUtilitsPanel->SetHeight(120);
    for (TTabSheet* tab : {table->tsLastTricks, table->tsLastBought}) {
        SCOPED_TRACE(tab->Name.c_str());
        table->pcUtilitsPanel->SetActivePage(tab);
        table->pcUtilitsPanelChange(table->pcUtilitsPanel);
        // The tab grows without a change of tab, and its picture must refit anyway.
        table->pcUtilitsPanel->SetHeight(380);
        testenv::Pump(50);
        TImage* image = tab == table->tsLastTricks ? table->ImageForLastTricks : table->ImageForLastBought;
        const int width = std::max(tab->Width() - tab->Width() / 4, 172);
        const int height = tab->Height() - tab->Height() / 4;
        // Above the 156 floor, so the height here is plain three quarters.
        ASSERT_GT(height, 156);
        ExpectBounds(image, tab->Width() / 2 - width / 2, tab->Height() / 2 - height / 2, width, height);
        EXPECT_EQ(image->Picture()->Height(), height);
        table->pcUtilitsPanel->SetHeight(120);
    }

    table->pcUtilitsPanel->SetActivePage(table->TabSheetForTradeHist);
    table->pcUtilitsPanelChange(table->pcUtilitsPanel);
    // Widening Panel1 refits the grid; the share is now ClientWidth - 25.
    table->Panel1->SetWidth(table->Panel1->Width() + 60);
    testenv::Pump(50);
    EXPECT_EQ(grid->ColWidths(0), 15);
    for (int col = 1; col < 4; ++col)
        EXPECT_EQ(grid->ColWidths(col), (grid->ClientWidth() - 25) / 3) << col;
}

TEST_F(TableLayout, SplittersRefuseSizesOutsideTheirLimits)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    const int most = table->Width() - 513;
    struct Case {
        TSplitter* splitter;
        int size;
        bool accepted;
    };
    // Each splitter is tried on both sides of both limits: the game splitter from 179 to most, the
    // chat splitter from 179 to 400.
    const Case cases[] = {{table->sGame, 178, false},     {table->sGame, 179, true},
                          {table->sGame, most, true},     {table->sGame, most + 1, false},
                          {table->sChatUtils, 178, false}, {table->sChatUtils, 179, true},
                          {table->sChatUtils, 400, true}, {table->sChatUtils, 401, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.splitter->Name.c_str() << " " << c.size);
        int size = c.size;
        // accept starts as the opposite of the expected answer. A handler that never set it would
        // therefore fail.
        bool accept = !c.accepted;
        c.splitter->OnCanResize(c.splitter, size, accept);
        EXPECT_EQ(accept, c.accepted);
    }
}

// Dragged with the mouse, the chat splitter stops at its limit: the tabs keep their last
// accepted height.
TEST_F(TableLayout, DraggingTheChatSplitterPastItsLimitIsRefused)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->Show();
    table->pcUtilitsPanel->SetHeight(240);
    testenv::Pump(50);
    const HWND splitter = table->sChatUtils->Handle();
    // Presses at (5, 1), moves by dy and releases. Moving up grows the tabs below the splitter.
    const auto drag = [splitter](int dy) {
        SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 1));
        SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 1 + dy));
        SendMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(5, 1 + dy));
    };
    drag(-100);
    // 240 + 100 = 340, which is within the limits.
    EXPECT_EQ(table->pcUtilitsPanel->Height(), 340);
    drag(-100);
    EXPECT_EQ(table->pcUtilitsPanel->Height(), 340) << "440 is above 400";
    drag(200);
    EXPECT_EQ(table->pcUtilitsPanel->Height(), 340) << "140 is below 179";
    drag(150);
    // 340 - 150 = 190, which is at least 179 and so accepted.
    EXPECT_EQ(table->pcUtilitsPanel->Height(), 190);
}

// The score sheet on the tab "Пуля" and in its window.
TEST_F(TableLayout, ScoreSheetOnItsTabAndInItsWindow)
{
    TfrmPref* table = Seated(3, prefskin::StandardLook().name, 900, 650);
    ASSERT_NE(table, nullptr);
    // A painter for three players is made before the sheet is shown on the Пуля tab and in its
    // window.
    table->CreateBullet(3);
    table->pcUtilitsPanel->SetActivePage(table->tsPool);
    table->pcUtilitsPanelChange(table->pcUtilitsPanel);
    table->mmBulletClick(table->mmBullet);
    testenv::Pump(150);
    ASSERT_NE(table->m_AccountForm, nullptr);
    table->DrawBullet();
    testenv::Pump(100);
    const COLORREF sheet = ColorToRGB(BulletData::kSheetColour);
    TImage* pool = table->iForPool;
    EXPECT_EQ(pool->Picture()->Width(), pool->Width());
    // More than 100 pixels in the sheet's colour mean the sheet was drawn, not merely sized.
    EXPECT_GT(tablekit::Points(testenv::CaptureWindow(pool->Handle()), sheet, {0, 0, pool->Width(), pool->Height()})
                  .size(),
              100u);
    TImage* account = table->m_AccountForm->ImageForAccount;
    EXPECT_GT(tablekit::Points(testenv::CaptureWindow(account->Handle()), sheet,
                               {0, 0, account->Width(), account->Height()})
                  .size(),
              100u);
    testenv::SaveScreenshot(table->Handle(), "pref_table_sheet");
}

// The window "Пуля" opened before the first painter, then a restore's conventions block twice:
// each resize and show draws the sheet of the painter the table has at that moment.
TEST_F(TableLayout, ScoreSheetWindowDrawsWithTheTablesCurrentPainter)
{
    TfrmPref* table = Seated(3, prefskin::StandardLook().name, 900, 650);
    ASSERT_NE(table, nullptr);
    // No painter exists yet when the window opens.
    ASSERT_EQ(table->m_Bullet, nullptr);
    table->mmBulletClick(table->mmBullet);
    testenv::Pump(150);
    TfrmAccount* account = table->m_AccountForm;
    ASSERT_NE(account, nullptr);
    const TBullet* before = nullptr;
    int width = 320;
    for (const char* end : {"PARTY_END POOL 20", "PARTY_END POOL 77"}) {
        SCOPED_TRACE(end);
        for (const char* line : {"PARTY_DATA", "CONVENTIONS", "PLAYERS 3", end, "END_CONVENTIONS"})
            table->PostInput(TInputMessage(tablekit::TablePath(), line));
        // Waits until every posted line is handled and the table is unlocked before looking at the
        // painter.
        ASSERT_TRUE(testenv::WaitFor([&] { return table->QueuedCount() == 0 && table->LockCount() == 0; }, 5000));
        ASSERT_NE(table->m_Bullet, nullptr);
        ASSERT_NE(table->m_Bullet, before) << "the restore made the painter anew";
        before = table->m_Bullet;
        // Hidden, resized and shown again, so the window redraws at a new width each round: 360,
        // then 400.
        account->Hide();
        width += 40;
        account->SetBounds(account->Left(), account->Top(), width, 380);
        account->Show();
        testenv::Pump(150);
        TImage* image = account->ImageForAccount;
        ASSERT_EQ(image->Width(), image->Picture()->Bitmap()->Width());
        TBitmap expected;
        expected.SetSize(image->Width(), image->Height());
        // The table's current painter draws the full sheet off screen at the image's size. The
        // window's capture must match it pixel for pixel.
        table->m_Bullet->Draw(&expected, BulletData::bmFull);
        const testenv::Capture shot = testenv::CaptureWindow(image->Handle());
        EXPECT_EQ(0, sheetkit::Differences(shot, expected, RECT{0, 0, shot.width, shot.height}));
    }
    testenv::SaveScreenshot(account->Handle(), "pref_sheet_window_after_restore");
}

// Another skin on a laid-out table: every picture takes the new skin's element and the seats
// keep their names and texts.
TEST_F(TableLayout, SkinChangedOnASeatedTable)
{
    const prefskin::TSkinLook& second = prefskin::SecondLook();
    TfrmPref* table = Seated(3, prefskin::StandardLook().name, 800, 600);
    ASSERT_NE(table, nullptr);
    // OnSkinChanged returns the name of the skin it applied.
    EXPECT_EQ(Text(table->OnSkinChanged(second.name.c_str())), second.name);
    testenv::Pump(150);
    const testenv::Capture panel = testenv::CaptureWindow(table->Panel2->Handle());
    testenv::SaveScreenshot(table->Handle(), "pref_table_skin_changed");
    EXPECT_EQ(OnPanel(panel, table->iForOurStrip, 2, 2), Colour(prefskin::ElementColour(second, kStripHorizontal)));
    EXPECT_EQ(OnPanel(panel, table->ImageForArrow, 2, 60), Colour(prefskin::ElementColour(second, kDesk)));
    EXPECT_EQ(OnPanel(panel, table->ImageForLeftSay, 2, 2), Colour(prefskin::ElementColour(second, kSpeechDownLeft)));
    // The left strip's name is drawn again over the new skin's strip.
    EXPECT_GT(OtherThan(panel, table->LeftStrip, {5, 30, 25, 195}, Colour(prefskin::ElementColour(second, kStripVertical))),
              0);
    EXPECT_GT(OtherThan(panel, table->ImageForLeftSay, {8, 6, 112, 48},
                        Colour(prefskin::ElementColour(second, kSpeechDownLeft))),
              0)
        << "the bubble's text is drawn again";
}
