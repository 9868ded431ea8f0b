#include "TablesKit.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <thread>

using tablestest::TPage;
using Texts = std::vector<std::string>;

namespace {

// The popup menu shown, null when none is.
HWND ShownMenu()
{
    HWND menu = nullptr;
    while ((menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) != nullptr)
        if (IsWindowVisible(menu))
            return menu;
    return nullptr;
}

// Keys typed into the popup menu that the next click brings up, once it is shown.
class TMenuKeys {
public:
    // waitMs: how long a menu is waited for.
    explicit TMenuKeys(std::vector<WPARAM> keys, int waitMs = 5000)
        : keys_(std::move(keys)), waitMs_(waitMs), thread_([this] { Type(); })
    {
    }
    ~TMenuKeys() { Done(); }
    // Waits for the typing to end: whether a menu was shown.
    bool Done()
    {
        if (thread_.joinable())
            thread_.join();
        return shown_;
    }

private:
    void Type()
    {
        HWND menu = nullptr;
        for (int waited = 0; waited < waitMs_ && !menu; waited += 10) {
            Sleep(10);
            menu = ShownMenu();
        }
        shown_ = menu != nullptr;
        for (WPARAM key : keys_) {
            PostMessageA(menu, WM_KEYDOWN, key, 0);
            PostMessageA(menu, WM_KEYUP, key, 0);
            Sleep(20);
        }
    }

    std::vector<WPARAM> keys_;
    const int waitMs_;
    bool shown_ = false;
    std::thread thread_;
};

// The right button on the window point with the keys typed into its menu; whether a menu came.
bool ChooseAt(TPage& t, TPoint at, const std::vector<WPARAM>& keys)
{
    TMenuKeys typing(keys);
    t.Click(at, 2);
    return typing.Done();
}

TEST(TablesMenu, ChosenEntriesGoToTheTableUnderThePointer)
{
    TPage t;
    t.EnterRoom12();
    for (int i = 1; i <= 12; ++i)
        t.Line("UPD_TABLE " + std::to_string(i) + " ES 0 0");
    t.Line("UPD_TABLE 20 WS 1 0 L:R:anna:3");
    ASSERT_TRUE(IsWindowVisible(t.host.ScrollBar())) << "the list scrolls";

    EXPECT_TRUE(ChooseAt(t, t.Centre("1"), {VK_DOWN, VK_DOWN, VK_RETURN}));
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG 12 1 START_GAME DARK"});

    t.host.Send(WM_KEYDOWN, VK_END);
    t.host.Send(WM_KEYUP, VK_END);
    EXPECT_TRUE(ChooseAt(t, t.Centre("11"), {VK_DOWN, VK_RETURN}));
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG 12 11 START_GAME LIGHT"}) << "scrolled down";

    const TRect waiting = t.page->WindowRect(t.Item("20"));
    EXPECT_TRUE(ChooseAt(t, TPoint(waiting.left + 50, waiting.top + 50), {VK_DOWN, VK_DOWN, VK_RETURN}));
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG - - GET_PLAYER_INFO_EX anna"}) << "past the separator";

    EXPECT_TRUE(ChooseAt(t, t.Centre("10"), {VK_ESCAPE}));
    EXPECT_TRUE(t.sender.Take().empty()) << "no entry chosen";
}

TEST(TablesMenu, ARightReleaseOverEmptySpaceShowsNoMenu)
{
    TPage t;
    t.EnterRoom12();
    t.Line("UPD_TABLE 1 ES 0 0");
    const TPoint table = t.Centre("1");
    t.host.Mouse(WM_RBUTTONDOWN, table.x, table.y);
    t.host.Mouse(WM_RBUTTONUP, 590, 390);
    testenv::Pump(200);
    EXPECT_FALSE(ShownMenu());
    EXPECT_TRUE(t.sender.Take().empty());
}

// A right press on a table released over another item: no click on either, so no menu, which
// would be the pressed table's but act on the other item.
TEST(TablesMenu, ARightReleaseOverAnotherItemShowsNoMenu)
{
    TPage t;
    t.EnterRoom12();
    t.Line("UPD_TABLE 1 ES 0 0");
    t.Line("UPD_TABLE 2 PS 0 1 L:R:anna:3 D:R:boris:0");
    const TPoint pressed = t.Centre("1");
    for (const char* over : {"2", "back"}) {
        const TPoint release = std::string(over) == "back" ? t.Centre(t.Back()) : t.Centre(over);
        TMenuKeys typing({VK_DOWN, VK_RETURN}, 1000);
        t.host.Mouse(WM_RBUTTONDOWN, pressed.x, pressed.y);
        t.host.Mouse(WM_RBUTTONUP, release.x, release.y);
        EXPECT_FALSE(typing.Done()) << over;
        EXPECT_TRUE(t.sender.Take().empty()) << over;
    }
    EXPECT_EQ(t.page->Level(), 1);
    EXPECT_TRUE(ChooseAt(t, t.Centre("1"), {VK_DOWN, VK_RETURN})) << "a click on the table still has its menu";
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG 12 1 START_GAME LIGHT"});
}

}
