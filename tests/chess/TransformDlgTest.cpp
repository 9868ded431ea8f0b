// The promotion dialog over the party window: found by its caption, the four light figures
// with the hovered one framed, a click on a figure sending the move with its letter, "Отмена"
// sending nothing; every answer frees the dialog and the board goes on.
#include "BoardFixture.h"
#include "TransformDlg/TTransformDlg.h"

namespace {

const uint32_t kDialogBack = 0xD0D8E0; // skin item 34
const uint32_t kHotFrame = 0xFF0000;   // skin item 45

class Promotion : public Board {
protected:
    void SetUp() override
    {
        Board::SetUp();
        StartGame();
        Feed(Lines{"STAY_FIGURES LIGHT Ke0 Pa6", "WAIT_FOR_MOVE L R:05:00 \x17[\x91\x18]"});
    }
    // The pawn dragged a7-a8: the dialog, found by its window text.
    HWND Open()
    {
        Drag(CellCentre(0, 1), CellCentre(0, 0));
        return FindWindowExA(chess_->Handle(), nullptr, nullptr, "Замена фигуры");
    }
    COLORREF DialogPixel(HWND dialog, int x, int y)
    {
        HDC dc = GetDC(dialog);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(dialog, dc);
        return colour;
    }
    POINT Centre(const TRect& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }
    void Click(HWND wnd, POINT at)
    {
        SendMessage(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        SendMessage(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessage(wnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
};

TEST_F(Promotion, ShowsTheFourLightFiguresAndFramesTheHoveredOne)
{
    const HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    TTransformDlg* dlg = chess_->TransformDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Handle(), dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(dlg->Width(), 320);
    EXPECT_EQ(dlg->Height(), 170);
    const TRect centre = chess_->CentrePanel()->BoundsRect();
    EXPECT_EQ(dlg->Left(), centre.left + (centre.Width() - 320) / 2);
    EXPECT_EQ(dlg->Top(), centre.top + (centre.Height() - 170) / 2);
    testenv::Pump(50);

    for (int i = 0; i < TTransformDlg::CandidateCount; ++i) {
        const POINT at = Centre(dlg->CandidateRect(i));
        EXPECT_EQ(DialogPixel(dialog, at.x, at.y), ColourOf(chessskin::FigureColour(TTransformDlg::Kinds[i]))) << i;
    }
    // The frame follows the pointer: the one left behind is gone.
    const int hovered[] = {2, 0, -1};
    for (int hot : hovered) {
        const POINT at = hot == -1 ? POINT{5, 5} : Centre(dlg->CandidateRect(hot));
        SendMessage(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        testenv::Pump(20);
        EXPECT_EQ(dlg->HotCandidate(), hot);
        for (int i = 0; i < TTransformDlg::CandidateCount; ++i) {
            const TRect cell = dlg->CandidateRect(i);
            EXPECT_EQ(DialogPixel(dialog, cell.left - 2, cell.top - 2), ColourOf(i == hot ? kHotFrame : kDialogBack))
                << "hovered " << hot << ", cell " << i;
        }
    }
    EXPECT_NE(FindWindowExA(dialog, nullptr, nullptr, "Отмена"), nullptr);

    // A second request while it is open changes nothing; a click beside the figures chooses none.
    chess_->ShowTransformDialog();
    EXPECT_EQ(chess_->TransformDialog(), dlg);
    EXPECT_EQ(FindWindowExA(chess_->Handle(), dialog, nullptr, "Замена фигуры"), nullptr);
    Click(dialog, POINT{5, 5});
    testenv::Pump(20);
    EXPECT_EQ(TakeSent(), Lines{});
    EXPECT_EQ(chess_->TransformDialog(), dlg);
}

TEST_F(Promotion, CancelSendsNothingAndTheKnightSendsItsLetter)
{
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const HWND cancel = FindWindowExA(dialog, nullptr, nullptr, "Отмена");
    ASSERT_NE(cancel, nullptr);
    Click(cancel, POINT{10, 10});
    testenv::Pump(50);
    EXPECT_EQ(TakeSent(), Lines{});
    EXPECT_EQ(chess_->TransformDialog(), nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(desk_->IsPromotionPending());
    EXPECT_TRUE(desk_->IsInputEnabled());
    ExpectBoardPainted();

    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Click(dialog, Centre(chess_->TransformDialog()->CandidateRect(2)));
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 MOVE a6 a7 H"});
    testenv::Pump(50);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(chess_->TransformDialog(), nullptr);

    Feed("MOVES L P\x17\x91-\x18 H");
    EXPECT_EQ(Diagram().substr(0, 2 * 9), "H.......\n........\n");
    ExpectBoardPainted();
}

}
