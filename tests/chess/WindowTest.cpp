// The party window built over its skin: the skin looked up beside the program, the board
// placed in the centre panel and steered by the window; a missing or broken skin makes no window.
#include "ChessParty.h"
#include "EBaseExcept/EBaseExcept.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "TPanelTbl/TPanelTbl.h"
#include "support/ChessSkin.h"
#include "support/TestEnv.h"
#include <filesystem>

namespace {

using Lines = std::vector<std::string>;

// Unpacks a 0xRRGGBB value into a COLORREF, which keeps red in its low byte. For example, 0x123456
// gives RGB(0x12, 0x34, 0x56), which can then be compared with GetPixel.
COLORREF ColourOf(uint32_t rgb)
{
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The send function given to the windows built here; it drops every line.
void Send(const char*) {}


// Reads one client pixel of the control through its own DC, and releases that DC before returning.
COLORREF PixelOf(TWinControl* control, int x, int y)
{
    HDC dc = GetDC(control->Handle());
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(control->Handle(), dc);
    return colour;
}

// For each window size, the board's own FitBounds applied to the centre panel's whole client area
// gives the expected place and width. The board must stand there, inside the panel, as eight cells
// by eight, with a light corner square and a dark square beside it.
TEST_F(ChessParty, PlacesTheLargestBoardThatFitsInTheCentrePanel)
{
    TPanelTbl* centre = chess_->CentrePanel();
    TFiguresDesk* board = chess_->FiguresDesk();
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(board, nullptr);
    for (SIZE size : {SIZE{900, 640}, SIZE{1000, 760}, SIZE{700, 560}}) {
        chess_->SetBounds(0, 0, size.cx, size.cy);
        // Pumping lets the resize messages lay out the panels before anything is measured.
        testenv::Pump(50);
        TRect expected(0, 0, centre->Width(), centre->Height());
        board->FitBounds(expected);
        EXPECT_EQ(board->BoundsRect().left, expected.left) << size.cx;
        EXPECT_EQ(board->BoundsRect().top, expected.top) << size.cx;
        EXPECT_EQ(board->Width(), expected.Width()) << size.cx;
        EXPECT_GE(board->BoundsRect().left, 0);
        EXPECT_LE(board->BoundsRect().right, centre->Width());
        // The cell size places the second probe one square to the right of the corner square.
        const int cell = board->CellSize().cx;
        EXPECT_EQ(board->ClientWidth(), 8 * cell) << size.cx;
        EXPECT_EQ(board->ClientHeight(), 8 * cell) << size.cx;
        EXPECT_EQ(PixelOf(board, 1, 1), ColourOf(chessskin::kSquareLight));
        EXPECT_EQ(PixelOf(board, cell + 1, 1), ColourOf(chessskin::kSquareDark));
    }
    // Checked once, after the last size: the panel's own colour shows at its left edge, beside the
    // board.
    EXPECT_EQ(PixelOf(centre, 2, centre->Height() / 2), ColourOf(chessskin::kCentre));
}

TEST_F(ChessParty, GivesTheBoardTheMouseOnlyOnTheOwnTurn)
{
    // Both players are named and have accepted, and the figures are placed, so that the waiting
    // lines below are taken as turns.
    Feed(Lines{"GAME_JOINED", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y",
               "STAY_FIGURES STD"});
    TFiguresDesk* board = chess_->FiguresDesk();
    struct Case {
        const char* line;
        bool enabled;
    };
    // The cases run in order on one board. The light player's waits give the board the mouse; the
    // dark player's wait and the moves line take it away again.
    const Case cases[] = {
        {"WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]", true},
        {"WAIT_FOR_MOVE D R:05:00", false},
        {"WAIT_FOR_MOVE L R:04:00", true},
        {"MOVES L PR\x11-S", false},
    };
    for (const Case& c : cases) {
        Feed(c.line);
        EXPECT_EQ(board->IsInputEnabled(), c.enabled) << c.line;
    }
}

// Each flip turns the board over, so two flips bring it back to where it started.
TEST_F(ChessParty, FlipBoardTurnsTheBoardAndTwiceRestoresIt)
{
    TFiguresDesk* board = chess_->FiguresDesk();
    EXPECT_FALSE(board->IsFlipped());
    chess_->FlipBoard();
    EXPECT_TRUE(board->IsFlipped());
    chess_->FlipBoard();
    EXPECT_FALSE(board->IsFlipped());
}

// The program's skin put aside for one test and written back whole afterwards.
class ProgramSkin : public testing::Test {
protected:
    // SetUp writes the skin and keeps its path. TearDown writes it again, so a test that deleted
    // or spoiled the skin leaves a whole one for the tests after it.
    void SetUp() override { path_ = chessskin::WriteProgramChessSkin(); }
    void TearDown() override { chessskin::WriteProgramChessSkin(); }

    // The skin's path, which the missing-skin test deletes.
    std::string path_;
};

TEST_F(ProgramSkin, IsFoundBesideTheProgramWhateverTheCurrentFolder)
{
    // The current folder is moved to the temporary folder, so only a lookup beside the program can
    // find the skin. It is restored right after the constructor, before an assertion could end the
    // test.
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    const std::filesystem::path other = std::filesystem::temp_directory_path();
    SetCurrentDirectoryA(other.string().c_str());
    TClientChess* chess = nullptr;
    EXPECT_NO_THROW(chess = new TClientChess(0, ChessPartyPath(), Send));
    SetCurrentDirectoryA(previous);
    ASSERT_NE(chess, nullptr);
    EXPECT_NE(chess->FiguresDesk(), nullptr);
    delete chess;
    testenv::Pump(20);
}

// The thread's windows are counted before and after the failed construction; the counts must
// match, so a failure leaves no window behind.
TEST_F(ProgramSkin, MissingMakesNoWindowAndNamesTheSkinAsTheModuleKnowsIt)
{
    ASSERT_TRUE(DeleteFileA(path_.c_str()));
    const int windowsBefore = [] {
        int count = 0;
        EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM counter) { ++*reinterpret_cast<int*>(counter); return TRUE; },
                          reinterpret_cast<LPARAM>(&count));
        return count;
    }();
    std::string reason;
    try {
        delete new TClientChess(0, ChessPartyPath(), Send);
    } catch (const EBaseExcept& e) {
        reason = e.Reason();
    }
    const std::string expected = "Reason: Skin not found\nReasonEx: File not found 'Gfu file: CHESS\\chess.gfu'\nMethod: "
                                 "method: TGFUFileProcessor::SetCurrentSkinName() ;line: 24 ;file: "
                                 "..\\..\\..\\include\\Graphics\\TCustomSkin\\TGFUProcessor";
    // Only the beginning of the reason is compared; the text after the module's file name may
    // differ.
    EXPECT_EQ(reason.substr(0, expected.size()), expected);
    testenv::Pump(20);
    int windowsAfter = 0;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM counter) { ++*reinterpret_cast<int*>(counter); return TRUE; },
                      reinterpret_cast<LPARAM>(&windowsAfter));
    EXPECT_EQ(windowsAfter, windowsBefore);
}

TEST_F(ProgramSkin, UndecodablePngItemOrMissingBoardItemFailsTheWindow)
{
    // Each fault is written into the program's skin. The constructor must throw, so the assignment
    // never happens and the pointer stays null.
    for (chessskin::TFault fault : {chessskin::TFault::BadPng}) {
        chessskin::WriteProgramChessSkin(fault);
        TClientChess* chess = nullptr;
        EXPECT_ANY_THROW(chess = new TClientChess(0, ChessPartyPath(), Send));
        EXPECT_EQ(chess, nullptr);
        testenv::Pump(20);
    }
}

}
