// What the panels of the chess window paint, read off the screen in the generated skin's
// colours: strips, game buttons, clock digits and captured figures.
#include "ChessParty.h"
#include "ScreenPixels.h"
#include "GraphicsDesk/CaptionPanel/TCaptionPanel.h"
#include "GraphicsDesk/CtrlPanel/TCtrlPanel.h"
#include "GraphicsDesk/FigureCounter/TFigureCounter.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "support/ChessSkin.h"
#include "support/TestEnv.h"

namespace {

using namespace screenpixels;

// Both strips paint their skin background with a 16-pixel icon at the left, the name in black, and
// then the status in the colour it was given. The two strips differ in icon colour as well as
// background.
TEST_F(ChessParty, StripsShowTheirBackgroundIconAndName)
{
    struct Case {
        TUserStripTbl* strip;
        uint32_t background;
        uint32_t icon;
    };
    const Case cases[] = {{chess_->BottomStrip(), chessskin::kBottomStrip, 0xF0F0F0},
                          {chess_->TopStrip(), chessskin::kTopStrip, 0x101010}};
    for (const Case& c : cases) {
        c.strip->SetName("alice");
        c.strip->SetStatus("   [онлайн]", RGB(128, 128, 128));
        Repaint(c.strip);
        // middle is the vertical centre the icon and the name are aligned to. The icon is sampled
        // just above it, at x 8.
        const int middle = c.strip->ClientHeight() / 2;
        EXPECT_EQ(PixelOf(c.strip, 8, middle - 1), ColourOf(c.icon));
        EXPECT_EQ(PixelOf(c.strip, 60, 1), ColourOf(c.background));
        // The name starts 20 pixels right of the 16-pixel icon, as high as the icon.
        const TRect name = c.strip->NameRect();
        EXPECT_EQ(name.left, 36);
        EXPECT_EQ(name.top, middle - 9);
        EXPECT_EQ(name.bottom, middle + 7);
        EXPECT_GT(name.Width(), 0);
        EXPECT_GT(CountColour(c.strip, name, RGB(0, 0, 0)), 0);
        // The status follows the name.
        const RECT status{name.right, name.top, c.strip->Clock()->Left(), name.bottom};
        EXPECT_GT(CountColour(c.strip, status, RGB(128, 128, 128)), 0);
    }
}

// A mouse move inside NameRect makes the strip hot and paints the name in RGB(0, 0, 200).
// WM_MOUSELEAVE brings back the black name. A move to the right of the name does not make the
// strip hot.
TEST_F(ChessParty, StripNameTurnsBlueUnderThePointer)
{
    TUserStripTbl* strip = chess_->BottomStrip();
    strip->SetName("alice");
    Repaint(strip);
    const TRect name = strip->NameRect();
    const COLORREF hot = RGB(0, 0, 200);
    SendMessageA(strip->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(name.left + 2, name.top + 2));
    EXPECT_TRUE(strip->IsHot());
    EXPECT_GT(CountColour(strip, name, hot), 0);
    SendMessageA(strip->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(strip->IsHot());
    EXPECT_EQ(CountColour(strip, name, hot), 0);
    EXPECT_GT(CountColour(strip, name, RGB(0, 0, 0)), 0);
    SendMessageA(strip->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(name.right + 5, name.top + 2));
    EXPECT_FALSE(strip->IsHot());
}

// Each character takes an 11-pixel step, and the whole text is centred at left = Width / 2 - 11 *
// length / 2. Example: "01:02:03" has 8 characters, so left is Width / 2 - 44. Each character is
// sampled 5 pixels in and 8 down from top = Height / 2 - 8. Hours are not limited to two digits,
// as "100:00:59" shows.
TEST_F(ChessParty, ClockDrawsItsTimeInDigitCellsCentred)
{
    TGraphicsClock* clock = chess_->BottomStrip()->Clock();
    clock->Show();
    struct Case {
        uint32_t seconds;
        const char* text;
    };
    const Case cases[] = {{3723, "01:02:03"}, {300, "00:05:00"}, {100 * 3600 + 59, "100:00:59"}};
    for (const Case& c : cases) {
        clock->SetSeconds(c.seconds);
        Repaint(clock);
        const int length = int(strlen(c.text));
        const int left = clock->Width() / 2 - 11 * length / 2;
        const int top = clock->Height() / 2 - 8;
        for (int i = 0; i < length; ++i) {
            // Cell 0 is the colon, cells 1 to 10 the digits 0 to 9.
            const int cell = c.text[i] == ':' ? 0 : c.text[i] - '0' + 1;
            EXPECT_EQ(PixelOf(clock, left + i * 11 + 5, top + 8), ColourOf(chessskin::DigitColour(cell)))
                << c.text << " at " << i;
        }
        // The row just above the digits shows the clock background.
        EXPECT_EQ(PixelOf(clock, clock->Width() / 2, top - 1), ColourOf(0x101010)) << c.text;
    }
}

// Tick counts down by one and stays at 0 instead of wrapping the unsigned count.
TEST_F(ChessParty, CountDownClockStopsAtZero)
{
    TGraphicsClock* clock = chess_->BottomStrip()->Clock();
    clock->SetSeconds(1);
    clock->Tick();
    EXPECT_EQ(clock->GetSeconds(), 0u);
    clock->Tick();
    EXPECT_EQ(clock->GetSeconds(), 0u);
}

// The panel background is sampled near the top middle. For three of the buttons, both the corner
// (1, 1) and the point (118, 20) show the button skin colour.
TEST_F(ChessParty, GameButtonsShowTheirSkinAndPanelBackground)
{
    TCtrlPanel* panel = chess_->ControlPanel();
    Repaint(panel);
    EXPECT_EQ(PixelOf(panel, panel->ClientWidth() / 2, 5), ColourOf(0x8090A0));
    for (int index : {0, 4, 8}) {
        TButtonTbl* button = panel->Button(index);
        EXPECT_EQ(PixelOf(button, 1, 1), ColourOf(0xB0B0D0)) << index;
        EXPECT_EQ(PixelOf(button, 118, 20), ColourOf(0xB0B0D0)) << index;
    }
}

// Kinds 0 queen, 1 pawn, 2 bishop, 3 knight, 4 rook, 5 king; pictures kind + 6 x colour, 12 +
// kind greyed.
TEST_F(ChessParty, CounterDrawsCapturedKindsInTwoColumnsOfThree)
{
    // The counter holds one pawn (kind 1) and two knights (kind 3). With ShowEmpty off, only those
    // kinds are drawn, filling column 0 in kind order. With it on, all six kinds keep fixed slots,
    // three per column by kind, and absent kinds use the greyed picture 12 + kind. Example: the
    // absent rook (4) shows picture 16 at column 1, row 1.
    TFigureCounter* white = chess_->WhiteCounter();
    white->AddFigure(1);
    white->AddFigure(3);
    white->AddFigure(3);
    const TFigureCounterSkin full = white->GetCounterSkin();
    ASSERT_TRUE(full.ShowEmpty);
    const int width = white->ClientWidth();
    const int height = white->ClientHeight();
    // The figure size is the sheet level chosen for a third of the client width and height.
    const SIZE figure = full.Figures->GetLevelSize(full.Figures->GetLevelBySize(SIZE{width / 3, height / 3}));
    // These values follow the counter's layout: a first-cell offset, then width / 2 per column and
    // (height - 5) / 3 per row.
    const int left = width / 4 - figure.cx / 2 - 7;
    const int top = (height / 3) / 2 - figure.cy / 2 + 5;
    const int rowStep = (height - 5) / 3;
    struct Slot {
        int kind;
        int picture;
        int column;
        int row;
    };
    struct Case {
        bool showEmpty;
        std::vector<Slot> slots;
    };
    const Case cases[] = {
        {false, {{1, 1, 0, 0}, {3, 3, 0, 1}}},
        {true, {{0, 12, 0, 0}, {1, 1, 0, 1}, {2, 14, 0, 2}, {3, 3, 1, 0}, {4, 16, 1, 1}, {5, 17, 1, 2}}},
    };
    for (const Case& c : cases) {
        TFigureCounterSkin skin = full;
        skin.ShowEmpty = c.showEmpty;
        // Clearing and re-adding the same figures makes each skin case start from equal counts.
        white->Clear();
        white->AddFigure(1);
        white->AddFigure(3);
        white->AddFigure(3);
        white->SetSkin(skin);
        Repaint(white);
        for (int kind = 0; kind < 6; ++kind) {
            const auto slot = std::find_if(c.slots.begin(), c.slots.end(), [kind](const Slot& s) { return s.kind == kind; });
            EXPECT_EQ(white->Cell(kind).Drawn, slot != c.slots.end()) << kind;
            if (slot == c.slots.end())
                continue;
            const TRect rect = white->Cell(kind).Rect;
            EXPECT_EQ(rect.left, left + slot->column * (width / 2)) << kind;
            EXPECT_EQ(rect.top, top + slot->row * rowStep) << kind;
            EXPECT_EQ(rect.Width(), figure.cx);
            EXPECT_EQ(PixelOf(white, rect.left + figure.cx / 2, rect.top + figure.cy / 2),
                      ColourOf(chessskin::FigureColour(slot->picture)))
                << c.showEmpty << " " << kind;
        }
        // The counts stand right of their pictures, in the text colour.
        const TRect knight = white->Cell(3).Rect;
        EXPECT_GT(CountColour(white, RECT{knight.right, knight.top + 5, knight.right + 12, knight.top + 20}, full.TextColour), 0);
        const TRect pawn = white->Cell(1).Rect;
        EXPECT_GT(CountColour(white, RECT{pawn.right, pawn.top + 5, pawn.right + 12, pawn.top + 20}, full.TextColour), 0);
    }
    // Putting the full skin back leaves the counter as the fixture built it.
    white->SetSkin(full);
}

// The skin's Colour is 1 for the black counter and 0 for the white one, so a black queen uses
// picture 0 + 6. After Clear, the count is 0 and the same cell shows greyed picture 12. Kind 6 is
// rejected with EIndexFail, and SetIndex rejects -1 with TExcInvalidIndex.
TEST_F(ChessParty, CountersCaptionTheirFrameByColourAndClear)
{
    TFigureCounter* black = chess_->BlackCounter();
    EXPECT_EQ(black->GetCounterSkin().Colour, 1);
    EXPECT_EQ(chess_->WhiteCounter()->GetCounterSkin().Colour, 0);
    black->AddFigure(0);
    Repaint(black);
    const TRect queen = black->Cell(0).Rect;
    EXPECT_EQ(PixelOf(black, queen.left + queen.Width() / 2, queen.top + queen.Height() / 2),
              ColourOf(chessskin::FigureColour(6)));
    // The caption's band interrupts the frame's top edge.
    const COLORREF captionBack = black->GetCounterSkin().CaptionBackColour;
    EXPECT_GT(CountColour(black, RECT{10, 0, 60, 14}, captionBack), 0);
    // The frame colour shows further right along the top edge, beyond the caption band.
    EXPECT_GT(CountColour(black, RECT{black->ClientWidth() - 20, 0, black->ClientWidth() - 3, 14}, ColourOf(0x6060A0)), 0);

    black->Clear();
    EXPECT_EQ(black->Count(0), 0);
    Repaint(black);
    EXPECT_EQ(PixelOf(black, queen.left + queen.Width() / 2, queen.top + queen.Height() / 2),
              ColourOf(chessskin::FigureColour(12)));
    EXPECT_THROW(black->AddFigure(6), EIndexFail);
    EXPECT_THROW(black->SetIndex(-1, TRect()), TExcInvalidIndex);
}

TEST_F(ChessParty, ChatPanelShowsItsCaptionPictureMasked)
{
    TCaptionPanel* chat = chess_->ChatPanel();
    Repaint(chat);
    // The caption picture's colour shows at (10, 8), and the panel colour shows at (1, 1).
    EXPECT_EQ(PixelOf(chat, 10, 8), ColourOf(0x2060A0));
    EXPECT_EQ(PixelOf(chat, 1, 1), ColourOf(0xD8E0E8));
}

}
