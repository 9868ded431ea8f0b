/*
 * Tests the error window on its own. It is a tool window with a read-only scrolled memo, and once
 * shown its close button counts down from 25, one second per timer tick. On the last tick, or a
 * click, the form closes and reports through CloseClosure to the listener, then its window goes
 * away. Tick calls the timer handler directly, so the countdown is checked without waiting; one
 * test lets the real timer run.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrefTestKit.h"
#include "SmallWindowsKit.h"
#include "UfrmError.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

using smallwindows::CloseListener;
using smallwindows::WindowText;

namespace {

class ErrorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        form_ = new TfrmError(nullptr);
        form_->CloseClosure = TNotifyEvent(&listener_, &CloseListener::Closed);
        form_->SetBounds(0, 0, form_->Width(), form_->Height());
        wnd_ = form_->Handle();
    }
    void TearDown() override
    {
        // A form that has closed and reported goes away by itself, so it is deleted here only
        // while its window exists and no close was reported.
        if (IsWindow(wnd_) && !listener_.calls)
            delete form_;
        testenv::Pump(50);
    }

    std::string Button() const { return WindowText(form_->bClose->Handle()); }
    std::string Memo() const { return WindowText(form_->Memo1->Handle()); }

    // The table's way of showing a message.
    void ShowMessage(const char* caption, const bcbAnsiString& text)
    {
        form_->SetCaption(caption);
        form_->SetErrorText(text);
        // Show is called only when hidden; a message arriving while the window is shown still
        // restarts the countdown at 25.
        if (!form_->Visible())
            form_->Show();
    }

    // The button's captions after each of n ticks.
    std::vector<std::string> Tick(int n)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < n; ++i) {
            // Runs the timer's handler directly, so each tick happens at once.
            form_->CloseTimerTimer(form_->CloseTimer);
            captions.push_back(Button());
        }
        return captions;
    }

    static std::vector<std::string> Countdown(int from, int to)
    {
        std::vector<std::string> captions;
        // Captions from `from` down to `to`: Countdown(24, 1) gives the 24 captions from 24 down
        // to 1.
        for (int n = from; n >= to; --n)
            captions.push_back("Закрыть (" + std::to_string(n) + " c)");
        return captions;
    }

    CloseListener listener_;
    TfrmError* form_ = nullptr;
    HWND wnd_ = nullptr;
};

TEST_F(ErrorWindow, AToolWindowThatCountsDownFromTwentyFiveAndClosesOnTheLastTick)
{
    EXPECT_EQ("Информация", WindowText(wnd_));
    EXPECT_EQ("Закрыть", Button());
    EXPECT_TRUE(GetWindowLongA(wnd_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(GetWindowLongA(form_->Memo1->Handle(), GWL_STYLE) & ES_READONLY);
    EXPECT_TRUE(GetWindowLongA(form_->Memo1->Handle(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(form_->CloseTimer->Enabled());

    ShowMessage("Ошибка №: 1000", "Ход не по правилам\nПопробуйте ещё раз");
    EXPECT_EQ("Ошибка №: 1000", WindowText(wnd_));
    // The memo shows the line break as CR LF.
    EXPECT_EQ("Ход не по правилам\r\nПопробуйте ещё раз", Memo());
    // The "c" is a Latin letter.
    EXPECT_EQ("Закрыть (25 c)", Button());
    EXPECT_TRUE(form_->CloseTimer->Enabled());
    EXPECT_EQ(1000u, form_->CloseTimer->Interval());
    testenv::Pump(100);
    testenv::SaveScreenshot(wnd_, "pref_error_window");

    // 24 ticks bring the button to 1 second with the window still open; the 25th tick closes it.
    EXPECT_EQ(Countdown(24, 1), Tick(24));
    EXPECT_TRUE(IsWindowVisible(wnd_));
    EXPECT_EQ(0, listener_.calls);
    testenv::SaveScreenshot(wnd_, "pref_error_window_last_second");
    Tick(1);
    EXPECT_EQ(1, listener_.calls);
    EXPECT_EQ(form_, listener_.closedWith);
    EXPECT_FALSE(form_->CloseTimer->Enabled());
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(wnd_); }, 2000));
}

TEST_F(ErrorWindow, ASecondMessageReplacesTheFirstAndStartsAgainAtTwentyFive)
{
    ShowMessage("Ошибка", "Первое");
    // 20 ticks leave 25 − 20 = 5.
    Tick(20);
    EXPECT_EQ("Закрыть (5 c)", Button());
    ShowMessage("Исключение", "Второе");
    EXPECT_EQ("Исключение", WindowText(wnd_));
    EXPECT_EQ("Второе", Memo());
    EXPECT_EQ("Закрыть (25 c)", Button());
    EXPECT_EQ(Countdown(24, 1), Tick(24));
    EXPECT_EQ(0, listener_.calls);

    // Shown again after being hidden: 25 again.
    form_->Hide();
    form_->Show();
    EXPECT_EQ("Закрыть (25 c)", Button());
}

TEST_F(ErrorWindow, TheTimerTicksOnItsOwn)
{
    ShowMessage("Ошибка", "Текст");
    EXPECT_TRUE(testenv::WaitFor([&] { return Button() == "Закрыть (24 c)"; }, 3000));
    EXPECT_EQ(1, form_->Ticks());
}

TEST_F(ErrorWindow, TheButtonClosesAndFreesTheWindow)
{
    ShowMessage("Ошибка", "Текст");
    Tick(3);
    SendMessageA(form_->bClose->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(1, listener_.calls);
    // A click also puts the tick count back to 0.
    EXPECT_EQ(0, form_->Ticks());
    EXPECT_EQ(mrOk, form_->ModalResult);
    EXPECT_FALSE(form_->CloseTimer->Enabled());
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(wnd_); }, 2000));
}

TEST_F(ErrorWindow, ShownModallyTheButtonEndsItWithOk)
{
    form_->SetErrorText("Текст");
    // The click is posted rather than sent, so it is handled inside ShowModal's message loop.
    PostMessageA(form_->bClose->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(mrOk, form_->ShowModal());
    EXPECT_EQ(1, listener_.calls);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(wnd_); }, 2000));
}

TEST_F(ErrorWindow, AnOverlongMessageIsCut)
{
    // 200000 characters are cut to kMaxText in the memo.
    ShowMessage("Ошибка", Repeated('x', 200000));
    EXPECT_EQ(std::string(TfrmError::kMaxText, 'x'), Memo());
}

}
