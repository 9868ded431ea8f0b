#include "ClientProcess.h"
#include "LobbyClient.h"
#include "support/BgSkin.h"
#include "support/ClubPictures.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The backgammon tables browser, BG\Kel_TBL.dll of the program folder, in the lobby of the real
// ZarvoClient.exe against the scripted fake server: mouse clicks as the panel receives them, keys
// for the menus through the system's input.
namespace {

const uint32_t kClubColour = 0x40A040;

// Every line for the browser as the server sends it.
std::string Bg(const std::string& room, const std::string& table, const std::string& text)
{
    return "send SERVER_RESPONCE BG " + room + " " + table + " " + text + "\n";
}

// A client with the BG club's picture and the browser's skin in its folder, logged in to the server.
struct TTablesClient {
    TTablesClient(const testenv::FakeServer& server, bool skin = true) : folder("tables-browser")
    {
        folder.WriteSavedLogin(server.Port(), "alice", "secret");
        folder.AddFile(testenv::BinDir() + "BG\\Kel_TBL.dll", "BG\\Kel_TBL.dll");
        clubpictures::WriteClubPicture(folder.Path(), "BG", clubpictures::Plain(48, 48, kClubColour));
        if (skin)
            bgskin::WriteBgSkin(folder.Path());
        process = folder.Start();
        answerer.reset(new testenv::DialogAnswerer(process->Id(), IDOK));
        lobby.reset(new LobbyWindow(process->Id(), "alice"));
        if (!lobby->WaitForChat("[1] bob >>до"))
            throw std::runtime_error("no chat line in the lobby: " + lobby->Chat());
        lobby->Say("привет");
        const std::vector<HWND> panels = lobby->Children("TPanelDisp");
        if (panels.size() != 1)
            throw std::runtime_error("no game panel");
        panel = panels[0];
    }

    // Whether the panel shows the colour (0xRRGGBB) at the panel point, waiting for it a while.
    bool Shows(int x, int y, uint32_t rgb, DWORD timeoutMs = 10000) const
    {
        const COLORREF colour = RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
        return testenv::WaitFor([&] { return testenv::CaptureWindow(panel).At(x, y) == colour; }, timeoutMs);
    }

    // A press and release of the button at the panel point, as the panel receives them.
    void Click(int x, int y, bool right = false) const
    {
        SetForegroundWindow(lobby->Handle());
        testenv::WaitFor([&] { return GetForegroundWindow() == lobby->Handle(); }, 5000);
        PostMessageA(panel, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(panel, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        testenv::Pump(100);
    }

    // The left button's double click at the panel point.
    void DoubleClick(int x, int y) const
    {
        Click(x, y);
        PostMessageA(panel, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        testenv::Pump(100);
    }

    // Keys pressed and released, to whatever window has the keyboard (a menu that is up).
    void Type(const std::vector<WORD>& keys) const
    {
        for (WORD key : keys) {
            INPUT inputs[2] = {};
            for (INPUT& input : inputs) {
                input.type = INPUT_KEYBOARD;
                input.ki.wVk = key;
            }
            inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, inputs, sizeof(INPUT));
            testenv::Pump(50);
        }
        testenv::Pump(100);
    }

    void Screenshot(const char* name) const
    {
        testenv::Pump(200);
        testenv::SaveScreenshot(lobby->Handle(), name);
    }

    ClientFolder folder;
    std::unique_ptr<testenv::ChildProcess> process;
    std::unique_ptr<testenv::DialogAnswerer> answerer;
    std::unique_ptr<LobbyWindow> lobby;
    HWND panel = nullptr;
};

// Panel points of the layout: items 15 pixels apart from a 15-pixel margin, each as wide as the
// widest of its level (rooms 48 + 20, tables 132); the pictures centred at the top of their item.
const int kMargin = 15;
const POINT kBackPicture{kMargin + 24, kMargin + 24};
POINT RoomPicture(int i)
{
    return POINT{kMargin + i * (68 + kMargin) + 34, kMargin + 24};
}

TEST(TablesBrowser, RoomsTablesAndBackAsTheServerSeesThem)
{
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") + IntoLobby(30) +
                               "send UPD_GAMETYPE BG\n"
                               "expect COMMAND BG - - ENTER\n"
                               "expect COMMAND BG - - FETCH_ROOMS\n" +
                               Bg("-", "-", "ROOMS_LIST") + Bg("-", "-", "UPD_ROOM 12") +
                               Bg("-", "-", "UPD_ROOM def_room") + Bg("-", "-", "UPD_ROOM TournirRoom") +
                               Bg("-", "-", "UPD_ROOM r2a5") + Bg("-", "-", "END_ROOMS_LIST") +
                               "expect COMMAND BG 12 - ENTER\n"
                               "expect COMMAND BG 12 - FETCH_TABLES\n" +
                               Bg("12", "7", "UPD_TABLE 7 WS 1 0 L:R:anna:3 K:L:5 T:30") +
                               Bg("12", "8", "UPD_TABLE 8 ES 0 0 K:S:3 T:5") +
                               "expect COMMAND BG 12 7 JOIN_GAME AUTO\n"
                               "expect COMMAND BG 12 8 START_GAME DARK\n"
                               "expect COMMAND BG - - GET_PLAYER_INFO_EX anna\n" +
                               "expect COMMAND BG 12 - LEAVE\n"
                               "expect COMMAND BG - - ENTER\n"
                               "expect COMMAND BG - - FETCH_ROOMS\n" +
                               Bg("-", "-", "UPD_ROOM 12") +
                               "expect COMMAND BG 12 - ENTER\n"
                               "expect COMMAND BG 12 - FETCH_TABLES\n" +
                               Bg("-", "-", "UPD_ROOM 12 DELETE") +
                               "expect COMMAND BG - - ENTER\n"
                               "expect COMMAND BG - - FETCH_ROOMS\n"
                               "expect COMMAND BG - - LEAVE\n"
                               "wait 2\n");
    TTablesClient client(server);
    ASSERT_TRUE(client.lobby->WaitForChat("[Клуб 'BG' подключен]"));
    // The clubs list paints its first button at the next repaint of the panel.
    ASSERT_TRUE(testenv::WaitFor([&] {
        InvalidateRect(client.panel, nullptr, FALSE);
        return client.Shows(kBackPicture.x, kBackPicture.y, kClubColour, 200);
    })) << "the BG button";
    client.Screenshot("tables-browser-clubs.png");
    client.Click(kBackPicture.x, kBackPicture.y);

    ASSERT_TRUE(client.Shows(RoomPicture(4).x, RoomPicture(4).y, bgskin::kRoom)) << "four rooms";
    EXPECT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, bgskin::kRoomsBack));
    client.Screenshot("tables-browser-rooms.png");
    client.Click(RoomPicture(1).x, RoomPicture(1).y);

    // Left of the players panel, below the header.
    const POINT table7{kMargin + 132 + kMargin + 2, kMargin + 40};
    ASSERT_TRUE(client.Shows(table7.x, table7.y, bgskin::kTable)) << "table 7";
    EXPECT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, bgskin::kTablesBack));
    client.Screenshot("tables-browser-tables.png");
    // Anna's seat on table 7: "Сесть", a separator, "Информация о 'anna'".
    const POINT anna{kMargin + 132 + kMargin + 60, kMargin + 17 + 45};
    client.Click(anna.x, anna.y, true);
    client.Screenshot("tables-browser-menu-waiting.png");
    client.Type({VK_DOWN, VK_RETURN});
    const POINT table8{kMargin + 2 * (132 + kMargin) + 66, kMargin + 40};
    client.Click(table8.x, table8.y, true);
    client.Screenshot("tables-browser-menu-empty.png");
    client.Type({VK_DOWN, VK_DOWN, VK_RETURN});
    client.DoubleClick(anna.x, anna.y);
    client.Click(kMargin + 1, kMargin + 1);
    client.Click(kBackPicture.x, kBackPicture.y);

    ASSERT_TRUE(client.Shows(RoomPicture(1).x, RoomPicture(1).y, bgskin::kRoom)) << "room 12 again";
    client.Click(RoomPicture(1).x, RoomPicture(1).y);
    // The server takes the room away at once: the rooms are back without a click.
    ASSERT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, bgskin::kRoomsBack)) << "back by the server";
    client.Click(kBackPicture.x, kBackPicture.y);

    EXPECT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, kClubColour)) << "the clubs are back";
    client.Screenshot("tables-browser-unloaded.png");
    for (const testenv::BoxSeen& box : client.answerer->Boxes())
        ADD_FAILURE() << box.caption << ": " << box.text;
    const testenv::FakeServer::Result result = server.Finish();
    EXPECT_TRUE(result.passed) << result.message;
}

}
