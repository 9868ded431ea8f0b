// The leaving dialog: its options, answers, grid and closing.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "QuitKit.h"
#include "SmallWindowsKit.h"

using quitkit::ClickFor;
using tablekit::Text;

namespace {

// This fixture reads the six option controls through their window handles, so it checks what
// Windows shows rather than the controls' properties.
class QuitDialog : public quitkit::QuitTable {
protected:
    // "+" for each enabled control of rbDefer, rbReplace, rbCalculateCurrent, rbEnd, rbWait, cbPenalti.
    std::string Enabled() const
    {
        std::string marks;
        for (TWinControl* control : Options())
            marks += IsWindowEnabled(control->Handle()) ? "+" : "-";
        return marks;
    }
    // The same for the checked ones.
    std::string Checked() const
    {
        std::string marks;
        for (TWinControl* control : Options())
            marks += SendMessageA(control->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? "+" : "-";
        return marks;
    }
    // Enabled and Checked build their marks in this order. In the cases below, allowed places 1 to
    // 5 map onto the five radio buttons, place 6 maps onto cbPenalti, and place 0 has no control.
    std::vector<TWinControl*> Options() const
    {
        TfrmQuit& q = Quit();
        return {q.rbDefer, q.rbReplace, q.rbCalculateCurrent, q.rbEnd, q.rbWait, q.cbPenalti};
    }
    // Pumping messages for 50 ms lets the windows exist and paint before their handles are read.
    void ShowDialog()
    {
        table_->ShowQuitDialog();
        testenv::Pump(50);
    }
};

TEST_F(QuitDialog, OptionsFollowTheAllowedSuffixAndOkSendsTheChoice)
{
    // Each case gives the seven-place text passed to Setup, the marks expected for the six
    // controls, and the line that OK then sends.
    const struct {
        const char* allowed;
        const char* enabled;
        const char* checked;
        const char* sent;
    } cases[] = {
        {"-------", "------", "------", "QUIT -------"},
        {"------+", "-----+", "-----+", "QUIT ------+"},
        {"-+--+--", "+--+--", "+-----", "QUIT -+-----"},
        // The penalty goes with a replacement or an immediate settlement only.
        {"--+---+", "-+---+", "-+----", "QUIT --+----"},
        {"-+----+", "+-----", "+-----", "QUIT -+-----"},
        {"---+-+-", "--+-+-", "--+---", "QUIT ---+---"},
        {"+---++-", "---++-", "---+--", "QUIT ----+--"},
        {"+++++++", "+++++-", "+-----", "QUIT -+-----"},
    };
    // The dialog is shown once, and each case reruns Setup on the open dialog.
    ShowDialog();
    // Trace for "+++++++": all five radios are enabled and rbDefer, as the first, is checked. The
    // penalty stays grey while rbDefer is checked, so OK sends only place 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowed);
        // The penalty is unchecked so that each case starts alike.
        Quit().cbPenalti->SetChecked(false);
        Quit().Setup(c.allowed, 0);
        EXPECT_EQ(Text(Quit().allowed.ToText()), c.allowed);
        EXPECT_EQ(Enabled(), c.enabled);
        EXPECT_EQ(Checked(), c.checked);
        // This drains earlier sends, so only OK's line is compared.
        TakeSent();
        Quit().bOK->Click();
        // OK sends the checked option at its own place, plus place 6 when the penalty is checked.
        EXPECT_EQ(TakeSent(), std::vector<std::string>{std::string("COMMAND PREF 1 7 ") + c.sent});
    }
    Shot("pref_quit_all_options");

    // A penalty checked before stays checked, greyed or not, and goes with the answer.
    Quit().Setup("------+", 0);
    Quit().Setup("-+-----", 0);
    EXPECT_EQ(Enabled(), "+-----");
    EXPECT_EQ(Checked(), "+----+");
    TakeSent();
    Quit().bOK->Click();
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"COMMAND PREF 1 7 QUIT -+----+"});

    // An empty text and a text of another length leave the options as they were.
    Quit().cbPenalti->SetChecked(false);
    Quit().Setup("-+--+--", 0);
    // The lengths tried are 0, 2, 8 and 9.
    for (const char* text : {"", "-+", "-+--+---", "+-+-+-+-+"}) {
        SCOPED_TRACE(text);
        Quit().Setup(text, 0);
        EXPECT_EQ(Text(Quit().allowed.ToText()), "-+--+--");
        EXPECT_EQ(Enabled(), "+--+--");
        EXPECT_EQ(Checked(), "+-----");
    }
}

TEST_F(QuitDialog, ClickedOptionsAreSentAndRefusalIsAlwaysAllClear)
{
    // Allowed places 1, 3 and 5 enable rbDefer, rbCalculateCurrent and rbWait. Place 6 allows the
    // penalty, but the penalty starts grey.
    Quit().Setup("-+-+-++", 0);
    ShowDialog();
    HWND top = table_->Handle();
    EXPECT_EQ(Enabled(), "+-+-+-");

    // The wait option leaves the penalty to the server's flag; a checked penalty is sent.
    ASSERT_TRUE(ClickFor(top, Quit().rbWait->Handle(), [&] { return Quit().rbWait->Checked(); }));
    // ClickFor clicks the control through the window and waits until its predicate holds.
    EXPECT_TRUE(Quit().cbPenalti->Enabled());
    ASSERT_TRUE(ClickFor(top, Quit().cbPenalti->Handle(), [&] { return Quit().cbPenalti->Checked(); }));
    Shot("pref_quit_wait_and_penalty");
    TakeSent();
    std::vector<std::string> sent;
    // OK's send is awaited the same way, capturing the line once it appears.
    ASSERT_TRUE(ClickFor(top, Quit().bOK->Handle(), [&] {
        sent = TakeSent();
        return !sent.empty();
    }));
    // rbWait is sent as place 5 and the penalty as place 6.
    EXPECT_EQ(sent, std::vector<std::string>{"COMMAND PREF 1 7 QUIT -----++"});

    // Checking rbCalculateCurrent unchecks rbWait, as radio buttons of one group do.
    ASSERT_TRUE(ClickFor(top, Quit().rbCalculateCurrent->Handle(),
                           [&] { return Quit().rbCalculateCurrent->Checked(); }));
    EXPECT_FALSE(Quit().rbWait->Checked());

    // "Отклонить" is for an answer: whatever is checked, it refuses.
    Quit().SetAnswerMode();
    // Answer mode shows two buttons.
    EXPECT_EQ(Buttons(), "++-");
    ASSERT_TRUE(ClickFor(top, Quit().bDontAgree->Handle(), [&] {
        sent = TakeSent();
        return !sent.empty();
    }));
    EXPECT_EQ(sent, std::vector<std::string>{"COMMAND PREF 1 7 QUIT -------"});
    // Refusing sends the line but leaves the dialog on screen.
    EXPECT_TRUE(Shown());
}

TEST_F(QuitDialog, PenaltyFollowsTheOptionClickedWhenTheServerAllowsIt)
{
    const struct {
        const char* allowed;
        bool penaltyAfterReplace;
        bool penaltyAfterWait;
        bool penaltyAfterEnd;
    } cases[] = {
        {"--+-+++", true, true, true},
        // Without the flag a replacement or settlement leaves the penalty as it was.
        {"--+-++-", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowed);
        Quit().Setup(c.allowed, 0);
        // The penalty is greyed before the replace click and enabled before the wait click, so the
        // effect of each click is visible.
        Quit().cbPenalti->SetEnabled(false);
        Quit().rbReplace->Click();
        // With place 6 set, every click leaves the penalty enabled. Without it, the replace click
        // leaves it grey and the wait click greys it.
        EXPECT_EQ(Quit().cbPenalti->Enabled(), c.penaltyAfterReplace);
        Quit().cbPenalti->SetEnabled(true);
        Quit().rbWait->Click();
        EXPECT_EQ(Quit().cbPenalti->Enabled(), c.penaltyAfterWait);
        Quit().rbEnd->Click();
        EXPECT_EQ(Quit().cbPenalti->Enabled(), c.penaltyAfterEnd);
    }
}

TEST_F(QuitDialog, CancelAndTheCloseBoxOnlyHideItAndNeitherCloseItWhenATimeRanOut)
{
    // Every mode is tried, and only mode 3 keeps the dialog shown.
    for (BYTE mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(mode));
        Quit().mode = mode;
        // The buttons are set up again for each mode.
        Quit().SetProposalButtons();
        ShowDialog();
        ASSERT_TRUE(Shown());
        Quit().bClose->Click();
        testenv::Pump(50);
        EXPECT_EQ(Shown(), mode == 3);
        ShowDialog();
        // WM_CLOSE goes the way of the close box.
        SendMessageA(Quit().Handle(), WM_CLOSE, 0, 0);
        testenv::Pump(50);
        EXPECT_EQ(Shown(), mode == 3);
        if (mode == 3)
            Shot("pref_quit_refuses_to_close");
    }
    // The table still holds the form after the WM_CLOSE messages.
    ASSERT_NE(table_->m_QuitForm, nullptr);
    Quit().mode = 0;
    ShowDialog();
    // A real click on bClose hides the dialog in mode 0.
    ASSERT_TRUE(ClickFor(table_->Handle(), Quit().bClose->Handle(), [&] { return !Shown(); }));
}

TEST_F(QuitDialog, StatisticsButtonTogglesTheGridAndTheHeightKeepingTheCorner)
{
    ShowDialog();
    TfrmQuit& q = Quit();
    RECT before{};
    GetWindowRect(q.Handle(), &before);
    struct Step {
        bool visible;
        int height;
    };
    // With the grid hidden, the height is the grid's top plus 24. With it shown, the height is its
    // top plus its height plus 28. For example, top 100 and height 120 give 124 and 248.
    const Step steps[] = {{false, q.grid->Top() + 24}, {true, q.grid->Top() + q.grid->Height() + 28}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.visible);
        ASSERT_TRUE(ClickFor(table_->Handle(), q.SpeedButton1->Handle(),
                               [&] { return q.grid->Visible() == step.visible; }));
        RECT now{};
        GetWindowRect(q.Handle(), &now);
        EXPECT_EQ(now.bottom - now.top, step.height);
        // The top-left corner and the width stay put; only the height changes.
        EXPECT_EQ(now.left, before.left);
        EXPECT_EQ(now.top, before.top);
        EXPECT_EQ(now.right - now.left, before.right - before.left);
        EXPECT_EQ(q.SpeedButton1->Down(), step.visible);
        if (!step.visible)
            Shot("pref_quit_without_grid");
    }
    // Setup's grid modes: 0 shows, 1 hides, others leave it.
    for (const auto& [mode, visible] : {std::pair{1, false}, std::pair{7, false}, std::pair{0, true}}) {
        // An empty text leaves the options as they are, so only the grid mode acts. Mode 7 after
        // mode 1 keeps the grid hidden.
        q.Setup("", mode);
        EXPECT_EQ(q.grid->Visible(), visible) << mode;
    }
    // None of these steps raised a message box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(QuitDialog, WithoutAWindowedOwnerTheGridIsLeftAndTheFailureShown)
{
    // This form has no owner and is freed by the test itself.
    TfrmQuit* lone = new TfrmQuit(nullptr);
    lone->Show();
    testenv::Pump(50);
    const bool visible = lone->grid->Visible();
    // Without a windowed owner the toggle leaves the grid as it was and shows an error box.
    lone->SetStatisticsVisible(true, false);
    EXPECT_EQ(lone->grid->Visible(), visible);
    ExpectOneBox("Error", "Method: TfrmQuit::SpeedButton1Click:\ndynamic_cast<>() failed");
    TakeSent();
    // OK sends nothing either.
    lone->bOKClick(lone);
    EXPECT_TRUE(TakeSent().empty());
    delete lone;
}

// The grid's cells as shown: colours counted in a cell.
class QuitGrid : public QuitDialog {
protected:
    // Counts the pixels of one exact colour inside one cell. The capture covers the whole window,
    // so cell coordinates are shifted by the client origin's offset from the window's top-left
    // corner; a 2-pixel border, for example, adds 2.
    int Count(const testenv::Capture& shot, int col, int row, COLORREF colour) const
    {
        TUserGrid* grid = Quit().grid;
        RECT window{};
        GetWindowRect(grid->Handle(), &window);
        POINT origin{0, 0};
        ClientToScreen(grid->Handle(), &origin);
        const TRect cell = grid->CellRect(col, row);
        int count = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                if (shot.At(x + origin.x - window.left, y + origin.y - window.top) == colour)
                    ++count;
        return count;
    }
    // Builds a row from the given status, answered mark and parsed suffix.
    static TGridUnit Unit(const char* name, BYTE status, BYTE answered, const char* suffix = "")
    {
        TGridUnit unit;
        unit.name = name;
        unit.status = status;
        unit.answered = answered;
        unit.suffix.Parse(suffix);
        return unit;
    }
};

const COLORREF kTick = RGB(0, 160, 0);
const COLORREF kCross = RGB(200, 0, 0);
const COLORREF kWaitDisc = RGB(230, 200, 0);

TEST_F(QuitGrid, RowsKeepTheirOrderAndANameIsReplacedInPlace)
{
    TUserGrid* grid = Quit().grid;
    // "Bob" differs from "bob" only in case and gets its own row. The second "bob" replaces row 1
    // in place.
    for (const TGridUnit& unit : {Unit("alice", 0, 0), Unit("bob", 0, 0), Unit("carl", 0, 0), Unit("dan", 0, 0),
                                  Unit("eve", 0, 0), Unit("Bob", 1, 0), Unit("bob", 3, 1, "--+----")})
        grid->SetUnit(unit);
    std::vector<std::string> names;
    for (const TGridUnit& unit : grid->Units())
        names.push_back(Text(unit.name));
    EXPECT_EQ(names, (std::vector<std::string>{"alice", "bob", "carl", "dan", "eve", "Bob"}));
    EXPECT_EQ(grid->Units()[1].status, 3);
    EXPECT_EQ(grid->Units()[1].answered, 1);
    EXPECT_TRUE(grid->Units()[1].suffix.Test(2));

    // ClearMarks resets every answered mark.
    grid->ClearMarks();
    for (const TGridUnit& unit : grid->Units())
        EXPECT_EQ(unit.answered, 0) << Text(unit.name);
    grid->RemoveUnit("carl");
    // Removing an unknown name changes nothing, and removing carl shifts dan up to index 2.
    grid->RemoveUnit("nobody");
    EXPECT_EQ(grid->Units().size(), 5u);
    EXPECT_EQ(Text(grid->Units()[2].name), "dan");
}

TEST_F(QuitGrid, CellsShowStateIconsAndEachColumnsOwnFlag)
{
    TUserGrid* grid = Quit().grid;
    // Settling with the current round only: the "РТ" column (5) ticks, "РН" (4) does not.
    grid->SetUnit(Unit("alice", 0, 1, "---+---"));
    grid->SetUnit(Unit("bob", 3, 0, "+++++++"));
    grid->SetUnit(Unit("carl", 1, 1, "-+----+"));
    grid->SetUnit(Unit("dan", 2, 1, "-------"));
    grid->SetUnit(Unit("eve", 0, 1, "+++++++"));
    // The dialog is shown and pumped before the capture so the cells are painted.
    ShowDialog();
    Shot("pref_quit_grid");
    const testenv::Capture shot = testenv::CaptureWindow(grid->Handle());

    // Row, column, whether a tick and whether a cross is drawn.
    const struct {
        int row;
        int col;
        bool tick;
        bool cross;
    } cells[] = {
        {1, 2, false, true}, {1, 3, false, true}, {1, 4, false, true}, {1, 5, true, false},
        {1, 6, false, true}, {1, 7, false, true},
        // Not answered: no flag icons.
        {2, 2, false, false}, {2, 5, false, false}, {2, 7, false, false},
        {3, 2, true, false}, {3, 3, false, true}, {3, 7, true, false},
        {4, 4, false, true},
    };
    // A mark counts as drawn when any pixel of its exact colour lies in the cell.
    for (const auto& c : cells) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " col " << c.col);
        EXPECT_EQ(Count(shot, c.col, c.row, kTick) > 0, c.tick);
        EXPECT_EQ(Count(shot, c.col, c.row, kCross) > 0, c.cross);
    }
    // State icons: on line green, ran away red, waiting yellow, any other state none.
    EXPECT_GT(Count(shot, 1, 1, kTick), 0);
    EXPECT_GT(Count(shot, 1, 2, kCross), 0);
    EXPECT_GT(Count(shot, 1, 3, kWaitDisc), 0);
    for (COLORREF colour : {kTick, kCross, kWaitDisc})
        EXPECT_EQ(Count(shot, 1, 4, colour), 0);
    // The background alternates by column.
    EXPECT_GT(Count(shot, 0, 1, ColorToRGB(cl3DLight)), 0);
    // Column 1 uses clInfoBk rather than cl3DLight, and column 2 uses no clInfoBk.
    EXPECT_EQ(Count(shot, 1, 4, ColorToRGB(cl3DLight)), 0);
    EXPECT_GT(Count(shot, 1, 4, ColorToRGB(clInfoBk)), 0);
    EXPECT_EQ(Count(shot, 2, 4, ColorToRGB(clInfoBk)), 0);
    // Four players fit; a fifth row is kept but not shown.
    EXPECT_EQ(grid->Units().size(), 5u);
    // Rows 0 to 4 exist, with the players in rows 1 to 4, while eve stays only in Units.
    EXPECT_EQ(grid->RowCount(), 5);
}

}
