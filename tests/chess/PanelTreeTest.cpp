// The chess window's panel tree: where each panel sits, what the game buttons do, turning the
// board with the strips, and taking the tree down.
#include "ChessParty.h"
#include "ScreenPixels.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "GraphicsDesk/CaptionPanel/TCaptionPanel.h"
#include "GraphicsDesk/CtrlPanel/TCtrlPanel.h"
#include "GraphicsDesk/FigureCounter/TFigureCounter.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "TGridTbl/TGridTbl.h"
#include "support/ChessSkin.h"
#include "support/TestEnv.h"

namespace {

using Lines = std::vector<std::string>;

using namespace screenpixels;

// The control's rectangle in its parent's client coordinates, from the system.
RECT PlaceOf(TWinControl* control)
{
    // GetWindowRect gives screen coordinates. Mapping the rectangle's two corners as two POINTs
    // turns them into the parent's client coordinates.
    RECT rect;
    GetWindowRect(control->Handle(), &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control->Handle()), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// All four edges are compared, and each failure is tagged with name.
void ExpectPlace(TWinControl* control, int left, int top, int right, int bottom, const char* name)
{
    const RECT rect = PlaceOf(control);
    EXPECT_EQ(rect.left, left) << name;
    EXPECT_EQ(rect.top, top) << name;
    EXPECT_EQ(rect.right, right) << name;
    EXPECT_EQ(rect.bottom, bottom) << name;
}

// A click of the left button in the middle of a control, as the mouse sends it.
void Click(TWinControl* control)
{
    // SendMessageA delivers both messages before Click returns, so the click has been handled when
    // the test goes on. The button-up message carries no button flag because the button has been
    // released.
    const LPARAM middle = MAKELPARAM(control->Width() / 2, control->Height() / 2);
    SendMessageA(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageA(control->Handle(), WM_LBUTTONUP, 0, middle);
}

HWND ButtonByText(TWinControl* panel, const char* text)
{
    // With a null class, FindWindowExA matches a direct child of the panel by its window text.
    return FindWindowExA(panel->Handle(), nullptr, nullptr, text);
}

// At both window sizes the left panel stays 140 wide and the right panel 185, and the centre takes
// the rest. In the right panel the history keeps the bottom 170 pixels with the chat above it. The
// strips are 36 high at the top and bottom of the centre. The counters are 160 high at the top and
// bottom of the left panel, with the control panel between them.
TEST_F(ChessParty, LaysThePanelsOutAroundTheBoard)
{
    for (SIZE size : {SIZE{800, 600}, SIZE{1000, 760}}) {
        chess_->SetBounds(0, 0, size.cx, size.cy);
        // Pumping lets the resize and layout messages run before the positions are read.
        testenv::Pump(50);
        const int width = chess_->ClientWidth();
        const int height = chess_->ClientHeight();
        ExpectPlace(chess_->LeftPanel(), 0, 0, 140, height, "left panel");
        ExpectPlace(chess_->RightPanel(), width - 185, 0, width, height, "right panel");
        ExpectPlace(chess_->CentrePanel(), 140, 0, width - 185, height, "centre panel");
        const int right = chess_->RightPanel()->ClientHeight();
        ExpectPlace(chess_->HistoryPanel(), 0, right - 170, chess_->RightPanel()->ClientWidth(), right, "history panel");
        ExpectPlace(chess_->ChatPanel(), 0, 0, chess_->RightPanel()->ClientWidth(), right - 170, "chat panel");

        const int centreWidth = chess_->CentrePanel()->ClientWidth();
        const int centreHeight = chess_->CentrePanel()->ClientHeight();
        ExpectPlace(chess_->TopStrip(), 0, 0, centreWidth, 36, "top strip");
        ExpectPlace(chess_->BottomStrip(), 0, centreHeight - 36, centreWidth, centreHeight, "bottom strip");

        const int leftWidth = chess_->LeftPanel()->ClientWidth();
        const int leftHeight = chess_->LeftPanel()->Height();
        ExpectPlace(chess_->WhiteCounter(), 0, 0, leftWidth, 160, "white counter");
        ExpectPlace(chess_->BlackCounter(), 0, leftHeight - 160, leftWidth, leftHeight, "black counter");
        ExpectPlace(chess_->ControlPanel(), 0, 160, leftWidth, leftHeight - 160, "control panel");
    }
}

// Tops advance 28 per button (22 + 6) and 36 across a separator (28 + 8): 10, 38 and 66, then 102
// after the separator at index 3, 130 and 158, then 194 after index 7. Separators use an index, so
// Button gives null at 3 and 7 while EntryCount is 9. Each button is 120 wide and centred. The
// first three start disabled.
TEST_F(ChessParty, StacksTheGameButtonsWithGapsAtTheSeparators)
{
    TCtrlPanel* panel = chess_->ControlPanel();
    struct Entry {
        int index;
        const char* caption;
        bool enabled;
        int top;
    };
    // Buttons 22 pixels high: 6 pixels between two buttons, 8 more at a separator.
    const Entry entries[] = {
        {0, "Проигрыш", false, 10},          {1, "Ничья", false, 38},    {2, "Отложить", false, 66},
        {4, "Развернуть доску", true, 102}, {5, "Конвенции", true, 130}, {6, "Версия", true, 158},
        {8, "Выход", true, 194},
    };
    for (const Entry& entry : entries) {
        TButtonTbl* button = panel->Button(entry.index);
        ASSERT_NE(button, nullptr) << entry.caption;
        EXPECT_EQ(ButtonByText(panel, entry.caption), button->Handle()) << entry.caption;
        EXPECT_EQ(button->IsEnabled(), entry.enabled) << entry.caption;
        ExpectPlace(button, panel->ClientWidth() / 2 - 60, entry.top, panel->ClientWidth() / 2 + 60, entry.top + 22,
                    entry.caption);
    }
    EXPECT_EQ(panel->Button(3), nullptr);
    EXPECT_EQ(panel->Button(7), nullptr);
    EXPECT_EQ(panel->EntryCount(), 9);
}

// The seat button is 80 by 22, ends 10 pixels from the strip's right edge, and is centred
// vertically; it starts visible but disabled. The clock window shares that right edge and starts
// hidden. The bottom strip has colour index 0 and the top strip has 1.
TEST_F(ChessParty, PlacesTheSeatButtonsAndClocksAtTheStripsRightEnd)
{
    for (TUserStripTbl* strip : {chess_->TopStrip(), chess_->BottomStrip()}) {
        const int width = strip->ClientWidth();
        const int height = strip->ClientHeight();
        TButtonTbl* seat = strip->SeatButton();
        EXPECT_EQ(seat->GetCaption(), bcbAnsiString("Сесть"));
        EXPECT_TRUE(seat->Visible());
        EXPECT_FALSE(seat->IsEnabled());
        ExpectPlace(seat, width - 90, height / 2 - 11, width - 10, height / 2 + 11, "seat button");
        // Eight cells of 10 pixels with a gap of 1, a pixel each side, then 3 more.
        const SIZE clock = strip->Clock()->GetSize();
        EXPECT_EQ(clock.cx, 90);
        EXPECT_EQ(clock.cy, 18);
        ExpectPlace(strip->Clock(), width - 103, height / 2 - 10, width - 10, height / 2 + 11, "clock");
        EXPECT_FALSE(strip->Clock()->Visible());
    }
    EXPECT_EQ(chess_->BottomStrip()->ColourIndex(), 0);
    EXPECT_EQ(chess_->TopStrip()->ColourIndex(), 1);
}

// The requested 400 by 300 is too small, so the window grows to both side panels plus the board
// plus 50 pixels across. Height grows to both 36-pixel strips plus the board plus 50, which keeps
// the board inside the centre panel.
TEST_F(ChessParty, GrowsTheWindowWhenTheBoardDoesNotFit)
{
    chess_->SetBounds(0, 0, 400, 300);
    testenv::Pump(50);
    TFiguresDesk* board = chess_->FiguresDesk();
    EXPECT_EQ(chess_->Width(), 140 + 185 + board->Width() + 50);
    EXPECT_EQ(chess_->Height(), 36 + 36 + board->Height() + 50);
    const RECT place = PlaceOf(board);
    EXPECT_GE(place.left, 0);
    EXPECT_GE(place.top, 0);
    EXPECT_LE(place.right, chess_->CentrePanel()->ClientWidth());
    EXPECT_LE(place.bottom, chess_->CentrePanel()->ClientHeight());
}

// A flip swaps which object TopStrip and BottomStrip return and moves each strip to its new place.
// Each strip keeps its player's name and colour index, but paints the skin of the place it now
// holds. Two clicks restore the start. Emptying TakeSent first lets the final check show that
// flipping sends nothing.
TEST_F(ChessParty, TurningTheBoardSwapsTheStripsAndTwiceRestoresThem)
{
    TUserStripTbl* light = chess_->BottomStrip();
    TUserStripTbl* dark = chess_->TopStrip();
    light->SetName("alice");
    dark->SetName("bob");
    TButtonTbl* flip = chess_->ControlPanel()->Button(TCtrlPanel::ceFlip);
    TakeSent();
    const int bottom = chess_->CentrePanel()->ClientHeight() - 36;
    struct Step {
        bool flipped;
        TUserStripTbl* top;
        TUserStripTbl* bottom;
    };
    const Step steps[] = {{true, light, dark}, {false, dark, light}};
    for (const Step& step : steps) {
        Click(flip);
        testenv::Pump(50);
        EXPECT_EQ(chess_->FiguresDesk()->IsFlipped(), step.flipped);
        EXPECT_EQ(chess_->TopStrip(), step.top);
        EXPECT_EQ(chess_->BottomStrip(), step.bottom);
        EXPECT_EQ(PlaceOf(step.top).top, 0);
        EXPECT_EQ(PlaceOf(step.bottom).top, bottom);
        // The colours stay with the players; the skins stay with the places.
        EXPECT_EQ(light->ColourIndex(), 0);
        EXPECT_EQ(dark->ColourIndex(), 1);
        EXPECT_EQ(light->Name(), bcbAnsiString("alice"));
        EXPECT_EQ(PixelOf(step.top, step.top->ClientWidth() / 2, 2), ColourOf(chessskin::kTopStrip));
        EXPECT_EQ(PixelOf(step.bottom, step.bottom->ClientWidth() / 2, 2), ColourOf(chessskin::kBottomStrip));
    }
    EXPECT_TRUE(TakeSent().empty());
}

// Once both sides accept, a game runs, and the Exit click opens ExitDialog instead of closing the
// window. With QuitConfirmed set, the next Exit click closes it, and the test waits up to 2000 ms
// for chess_ to become null.
TEST_F(ChessParty, ExitButtonClosesTheWindowUnlessAGameRuns)
{
    Feed(Lines{"GAME_JOINED", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y"});
    TakeCalls();
    Click(chess_->ControlPanel()->Button(TCtrlPanel::ceExit));
    testenv::Pump(50);
    ASSERT_NE(chess_, nullptr);
    ASSERT_NE(chess_->ExitDialog(), nullptr);
    EXPECT_TRUE(chess_->ExitDialog()->Visible());

    chess_->QuitConfirmed = true;
    Click(chess_->ControlPanel()->Button(TCtrlPanel::ceExit));
    EXPECT_TRUE(testenv::WaitFor([this] { return chess_ == nullptr; }, 2000));
}

// Conventions calls ShowConventions once with no arguments, and Version creates AboutBox. Resign
// is disabled outside a game, so its click sends nothing and leaves its caption as it was.
TEST_F(ChessParty, ConventionsAndVersionButtonsOpenTheirDialogs)
{
    TCtrlPanel* panel = chess_->ControlPanel();
    TakeCalls();
    TakeSent();
    Click(panel->Button(TCtrlPanel::ceConventions));
    Click(panel->Button(TCtrlPanel::ceVersion));
    EXPECT_EQ(TakeCalls("ShowConventions"), std::vector<std::string>{"ShowConventions()"});
    EXPECT_NE(chess_->AboutBox(), nullptr);
    // Disabled buttons take no click.
    Click(panel->Button(TCtrlPanel::ceResign));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(panel->Button(TCtrlPanel::ceResign)->GetCaption(), bcbAnsiString("Проигрыш"));
}

// The history grid is a child of the history panel, and its three columns are given as
// percentages. The chat view and edit exist, and the chat panel carries a caption picture.
TEST_F(ChessParty, BuildsTheHistoryGridAndTheChatControls)
{
    TGridTbl* grid = chess_->HistoryGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Parent(), chess_->HistoryPanel());
    EXPECT_EQ(grid->Layout(), bcbAnsiString("16% 42% 42%"));
    EXPECT_NE(chess_->ChatView(), nullptr);
    EXPECT_NE(chess_->ChatEdit(), nullptr);
    EXPECT_EQ(chess_->HistoryPanel()->Caption(), AnsiString("История"));
    EXPECT_EQ(chess_->ChatPanel()->Caption(), AnsiString("Чат"));
    EXPECT_NE(chess_->ChatPanel()->Picture(), nullptr);
}

}
