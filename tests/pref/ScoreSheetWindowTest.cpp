/*
 * Opens the account form over a three-player painter with fixed records, and checks its caption,
 * window styles, outer size, repainting after a resize and what happens when it is closed.
 * ExpectSheetAtPictureSize is the shared check: the picture must fill the client area with a
 * bitmap of the same size, and its captured pixels must equal a second painter's drawing of the
 * same records at that size. The fixture deletes the form unless a test has closed it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScoreSheetKit.h"
#include "TBulletThree.h"
#include "UfrmAccount.h"
#include "support/TestEnv.h"

using namespace sheetkit;
using namespace BulletData;

namespace {

// Records the close closure's call.
struct CloseListener {
    // Keeps the last sender and counts calls, so a test can check the closure ran exactly once.
    void Closed(TObject* sender) { closedWith = sender; ++calls; }
    TObject* closedWith = nullptr;
    int calls = 0;
};

// The window with a three-player painter over seated records.
class ScoreSheetWindow : public ::testing::Test {
protected:
    // Each seat gets its own records, so the three drawn seats differ; the form reads the painter
    // through the lambda.
    ScoreSheetWindow() : our_("Иван"), left_("Пётр"), right_("Сидор"), bullet_(nullptr)
    {
        our_.account.AddPool(10);
        left_.account.AddMountain(4);
        right_.account.AddWhists(akWhistsLeft, 6);
        right_.account.SetScore(-20);
        bullet_.SetAccount(bsOur, &our_.account);
        bullet_.SetAccount(bsLeft, &left_.account);
        bullet_.SetAccount(bsRight, &right_.account);
        bullet_.SetTitle("20");
        form_ = new TfrmAccount(nullptr, [this] { return &bullet_; });
        // The form reports its closing through this closure.
        form_->CloseClosure = TNotifyEvent(&listener_, &CloseListener::Closed);
    }
    ~ScoreSheetWindow() override
    {
        // After Close the form frees itself, so deleting it here as well would free it twice.
        if (!closed_)
            delete form_;
    }

    // The window rectangle includes the frame, so these are outer sizes, not client sizes.
    SIZE OuterSize()
    {
        RECT r{};
        GetWindowRect(form_->Handle(), &r);
        return {r.right - r.left, r.bottom - r.top};
    }

    // What the picture shows is the painter's full sheet at the picture's size.
    void ExpectSheetAtPictureSize(const std::string& screenshot)
    {
        TImage* image = form_->ImageForAccount;
        const TRect client = form_->ClientRect();
        // The picture must follow the client area, and its bitmap must follow the picture.
        ASSERT_EQ(client.Width(), image->Width());
        ASSERT_EQ(client.Height(), image->Height());
        ASSERT_EQ(image->Width(), image->Picture()->Bitmap()->Width());
        ASSERT_EQ(image->Height(), image->Picture()->Bitmap()->Height());
        // Lets the pending paint messages run before the capture.
        testenv::Pump(200);
        testenv::SaveScreenshot(form_->Handle(), screenshot);
        const testenv::Capture shot = testenv::CaptureWindow(image->Handle());
        TBitmap expected;
        expected.SetSize(image->Width(), image->Height());
        // Same accounts and title as bullet_, drawn on a fresh bitmap of the picture's size.
        TBulletThree painter(&expected);
        painter.SetAccount(bsOur, &our_.account);
        painter.SetAccount(bsLeft, &left_.account);
        painter.SetAccount(bsRight, &right_.account);
        painter.SetTitle("20");
        painter.Draw(&expected, bmFull);
        ASSERT_EQ(image->Width(), shot.width);
        // Any differing pixel means the form did not redraw at its new size.
        EXPECT_EQ(0, Differences(shot, expected, RECT{0, 0, shot.width, shot.height}));
    }

    Seated our_, left_, right_;
    TBulletThree bullet_;
    CloseListener listener_;
    TfrmAccount* form_;
    bool closed_ = false;
};

}

TEST_F(ScoreSheetWindow, SizableToolWindowWithTheFullSheetAtItsPictureSize)
{
    const HWND wnd = form_->Handle();
    char caption[32] = {};
    GetWindowTextA(wnd, caption, sizeof caption);
    EXPECT_STREQ("Пуля", caption);
    const LONG style = GetWindowLongA(wnd, GWL_STYLE), exStyle = GetWindowLongA(wnd, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    form_->SetBounds(0, 0, form_->Width(), form_->Height());
    form_->Show();
    // The outer size right after showing is 300 by 336.
    EXPECT_EQ(300, OuterSize().cx);
    EXPECT_EQ(336, OuterSize().cy);
    ExpectSheetAtPictureSize("pref_sheet_window");
}

TEST_F(ScoreSheetWindow, ResizedItDrawsItsSheetAgainAndNeverGetsSmallerThanItsMinimum)
{
    form_->SetBounds(0, 0, form_->Width(), form_->Height());
    form_->Show();
    const HWND wnd = form_->Handle();
    SetWindowPos(wnd, nullptr, 0, 0, 520, 610, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(520, OuterSize().cx);
    EXPECT_EQ(610, OuterSize().cy);
    ExpectSheetAtPictureSize("pref_sheet_window_larger");

    // A request below the minimum leaves the window at 300 by 336.
    SetWindowPos(wnd, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(300, OuterSize().cx);
    EXPECT_EQ(336, OuterSize().cy);
    ExpectSheetAtPictureSize("pref_sheet_window_smallest");
}

TEST_F(ScoreSheetWindow, ClosedItCallsItsClosureAndFreesItself)
{
    form_->Show();
    const HWND wnd = form_->Handle();
    form_->Close();
    // Set right after Close, so the destructor leaves the freed form alone.
    closed_ = true;
    EXPECT_EQ(1, listener_.calls);
    EXPECT_EQ(form_, listener_.closedWith);
    // The window is destroyed later, so the test waits up to 2000 ms for its handle to go.
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(wnd); }, 2000));
}
