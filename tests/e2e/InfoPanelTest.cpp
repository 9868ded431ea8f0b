#include "LobbyClient.h"
#include "MouseInput.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

// The information panel of the real ZarvoClient.exe, opened with the menu's keys, the server's
// players list and the panel's buttons, clicked with the mouse. No browser engine here: the web
// tabs keep their browsers hidden. The panel is the parent window of the tab control.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");
const int AllPlayersTab = 1, Top100Tab = 2;
// Pictures 1 and 2 of the lobby's list on the web tabs, and the line colour of the hide button's.
const COLORREF DiscGreen = RGB(0, 160, 0), SquareGreen = RGB(0, 128, 0), CrossGrey = RGB(64, 64, 64);

struct Panel {
    explicit Panel(const LobbyWindow& lobby) : lobby(lobby)
    {
        const std::vector<HWND> tabs = lobby.Children("SysTabControl32");
        if (tabs.size() != 1)
            throw std::runtime_error("no single tab control in the lobby");
        tab = tabs[0];
        wnd = GetParent(tab);
    }
    bool Shown() const { return IsWindowVisible(wnd) != FALSE; }
    int Height() const
    {
        RECT r{};
        GetWindowRect(wnd, &r);
        return r.bottom - r.top;
    }
    int Tab() const { return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)); }
    std::string Heading() const
    {
        for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[32] = "", text[256] = "";
            GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, "Static") == 0) {
                GetWindowTextA(child, text, sizeof text);
                return text;
            }
        }
        return "(no heading)";
    }
    // The panel's buttons from left to right: maximise, hide.
    HWND Button(int index) const
    {
        std::vector<HWND> buttons;
        for (HWND child = GetWindow(wnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[32] = "";
            GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, "Button") == 0)
                buttons.push_back(child);
        }
        std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) {
            RECT ra{}, rb{};
            GetWindowRect(a, &ra);
            GetWindowRect(b, &rb);
            return ra.left < rb.left;
        });
        if (buttons.size() != 2)
            throw std::runtime_error("the panel has not its two buttons");
        return buttons[static_cast<size_t>(index)];
    }
    // A left click in the middle of the control, through the input queue as the mouse gives it.
    void Click(HWND control) const
    {
        RECT r{};
        GetClientRect(control, &r);
        MouseClicks(lobby.Handle(), control, {r.right / 2, r.bottom / 2}, false);
    }
    // Open, as high as given, on the tab with its heading, its web browsers hidden.
    bool WaitOpen(int height, int tabIndex, const std::string& heading) const
    {
        return testenv::WaitFor([&] {
            return Shown() && Height() == height && Tab() == tabIndex && Heading() == heading && !BrowserShown();
        });
    }
    // Where the pixels of the colour lie, as shown on screen: their count and mean x in the
    // control's window; the tab row is the strip below the shown page.
    struct Spot {
        int count = 0;
        int meanX = -1;
    };
    Spot InTabRow(COLORREF colour) const
    {
        RECT tabs{}, page{};
        GetWindowRect(tab, &tabs);
        for (HWND sheet = GetWindow(tab, GW_CHILD); sheet; sheet = GetWindow(sheet, GW_HWNDNEXT))
            if (IsWindowVisible(sheet))
                GetWindowRect(sheet, &page);
        return Find(tab, colour, page.bottom - tabs.top);
    }
    Spot InButton(int index, COLORREF colour) const { return Find(Button(index), colour, 0); }
    static Spot Find(HWND wnd, COLORREF colour, int fromY)
    {
        const testenv::Capture shown = testenv::CaptureWindow(wnd);
        Spot spot;
        long sumX = 0;
        for (int y = std::max(0, fromY); y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x)
                if (shown.At(x, y) == colour) {
                    ++spot.count;
                    sumX += x;
                }
        if (spot.count)
            spot.meanX = static_cast<int>(sumX / spot.count);
        return spot;
    }
    bool BrowserShown() const
    {
        for (HWND browser : lobby.Children("TZarvoWebBrowser"))
            if (IsWindowVisible(browser))
                return true;
        return false;
    }

    const LobbyWindow& lobby;
    HWND tab = nullptr;
    HWND wnd = nullptr;
};

TEST(InfoPanelE2E, KeysListsAndButtonsOpenHideMaximiseAndRestoreThePanel)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) +
                               "expect CHAT_MSG рейтинг\n"
                               "send START_RU 2\n"
                               "send RU bob 1500,5 3 4\n"
                               "send RU carol 1400,0 1 2\n"
                               "send END_RU\n"
                               "expect CHAT_MSG конец\n");
    LobbyClient client("info-panel", server, IDOK);
    const LobbyWindow& lobby = *client.lobby;
    Panel panel(lobby);
    EXPECT_FALSE(panel.Shown());
    testenv::SaveScreenshot(lobby.Handle(), "info-panel-1-lobby.png");

    lobby.PressCtrl('A');
    EXPECT_TRUE(panel.WaitOpen(182, AllPlayersTab, "Все игроки")) << panel.Height() << " " << panel.Heading();
    EXPECT_EQ(lobby.Children("TZarvoWebBrowser").size(), 1u) << "the tab's browser, hidden";
    testenv::SaveScreenshot(lobby.Handle(), "info-panel-2-all-players.png");

    // The web tabs' pictures, a green disc and a green square, in their tabs' order after the
    // deferred games' tab; the hide button's cross.
    Panel::Spot disc, square;
    EXPECT_TRUE(testenv::WaitFor([&] {
        disc = panel.InTabRow(DiscGreen);
        square = panel.InTabRow(SquareGreen);
        return disc.count >= 30 && square.count >= 30;
    })) << disc.count << " " << square.count;
    EXPECT_LT(disc.meanX, square.meanX);
    EXPECT_GT(disc.meanX, 100) << "not on the first tab";
    EXPECT_GE(panel.InButton(1, CrossGrey).count, 12) << "the hide button's cross";
    testenv::SaveScreenshot(panel.tab, "info-panel-tab-pictures.png");
    testenv::SaveScreenshot(panel.Button(1), "info-panel-hide-button.png");

    lobby.PressCtrl('T');
    EXPECT_TRUE(panel.WaitOpen(182, Top100Tab, "Топ 100")) << panel.Height() << " " << panel.Heading();
    EXPECT_EQ(lobby.Children("TZarvoWebBrowser").size(), 2u);
    testenv::SaveScreenshot(lobby.Handle(), "info-panel-3-top100.png");

    panel.Click(panel.Button(1));
    EXPECT_TRUE(testenv::WaitFor([&] { return !panel.Shown(); }));
    testenv::SaveScreenshot(lobby.Handle(), "info-panel-4-hidden.png");

    lobby.Say("рейтинг");
    EXPECT_TRUE(panel.WaitOpen(182, AllPlayersTab, "Все игроки")) << panel.Height() << " " << panel.Heading();
    testenv::SaveScreenshot(lobby.Handle(), "info-panel-5-players-list.png");

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        panel.Click(panel.Button(0));
        EXPECT_TRUE(testenv::WaitFor([&] { return panel.Height() > 300; })) << "over the game area";
        testenv::SaveScreenshot(lobby.Handle(), "info-panel-6-maximised-" + std::to_string(round) + ".png");
        panel.Click(panel.Button(0));
        EXPECT_TRUE(panel.WaitOpen(182, AllPlayersTab, "Все игроки")) << panel.Height();
        testenv::SaveScreenshot(lobby.Handle(), "info-panel-7-restored-" + std::to_string(round) + ".png");
    }

    EXPECT_TRUE(client.answerer->Boxes().empty()) << "no box";
    EXPECT_TRUE(client.process->Running());
    lobby.Say("конец");
    const testenv::FakeServer::Result result = server.Finish();
    EXPECT_TRUE(result.passed) << result.message;
}

}
