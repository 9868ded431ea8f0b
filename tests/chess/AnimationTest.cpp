// A move of the server sliding on the board: the window locked until every figure has landed,
// the model and the screen as the move leaves them, the application's messages handled
// meanwhile, the party window's release and the program's end held until the figures land;
// moves that cannot slide land at once; a held figure dropped before the figures change under
// it.
#include "BoardFixture.h"
#include "FiguresDesk/TAnimationTask.h"
#include "FiguresDesk/TTimerResolution.h"
#include <functional>
#include <optional>

namespace {

// A plain window whose messages are handed to a function: a child of the party window stands
// for one of its controls, a top-level one for the lobby.
class TestWindow {
public:
    TestWindow(HWND parent, std::function<void(UINT)> handle) : handle_(std::move(handle))
    {
        static const char* const kClass = "ChessAnimationTestWindow";
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        wnd_ = CreateWindowExA(0, kClass, "", parent ? WS_CHILD : WS_POPUP, 0, 0, 1, 1, parent, nullptr,
                               wc.hInstance, nullptr);
        SetWindowLongPtrA(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TestWindow()
    {
        if (IsWindow(wnd_)) {
            SetWindowLongPtrA(wnd_, GWLP_USERDATA, 0);
            DestroyWindow(wnd_);
        }
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Get() const { return wnd_; }

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
        if (self && (message == WM_TIMER || message >= WM_APP)) {
            self->handle_(message);
            return 0;
        }
        if (self && message == WM_DESTROY)
            SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        return DefWindowProcA(wnd, message, wParam, lParam);
    }

    std::function<void(UINT)> handle_;
    HWND wnd_;
};

// The board's state as a control of the party window sees it every millisecond.
struct Sample {
    int inFlight;
    int locks;
    bool animating;
    std::string lastRow;
};

class Animation : public Board {
protected:
    // Samples are taken by a child of the party window on a 1 ms timer; during an animation
    // only the animation's own pump can hand it the timer messages.
    void StartProbe(std::function<void()> whileAnimating = nullptr)
    {
        probe_.reset(new TestWindow(chess_->Handle(), [this, whileAnimating](UINT) {
            if (!chess_)
                return;
            const std::string diagram = Diagram();
            samples_.push_back(Sample{desk_->MovesInFlight(), chess_->LockCount(), TTimerResolution::Active() > 0,
                                      diagram.substr(7 * 9, 8)});
            if (samples_.back().animating && whileAnimating && !acted_) {
                acted_ = true;
                whileAnimating();
            }
        }));
        SetTimer(probe_->Get(), 1, 1, nullptr);
    }
    int TimerTasks() { return GetWindowTimer(desk_->Handle())->TaskCount(); }
    // A new party in place of the test's, in the running game.
    void Reopen()
    {
        delete chess_;
        testenv::Pump(20);
        SetUp();
        StartGame();
    }

    std::unique_ptr<TestWindow> probe_;
    std::vector<Sample> samples_;
    bool acted_ = false;
};

TEST_F(Animation, CastlingSlidesKingAndRookTogetherAndUnlocksWhenBothHaveLanded)
{
    StartGame();
    Feed("STAY_FIGURES LIGHT Ke0 La0");
    StartProbe();
    // Queen's side: the king two cells e1-c1, the rook three a1-d1.
    Feed("MOVES L KQ@-1 Q1\x11" "A");
    EXPECT_EQ(desk_->MovesInFlight(), 0);
    EXPECT_EQ(chess_->LockCount(), 0);
    EXPECT_EQ(TTimerResolution::Active(), 0);
    EXPECT_EQ(Diagram().substr(7 * 9, 8), "..KL....");

    bool bothFlew = false, rookAlone = false;
    for (const Sample& s : samples_) {
        if (!s.animating)
            continue;
        EXPECT_EQ(s.locks, s.inFlight) << "a landed move unlocks once, and only then";
        bothFlew |= s.inFlight == 2 && s.lastRow == "L...K...";
        if (s.inFlight == 1) {
            rookAlone = true;
            EXPECT_EQ(s.lastRow, "L.K.....") << "the king lands first, the rook still on its square in the model";
        }
    }
    EXPECT_TRUE(bothFlew);
    EXPECT_TRUE(rookAlone);
    ExpectBoardPainted();
}

TEST_F(Animation, LandedMovesLeaveModelAndScreenAsTheMoveLeavesThem)
{
    struct Case {
        const char* what;
        const char* position; // light figures; dark ones placed below
        TDeskPos dark;
        int darkKind;
        const char* line;
        const char* lastRows;  // rows 0-3 as the diagram writes them
        const char* counted;
    };
    const Case cases[] = {
        {"a rook's capture along the file", "STAY_FIGURES LIGHT Ke0 La0", Pos(0, 0), fkRook, "MOVES L L\x11!-\x18",
         "L.......\n........\n........\n........\n", "AddFigureToCounter(1|4)"},
        {"en passant", "STAY_FIGURES LIGHT Ke0 Pe4", Pos(3, 3), fkPawn, "MOVES L PU(-F",
         "........\n........\n...P....\n........\n", "AddFigureToCounter(1|1)"},
        {"a promotion taking a rook", "STAY_FIGURES LIGHT Ke0 Pc6", Pos(0, 3), fkRook, "MOVES L P7\xA1-H D",
         "...D....\n........\n........\n........\n", "AddFigureToCounter(1|4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reopen();
        Feed(c.position);
        chess_->PlaceFigure(1, c.darkKind, c.dark);
        chess_->RefreshBoard();
        TakeCalls();
        Feed(c.line);
        EXPECT_EQ(Diagram().substr(0, 4 * 9), c.lastRows);
        EXPECT_EQ(TakeCalls("AddFigureToCounter"), Lines{c.counted});
        EXPECT_EQ(chess_->LockCount(), 0);
        testenv::Pump(20);
        ExpectBoardPainted();
    }
}

TEST_F(Animation, BoardTurnedDuringTheSlideLandsTheMoveAtOnce)
{
    StartGame();
    Feed("STAY_FIGURES LIGHT Ke0 La0");
    StartProbe([this] { chess_->FlipBoard(); });
    Feed("MOVES L L\x11\x11-\x18");
    EXPECT_TRUE(acted_);
    EXPECT_TRUE(desk_->IsFlipped());
    EXPECT_EQ(chess_->LockCount(), 0);
    EXPECT_EQ(Diagram().substr(0, 9), "L.......\n");
    testenv::Pump(20);
    ExpectBoardPainted();
}

TEST_F(Animation, MoveThatCannotSlideLandsAtOnceAndUnlocks)
{
    StartGame();
    const auto landsAtOnce = [this](TDeskPos from, TDeskPos to) {
        TMoveUnit move;
        move.From = from;
        move.To = to;
        chess_->ShowMove(move);
        EXPECT_EQ(chess_->LockCount(), 0);
        EXPECT_EQ(desk_->MovesInFlight(), 0);
        EXPECT_EQ(TimerTasks(), 0);
    };
    // No figure on the source square: nothing moves, nothing stays locked.
    landsAtOnce(Pos(4, 4), Pos(3, 4));

    // A skin without figure pictures: the move is made in the model at once.
    TakeCalls();
    TChessSkin& skin = chess_->Skin();
    desk_->SetSkin(TFiguresDeskSkin{skin.GetByID(8)->GetBorder(), nullptr, skin.GetByID(7)->GetImageLevel(),
                                    skin.GetByID(5)->GetImageLevel(), skin.GetByID(6)->GetImageLevel()});
    landsAtOnce(Pos(6, 4), Pos(4, 4));
    EXPECT_EQ(Diagram().substr(4 * 9, 3 * 9), "....P...\n........\nPPPP.PPP\n");
    EXPECT_EQ(TakeCalls("ShowError").size(), 1u) << "the missing picture is reported once";

    // Nor is a figure picked that could not be dragged.
    Feed("WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]");
    Mouse(WM_LBUTTONDOWN, CellCentre(3, 6));
    ASSERT_NE(chess_->GetFigure(3, 6), nullptr);
    EXPECT_FALSE(desk_->IsPicked());
    Mouse(WM_LBUTTONUP, CellCentre(3, 5));
    EXPECT_EQ(TakeSent(), Lines{});
}

TEST_F(Animation, OtherWindowsAreServedDuringTheSlideAndThePartyWindowGoesSafely)
{
    // While the rook slides, the lobby's message comes, or the user closes the window, or the
    // lobby frees the party, or the program ends.
    enum class Act { LobbyLine, Close, LobbyFrees, Quit };
    struct Case {
        const char* what;
        Act act;
        bool windowGoes;
    };
    const Case cases[] = {
        {"a lobby line", Act::LobbyLine, false},
        {"the user closes the window", Act::Close, true},
        {"the lobby frees the party", Act::LobbyFrees, true},
        {"the program ends", Act::Quit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reopen();
        Feed("STAY_FIGURES LIGHT Ke0 La0");
        chess_->PlaceFigure(1, fkRook, Pos(0, 0));
        chess_->QuitConfirmed = true;
        TakeCalls();
        std::optional<Sample> atLobby;
        TestWindow lobby(nullptr, [&](UINT) {
            atLobby = Sample{desk_->MovesInFlight(), chess_->LockCount(), TTimerResolution::Active() > 0, ""};
            if (c.act == Act::LobbyFrees)
                delete chess_;
        });
        const HWND party = chess_->Handle();
        acted_ = false;
        StartProbe([&] {
            if (c.act == Act::Close)
                PostMessageA(party, WM_CLOSE, 0, 0);
            else if (c.act == Act::Quit)
                PostQuitMessage(7);
            else
                PostMessageA(lobby.Get(), WM_APP, 0, 0);
        });
        chess_->PostInput(TInputMessage(chess_->GetPath(), "MOVES L L\x11!-\x18"));
        // The test's own loop, which sees a quit message passed on.
        bool quitAgain = false;
        const DWORD start = GetTickCount();
        while (!(c.windowGoes ? chess_ == nullptr : acted_ && desk_->MovesInFlight() == 0) &&
               GetTickCount() - start < 5000) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                quitAgain |= msg.message == WM_QUIT && msg.wParam == 7;
                DispatchMessageA(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
        EXPECT_TRUE(acted_);
        EXPECT_EQ(IsWindow(party) != FALSE, !c.windowGoes);
        EXPECT_EQ(TTimerResolution::Active(), 0);
        EXPECT_EQ(TakeCalls("AddFigureToCounter"), Lines{"AddFigureToCounter(1|4)"}) << "the capture counted once";
        EXPECT_EQ(quitAgain, c.act == Act::Quit) << "the end of the program is passed on";
        if (c.act == Act::LobbyLine || c.act == Act::LobbyFrees) {
            ASSERT_TRUE(atLobby.has_value());
            EXPECT_EQ(atLobby->inFlight, 1) << "the lobby is served while the rook slides";
            EXPECT_EQ(atLobby->locks, 1);
            EXPECT_TRUE(atLobby->animating);
        }
        if (!chess_)
            Reopen();
        EXPECT_EQ(chess_->LockCount(), 0);
        samples_.clear();
        probe_.reset();
    }
}

TEST_F(Animation, HeldFigureIsDroppedBeforeTheFiguresChangeAndNoMoveLeavesAfterTheGame)
{
    struct Case {
        const char* what;
        const char* line;
    };
    const Case cases[] = {
        {"new figures", "STAY_FIGURES LIGHT Ke0 Pa6 Pe1"},
        {"the end of the game", "GAME_OVER NS Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reopen();
        Feed("WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11\x54]");
        Mouse(WM_LBUTTONDOWN, CellCentre(4, 6));
        ASSERT_TRUE(desk_->IsPicked());
        Mouse(WM_MOUSEMOVE, CellCentre(4, 5));
        Feed(c.line);
        Mouse(WM_LBUTTONUP, CellCentre(4, 5));
        EXPECT_EQ(TakeSent(), Lines{});
        EXPECT_FALSE(desk_->IsPicked());
        EXPECT_NE(GetCapture(), desk_->Handle());
        // The end of the game shows its dialog over the board.
        if (chess_->GameOverDialog())
            chess_->GameOverDialog()->Hide();
        testenv::Pump(20);
        ExpectBoardPainted();
    }

    // A promotion chosen after the game's end sends nothing either.
    Reopen();
    Feed(Lines{"STAY_FIGURES LIGHT Ke0 Pa6", "WAIT_FOR_MOVE L R:05:00 \x17[\x91\x18]"});
    Drag(CellCentre(0, 1), CellCentre(0, 0));
    ASSERT_TRUE(desk_->IsPromotionPending());
    Feed("GAME_OVER NS Y");
    desk_->PromotionChosen(0);
    EXPECT_EQ(TakeSent(), Lines{});
}

DWORD g_stoppedNow = 50000;
DWORD StoppedNow()
{
    return g_stoppedNow;
}

// A task of the window that throws when it fires.
struct TThrowingTask : Timer::ITimerReceiver {
    void OnTimerEvent(Timer::TTimerEvent*) override
    {
        fired = true;
        throw Exception("Сбой задачи");
    }
    bool fired = false;
};

// The animation task goes with its window while another task of the window is due: it fires
// nothing and throws nothing out of its destructor.
TEST(AnimationTaskEnd, GoesWithoutFiringTheWindowsOtherDueTask)
{
    const Timer::TTickSource previous = Timer::SetTickSource(StoppedNow);
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7300));
    TThrowingTask other;
    auto* task = new TAnimationTask(window, Timer::TFireEvent());
    GetWindowTimer(window)->AddTask(&other, 10, false);
    task->Start(1000);
    g_stoppedNow += 50;
    EXPECT_NO_THROW(delete task);
    EXPECT_FALSE(other.fired);
    EXPECT_EQ(FindWindowTimer(window), nullptr);
    Timer::SetTickSource(previous);
}

}
