/*
 * Exercises the preference table window through a fixture that opens a table, sets its player
 * count and lays out the seats before each test. The tests seat, replace and remove players, then
 * check the seat pointers, the m_Players list and which pictures are visible. They also drive the
 * error window's countdown, the score sheet, the trick labels, the role and link questions, the
 * speech bubbles, hovering with Ctrl over our hand and the reconnect countdown on the strips.
 * Tests that read pixels or save screenshots call Show and pump messages first, so that the window
 * has been drawn.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrefExcept.h"
#include "PrefTableKit.h"
#include "TableTestKit.h"
#include "TGlTimer/TGlTimer.h"
#include "TBullet.h"
#include "TMyDrawGrid.h"
#include "TPlayer.h"
#include "UfrmError.h"
#include "support/UserInput.h"
#include "support/PrefSkinFiles.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

using tablekit::PrefTable;
using tablekit::Text;

namespace {

class TableSeats : public PrefTable {
protected:
    // Returns nullptr when Open fails, so every test asserts on the result before using it. The
    // player count goes into the conventions before ArrangeTable, which lays out the seats for
    // that count.
    TfrmPref* Opened(int players)
    {
        if (!Open())
            return nullptr;
        TfrmPref* table = Table();
        table->m_Conventions.SetPlayers(players);
        table->ArrangeTable();
        return table;
    }

    // Collects names in m_Players order rather than seat order. After a replacement the new player
    // comes last: alice, carol, dan, although dan sits on seat 1.
    static std::vector<std::string> Names(TfrmPref* table)
    {
        std::vector<std::string> names;
        for (TPlayer* player : table->m_Players)
            names.push_back(Text(player->GetName()));
        return names;
    }
};

}

TEST_F(TableSeats, SeatingReplacingAndRemovingPlayers)
{
    TfrmPref* table = Opened(3);
    ASSERT_NE(table, nullptr);
    table->CreatePlayer(0, "alice");
    table->CreatePlayer(1, "bob");
    table->CreatePlayer(2, "carol");
    EXPECT_EQ(Names(table), (std::vector<std::string>{"alice", "bob", "carol"}));
    // Seat 1 is held in m_LeftPlayer and seat 2 in m_RightPlayer, and seat 0 is ours.
    EXPECT_EQ(table->FindPlayer("bob"), table->m_LeftPlayer);
    EXPECT_EQ(table->SeatOfPlayer("carol"), 2);
    EXPECT_EQ(table->PlayerAtSeat(2), table->m_RightPlayer);
    EXPECT_TRUE(table->ImageLeftPlayer->Visible());
    EXPECT_FALSE(table->IsObserver());

    // A second player on the left seat: one entry per seat, the new name in the grid's header.
    table->CreatePlayer(1, "dan");
    EXPECT_EQ(Names(table), (std::vector<std::string>{"alice", "carol", "dan"}));
    EXPECT_EQ(Text(table->m_LeftPlayer->GetName()), "dan");
    EXPECT_TRUE(table->m_TradeGrid->HasHeader("dan"));
    // A name that is no longer seated gives 255 from SeatOfPlayer, while FindPlayer throws
    // Pref_BadPlayer for the same name.
    EXPECT_EQ(table->SeatOfPlayer("bob"), 255);
    EXPECT_THROW(table->FindPlayer("bob"), Pref_BadPlayer);
    EXPECT_THROW(table->FindPlayer("Alice"), Pref_BadPlayer) << "names match exactly";

    // Removing a name nobody has is ignored, and all three entries stay.
    table->RemovePlayer("nobody");
    EXPECT_EQ(table->m_Players.size(), 3u);
    table->RemovePlayer("carol");
    EXPECT_EQ(Names(table), (std::vector<std::string>{"alice", "dan"}));
    // Removing carol also clears the seat pointer, so PlayerAtSeat(2) gives nullptr rather than a
    // stale player.
    EXPECT_EQ(table->m_RightPlayer, nullptr);
    EXPECT_EQ(table->PlayerAtSeat(2), nullptr);
    // Seat 2 is empty now, so speech aimed at it must not show the right-hand bubble image.
    table->ShowSpeech(2, "Пас", clBlack);
    EXPECT_FALSE(table->ImageForRightSay->Visible()) << "an empty seat says nothing";

    // Seat 4 is not accepted: no player is added, the list is unchanged and the error window
    // reports an unknown player type.
    table->CreatePlayer(4, "eve");
    EXPECT_EQ(Names(table), (std::vector<std::string>{"alice", "dan"}));
    ExpectErrorWindow("Ошибка", "Неизвестный тип игрока");
}

// The error window is made once, a child of the table centred on the play panel; a second error
// takes the same window and counts down from 25 again.
TEST_F(TableSeats, ErrorWindowIsMadeOnceAndRestartsItsCountdown)
{
    TfrmPref* table = Opened(3);
    ASSERT_NE(table, nullptr);
    table->Show();
    table->ShowError("Исключение", "first");
    // ShowError creates the window on first use and stores it in m_ErrorForm, and the cast relies
    // on that window being a TfrmError.
    TfrmError* window = static_cast<TfrmError*>(table->m_ErrorForm);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->ParentWindow(), table->Handle());
    // Centred on Panel2: its left edge plus half its width, minus half the window width. For
    // example, a panel at 100 with width 400 and a window 200 wide give 100 + 200 - 100 = 200.
    EXPECT_EQ(window->Left(), table->Panel2->Left() + table->Panel2->Width() / 2 - window->Width() / 2);
    EXPECT_EQ(window->Top(), table->Panel2->Top() + table->Panel2->Height() / 2 - window->Height() / 2);
    // Each call of the timer handler takes one second off: two ticks bring 25 down to 23, as the
    // caption then shows.
    window->CloseTimerTimer(window->CloseTimer);
    window->CloseTimerTimer(window->CloseTimer);
    EXPECT_EQ(Text(window->bClose->Caption()), "Закрыть (23 c)");
    table->ShowError("Ошибка", "second");
    EXPECT_EQ(table->m_ErrorForm, window);
    ExpectErrorWindow("Ошибка", "second");
    EXPECT_EQ(Text(window->bClose->Caption()), "Закрыть (25 c)");
    testenv::SaveScreenshot(table->Handle(), "pref_table_error");
    // After the close button, m_ErrorForm is not cleared at once, so the test waits up to 3
    // seconds for it to become nullptr.
    window->bCloseClick(window->bClose);
    EXPECT_TRUE(testenv::WaitFor([table] { return table->m_ErrorForm == nullptr; }, 3000));
    table->ShowError("Ошибка", "third");
    EXPECT_NE(table->m_ErrorForm, nullptr) << "a closed window is made anew";
}

TEST_F(TableSeats, ScoreSheetForThreeOrFourOnly)
{
    TfrmPref* table = Opened(3);
    ASSERT_NE(table, nullptr);
    table->CreatePlayer(0, "alice");
    // Only 3 and 4 players get a score sheet. With 5, m_Bullet is left null and an error names the
    // count.
    table->CreateBullet(4);
    EXPECT_NE(table->m_Bullet, nullptr);
    table->CreateBullet(5);
    EXPECT_EQ(table->m_Bullet, nullptr);
    ExpectErrorWindow("Ошибка", "Неизвестный тип пули: на 5 игроков");
    // The bitmap is shrunk first so that the next DrawBullet can be seen resizing the picture to
    // the image control's own size.
    table->iForPool->Picture()->Bitmap()->SetSize(5, 5);
    table->DrawBullet();
    EXPECT_EQ(table->iForPool->Picture()->Width(), table->iForPool->Width());
    EXPECT_EQ(table->iForPool->Picture()->Height(), table->iForPool->Height());
    table->CreateBullet(3);
    ASSERT_NE(table->m_Bullet, nullptr);
    // With partyEndMode 1 the end value 30 is shown as a time, 00:30; with mode 0 it is shown as
    // the bare number.
    table->m_Conventions.partyEndMode = 1;
    table->m_Conventions.SetPartyEndValue(30);
    table->DrawBullet();
    EXPECT_EQ(Text(table->m_Bullet->Title()), "00:30");
    table->m_Conventions.partyEndMode = 0;
    table->DrawBullet();
    EXPECT_EQ(Text(table->m_Bullet->Title()), "30");
}

TEST_F(TableSeats, TricksAreSetOrCountedAndShownOnTheLabels)
{
    TfrmPref* table = Opened(3);
    ASSERT_NE(table, nullptr);
    table->CreatePlayer(0, "alice");
    table->CreatePlayer(1, "bob");
    table->CreatePlayer(2, "carol");
    // With true the count is set to the number given. With false the label goes up by one whatever
    // number is passed: bob goes from 1 to 2 and carol from 0 to 1.
    table->SetPlayerTricks("alice", 3, true);
    table->SetPlayerTricks("bob", 1, true);
    table->SetPlayerTricks("bob", 7, false);
    table->SetPlayerTricks("carol", 1, false);
    EXPECT_EQ(Text(table->lOurColTricks->Caption()), "3");
    EXPECT_EQ(Text(table->lLeftColTricks->Caption()), "2");
    EXPECT_EQ(Text(table->lRightColTricks->Caption()), "1");
    EXPECT_EQ(table->TricksLeft(table->m_OurPlayer), 7);
    EXPECT_EQ(table->TricksLeft(table->m_LeftPlayer), 6);
    // A null player has no tricks left, and an unknown name throws rather than being ignored.
    EXPECT_EQ(table->TricksLeft(nullptr), 0);
    EXPECT_THROW(table->SetPlayerTricks("nobody", 1, true), Pref_BadPlayer);
}

TEST_F(TableSeats, QuestionsAboutRolesAndLinks)
{
    TfrmPref* table = Opened(3);
    ASSERT_NE(table, nullptr);
    table->CreatePlayer(0, "alice");
    table->CreatePlayer(1, "bob");
    EXPECT_FALSE(table->TableComplete()) << "two of three";
    table->CreatePlayer(2, "carol");
    EXPECT_TRUE(table->TableComplete());
    // Link state 3 alone makes a full table incomplete, and it is set back to 0 so the role checks
    // below run on a complete table.
    table->m_RightPlayer->SetLinkState(3);
    EXPECT_FALSE(table->TableComplete()) << "one reconnecting";
    table->m_RightPlayer->SetLinkState(0);

    table->m_OurPlayer->SetRole(TPlayer::rlDeclarer);
    table->m_LeftPlayer->SetRole(TPlayer::rlWhists);
    table->m_RightPlayer->SetRole(TPlayer::rlWhists);
    // With one declarer and two whisters the count is 2. The whister lookup returns the left
    // player, who comes before the right one in the list, and a role nobody holds gives nullptr.
    EXPECT_EQ(table->CountPlayersWithState(), 2);
    EXPECT_EQ(table->FindPlayerWithState(TPlayer::rlWhists), table->m_LeftPlayer);
    EXPECT_EQ(table->FindPlayerWithState(TPlayer::rlPasses), nullptr);

    struct Case {
        unsigned char bidKind;
        bool light;
        unsigned char whist10;
        unsigned char role;
        bool blocked;
    };
    // Each row gives the bid kind, light flag, whist10 rule and our role, and whether offers are
    // blocked. For example, bid 3 in a light game while we pass is blocked, but turning light off
    // or whisting instead unblocks it. Bid 40 is blocked only while we pass, and bid 5 only with
    // whist10 set.
    const Case cases[] = {
        {3, true, 0, TPlayer::rlPasses, true},    {3, false, 0, TPlayer::rlPasses, false},
        {5, false, 1, TPlayer::rlPasses, true},   {5, false, 0, TPlayer::rlPasses, false},
        {40, false, 0, TPlayer::rlPasses, true},  {40, false, 0, TPlayer::rlWhists, false},
        {1, true, 1, TPlayer::rlPasses, false},   {3, true, 0, TPlayer::rlWhists, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bid " << int(c.bidKind) << " light " << c.light << " whist10 "
                                        << int(c.whist10) << " role " << int(c.role));
        table->m_BidKind = c.bidKind;
        table->m_LightGame = c.light;
        table->m_Conventions.rules[TPrefConventions::ckWhist10] = c.whist10;
        table->m_OurPlayer->SetRole(c.role);
        EXPECT_EQ(table->SuggestBlocked(table->m_OurPlayer), c.blocked);
    }
    // A null player is never blocked.
    EXPECT_FALSE(table->SuggestBlocked(nullptr));
}

TEST_F(TableSeats, SpeechShownPerSeatAndHiddenTogether)
{
    TfrmPref* table = Opened(3);
    ASSERT_NE(table, nullptr);
    table->Show();
    table->CreatePlayer(0, "alice");
    table->CreatePlayer(1, "bob");
    // Angle-bracket markup is kept in the bubble text exactly as given; only the picture renders
    // it.
    table->ShowSpeech(0, "6<SS>", clBlack);
    table->ShowSpeech(1, "Пас", clRed);
    EXPECT_TRUE(table->ImageForOurSay->Visible());
    EXPECT_TRUE(table->ImageForLeftSay->Visible());
    EXPECT_EQ(Text(table->m_OurPlayer->GetBubble().GetText()), "6<SS>");
    // Pumping lets the bubbles paint before the screenshot is taken.
    testenv::Pump(100);
    testenv::SaveScreenshot(table->Handle(), "pref_table_speech");
    table->HideAllSpeech();
    EXPECT_FALSE(table->ImageForOurSay->Visible());
    EXPECT_FALSE(table->ImageForLeftSay->Visible());
}

TEST_F(TableSeats, ShowTableHidesThePicturesAndTheButtons)
{
    TfrmPref* table = Opened(4);
    ASSERT_NE(table, nullptr);
    table->CreatePlayer(3, "dave");
    // The drop-cards button is made visible here, so that ShowTable(false) can be seen hiding it
    // along with the pictures.
    table->sbDropCards->SetVisible(true);
    table->ShowTable(false);
    for (TControl* control :
         {static_cast<TControl*>(table->ImageForArrow), static_cast<TControl*>(table->lTopColTricks),
          static_cast<TControl*>(table->iTopCards), static_cast<TControl*>(table->ImagePlayingCards),
          static_cast<TControl*>(table->sbDropCards)})
        EXPECT_FALSE(control->Visible()) << control->Name.c_str();
    // Showing the table again brings back the pictures and our hand, but not the drop-cards
    // button.
    table->ShowTable(true);
    for (TControl* control : {static_cast<TControl*>(table->ImageForArrow), static_cast<TControl*>(table->iTopCards),
                              static_cast<TControl*>(table->ImageOurPlayer)})
        EXPECT_TRUE(control->Visible()) << control->Name.c_str();
    EXPECT_FALSE(table->sbDropCards->Visible());
}

// Over our hand while we move, the hovered card is marked; Ctrl draws it whole on top of its
// neighbour, and letting go and moving covers it again. Outside our move nothing is hovered.
TEST_F(TableSeats, HoverAndTheCtrlKeyOverOurHand)
{
    TfrmPref* table = Opened(3);
    ASSERT_NE(table, nullptr);
    table->SetBounds(0, 0, 900, 650);
    table->Show();
    table->CreatePlayer(0, "alice");
    table->CreatePlayer(1, "bob");
    table->CreatePlayer(2, "carol");
    ASSERT_EQ(table->m_OurPlayer->SetCards("AS KS QS JS 10S 9S 8S 7S AH KH"), 10);
    testenv::Pump(100);
    TPlayerCards& hand = table->m_OurPlayer->GetHand();
    const TRCard& hovered = hand.At(2);
    const TRCard& next = hand.At(3);
    // The gap between the left edges of two neighbouring cards. It must be smaller than the card
    // width, so that the next card overlaps the hovered one.
    const int step = next.GetLeft() - hovered.GetLeft();
    ASSERT_LT(step, prefskin::StandardLook().cardWidth - 4);
    // The pointer aims at the middle of the strip still showing of the hovered card; a step of 20
    // puts it 10 pixels in.
    const int x = hovered.GetLeft() + step / 2;
    const int y = hovered.GetTop() + 40;
    const HWND image = table->ImageOurPlayer->Handle();
    // The pointer itself is moved, as the mouse moves it: a message posted for a place elsewhere
    // would meet the moves the system makes for the pointer where it really is.
    const auto pointTo = [&](int px, int py) {
        POINT at{px, py};
        ClientToScreen(image, &at);
        userinput::PointerTo(at);
        return at;
    };

    // In this state hover is not tracked. The message is sent synchronously, so the check needs no
    // wait.
    table->m_State.Set(5);
    // The pointer must really be over our hand's image window, or the moves below would reach
    // another window.
    ASSERT_EQ(WindowFromPoint(pointTo(x, y)), image);
    SendMessageA(image, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    EXPECT_EQ(hand.GetHoverIndex(), -1) << "not our move";

    table->m_State.Set(40);
    // The part of the next card's face that the hovered card covers when drawn on top.
    const auto underNext = [&] {
        testenv::Pump(50);
        return testenv::CaptureWindow(image).At(next.GetLeft() + 2, y);
    };
    // Moving one pixel down makes the system produce a real mouse move at the new place, now that
    // state 40 allows hover.
    pointTo(x, y + 1);
    EXPECT_TRUE(testenv::WaitFor([&] { return hand.GetHoverIndex() == 2; }, 5000)) << hand.GetHoverIndex();
    // The colour just inside the next card's left edge while that card still lies over the hovered
    // one.
    const COLORREF covered = underNext();
    WORD key = VK_CONTROL;
    // Ctrl redraws the hovered card on top of its neighbour, which changes that pixel.
    table->FormKeyDown(table, key, TShiftState(ssCtrl));
    const COLORREF whole = underNext();
    testenv::SaveScreenshot(table->Handle(), "pref_table_hover_ctrl");
    EXPECT_NE(whole, covered) << "the hovered card lies on top";
    // A pointer move with no key event draws the hand again in its usual order, covering the card
    // once more.
    pointTo(x + 1, y + 1);
    EXPECT_TRUE(testenv::WaitFor([&] { return underNext() == covered; }, 5000)) << "moved without Ctrl";
    table->FormKeyDown(table, key, TShiftState(ssCtrl));
    EXPECT_EQ(underNext(), whole);
    // Releasing Ctrl restores the covered drawing without any pointer move.
    table->FormKeyUp(table, key, TShiftState(ssCtrl));
    EXPECT_EQ(underNext(), covered);
}

// A reconnecting player's wait counts down on its strip in light grey, to 00:00 and no further;
// players on line and waits already over are left alone.
TEST_F(TableSeats, LinkWaitTicksOnTheStripOfAReconnectingPlayer)
{
    TfrmPref* table = Opened(3);
    ASSERT_NE(table, nullptr);
    table->SetBounds(0, 0, 800, 600);
    table->Show();
    table->CreatePlayer(0, "alice");
    table->CreatePlayer(1, "bob");
    table->CreatePlayer(2, "carol");
    table->m_LeftPlayer->SetLinkState(3);
    table->m_LeftPlayer->SetLinkWait(91);
    table->m_RightPlayer->SetLinkWait(91);
    table->m_OurPlayer->SetLinkState(3);
    // The task's id, 9, matches m_LinkWaitTask, which makes OnTimerTask treat this call as the
    // link-wait tick.
    table->m_LinkWaitTask = 9;
    // An interval of 1000 ms takes one second per tick off the wait of each reconnecting player.
    Timer::TTimerTask task{nullptr, 9, 0, 1000, 0, true};
    table->OnTimerTask(&task);
    EXPECT_EQ(table->m_LeftPlayer->GetLinkWait(), 90);
    EXPECT_EQ(table->m_RightPlayer->GetLinkWait(), 91) << "on line";
    EXPECT_EQ(table->m_OurPlayer->GetLinkWait(), 0) << "no wait";
    testenv::Pump(100);
    testenv::SaveScreenshot(table->Handle(), "pref_table_link_wait");
    // The light grey used to draw the countdown on a reconnecting player's strip.
    const COLORREF grey = RGB(234, 234, 234);
    // Counts the grey points anywhere on a strip's captured image.
    const auto greyOn = [table, grey](TImage* strip) {
        return tablekit::Points(testenv::CaptureWindow(strip->Handle()), grey, {0, 0, strip->Width(), strip->Height()})
            .size();
    };
    EXPECT_GT(greyOn(table->LeftStrip), 0u);
    EXPECT_EQ(greyOn(table->RightStrip), 0u);
    table->m_LeftPlayer->SetLinkWait(1);
    // A tick of 3000 ms takes 3 seconds at once: a wait of 1 becomes -2. The next tick leaves it
    // there, because the wait is already over.
    task.Interval = 3000;
    table->OnTimerTask(&task);
    EXPECT_EQ(table->m_LeftPlayer->GetLinkWait(), -2);
    table->OnTimerTask(&task);
    EXPECT_EQ(table->m_LeftPlayer->GetLinkWait(), -2) << "an ended wait stays";
}
