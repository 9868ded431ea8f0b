// The party window's own frame: the client area inside the skin's borders and caption, the
// frame painted from the skin, the caption buttons lit under the pointer and the third one
// closing the window, the round corners, and the window grown to hold the board.
#include "ChessParty.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "TPanelTbl/TPanelTbl.h"
#include "TTextDialog/TTextDialog.h"
#include "support/UserInput.h"
#include "support/ChessSkin.h"
#include "support/Pointer.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

namespace {

// The test skin's frame: outer border pieces of 6, no inner border width, a caption row of
// 20 and caption buttons of 16 x 16.
const int kOuter = 6;
// The caption row lies below the top border, so the client area starts kOuter + kCaptionHeight =
// 26 pixels below the window's top.
const int kCaptionHeight = 20;
const int kButton = 16;

COLORREF ScreenColour(uint32_t rgb)
{
    // COLORREF keeps red in the low byte, so a 0xRRGGBB skin colour is split and rebuilt: 0x2040A0
    // becomes RGB(0x20, 0x40, 0xA0).
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

class Frame : public ChessParty {
protected:
    void SetUp() override
    {
        // The pointer away from the frame, where an earlier program may have left it.
        testenv::MovePointer(POINT{0, 0});
        // The pointer is moved to (0, 0) and waited for before the window is made, so its first
        // hit test cannot light a caption button.
        ASSERT_TRUE(testenv::WaitFor([] {
            POINT at{};
            return GetCursorPos(&at) && at.x == 0 && at.y == 0;
        }, 5000));
        ChessParty::SetUp();
        ASSERT_NE(chess_, nullptr);
        // SetForegroundWindow can be refused, so it is repeated for up to 5 seconds until the
        // window is in front. The caption text colour depends on the frame being active.
        ASSERT_TRUE(testenv::WaitFor([this] {
            SetForegroundWindow(chess_->Handle());
            return GetForegroundWindow() == chess_->Handle();
        }, 5000));
        testenv::Pump(100);
    }

    // A pixel of the window, frame included, relative to its top left corner.
    COLORREF Pixel(int x, int y) const
    {
        // GetWindowDC covers the whole window, frame included, so (0, 0) is the window's top left
        // corner rather than the client area's.
        HDC dc = GetWindowDC(chess_->Handle());
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(chess_->Handle(), dc);
        return colour;
    }

    // The pointer put at a point relative to the window's top left corner, the move taken, and
    // its WM_NCMOUSEMOVE; a move taken up late, when the pointer is still at (0, 0), without it.
    void PointerAt(int x, int y, bool late = false)
    {
        RECT window;
        GetWindowRect(chess_->Handle(), &window);
        const POINT at{window.left + x, window.top + y};
        // A late move leaves the pointer at (0, 0), so the message names a place the pointer is
        // not at.
        if (!late)
            userinput::PointerTo(at);
        // SendMessageA returns only after the window has handled the move, so the lit button can
        // be read at once.
        SendMessageA(chess_->Handle(), WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(at.x, at.y));
    }

    int Width() const { return chess_->Width(); }
    // The caption buttons' row and the left edge of button n.
    int ButtonsTop() const { return kOuter + kCaptionHeight / 2 - kButton / 2; }
    // The buttons end at the outer border. With a width of 800, button 0 starts at 800 - 6 - 48 =
    // 746 and button 2 at 778, ending at 794. Their row is centred in the caption: 6 + 10 - 8 = 8.
    int ButtonLeft(int n) const { return Width() - kOuter - 3 * kButton + n * kButton; }
};

TEST_F(Frame, LeavesTheClientAreaInsideTheBordersAndTheCaption)
{
    RECT window;
    GetWindowRect(chess_->Handle(), &window);
    POINT origin{0, 0};
    ClientToScreen(chess_->Handle(), &origin);
    RECT client;
    GetClientRect(chess_->Handle(), &client);
    // The client origin lies kOuter to the right of and kOuter + kCaptionHeight below the window's
    // corner. The client width loses two borders, and its height loses two borders plus the
    // caption.
    EXPECT_EQ(origin.x - window.left, kOuter);
    EXPECT_EQ(origin.y - window.top, kOuter + kCaptionHeight);
    EXPECT_EQ(client.right, window.right - window.left - 2 * kOuter);
    EXPECT_EQ(client.bottom, window.bottom - window.top - 2 * kOuter - kCaptionHeight);
    const LONG style = GetWindowLongA(chess_->Handle(), GWL_STYLE);
    // Without the system caption and menu styles, the frame is drawn by the window alone.
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_SYSMENU, 0);
}

TEST_F(Frame, IsPaintedFromTheSkinWithRoundCorners)
{
    struct Case {
        const char* where;
        int x, y;
        uint32_t colour;
    };
    const int height = chess_->Height();
    const TRect centre = chess_->CentrePanel()->BoundsRect();
    // The centre panel's bounds are in client coordinates, so the frame's offsets are added to
    // reach window coordinates.
    const Case cases[] = {
        {"outer border, left", 2, height / 2, chessskin::kOuterBorder},
        {"outer border, bottom", Width() / 2, height - 2, chessskin::kOuterBorder},
        {"caption bar", kOuter + 10, kOuter + 2, chessskin::kCaption},
        {"caption button 0", ButtonLeft(0) + 1, ButtonsTop() + 1, chessskin::kCaptionButton},
        {"caption button 2", ButtonLeft(2) + 14, ButtonsTop() + 14, chessskin::kCaptionButton},
        {"centre panel", kOuter + centre.left + 2, kOuter + kCaptionHeight + centre.top + centre.Height() / 2,
         chessskin::kCentre},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pixel(c.x, c.y), ScreenColour(c.colour)) << c.where;

    // An empty region that GetWindowRgn fills with the window's shape. The outer corners are cut
    // off, while the middle of the top edge and the point (6, 6) stay in.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(chess_->Handle(), region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, Width() - 1, height - 1));
    EXPECT_TRUE(PtInRegion(region, Width() / 2, 0));
    EXPECT_TRUE(PtInRegion(region, 6, 6));
    DeleteObject(region);
    testenv::SaveScreenshot(chess_->Handle(), "chess-frame.png");
}

TEST_F(Frame, LightsTheCaptionButtonUnderThePointer)
{
    struct Case {
        int x, y;
        int hot;
    };
    // The middle is 16, inside the button row that spans rows 8 to 23.
    const int middle = kOuter + kCaptionHeight / 2;
    // A button lights from its left edge + 1 to + 15 and from middle - 7 to middle + 7. Row middle
    // + 8 = 24, the pixel at ButtonLeft(0) itself and the first border pixel light nothing.
    const Case cases[] = {
        {ButtonLeft(0) + 1, middle, 0},
        {ButtonLeft(1) + 8, middle - 7, 1},
        {ButtonLeft(2) + 15, middle + 7, 2},
        {ButtonLeft(2) + 8, middle + 8, -1},      // below the buttons
        {ButtonLeft(0), middle, -1},              // on the left edge
        {Width() - kOuter, middle, -1},           // on the outer border
        {ButtonLeft(1) + 8, middle, 1},
        {Width() / 2, middle, -1},
    };
    for (const Case& c : cases) {
        PointerAt(c.x, c.y);
        EXPECT_EQ(chess_->HotCaptionButton(), c.hot) << c.x << "," << c.y;
        // As the pointer lit them, and once more after the whole frame is painted again.
        for (bool repainted : {false, true}) {
            if (repainted)
                RedrawWindow(chess_->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(Pixel(ButtonLeft(n) + 1, ButtonsTop() + 1),
                          ScreenColour(n == c.hot ? chessskin::kCaptionButtonHot : chessskin::kCaptionButton))
                    << "button " << n << " with the pointer at " << c.x << "," << c.y << (repainted ? ", repainted" : "");
        }
        if (c.hot == 1)
            testenv::SaveScreenshot(chess_->Handle(), "chess-hot-caption-button.png");
    }
}

TEST_F(Frame, PutsOutTheLitCaptionButtonWhenThePointerLeavesTheFrame)
{
    PointerAt(ButtonLeft(1) + 8, kOuter + kCaptionHeight / 2);
    ASSERT_EQ(chess_->HotCaptionButton(), 1);
    // Leaving the frame puts the lit button out and repaints it in the plain colour.
    SendMessageA(chess_->Handle(), WM_NCMOUSELEAVE, 0, 0);
    EXPECT_EQ(chess_->HotCaptionButton(), -1);
    EXPECT_EQ(Pixel(ButtonLeft(1) + 1, ButtonsTop() + 1), ScreenColour(chessskin::kCaptionButton));
}

TEST_F(Frame, LightsNoCaptionButtonForAMoveTakenUpAfterThePointerHasGone)
{
    PointerAt(ButtonLeft(1) + 8, kOuter + kCaptionHeight / 2, true);
    // The move is taken up with the pointer still at (0, 0), and no button is expected to be lit
    // within 3 seconds.
    EXPECT_TRUE(testenv::WaitFor([this] { return chess_->HotCaptionButton() == -1; }, 3000));
    EXPECT_EQ(Pixel(ButtonLeft(1) + 1, ButtonsTop() + 1), ScreenColour(chessskin::kCaptionButton));
}

TEST_F(Frame, CaptionButtonTwoClosesAndFreesTheWindow)
{
    TakeSent();
    PointerAt(ButtonLeft(2) + 8, kOuter + kCaptionHeight / 2);
    ASSERT_EQ(chess_->HotCaptionButton(), 2);
    HWND window = chess_->Handle();
    // The message carries the caption hit code and the point (0, 0), and the close is expected to
    // follow from button 2 being lit. The window must be destroyed and chess_ cleared within 3
    // seconds, with nothing sent.
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    EXPECT_TRUE(testenv::WaitFor([this] { return chess_ == nullptr; }, 3000));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Frame, DrawsTheCaptionTextInTheActiveOrInactiveColour)
{
    // The test skin's caption text is white and centred.
    auto count = [this](COLORREF colour) {
        HDC dc = GetWindowDC(chess_->Handle());
        int found = 0;
        // Counts the pixels of one colour in the caption row, between the borders and left of the
        // buttons.
        for (int y = kOuter; y < kOuter + kCaptionHeight; ++y)
            for (int x = kOuter; x < Width() - kOuter - 3 * kButton; ++x)
                found += GetPixel(dc, x, y) == colour;
        ReleaseDC(chess_->Handle(), dc);
        return found;
    };
    // The expected colour of the inactive caption text.
    const COLORREF inactive = RGB(162, 183, 200);
    SendMessageA(chess_->Handle(), WM_NCACTIVATE, TRUE, 0);
    testenv::Pump(50);
    EXPECT_TRUE(chess_->FrameActive());
    EXPECT_GT(count(0xFFFFFF), 20);
    EXPECT_EQ(count(inactive), 0);
    // Handling the deactivation returns 1, so the window lets it go ahead.
    EXPECT_EQ(SendMessageA(chess_->Handle(), WM_NCACTIVATE, FALSE, 0), 1);
    testenv::Pump(50);
    EXPECT_FALSE(chess_->FrameActive());
    EXPECT_EQ(count(0xFFFFFF), 0);
    EXPECT_GT(count(inactive), 20);
}

TEST_F(Frame, GrowsTheWindowWhenTheCentrePanelCannotHoldTheBoard)
{
    TPanelTbl* centre = chess_->CentrePanel();
    TFiguresDesk* board = chess_->FiguresDesk();
    // A size of 200 by 150 is too small for the board, so the window must grow wider than asked
    // until the centre panel holds the board.
    chess_->SetBounds(chess_->Left(), chess_->Top(), 200, 150);
    testenv::Pump(50);
    EXPECT_GT(chess_->Width(), 200);
    EXPECT_GE(centre->Width(), board->Width());
    EXPECT_GE(centre->Height(), board->Height());
    TRect expected(0, 0, centre->Width(), centre->Height());
    // FitBounds sets expected to where the board should sit in a panel of that size, and the
    // board's actual place must match it.
    board->FitBounds(expected);
    EXPECT_EQ(board->BoundsRect().left, expected.left);
    EXPECT_EQ(board->BoundsRect().top, expected.top);
}

TEST_F(Frame, SkinsDialogsFromTheDialogItems)
{
    // The window is both owner and parent of the dialog, and the test deletes the dialog at the
    // end.
    TTextDialog* dialog = new TTextDialog(chess_, chess_);
    dialog->SetBounds(20, 20, 320, 170);
    chess_->SkinDialog(dialog);
    dialog->SetCaption("Вопрос");
    dialog->Show();
    SetWindowPos(dialog->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RedrawWindow(dialog->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testenv::Pump(100);
    HDC dc = GetWindowDC(dialog->Handle());
    int captionBar = 0;
    int background = 0;
    for (int y = 0; y < dialog->Height(); ++y)
        for (int x = 0; x < dialog->Width(); ++x) {
            captionBar += GetPixel(dc, x, y) == ScreenColour(0x2040A0);
            background += GetPixel(dc, x, y) == ScreenColour(0xD0D8E0);
        }
    ReleaseDC(dialog->Handle(), dc);
    // More than 320 * 5 = 1600 pixels of the caption colour, as many as five full rows across the
    // dialog's width, show that the caption bar was painted from the dialog items.
    EXPECT_GT(captionBar, 320 * 5);
    EXPECT_GT(background, 0);
    delete dialog;
}

}
