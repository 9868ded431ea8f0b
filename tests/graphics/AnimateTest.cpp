/*
 * Checks how TAnimateTbl moves along the points it is given, clamps to bounds, draws its sprite
 * through a mask over a real window and puts the ground back, and how TAnimators steps due
 * animations. Animations made with a null window test only position arithmetic and the start and
 * finish notifications. TScene builds a topmost window painted with a per-pixel pattern, a masked
 * sprite sheet and an animation on that window. The drawing tests compare every pixel the window
 * shows with a model of ground and sprite.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GraphicsKit.h"
#include "Graphics/TAnimateTbl/TAnimators.h"
#include "support/TestEnv.h"

using namespace gfxtest;

namespace {

const COLORREF kKey = RGB(255, 0, 255);
const COLORREF kSprite = RGB(200, 30, 30);
const int kW = 80;
const int kH = 60;

// Every pixel gets its own colour, so ground put back one pixel off is caught; for x < 80 and y <
// 60 the channels stay within a byte (3 * 79 = 237, 4 * 59 = 236, 90 + 99 = 189).
COLORREF Ground(int x, int y)
{
    return RGB(3 * x, 4 * y, 90 + (x ^ y) % 100);
}

// Counts the notifications of an animation.
struct TRecorder {
    int starts = 0;
    int finishes = 0;
    void Started(TAnimateTbl*) { ++starts; }
    void Finished(TAnimateTbl*) { ++finishes; }
    // The events hold this recorder's address, so it must still exist whenever a Step fires them.
    void Bind(TAnimateTbl& animation)
    {
        animation.OnStart = TAnimateEvent(this, &TRecorder::Started);
        animation.OnFinish = TAnimateEvent(this, &TRecorder::Finished);
    }
};

// A visible top-level window painted with the ground pattern.
class TGroundWindow {
public:
    TGroundWindow()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "GraphicsTestGround";
        // The result is not checked: a second scene registers the same class again, which fails
        // while the class from the first call stays usable.
        RegisterClassA(&wc);
        // Topmost, in a corner of the screen where the windows of other test programs do not go.
        m_Wnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 1180, 940, kW, kH,
                                nullptr, nullptr, wc.hInstance, nullptr);
        testenv::Pump(50);
        auto ground = MakeBitmap(kW, kH, Ground);
        HDC dc = GetDC(m_Wnd);
        // The ground goes straight to the window's DC, outside any WM_PAINT, so it stays only as
        // long as nothing covers or repaints that part of the screen; hence the topmost corner
        // window.
        BitBlt(dc, 0, 0, kW, kH, ground->GetBitmapDC(), 0, 0, SRCCOPY);
        ReleaseDC(m_Wnd, dc);
    }
    ~TGroundWindow() { DestroyWindow(m_Wnd); }
    HWND Get() const { return m_Wnd; }
    // Reads back what is on screen, row by row from the top, so index y * kW + x is pixel (x, y).
    std::vector<COLORREF> Shown() const
    {
        auto copy = MakeSolid(kW, kH, 0);
        HDC dc = GetDC(m_Wnd);
        BitBlt(copy->GetBitmapDC(), 0, 0, kW, kH, dc, 0, 0, SRCCOPY);
        ReleaseDC(m_Wnd, dc);
        return Pixels(*copy);
    }

private:
    HWND m_Wnd;
};

// A sheet with a 10 x 10 sprite at (10, 0): a 6 x 6 square in the key colour's frame.
std::unique_ptr<TBitmapTbl> SpriteSheet()
{
    // The left 10 x 10 cell is all key colour; the right cell has the sprite square at columns 2
    // to 7 and rows 2 to 7.
    auto sheet = MakeBitmap(20, 10, [](int x, int y) {
        const int sx = x - 10;
        return sx >= 2 && sx < 8 && y >= 2 && y < 8 ? kSprite : kKey;
    });
    sheet->CreateMask(kKey);
    return sheet;
}

// The ground window with an animation whose sprite is the sheet's 10 x 10 cell.
struct TScene {
    // Members are built in declaration order, so the window exists before the animation is
    // constructed on its handle, whatever the order of the initialiser list.
    TScene() : sheet(SpriteSheet()), animation(window.Get())
    {
        TRect cell(10, 0, 20, 10);
        EXPECT_TRUE(animation.SetSprite(window.Get(), sheet.get(), &cell));
    }
    TGroundWindow window;
    std::unique_ptr<TBitmapTbl> sheet;
    TAnimateTbl animation;
};

// What the window should show with the sprite cell's top left at the given point: the square where
// the sheet has sprite pixels, the ground wherever the key colour leaves it transparent.
COLORREF SpriteAt(int x, int y, TPointTbl at)
{
    const int sx = x - at.x, sy = y - at.y;
    return sx >= 2 && sx < 8 && sy >= 2 && sy < 8 ? kSprite : Ground(x, y);
}

}

TEST(Animate, HorizontalSegmentTwoMovesATick)
{
    TAnimateTbl animation(nullptr);
    TRecorder recorder;
    recorder.Bind(animation);
    // With no bounds nothing is clamped, so AddPoint reports false, as ClampToBounds does below.
    EXPECT_FALSE(animation.AddPoint(TPointTbl(10, 0)));
    // Two moves a Step from 0: 2, 4, 6, 8, 10; the sixth Step stays at 10 and uses up the point,
    // and only the seventh returns false and sends OnFinish.
    const int expected[] = {2, 4, 6, 8, 10, 10};
    for (int x : expected) {
        ASSERT_TRUE(animation.Step());
        EXPECT_EQ(TPointTbl(x, 0), animation.GetPosition());
        EXPECT_EQ(0, recorder.finishes);
    }
    EXPECT_EQ(1, recorder.starts);
    EXPECT_FALSE(animation.Step());
    EXPECT_EQ(1, recorder.finishes);
    EXPECT_EQ(1, recorder.starts);
}

TEST(Animate, ZeroSegmentAndDiagonalPath)
{
    TAnimateTbl still(nullptr);
    still.AddPoint(TPointTbl(0, 0));
    // A point where the animation already is still takes one Step to be used up.
    EXPECT_TRUE(still.Step());
    EXPECT_FALSE(still.Step()) << "the point was removed at the first call";

    TAnimateTbl walker(nullptr);
    walker.SetStepsPerTick(1);
    walker.AddPoint(TPointTbl(3, -5));
    walker.AddPoint(TPointTbl(-4, -5));
    TPointTbl previous = walker.GetPosition();
    int calls = 0;
    bool reachedFirst = false;
    while (walker.Step()) {
        const TPointTbl now = walker.GetPosition();
        // With one move a tick, each Step changes one coordinate by at most one, so a diagonal
        // segment goes as a staircase.
        EXPECT_LE(std::abs(now.x - previous.x) + std::abs(now.y - previous.y), 1) << "one coordinate a move";
        reachedFirst = reachedFirst || now == TPointTbl(3, -5);
        previous = now;
        // A guard so that an animation that never finishes fails the test instead of hanging it.
        ASSERT_LT(++calls, 100);
    }
    EXPECT_TRUE(reachedFirst);
    EXPECT_EQ(TPointTbl(-4, -5), previous);
}

TEST(Animate, ClampToBounds)
{
    TScene scene;
    TAnimateTbl& animation = scene.animation;
    int x = 50, y = 50;
    EXPECT_FALSE(animation.ClampToBounds(x, y)) << "no bounds";

    animation.SetBounds(TRect(0, 0, 100, 100));
    struct Case {
        int x, y;
        bool clamped;
        int cx, cy;
    };
    // The sprite is 10 pixels wide, so in bounds of 0 to 100 the highest position is 90: 95
    // becomes 90 and 93 becomes 90. A coordinate already at 0 counts as clamped, while 89 and 1 do
    // not.
    const Case cases[] = {{50, 50, false, 50, 50}, {0, 50, true, 0, 50}, {95, 50, true, 90, 50},
                          {-7, 93, true, 0, 90}, {89, 1, false, 89, 1}};
    for (const Case& c : cases) {
        int cx = c.x, cy = c.y;
        EXPECT_EQ(c.clamped, animation.ClampToBounds(cx, cy)) << c.x << "," << c.y;
        EXPECT_EQ(c.cx, cx);
        EXPECT_EQ(c.cy, cy);
    }
    // The point lies outside the bounds, so AddPoint reports it as clamped.
    EXPECT_TRUE(animation.AddPoint(TPointTbl(120, 40)));
}

// The sprite is drawn through its mask at each position, and the ground under it comes back
// exactly once it has moved on or is hidden.
TEST(Animate, SpriteMovesAndTheGroundIsRestored)
{
    TScene scene;
    TGroundWindow& window = scene.window;
    TAnimateTbl& animation = scene.animation;
    const auto ground = Expected(kW, kH, Ground);
    ASSERT_EQ(ground, window.Shown()) << "the window shows what was painted";
    animation.SetHotSpot(-5, -5);
    animation.SetStepsPerTick(3);
    // With the hot spot at (-5, -5), MoveTo(10, 8) puts the sprite at (5, 3); MoveTo draws at
    // once, as the check that follows needs no Draw call.
    animation.MoveTo(10, 8);
    EXPECT_EQ(TPointTbl(5, 3), animation.GetPosition());
    EXPECT_EQ(Expected(kW, kH, [](int x, int y) { return SpriteAt(x, y, TPointTbl(5, 3)); }), window.Shown());

    animation.AddPoint(TPointTbl(30, 3));
    animation.AddPoint(TPointTbl(30, 40));
    int steps = 0;
    // At three moves a tick the sprite goes right to (30, 3) and then down to (30, 40), and after
    // each Draw the whole window must show ground plus sprite only at the new position.
    while (animation.Step()) {
        animation.Draw();
        const TPointTbl at = animation.GetPosition();
        ASSERT_EQ(Expected(kW, kH, [at](int x, int y) { return SpriteAt(x, y, at); }), window.Shown())
            << "step " << steps << " at " << at.x << "," << at.y;
        ASSERT_LT(++steps, 100);
    }
    EXPECT_EQ(TPointTbl(30, 40), animation.GetPosition());
    animation.Hide();
    EXPECT_EQ(ground, window.Shown());
}

TEST(Animate, ARepaintedWindowIsNotPaintedOver)
{
    TScene scene;
    TGroundWindow& window = scene.window;
    TAnimateTbl& animation = scene.animation;
    animation.MoveTo(0, 0);

    // The owner repaints a part that the sprite covers, in a new colour.
    HDC dc = GetDC(window.Get());
    RECT repainted{0, 0, 20, 20};
    FillRect(dc, &repainted, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window.Get(), dc);
    // The white square lies under the sprite at (0, 0); after these calls, moving away and hiding
    // must keep the white instead of restoring the ground saved before it.
    animation.WindowRepainted(true, TRect(0, 0, 20, 20));
    animation.WindowRepainted(false, TRect(40, 40, 50, 50));
    animation.WindowRepainted(false, TRect(0, 0, 20, 20));
    animation.MoveTo(30, 30);
    animation.Hide();
    const auto shown = window.Shown();
    EXPECT_EQ(RGB(255, 255, 255), shown[5 * kW + 5]) << "the old ground was not put back over the repaint";
    // The ground at the last position is restored as usual.
    EXPECT_EQ(Ground(35, 35), shown[35 * kW + 35]);
}

TEST(Animators, TickStepsDueAnimationsAndDeletesFinishedOnes)
{
    TAnimators list;
    TRecorder idleRecorder;
    auto* idle = new TAnimateTbl(nullptr);
    idleRecorder.Bind(*idle);
    idle->AddPoint(TPointTbl(5, 0));
    list.Add(idle);
    bool allIdle = false;
    list.Tick(allIdle);
    EXPECT_TRUE(allIdle);
    // An animation with interval 0 is never stepped, and the list still reports all idle.
    EXPECT_EQ(0, idleRecorder.starts) << "interval 0 never steps";

    TRecorder recorder;
    auto* moving = new TAnimateTbl(nullptr);
    recorder.Bind(*moving);
    moving->SetInterval(1);
    moving->AddPoint(TPointTbl(4, 0));
    list.Add(moving);
    int ticks = 0;
    // Sleeping 2 ms makes the 1 ms interval due at every Tick.
    do {
        Sleep(2);
        list.Tick(allIdle);
        ASSERT_LT(++ticks, 50);
    } while (recorder.finishes == 0);
    EXPECT_EQ(1, recorder.starts);
    EXPECT_EQ(4, ticks) << "two ticks of two moves, the exact point, then the end";
    EXPECT_TRUE(allIdle);
    // The finished animation was taken out of the list by Tick, so removing it again finds
    // nothing.
    EXPECT_FALSE(list.Remove(moving, false)) << "a finished animation leaves the list";

    TAnimateTbl outside(nullptr);
    EXPECT_FALSE(list.Remove(&outside, false));
    EXPECT_TRUE(list.Remove(idle, true));
}

TEST(Animators, AnIntervalNotYetDueIsNotIdle)
{
    TAnimators list;
    auto* slow = new TAnimateTbl(nullptr);
    slow->SetInterval(100000);
    slow->AddPoint(TPointTbl(1, 1));
    auto* fast = new TAnimateTbl(nullptr);
    fast->SetInterval(1);
    fast->AddPoint(TPointTbl(50, 50));
    list.Add(slow);
    list.Add(fast);
    bool allIdle = true;
    list.Tick(allIdle);
    EXPECT_FALSE(allIdle);
    // Both are stepped at the first tick, and the slow one reaches (1, 1) in that single tick.
    EXPECT_EQ(TPointTbl(1, 1), slow->GetPosition()) << "the first tick steps both";
    Sleep(2);
    // Only the fast one is due now; the slow one still waiting keeps the list from being idle.
    list.Tick(allIdle);
    EXPECT_FALSE(allIdle);
    EXPECT_EQ(TPointTbl(1, 1), slow->GetPosition());
    EXPECT_NE(TPointTbl(1, 1), fast->GetPosition());
}

TEST(Animate, ANewSpriteReplacesTheShownOne)
{
    TScene scene;
    scene.animation.MoveTo(20, 20);
    // The sheet's first cell is all transparent: only the ground may be left.
    TRect blank(0, 0, 10, 10);
    // Switching to the empty cell must erase the sprite shown at (20, 20).
    ASSERT_TRUE(scene.animation.SetSprite(scene.window.Get(), scene.sheet.get(), &blank));
    EXPECT_EQ(Expected(kW, kH, Ground), scene.window.Shown());
    scene.animation.MoveTo(40, 20);
    scene.animation.Hide();
    EXPECT_EQ(Expected(kW, kH, Ground), scene.window.Shown());
}
