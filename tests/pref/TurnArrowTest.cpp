// The turn arrow on the DESK picture of the shown table.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DealTableKit.h"
#include "support/PrefSkinFiles.h"
#include "support/Screenshot.h"

using tablekit::DealTable;

namespace {

// Splits a 0xRRGGBB value into its bytes; 0x112233 becomes RGB(0x11, 0x22, 0x33).
COLORREF Colour(uint32_t rrggbb)
{
    return RGB(rrggbb >> 16, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF);
}

const int kDesk = 9;
// The centre of the arrow's DESK rectangle (60, 40, 100, 80) of the test skins.
const int kArrowX = 80;
const int kArrowY = 60;

TEST_F(DealTable, TheTurnArrowShowsOnTheDeskAndFollowsTheTurn)
{
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    table_->Show();
    table_->m_Conventions.SetPlayers(3);
    table_->OnSkinChanged(look.name.c_str());
    SetForegroundWindow(table_->Handle());
    // The arrow is read inside a capture of Panel2, offset by the arrow image's place there;
    // pumping first lets the repaint land.
    const auto arrowPixel = [this] {
        testenv::Pump(100);
        const testenv::Capture panel = testenv::CaptureWindow(table_->Panel2->Handle());
        return panel.At(table_->ImageForArrow->Left() + kArrowX, table_->ImageForArrow->Top() + kArrowY);
    };
    // Before any turn, the arrow's spot shows the desk colour of the skin.
    EXPECT_EQ(arrowPixel(), Colour(prefskin::ElementColour(look, kDesk)));

    // Each line names whose turn it is, and the frame expected follows that player: bob 1, carl 2,
    // alice 0.
    const struct {
        const char* line;
        int frame;
    } turns[] = {
        {"WAITING_FOR_OFFER bob 6S B T:0:30", 1},
        {"WAITING_FOR_MOVE carl carl T:0:30", 2},
        {"WAITING_FOR_MOVE alice bob T:0:30", 0},
    };
    for (const auto& t : turns) {
        SCOPED_TRACE(t.line);
        Line(t.line);
        EXPECT_EQ(arrowPixel(), Colour(prefskin::ArrowColour(look, t.frame)));
        testenv::SaveScreenshot(table_->Handle(), "pref_arrow_seat_" + std::to_string(t.frame));
    }
    // A resize paints the table again: the arrow stays.
    table_->SetBounds(0, 0, table_->Width() + 40, table_->Height() + 20);
    EXPECT_EQ(arrowPixel(), Colour(prefskin::ArrowColour(look, 0)));
}

}
