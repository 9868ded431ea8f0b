// The players' clocks as the server sets them and the window's timer runs the mover's one,
// and the captured-figure panels as captures and restored counts fill them; both read off
// the screen. The clock tasks are fired by hand, through the window timer's closure.
#include "ChessParty.h"
#include "GraphicsDesk/FigureCounter/TFigureCounter.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "ScreenPixels.h"
#include "TGlTimer/TGlTimer.h"
#include "support/ChessSkin.h"
#include "support/Screenshot.h"
#include <cstring>

namespace {

using namespace screenpixels;
using Lines = std::vector<std::string>;

class Clocks : public ChessParty {
protected:
    // HH:MM:SS as the side's clock shows it: the test skin's digit cells are 10 wide with a
    // gap of 1, each a colour of its own.
    std::string Shown(int side, int length = 8)
    {
        TGraphicsClock* clock = chess_->GetStripBySide(side)->Clock();
        if (!clock->Visible())
            return "hidden";
        Repaint(clock);
        const int left = clock->Width() / 2 - 11 * length / 2;
        const int top = clock->Height() / 2 - 8;
        std::string text;
        for (int i = 0; i < length; ++i) {
            const COLORREF pixel = PixelOf(clock, left + i * 11 + 5, top + 8);
            char shown = '?';
            for (int cell = 0; cell < 11; ++cell)
                if (pixel == ColourOf(chessskin::DigitColour(cell)))
                    shown = cell == 0 ? ':' : char('0' + cell - 1);
            text += shown;
        }
        return text;
    }

    // The window's clock tasks: repeating, one second, no receiver.
    std::vector<Timer::TTimerTask> ClockTasks() const
    {
        std::vector<Timer::TTimerTask> tasks;
        for (const Timer::TTimerTask& task : GetWindowTimer(chess_->Handle())->Tasks())
            if (!task.Receiver && task.Interval == 1000 && task.Repeat)
                tasks.push_back(task);
        return tasks;
    }

    // Fires the running clock task the given number of times.
    void Seconds(int count)
    {
        std::vector<Timer::TTimerTask> tasks = ClockTasks();
        ASSERT_EQ(tasks.size(), 1u);
        for (int i = 0; i < count; ++i)
            GetWindowTimer(chess_->Handle())->OnFire(&tasks[0]);
    }

    void StartGame()
    {
        Feed(Lines{"GAME_JOINED", "START_CONVENTIONS", "PLAY_TIME 5", "END_CONVENTIONS", "OPPONENT bob LIGHT",
                   "OPPONENT alice DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y", "STAY_FIGURES STD"});
        ASSERT_EQ(chess_->GetGameState(), 3);
    }
};

TEST_F(Clocks, ShowTheServersTimesWithoutRunning)
{
    struct Step {
        Lines lines;
        const char* light;
        const char* dark;
    };
    const Step steps[] = {
        {{"GAME_JOINED", "START_CONVENTIONS", "PLAY_TIME 10", "END_CONVENTIONS", "OPPONENT alice LIGHT",
          "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y"},
         "00:10:00", "00:10:00"},
        {{"TIME L 0:05:00"}, "00:05:00", "00:10:00"},
        {{"TIME D 0:61:05"}, "00:05:00", "01:01:05"},
    };
    for (const Step& step : steps) {
        Feed(step.lines);
        EXPECT_EQ(Shown(0), step.light) << step.lines.front();
        EXPECT_EQ(Shown(1), step.dark) << step.lines.front();
        EXPECT_TRUE(ClockTasks().empty()) << step.lines.front();
    }
}

TEST_F(Clocks, OnlyTheMoversClockRunsASecondAtATime)
{
    StartGame();
    EXPECT_EQ(Shown(0), "00:05:00");
    EXPECT_EQ(Shown(1), "00:05:00");
    struct Step {
        Lines lines;
        int seconds;
        int running;
        const char* light;
        const char* dark;
    };
    const Step steps[] = {
        {{"WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]"}, 1, 0, "00:04:59", "00:05:00"},
        {{"MOVES L PR\x11-T", "WAIT_FOR_MOVE D R:04:58 \x57[\x11\x56\x11\x55]"}, 2, 1, "00:04:59", "00:04:56"},
        // A lost connection stops every clock; a turn given meanwhile only sets the time.
        {{"UPD_STATE bob RU x 0:01:05", "WAIT_FOR_MOVE D R:04:40 \x57[\x11\x56\x11\x55]"}, 0, -1, "00:04:59", "00:04:40"},
        // Both back on line: the mover's clock goes on from the time shown.
        {{"UPD_STATE bob ON"}, 3, 1, "00:04:59", "00:04:37"},
        {{"GAME_OVER DG Y L=1490.5 D=1510.5"}, 0, -1, "00:04:59", "00:04:37"},
    };
    for (const Step& step : steps) {
        Feed(step.lines);
        EXPECT_EQ(chess_->RunningClock(), step.running) << step.lines.front();
        if (step.running == -1)
            EXPECT_TRUE(ClockTasks().empty()) << step.lines.front();
        else
            Seconds(step.seconds);
        EXPECT_EQ(Shown(0), step.light) << step.lines.front();
        EXPECT_EQ(Shown(1), step.dark) << step.lines.front();
    }
    testenv::SaveScreenshot(chess_->Handle(), "chess-clocks.png");
}

TEST_F(Clocks, NoClockRunsOnceTheGameIsOver)
{
    // Game over with a next game offered (state 4) or without (state 0); then the opponent's
    // brief loss and return, and a turn given, would each start the mover's clock.
    for (const char* over : {"GAME_OVER DG Y L=1490.5 D=1510.5", "GAME_OVER DG N"}) {
        SCOPED_TRACE(over);
        delete chess_;
        SetUp();
        StartGame();
        Feed(Lines{"WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]", over});
        ASSERT_NE(chess_->GetGameState(), 3);
        for (const Lines& lines : {Lines{"UPD_STATE bob RU x 0:01:05", "UPD_STATE bob ON"},
                                   Lines{"WAIT_FOR_MOVE D R:04:58 \x57[\x11\x56\x11\x55]"}}) {
            Feed(lines);
            EXPECT_EQ(chess_->RunningClock(), -1) << lines.back();
            EXPECT_TRUE(ClockTasks().empty()) << lines.back();
        }
        EXPECT_EQ(Shown(0), "00:05:00");
        EXPECT_EQ(Shown(1), "00:04:58") << "the server's time is shown all the same";
    }
}

TEST_F(Clocks, HoursAreNotWrapped)
{
    // The server's minutes carry the hours; the clock and the lost connection's countdown show
    // them whole, the text centred by its length.
    struct Case {
        const char* minutes;
        const char* shown;
    };
    const Case cases[] = {
        {"0:5999:59", "99:59:59"},
        {"0:6000:00", "100:00:00"},
        {"0:15360:05", "256:00:05"},
        {"0:15419:59", "256:59:59"},
    };
    StartGame();
    for (const Case& c : cases) {
        Feed(std::string("TIME D ") + c.minutes);
        EXPECT_EQ(Shown(1, int(strlen(c.shown))), c.shown) << c.minutes;
        Feed(std::string("UPD_STATE bob RU x ") + c.minutes);
        EXPECT_EQ(chess_->GetStripBySide(0)->Status(), bcbAnsiString("   [связь ") + c.shown + "]") << c.minutes;
        Feed("UPD_STATE bob ON");
    }
}

TEST_F(Clocks, AnotherTaskOfTheWindowTimerTicksNoClock)
{
    StartGame();
    Feed("WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]");
    std::vector<Timer::TTimerTask> tasks = ClockTasks();
    ASSERT_EQ(tasks.size(), 1u);
    Timer::TTimerTask other = tasks[0];
    other.Id += 1;
    GetWindowTimer(chess_->Handle())->OnFire(&other);
    GetWindowTimer(chess_->Handle())->OnFire(nullptr);
    EXPECT_EQ(Shown(0), "00:05:00");
    EXPECT_EQ(Shown(1), "00:05:00");
}

// The picture in the panel's first slot and the count beside it, read off the screen.
struct Slot {
    TFigureCounter* panel;
    int kind;
    int picture;
    int count;
};

void ExpectSlot(const Slot& slot, const std::string& step)
{
    Repaint(slot.panel);
    EXPECT_EQ(slot.panel->Count(slot.kind), slot.count) << step;
    const TRect cell = slot.panel->Cell(slot.kind).Rect;
    ASSERT_TRUE(slot.panel->Cell(slot.kind).Drawn) << step;
    EXPECT_EQ(PixelOf(slot.panel, cell.left + cell.Width() / 2, cell.top + cell.Height() / 2),
              ColourOf(chessskin::FigureColour(slot.picture)))
        << step;
    const COLORREF text = slot.panel->GetCounterSkin().TextColour;
    EXPECT_EQ(CountColour(slot.panel, RECT{cell.right, cell.top + 5, cell.right + 12, cell.top + 20}, text) > 0,
              slot.count > 0)
        << step;
}

TEST_F(Clocks, CapturesAndRestoredCountsFillThePanelsOfTheCapturedColour)
{
    StartGame();
    TFigureCounter* white = chess_->WhiteCounter();
    TFigureCounter* black = chess_->BlackCounter();
    // Light's pawn e2-e4, dark's d7-d5, light takes on d5.
    Feed(Lines{"WAIT_FOR_MOVE L R:05:00 \x52[\x11\x54]", "MOVES L PR\x11-T", "WAIT_FOR_MOVE D R:05:00 \x47[\x11\x45]",
               "MOVES D PG\x11-E", "WAIT_FOR_MOVE L R:05:00 \x54[\x21\x45]", "MOVES L PT\x21-E"});
    ExpectSlot({black, 1, 7, 1}, "e4xd5");
    ExpectSlot({white, 1, 13, 0}, "e4xd5");
    // A restored party starts its counts again from BEATS_STAT, where the light side's captures
    // are black figures.
    Feed(Lines{"PARTY_DATA", "OPPONENT bob LIGHT", "OPPONENT alice DARK", "FIGURES LIGHT Ke0", "FIGURES DARK Kg7",
               "BEATS_STAT LP2 DS1", "END_PARTY_DATA"});
    ExpectSlot({black, 1, 7, 2}, "BEATS_STAT");
    ExpectSlot({white, 2, 2, 1}, "BEATS_STAT");
    testenv::SaveScreenshot(chess_->Handle(), "chess-captured-figures.png");
    Feed("STAY_FIGURES STD");
    ExpectSlot({black, 1, 13, 0}, "STAY_FIGURES");
    ExpectSlot({white, 2, 14, 0}, "STAY_FIGURES");
}

}
