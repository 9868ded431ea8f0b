// The panels over skins that lack what they need: nothing drawn where a picture is missing,
// no window left when an item is missing, and nothing left behind when a window goes.
#include "ChessParty.h"
#include "ScreenPixels.h"
#include "GraphicsDesk/FigureCounter/TFigureCounter.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "support/ChessSkin.h"
#include "support/TestEnv.h"

namespace {

using namespace screenpixels;

void Send(const char*) {}

BOOL CALLBACK CountWindow(HWND wnd, LPARAM counter)
{
    ++*reinterpret_cast<int*>(counter);
    EnumChildWindows(wnd, CountWindow, counter);
    return TRUE;
}

// Every window of this thread, children included.
int ThreadWindows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(ChessParty, ClockWithDigitCellsTheStripLacksDrawsOnlyItsBackground)
{
    TGraphicsClock* clock = chess_->BottomStrip()->Clock();
    clock->Show();
    clock->SetSeconds(3723);
    const TClockDigits good = clock->GetDigits();
    // No cell size, cells higher than the strip, cells so wide that no cell fits.
    struct Case {
        int width;
        int height;
    };
    for (Case c : {Case{0, 16}, Case{10, 0}, Case{10, 400}, Case{200, 16}}) {
        TClockDigits digits = good;
        digits.CellWidth = c.width;
        digits.CellHeight = c.height;
        clock->SetDigits(digits);
        Repaint(clock);
        for (int x = 3; x < clock->Width() - 3; x += 7)
            EXPECT_EQ(PixelOf(clock, x, clock->Height() / 2), ColourOf(0x101010)) << c.width << "x" << c.height << " at " << x;
    }
    clock->SetDigits(good);
}

TEST_F(ChessParty, CounterOverASheetTooSmallDrawsNothingAndThrowsNothing)
{
    TFigureCounter* white = chess_->WhiteCounter();
    TFigureCounterSkin skin = white->GetCounterSkin();
    const TFigureCounterSkin full = skin;
    // Two pictures of 16 pixels only; no level at all.
    TImageLevel sheet(chess_->Skin().GetByID(46)->GetBitmap());
    sheet.SetGeometry(SIZE{0, 0}, 16, 16);
    TImageLevel empty(chess_->Skin().GetByID(46)->GetBitmap());
    for (TImageLevel* figures : {&sheet, &empty}) {
        skin.Figures = figures;
        white->SetSkin(skin);
        white->AddFigure(4);
        Repaint(white);
        EXPECT_TRUE(white->Cell(4).Drawn);
        const TRect rook = white->Cell(4).Rect;
        EXPECT_EQ(PixelOf(white, rook.left + rook.Width() / 2, rook.top + rook.Height() / 2), ColourOf(0xE0E0F0));
    }
    white->SetSkin(full);
}

TEST(ChessPanels, SkinWithoutTheControlPanelItemMakesNoWindow)
{
    chessskin::WriteProgramChessSkin(chessskin::TFault::NoItem40);
    const int before = ThreadWindows();
    TClientChess* chess = nullptr;
    EXPECT_ANY_THROW(chess = new TClientChess(0, ChessPartyPath(), Send));
    EXPECT_EQ(chess, nullptr);
    testenv::Pump(20);
    EXPECT_EQ(ThreadWindows(), before);
    chessskin::WriteProgramChessSkin();
}

TEST(ChessPanels, FreeingTheWindowLeavesNoWindowOrGdiObjectBehind)
{
    chessskin::WriteProgramChessSkin();
    // A first window warms the caches that live as long as the program.
    delete new TClientChess(0, ChessPartyPath(), Send);
    testenv::Pump(20);
    const int windows = ThreadWindows();
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 3; ++i) {
        TClientChess* chess = new TClientChess(0, ChessPartyPath(), Send);
        chess->FlipBoard();
        chess->BottomStrip()->SetName("alice");
        chess->WhiteCounter()->AddFigure(1);
        testenv::Pump(30);
        delete chess;
        testenv::Pump(20);
    }
    EXPECT_EQ(ThreadWindows(), windows);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi + 2);
}

}
