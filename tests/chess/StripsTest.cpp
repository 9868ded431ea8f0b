// The player strips as the server's lines move the players: names, statuses read off the
// screen, seat buttons and clocks, the history columns named after the players.
#include "ChessParty.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "ScreenPixels.h"
#include "TGridTbl/TGridTbl.h"
#include "support/Screenshot.h"

namespace {

using namespace screenpixels;
using Lines = std::vector<std::string>;

// Grey is the status colour expected while a player is online and also on an emptied strip;
// ExpectStrip compares it with StatusColour and then looks for it among the painted pixels.
const COLORREF kGrey = RGB(128, 128, 128);

// The expected look of one strip at one step. ExpectStrip checks every field against the strip,
// and also uses the name for the history caption and the status for the painted-colour check.
struct StripView {
    const char* name;
    const char* status;
    COLORREF statusColour;
    bool seatShown;
    bool seatEnabled;
    bool clockShown;
};

class Strips : public ChessParty {
protected:
    // The caption of one history column, read from the history grid's header. ExpectStrip passes
    // side + 1, so side 0 is checked against column 1 and side 1 against column 2.
    std::string HistoryCaption(int column) const
    {
        return GetSectionText(chess_->HistoryGrid()->Header(), column).c_str();
    }

    // Compares the strip of one side with the view, tagging each failure with the step's text and
    // the side. It also requires the side's history column to carry the name. It then repaints the
    // strip and requires pixels of the status colour to the right of the name exactly when the
    // status text is not empty.
    void ExpectStrip(int side, const StripView& view, const std::string& step)
    {
        TUserStripTbl* strip = chess_->GetStripBySide(side);
        // A failed ASSERT here returns only from this helper, so the calling test goes on to its
        // next check.
        ASSERT_NE(strip, nullptr) << step;
        const std::string where = step + ", side " + std::to_string(side);
        EXPECT_EQ(std::string(strip->Name().CStr()), view.name) << where;
        EXPECT_EQ(std::string(strip->Status().CStr()), view.status) << where;
        EXPECT_EQ(strip->StatusColour(), view.statusColour) << where;
        EXPECT_EQ(strip->SeatButton()->Visible(), view.seatShown) << where;
        EXPECT_EQ(strip->SeatButton()->IsEnabled(), view.seatEnabled) << where;
        EXPECT_EQ(strip->Clock()->Visible(), view.clockShown) << where;
        // An empty name, as on a vacated strip, is expected to show as "<...>" in the history
        // header.
        EXPECT_EQ(HistoryCaption(side + 1), *view.name ? view.name : "<...>") << where;
        // The status shows right of the name, in its colour.
        Repaint(strip);
        const TRect name = strip->NameRect();
        // The band searched for the status: from the right edge of the name to the left edge of
        // the clock, over the name's rows.
        const RECT status{name.right, name.top, strip->Clock()->Left(), name.bottom};
        EXPECT_EQ(CountColour(strip, status, view.statusColour) > 0, *view.status != 0) << where;
    }
};

// Each step feeds its lines in order and then checks both strips. The step's first line labels its
// failures, so steps must not share a first line.
TEST_F(Strips, FollowThePlayersFromTheirSeatsToTheirLeaving)
{
    struct Step {
        Lines lines;
        StripView light;
        StripView dark;
    };
    // Before acceptance the light strip shows an enabled seat button and no clock; after
    // acceptance the button is hidden and the clock shown. On the dark strip the button stays
    // disabled throughout.
    const StripView aliceSeated{"alice", "   [онлайн]", kGrey, true, true, false};
    const StripView aliceAccepted{"alice", "   [онлайн]", kGrey, false, true, true};
    const StripView bobAccepted{"bob", "   [онлайн]", kGrey, false, false, true};
    const Step steps[] = {
        {{"GAME_JOINED", "START_CONVENTIONS", "PLAY_TIME 5", "END_CONVENTIONS", "OPPONENT alice LIGHT",
          "OPPONENT bob DARK"},
         aliceSeated,
         {"bob", "   [онлайн]", kGrey, true, false, false}},
        {{"ACCEPT_GAME L Y", "ACCEPT_GAME D Y", "STAY_FIGURES STD"}, aliceAccepted, bobAccepted},
        {{"UPD_STATE bob RU x 0:01:05"}, aliceAccepted, {"bob", "   [связь 00:01:05]", RGB(128, 0, 0), false, false, true}},
        {{"UPD_STATE bob ON"}, aliceAccepted, bobAccepted},
        // During the game the runaway keeps his strip.
        {{"UPD_STATE bob DU"}, aliceAccepted, {"bob", "   [убежал]", RGB(150, 0, 0), false, false, true}},
        // After it he is gone: the strip is empty and offers its seat again.
        {{"GAME_OVER DG Y L=1490.5 D=1510.5", "UPD_STATE bob DU"}, aliceAccepted, {"", "", kGrey, true, false, false}},
    };
    // The steps build on one another, because the party keeps its state between them.
    for (const Step& step : steps) {
        Feed(step.lines);
        ExpectStrip(0, step.light, step.lines.front());
        ExpectStrip(1, step.dark, step.lines.front());
        // Only the lost-connection step is saved as a picture, to show the dark status text in its
        // red.
        if (step.lines.front() == "UPD_STATE bob RU x 0:01:05")
            testenv::SaveScreenshot(chess_->Handle(), "chess-strip-connection-lost.png");
    }
    // After the game ends and the runaway is reported again, the dark player is no longer held.
    EXPECT_EQ(chess_->DarkPlayer, nullptr);
}

TEST_F(Strips, PlayerLeavingBeforeTheGameEmptiesHisStrip)
{
    // Only the dark side accepts, and then leaves before both acceptances are in. The state is
    // asserted first, so that the strip check runs only in state 2.
    Feed(Lines{"GAME_JOINED", "START_CONVENTIONS", "PLAY_TIME 5", "END_CONVENTIONS", "OPPONENT alice LIGHT",
               "OPPONENT bob DARK", "ACCEPT_GAME D Y", "UPD_STATE bob DU"});
    ASSERT_EQ(chess_->GetGameState(), 2);
    EXPECT_EQ(chess_->DarkPlayer, nullptr);
    ExpectStrip(1, {"", "", kGrey, true, false, false}, "left in state 2");
}

TEST_F(Strips, UserPlayingDarkSeesTheBoardTurnedOnceWithHisStripBelow)
{
    // The players are named twice. The board must be flipped after both rounds, so naming them
    // again must not turn the board back.
    for (int round = 0; round < 2; ++round) {
        // A restored party or a new game names the players again.
        Feed(Lines{"OPPONENT bob LIGHT", "OPPONENT alice DARK"});
        EXPECT_TRUE(chess_->FiguresDesk()->IsFlipped()) << round;
        // With the dark player at the bottom, the bottom strip carries index 1 and the dark name,
        // and the light name goes to the top strip.
        EXPECT_EQ(chess_->BottomStrip()->ColourIndex(), 1) << round;
        EXPECT_EQ(std::string(chess_->BottomStrip()->Name().CStr()), "alice") << round;
        EXPECT_EQ(std::string(chess_->TopStrip()->Name().CStr()), "bob") << round;
    }
    testenv::SaveScreenshot(chess_->Handle(), "chess-strips-user-dark.png");
}

TEST_F(Strips, NullPlayerIsReportedAndNoStripFollowsIt)
{
    // Taken first, so the comparison below sees only the reports made by the three calls with a
    // null player.
    TakeCalls();
    EXPECT_EQ(chess_->GetPlayerStrip(nullptr), nullptr);
    chess_->UpdateStripState(nullptr, true);
    chess_->PlayerConnectionLost(nullptr, 5);
    // Three calls give four reports in this order: first one naming GetPlayerStrip as its method,
    // then two with only the plain reason, then another naming GetPlayerStrip.
    EXPECT_EQ(TakeCalls("ShowError"),
              (Lines{"ShowError(Reason: Player is NULL\nMethod: TGraphicsDesk::GetPlayerStrip|Внутренняя ошибка)",
                     "ShowError(Player is NULL|Внутренняя ошибка)", "ShowError(Player is NULL|Внутренняя ошибка)",
                     "ShowError(Reason: Player is NULL\nMethod: TGraphicsDesk::GetPlayerStrip|Внутренняя ошибка)"}));
    // Only sides 0 and 1 have strips. With no players named yet, side 1 is the top strip.
    EXPECT_EQ(chess_->GetStripBySide(2), nullptr);
    EXPECT_EQ(chess_->GetStripBySide(1), chess_->TopStrip());
}

}
