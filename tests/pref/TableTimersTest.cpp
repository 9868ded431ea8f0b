/*
 * Tests TfrmPref's timer tasks: the hold that locks input, KillAllTimers, the move countdown, the
 * played-time clock, and an id that matches no task. Fire builds a task record with the given id
 * and calls OnTimerTask directly, so those tests run without waiting. The hold tests instead wait
 * on the window's real timer until the lock or the hold task clears.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <string>

#include "PrefTableKit.h"
#include "TConteinerCards.h"
#include "TGlTimer/TGlTimer.h"
#include "support/TestEnv.h"

using tablekit::PrefTable;
using tablekit::Text;

namespace {

Timer::TTimerTask Fired(int id)
{
    // Only the id varies between the built tasks; the other fields are the same for every fired
    // task.
    return Timer::TTimerTask{nullptr, id, 0, 1000, 0, true};
}

void Fire(TfrmPref* table, int id)
{
    Timer::TTimerTask task = Fired(id);
    table->OnTimerTask(&task);
}

}

TEST_F(PrefTable, HoldLocksTheInputForASecondThenClearsTheLaidCardsAndUnlocks)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->m_Trick->AddCard(1, 1, 0);
    const DWORD start = GetTickCount();
    table->StartHold(1000);
    // StartHold takes one lock at once. When its task fires, it clears the laid cards, gives the
    // lock back and resets m_HoldTask to -1.
    EXPECT_EQ(table->LockCount(), 1);
    ASSERT_TRUE(testenv::WaitFor([table] { return table->LockCount() == 0; }, 5000));
    // Accepting 950 ms rather than 1000 leaves room for the coarse resolution of GetTickCount.
    EXPECT_GE(GetTickCount() - start, 950u);
    EXPECT_EQ(table->m_Trick->GetCount(), 0);
    EXPECT_EQ(table->m_HoldTask, -1);
}

TEST_F(PrefTable, AHoldStartedDuringAHoldEndsWithTheInputUnlocked)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->StartHold(300);
    table->StartHold(300);
    // After two holds in a row, the lock count must come back to 0 once the hold ends, so the
    // second start must not leave the first one's lock behind.
    ASSERT_TRUE(testenv::WaitFor([table] { return table->m_HoldTask == -1; }, 5000));
    EXPECT_EQ(table->LockCount(), 0);
}

TEST_F(PrefTable, KillAllTimersEndsEveryTaskAndTheHoldsLock)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    TGlTimer* timer = GetWindowTimer(table->Handle());
    // These three tasks get real ids from the window's timer, so KillAllTimers has live tasks to
    // end. The blink task is never started here, yet it too must read -1.
    for (int* task : {&table->m_CountdownTask, &table->m_ClockTask, &table->m_LinkWaitTask})
        *task = timer->AddTask(nullptr, 1000, true);
    table->StartHold(60000);
    table->KillAllTimers();
    EXPECT_EQ(timer->TaskCount(), 0);
    EXPECT_EQ(table->LockCount(), 0) << "the ended hold gives its lock back";
    for (int task : {table->m_CountdownTask, table->m_ClockTask, table->m_TrayBlinkTask, table->m_LinkWaitTask,
                     table->m_HoldTask})
        EXPECT_EQ(task, -1);
}

TEST_F(PrefTable, MoveCountdownCountsSecondsDownToZeroAndStops)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    TBitmap* desk = table->ImageForArrow->Picture()->Bitmap();
    desk->SetSize(80, 40);
    table->m_CountdownRect = TRect(10, 10, 70, 30);
    // Setting the task id to 7 makes Fire(7) reach the countdown. The count goes 2, 1, 0 and stays
    // at 0.
    table->m_CountdownTask = 7;
    table->m_CountdownSeconds = 2;
    for (int expected : {1, 0, 0}) {
        Fire(table, 7);
        EXPECT_EQ(table->m_CountdownSeconds, expected);
    }
    int dark = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 70; ++x)
            dark += GetPixel(desk->Canvas()->Handle(), x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 0) << "the text of the countdown is drawn in its rectangle";
}

TEST_F(PrefTable, PlayedTimeCountsUpOrDownAndStopsAtZero)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    struct Case {
        bool down;
        int seconds;
        int ago;
        const char* shown;
    };
    // Counting up gives 90 + 30 = 120 s, shown as 00:02:00. Counting down gives 90 - 30 = 60 s,
    // shown as 00:01:00. Down with 500 s elapsed would be -410 and shows 00:00:00.
    const Case cases[] = {
        {false, 90, 30, "00:02:00"}, {true, 90, 30, "00:01:00"}, {true, 90, 500, "00:00:00"}, {false, 0, 0, "00:00:00"},
    };
    table->m_ClockTask = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        table->m_TimeCountsDown = c.down;
        table->m_PlayedSeconds = c.seconds;
        table->m_PlayedBase = std::time(nullptr) - c.ago;
        Fire(table, 3);
        EXPECT_EQ(Text(table->StatusBar1->PanelText(1)), c.shown);
    }
}

TEST_F(PrefTable, AnUnknownTaskDoesNothing)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->m_Trick->AddCard(1, 1, 0);
    // Emptying the recorded tray calls first means the check below only sees calls made by the
    // fired task.
    TakeTray();
    Fire(table, 99);
    EXPECT_EQ(table->m_Trick->GetCount(), 1);
    EXPECT_TRUE(TakeTray().empty());
    EXPECT_EQ(table->LockCount(), 0);
}
