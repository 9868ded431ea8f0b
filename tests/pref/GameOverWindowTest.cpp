#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "PrefTestKit.h"
#include "SmallWindowsKit.h"
#include "UfrmGameOver.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

using smallwindows::WindowText;

namespace {

// A table that owns the game-over window and closes itself, freed, when forced to.
class StandInTable : public TForm, public IGameOverOwner {
public:
    // Every close of the table, including the one ForceClose starts, goes through FormClose. The
    // table is therefore freed, and tests see its window handle disappear.
    StandInTable() : TForm(nullptr) { OnClose = TCloseEvent(this, &StandInTable::FormClose); }
    // The sheet button must raise this count and nothing else.
    void ShowBulletWindow() override { ++sheets; }
    void ForceClose() override
    {
        // The tests expect exactly one forced close per close of the window, whether it comes from
        // the button or from WM_CLOSE.
        ++forced;
        Close();
    }
    void FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

    int sheets = 0;
    int forced = 0;
};

class GameOverWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        table_ = new StandInTable;
        // The handle is kept apart from the object because a forced close frees the table.
        // IsWindow on the handle is how TearDown and the tests tell whether that happened.
        tableWnd_ = table_->Handle();
        // The closing test shows the window's handle gone once the table is freed, so the window
        // goes with the table it was given.
        form_ = new TfrmGameOver(table_, table_);
        form_->SetBounds(0, 0, form_->Width(), form_->Height());
        wnd_ = form_->Handle();
    }
    void TearDown() override
    {
        // Skipped when a close already freed the table, since deleting it again would free it
        // twice.
        if (IsWindow(tableWnd_))
            delete table_;
        testenv::Pump(50);
    }

    // Reads Label1's text through its window handle, so the check sees what Windows holds.
    std::string Label() const { return WindowText(form_->Label1->Handle()); }

    StandInTable* table_ = nullptr;
    HWND tableWnd_ = nullptr;
    TfrmGameOver* form_ = nullptr;
    HWND wnd_ = nullptr;
};

TEST_F(GameOverWindow, EachEndOfThePartyHasItsText)
{
    EXPECT_EQ("Конец", WindowText(wnd_));
    EXPECT_TRUE(GetWindowLongA(wnd_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ("Закрыть", WindowText(form_->bClose->Handle()));
    EXPECT_EQ("Пуля", WindowText(form_->bShowBullet->Handle()));
    form_->Show();

    // text is the line given to SetReason, label is the expected Label1 text, and shot is a
    // screenshot name suffix, or null for no screenshot.
    struct Case {
        const char* text;
        const char* label;
        const char* shot;
    } cases[] = {
        {"RS Ругался в чате", "Вас исключили из игры.\nПричина: Ругался в чате", "removed"},
        {"RS", "Вас исключили из игры.\nПричина: ", nullptr},
        {"ET", "Игра закончена, у вас кончилось время", "out_of_time"},
        {"LE", "Время игры кончилось", nullptr},
        {"SF +------ Вася", "Для Вас игра закончена", nullptr},
        {"SF -+-+--- Вася", "Игра отложена", "deferred"},
        {"SF --+---- Вася Пупкин", "Вас заменил игрок 'Вася Пупкин'", nullptr},
        {"SF ---+--- Вася", "Парития рассчитана текущим кругом", nullptr},
        {"SF ----+-- Вася", "Партия рассчитана немедленно", nullptr},
        {"SF -------", "Игра закончена", nullptr},
        {"SF +-", "Игра закончена по непонятным причинам", nullptr},
        // An unknown code keeps what was shown.
        {"XX что-то", "Игра закончена по непонятным причинам", nullptr},
    };
    // The cases run in order on one window. The unknown code XX expects the text the previous case
    // set, because it leaves the label as it was. In "SF -+-+---" both the second and fourth marks
    // are set, and the deferred text of the second wins. "SF +-" is too short for seven marks and
    // gives the unknown-reason text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form_->SetReason(c.text);
        EXPECT_EQ(c.label, Label());
        // Pumping first lets the new text paint before the window is saved as a screenshot.
        if (c.shot) {
            testenv::Pump(100);
            testenv::SaveScreenshot(wnd_, std::string("pref_game_over_") + c.shot);
        }
    }

    // The reason in bold olive on its light background, the two lines one under the other.
    form_->SetReason("RS Ругался в чате");
    // The label must have repainted before its own pixels are captured.
    testenv::Pump(150);
    const testenv::Capture shot = testenv::CaptureWindow(form_->Label1->Handle());
    // top starts at the height and bottom at -1, so any olive pixel moves both. If no olive pixel
    // is found, bottom - top is negative and the spread check fails.
    int olive = 0, top = shot.height, bottom = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.At(x, y) == RGB(128, 128, 0)) {
                ++olive;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // More than 200 olive pixels spread over more than 30 rows means the reason and its second
    // line are both drawn, one below the other.
    EXPECT_GT(olive, 200);
    EXPECT_GT(bottom - top, 30);
    // A pixel just inside the bottom-left corner must be the system's COLOR_INFOBK background.
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), shot.At(1, shot.height - 2));
}

TEST_F(GameOverWindow, AHostileReasonIsCut)
{
    // The label is cut to exactly kMaxReason characters in total, prefix included, whatever the
    // reason's length.
    form_->SetReason(bcbAnsiString("RS ") + Repeated('x', 100000));
    EXPECT_EQ(size_t(TfrmGameOver::kMaxReason), Label().size());
}

TEST_F(GameOverWindow, SheetButtonShowsTheTablesSheetAndStaysOpen)
{
    form_->Show();
    // BM_CLICK is sent synchronously, so the click handler has run before the counts are read.
    SendMessageA(form_->bShowBullet->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(1, table_->sheets);
    EXPECT_EQ(0, table_->forced);
    EXPECT_TRUE(IsWindowVisible(wnd_));
}

TEST_F(GameOverWindow, ClosingItHidesItAndClosesTheTableWhichFreesBoth)
{
    // The table is shown so the forced close has a visible window to close.
    table_->Show();
    form_->Show();
    SendMessageA(form_->bClose->Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowVisible(wnd_));
    EXPECT_EQ(1, table_->forced);
    // The free happens after the click returns, so the test polls, with a limit, until the handle
    // is gone.
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(tableWnd_); }, 2000));
    // The window's own handle is gone too, because it was freed with the table.
    EXPECT_FALSE(IsWindow(wnd_));
}

TEST_F(GameOverWindow, TheWindowsCloseBoxDoesTheSame)
{
    form_->Show();
    // WM_CLOSE from the caption's close box must take the same path as the Close button.
    SendMessageA(wnd_, WM_CLOSE, 0, 0);
    EXPECT_EQ(1, table_->forced);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(tableWnd_); }, 2000));
}

TEST(GameOverWithoutTable, ItOnlyHides)
{
    Application->Initialize();
    // Built on the stack: with no owner, only its destructor at the end of the test frees it. Both
    // buttons then do nothing beyond hiding it, and its handle still exists.
    TfrmGameOver form(nullptr, nullptr);
    form.Show();
    SendMessageA(form.bShowBullet->Handle(), BM_CLICK, 0, 0);
    SendMessageA(form.bClose->Handle(), BM_CLICK, 0, 0);
    testenv::Pump(50);
    EXPECT_TRUE(IsWindow(form.Handle()));
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

}
