/*
 * Drives TWinScroller input through a THostWindow. It checks the scroll position, the probes'
 * logged "<name> <event> <x> <y> <button>" lines, and any exception the host caught. TTall fills a
 * 300-pixel-wide, 200-pixel-high window with 100 x 50 probes. The tests send keys, wheel notches
 * and mouse messages, and one calls WndProc directly to check which messages count as handled.
 */
#include "GlyphsKit.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "TWinScroller.h"

#include <gtest/gtest.h>
#include <stdexcept>


namespace {

// Ten items of 100 x 50 in a window of 300 x 200: two a row, five rows, 140 pixels to scroll.
struct TTall : glyphtest::TProbeList {
    // Rows start at 15 + 65 k, so the fifth row ends at 325. Adding the 15 margin gives 340, which
    // is 140 more than the window's 200.
    explicit TTall(int count = 10) : TProbeList(300, 200, count) {}
};

TEST(ScrollerInput, KeysScrollThirtyPixelsAtFirstAndThreeWhileHeld)
{
    // Traced: a key-down at the start or right after a key-up moves 30, and any later key-down
    // moves 3. So a WM_KILLFOCUS or an 'A' press in between leaves the next arrow moving only 3
    // (66 to 63, 33 to 36). End and Home jump to 140 and 0, and moves stop at both ends.
    struct TStep {
        UINT message;
        WPARAM key;
        int position;
    } steps[] = {
        {WM_KEYDOWN, VK_DOWN, 30}, {WM_KEYDOWN, VK_DOWN, 33}, {WM_KEYDOWN, VK_NEXT, 36}, {WM_KEYUP, VK_NEXT, 36},
        {WM_KEYDOWN, VK_NEXT, 66}, {WM_KEYUP, VK_NEXT, 66},   {WM_KILLFOCUS, 0, 66},     {WM_KEYDOWN, VK_UP, 63},
        {WM_KEYUP, VK_UP, 63},     {WM_KEYDOWN, VK_PRIOR, 33}, {WM_KEYUP, VK_PRIOR, 33}, {WM_KEYDOWN, 'A', 33},
        {WM_KEYDOWN, VK_DOWN, 36}, {WM_KEYDOWN, VK_END, 140}, {WM_KEYDOWN, VK_DOWN, 140}, {WM_KEYDOWN, VK_HOME, 0},
        {WM_KEYDOWN, VK_UP, 0},
    };
    TTall t;
    int i = 0;
    for (const TStep& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        t.host.Send(s.message, s.key);
        EXPECT_EQ(t.Position(), s.position);
    }
}

TEST(ScrollerInput, WheelScrollsThirtyPixelsANotch)
{
    struct TStep {
        short delta;
        int position;
    } steps[] = {{-120, 30}, {-240, 60}, {120, 30}, {120, 0}, {120, 0}, {-1, 30}};
    TTall t;
    for (const TStep& s : steps) {
        SCOPED_TRACE("delta " + std::to_string(s.delta));
        EXPECT_EQ(t.host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, s.delta), MAKELPARAM(50, 50)), 0);
        EXPECT_EQ(t.Position(), s.position);
    }
    // Ten line steps come back to where the content stands: items are hit where they are shown.
    t.host.Mouse(WM_LBUTTONUP, 20, 15);
    // At position 30, window point (20,15) is content point (20,45), which is 5 and 30 into A at
    // (15,15).
    EXPECT_EQ(t.log, std::vector<std::string>{"A up 5 30 0"});

    // Two items fit in the window, so neither wheel nor key moves it, and the click lands 5,5 into
    // A.
    TTall fits(2);
    fits.host.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, -120));
    fits.host.Send(WM_KEYDOWN, VK_DOWN);
    fits.host.Mouse(WM_LBUTTONUP, 20, 20);
    EXPECT_EQ(fits.log, std::vector<std::string>{"A up 5 5 0"});
}

// The pressed item gets the mouse-up wherever it happens, while it is still in the list.
TEST(ScrollerInput, MouseUpGoesToThePressedItem)
{
    enum TAction { LDown, LUp, RDown, RUp, DblClick, RemoveA, ThrowingB, LoseFocus };
    struct TStep {
        TAction action;
        int x, y;
    };
    // Case by case: after A is removed, B moves to (15,15) and takes the release. A press that
    // throws leaves A as the pressed item. After focus is lost, the release goes to the item under
    // the pointer.
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        std::vector<std::string> log;
    } cases[] = {
        {"down on one, up on another", {{LDown, 20, 20}, {LUp, 140, 30}}, {"A down 5 5 0", "A up 125 15 0"}},
        {"right button", {{RDown, 140, 30}, {RUp, 145, 31}}, {"B down 10 15 2", "B up 15 16 2"}},
        {"up beside every item", {{LDown, 20, 20}, {LUp, 250, 150}}, {"A down 5 5 0", "A up 235 135 0"}},
        {"down on nothing", {{LDown, 250, 150}, {LUp, 140, 30}}, {"B up 10 15 0"}},
        {"pressed item removed", {{LDown, 20, 20}, {RemoveA, 0, 0}, {LUp, 20, 20}}, {"A down 5 5 0", "B up 5 5 0"}},
        {"pressed item removed, up on nothing",
         {{LDown, 20, 20}, {RemoveA, 0, 0}, {LUp, 250, 150}},
         {"A down 5 5 0"}},
        {"a failing down keeps the item pressed before",
         {{LDown, 20, 20}, {ThrowingB, 0, 0}, {LDown, 140, 30}, {LUp, 140, 30}},
         {"A down 5 5 0", "A up 125 15 0"}},
        {"focus lost", {{LDown, 20, 20}, {LoseFocus, 0, 0}, {LUp, 140, 30}}, {"A down 5 5 0", "B up 10 15 0"}},
        {"double click on the item under the pointer", {{DblClick, 140, 30}}, {"B dblclick 10 15 0"}},
        {"double click on the pressed item", {{LDown, 20, 20}, {DblClick, 140, 30}},
         {"A down 5 5 0", "A dblclick 125 15 0"}},
    };
    // A fresh list of three for each case: (20,20) is 5,5 into A at (15,15), (140,30) is 10,15
    // into B at (130,15), and (250,150) hits no item. Left-button events log button 0,
    // right-button events log 2.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTall t(3);
        for (const TStep& s : c.steps) {
            switch (s.action) {
            // A handled press reports a result of 0 through the host.
            case LDown: EXPECT_EQ(t.host.Mouse(WM_LBUTTONDOWN, s.x, s.y), 0); break;
            case LUp: t.host.Mouse(WM_LBUTTONUP, s.x, s.y); break;
            case RDown: t.host.Mouse(WM_RBUTTONDOWN, s.x, s.y); break;
            case RUp: t.host.Mouse(WM_RBUTTONUP, s.x, s.y); break;
            case DblClick: t.host.Mouse(WM_LBUTTONDBLCLK, s.x, s.y); break;
            case RemoveA: t.list.RemoveItem(t.items[0]); break;
            // Only sets the flag; B throws on its next press, and the host catches the exception.
            case ThrowingB: t.items[1]->throwOnDown = true; break;
            case LoseFocus: t.host.Send(WM_KILLFOCUS); break;
            }
        }
        EXPECT_EQ(t.log, c.log);
        const std::exception_ptr thrown = t.host.TakeException();
        // Only the case whose name contains "failing" expects the host to have kept an exception.
        const bool expectThrow = std::string(c.name).find("failing") != std::string::npos;
        EXPECT_EQ(thrown != nullptr, expectThrow);
        if (thrown) {
            // The kept exception is the std::runtime_error from TProbe::OnMouseDown.
            EXPECT_THROW(std::rethrow_exception(thrown), std::runtime_error);
        }
    }
}

// Every handled message reports itself handled without a result; the rest go to the host.
TEST(ScrollerInput, HandledMessagesLeaveTheResultAlone)
{
    TTall t(3);
    // A 4 x 4 memory bitmap with one marked pixel: erasing the background on WM_ERASEBKGND would
    // change pixel (1,1).
    GdiScope::TWindowDC screen(nullptr);
    GdiScope::TMemoryDC dc(screen.Get());
    GdiScope::TObject bitmap(CreateCompatibleBitmap(screen.Get(), 4, 4));
    dc.Select(bitmap.Get());
    SetPixel(dc.Get(), 1, 1, RGB(1, 2, 3));
    struct TCase {
        UINT message;
        WPARAM wParam;
        bool handled;
    } cases[] = {
        {WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), true},
        {WM_SETFOCUS, 0, true},
        {WM_HSCROLL, SB_LINEDOWN, true},
        {WM_KEYUP, VK_DOWN, true},
        {WM_MOUSEMOVE, 0, true},
        {WM_CHAR, 'a', false},
        {WM_RBUTTONDBLCLK, 0, false},
        {WM_MBUTTONDOWN, 0, false},
        {WM_SETCURSOR, 0, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE("message " + std::to_string(c.message));
        // A sentinel: WndProc must leave *result untouched whether it handles the message or not.
        LRESULT result = 12345;
        // (250,150) lies beside every item, so the mouse messages hit none.
        EXPECT_EQ(t.list.WndProc(c.message, c.wParam, MAKELPARAM(250, 150), &result), c.handled);
        EXPECT_EQ(result, 12345);
    }
    EXPECT_EQ(GetPixel(dc.Get(), 1, 1), RGB(1, 2, 3)) << "the background is not erased";
}

}
