#include "ClientProcess.h"
#include "LobbyClient.h"
#include "MouseInput.h"
#include "InstalledTablesSkin.h"
#include "TablesLayout.h"
#include "support/BgSkin.h"
#include "support/ClubPictures.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <cstdlib>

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

// A client with the BG club's picture and the browser's skin in its folder, logged in to the server;
// started in its folder or, when given, in another current folder.
struct TTablesClient {
    // The tests' skin, none, the tests' skin with a broken picture, or the program folder's.
    enum TSkin { Skin, NoSkin, BrokenSkin, ProgramSkin };

    explicit TTablesClient(const testenv::FakeServer& server, TSkin skin = Skin,
                           const char* folderName = "tables-browser", const std::string& currentFolder = "")
        : folder(folderName)
    {
        folder.WriteSavedLogin(server.Port(), "alice", "secret");
        folder.AddFile(testenv::BinDir() + "BG\\Kel_TBL.dll", "BG\\Kel_TBL.dll");
        clubpictures::WriteClubPicture(folder.Path(), "BG", clubpictures::Plain(48, 48, kClubColour));
        if (skin == ProgramSkin)
            folder.AddFile(testenv::BinDir() + "BG\\default.gfu", "BG\\default.gfu");
        else if (skin != NoSkin)
            bgskin::WriteBgSkin(folder.Path(), skin == BrokenSkin);
        process = currentFolder.empty() ? folder.Start() : folder.StartIn(currentFolder);
        // The first box stays up until its screenshot, named after the folder, is taken.
        const std::string boxShot = std::string(folderName) + "-box.png";
        auto shoot = [boxShot, taken = false](const testenv::BoxSeen&) mutable {
            if (taken)
                return;
            taken = true;
            Sleep(300);
            testenv::SaveScreenshot(nullptr, boxShot);
        };
        answerer.reset(new testenv::DialogAnswerer(process->Id(), IDOK, 0, shoot));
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

    // A press and release of the button at the panel point, as the panel receives them: after
    // whatever was posted before. The keys for a menu wait for it.
    void Click(int x, int y, bool right = false) const
    {
        SetForegroundWindow(lobby->Handle());
        testenv::WaitFor([&] { return GetForegroundWindow() == lobby->Handle(); }, 5000);
        PostMessageA(panel, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(panel, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        if (right) {
            EXPECT_TRUE(testenv::WaitFor([&] { return MenuShown(); }, 5000)) << "no menu at " << x << ", " << y;
        }
    }

    // Whether a popup menu of the client is up.
    bool MenuShown() const { return Shown("#32768"); }

    // Whether a box of the client is up.
    bool BoxShown() const { return Shown("#32770"); }

    // Whether a window of the class, of the client, is shown.
    bool Shown(const char* className) const
    {
        HWND window = nullptr;
        while ((window = FindWindowExA(nullptr, window, className, nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == process->Id() && IsWindowVisible(window))
                return true;
        }
        return false;
    }

    // The left button's double click at the panel point.
    void DoubleClick(int x, int y) const
    {
        Click(x, y);
        PostMessageA(panel, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(panel, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // Keys pressed and released, to whatever window has the keyboard; keys into a menu that is up
    // end with the menu closed, before the panel is clicked again (a menu takes the clicks posted
    // while it is up).
    void Type(const std::vector<WORD>& keys) const
    {
        const bool intoMenu = MenuShown();
        for (WORD key : keys)
            PressKey(key);
        if (intoMenu) {
            EXPECT_TRUE(testenv::WaitFor([&] { return !MenuShown(); }, 5000)) << "the menu stays up after its keys";
        }
    }

    // Wheel notches (negative: towards the user) over the panel, as the panel receives them.
    void Wheel(int notches) const
    {
        for (int i = 0; i < std::abs(notches); ++i)
            PostMessageA(panel, WM_MOUSEWHEEL, MAKEWPARAM(0, notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA), 0);
    }

    // The page's scroll bar while it is shown (the clubs list keeps a hidden one of its own).
    HWND ScrollBar() const
    {
        HWND bar = nullptr;
        while ((bar = FindWindowExA(panel, bar, "ScrollBar", nullptr)) != nullptr)
            if (IsWindowVisible(bar))
                return bar;
        return nullptr;
    }
    int ScrollPosition() const { return GetScrollPos(ScrollBar(), SB_CTL); }

    // A click with the left button on the scroll bar's lower arrow, as the user's mouse gives it.
    void ClickScrollDown() const
    {
        const HWND bar = ScrollBar();
        RECT client{};
        GetClientRect(bar, &client);
        MouseClicks(lobby->Handle(), bar, POINT{client.right / 2, client.bottom - 6}, false);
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

// Clicks the club's button once its picture is painted.
void OpenBg(TTablesClient& client)
{
    ASSERT_TRUE(client.lobby->WaitForChat("[Клуб 'BG' подключен]"));
    // The clubs list paints its first button at the next repaint of the panel.
    ASSERT_TRUE(testenv::WaitFor([&] {
        InvalidateRect(client.panel, nullptr, FALSE);
        return client.Shows(kBackPicture.x, kBackPicture.y, kClubColour, 200);
    })) << "the BG button";
    client.Click(kBackPicture.x, kBackPicture.y);
}

TEST(TablesBrowser, RoomsTablesAndBackAsTheServerSeesThem)
{
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) +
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
                               "mark rooms-again\n"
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
    // The server takes the room away at once: the rooms are back without a click, entered anew. Their
    // back picture is on the screen before the click on the room too.
    ASSERT_TRUE(server.WaitForMark("rooms-again")) << server.Finish().message;
    ASSERT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, bgskin::kRoomsBack)) << "back by the server";
    client.Click(kBackPicture.x, kBackPicture.y);

    EXPECT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, kClubColour)) << "the clubs are back";
    client.Screenshot("tables-browser-unloaded.png");
    for (const testenv::BoxSeen& box : client.answerer->Boxes())
        ADD_FAILURE() << box.caption << ": " << box.text;
    const testenv::FakeServer::Result result = server.Finish();
    EXPECT_TRUE(result.passed) << result.message;
}

// The tables of every state in room 12, more than the panel shows, in this order after the back item.
const char* const kTableLines[] = {
    "UPD_TABLE 7 WS 1 0 L:R:anna:3 K:L:5 T:30 M:1500.6",
    "UPD_TABLE 1 ES 0 0 K:S:3 T:5",
    "UPD_TABLE 2 CS 0 0",
    "UPD_TABLE 4 DS 0 0 L:R:alice:2 D:D:boris:1 K:G:7 T:15",
    "UPD_TABLE 5 PS 0 1 L:X:carl:4 D:R:dina:0 K:S:1 T:5 M:N O:3 Z:9",
    "UPD_TABLE 6 PS 0 0 L:R:eva:1 D:R:fred:2 K:L:3 T:60",
    "UPD_TABLE 8 GS 0 0 L:R:gleb:5 D:D:ivan:5 K:G:1 T:10",
};
const int kFillers = 12; // empty tables 10 to 21 after them
const int kLastSlot = 7 + kFillers;

std::string TableLines()
{
    std::string lines;
    for (const char* line : kTableLines) {
        const std::string text = line;
        lines += Bg("12", text.substr(10, text.find(' ', 10) - 10), text);
    }
    lines += Bg("12", "9", "TABLE_CMD 9 ES 0 0");
    for (int i = 10; i < 10 + kFillers; ++i)
        lines += Bg("12", std::to_string(i), "UPD_TABLE " + std::to_string(i) + " ES 0 0");
    return lines;
}

// The script up to the tables of room 12: the club's rooms (room 12 alone), then its tables once
// the user enters it.
std::string TablesOfRoomTwelve()
{
    return testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) +
           "send UPD_GAMETYPE BG\n"
           "expect COMMAND BG - - ENTER\n"
           "expect COMMAND BG - - FETCH_ROOMS\n" +
           Bg("-", "-", "UPD_ROOM 12") +
           "expect COMMAND BG 12 - ENTER\n"
           "expect COMMAND BG 12 - FETCH_TABLES\n" +
           TableLines();
}

// The club opened with the skin the build draws into the program folder, the client started from
// a current folder without a skin: no box, and the room, the back items and the tables of every
// state show that skin's pictures.
TEST(TablesBrowser, TheProgramFoldersSkinShowsRoomsAndTablesWithoutABox)
{
    testenv::FakeServer server(TablesOfRoomTwelve() + "wait 60\n");
    TTablesClient client(server, TTablesClient::ProgramSkin, "tables-program-skin",
                         testenv::WindowsPath(testenv::Env("ZARVO_SLOT_DIR")));
    OpenBg(client);
    ASSERT_TRUE(client.Shows(RoomPicture(1).x, RoomPicture(1).y, InstalledTablesPixel(1006, 24, 24))) << "room 12";
    EXPECT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, InstalledTablesPixel(1004, 24, 24)));
    client.Screenshot("tables-browser-program-rooms.png");
    client.Click(RoomPicture(1).x, RoomPicture(1).y);

    const TTableSlots slots(client.panel);
    EXPECT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, InstalledTablesPixel(1007, 24, 24)));
    const POINT body = slots.At(2, kCardBody.x, kCardBody.y);
    ASSERT_TRUE(client.Shows(body.x, body.y, InstalledTablesPixel(1002, kCardBody.x, kCardBody.y - 17))) << "table 1";
    const POINT panel = slots.At(1, kOffSeats.x, kOffSeats.y);
    EXPECT_TRUE(client.Shows(panel.x, panel.y, InstalledTablesPixel(1005, kOffSeats.x - 4, kOffSeats.y - 17 - 20)))
        << "the players panel of table 7";
    client.Screenshot("tables-browser-program-tables.png");
    for (const testenv::BoxSeen& box : client.answerer->Boxes())
        ADD_FAILURE() << box.caption << ": " << box.text;
    EXPECT_TRUE(client.process->Running());
}

TEST(TablesBrowser, TablesOfEveryStateTheirMenusTheScrolledListAndAGameWithoutItsModule)
{
    testenv::FakeServer server(TablesOfRoomTwelve() +
                               "expect COMMAND BG 12 1 START_GAME LIGHT\n"
                               "expect COMMAND BG - - GET_PLAYER_INFO_EX anna\n"
                               "expect COMMAND BG 12 7 JOIN_GAME AUTO\n"
                               "expect COMMAND BG 12 4 JOIN_GAME AUTO\n"
                               "expect COMMAND BG 12 5 WANT_OBSERV_PARTY\n"
                               "expect COMMAND BG - - GET_PLAYER_INFO_EX eva\n"
                               "expect COMMAND BG 12 12 START_GAME LIGHT\n"
                               "expect COMMAND BG 12 21 START_GAME LIGHT\n" +
                               Bg("12", "7", "GAME_STARTED") +
                               "expect COMMAND BG 12 21 START_GAME DARK\n" +
                               Bg("12", "7", "UPD_TABLE 7 DELETE") +
                               "wait 2\n");
    TTablesClient client(server, TTablesClient::Skin, "tables-browser-menus");
    OpenBg(client);
    ASSERT_TRUE(client.Shows(RoomPicture(1).x, RoomPicture(1).y, bgskin::kRoom)) << "room 12";
    client.Click(RoomPicture(1).x, RoomPicture(1).y);

    const TTableSlots slots(client.panel);
    ASSERT_GE(slots.PerRow(), 3);
    const auto at = [&](int slot, POINT p, int scrolled = 0) { return slots.At(slot, p.x, p.y, scrolled); };
    const POINT lastFiller = at(kLastSlot, kCardBody);
    ASSERT_TRUE(testenv::WaitFor([&] { return client.ScrollBar() != nullptr; })) << "the list scrolls";
    ASSERT_TRUE(client.Shows(at(7, kCardBody).x, at(7, kCardBody).y, bgskin::kTable)) << "the playing table";
    const struct {
        int slot;
        uint32_t header;
        uint32_t panel;
    } cards[] = {
        {1, bgskin::kHeaderRow1, bgskin::kPlayersPanel}, {2, bgskin::kHeaderRow0, bgskin::kTable},
        {3, bgskin::kHeaderRow0, bgskin::kTable},        {4, bgskin::kHeaderRow0, bgskin::kPlayersPanel},
        {5, bgskin::kHeaderRow0, bgskin::kPlayersPanel}, {7, bgskin::kHeaderRow0, bgskin::kPlayersPanel},
    };
    for (const auto& c : cards) {
        EXPECT_TRUE(client.Shows(at(c.slot, kCardHeader).x, at(c.slot, kCardHeader).y, c.header)) << c.slot;
        EXPECT_TRUE(client.Shows(at(c.slot, kPanelCorner).x, at(c.slot, kPanelCorner).y, c.panel)) << c.slot;
    }
    client.Screenshot("tables-browser-every-state.png");

    // Each entry chosen with the keys, the server seeing the line of its table.
    const struct {
        int slot;
        POINT point;
        std::vector<WORD> keys;
        const char* screenshot;
    } menus[] = {
        {2, kOffSeats, {VK_DOWN, VK_RETURN}, nullptr},                       // "Начать белыми"
        {1, kLightSeat, {VK_DOWN, VK_DOWN, VK_RETURN}, nullptr},             // "Информация о 'anna'"
        {4, kOffSeats, {VK_DOWN, VK_RETURN}, "tables-browser-menu-deferred.png"}, // "Присоединиться"
        {5, kOffSeats, {VK_DOWN, VK_RETURN}, "tables-browser-menu-playing.png"},  // "Наблюдать"
        // "Информация о 'eva'" alone
        {6, kLightSeat, {VK_DOWN, VK_RETURN}, "tables-browser-menu-playing-closed.png"},
    };
    for (const auto& m : menus) {
        const POINT p = at(m.slot, m.point);
        client.Click(p.x, p.y, true);
        if (m.screenshot)
            client.Screenshot(m.screenshot);
        client.Type(m.keys);
        if (m.slot == 1) {
            const POINT dark = at(1, kDarkSeat);
            client.DoubleClick(dark.x, dark.y);
        }
    }

    // "Инфо" switches the view of a table with players, not that of an empty one. The views that
    // stay are looked at once the last click has switched its own: the clicks are taken in order.
    for (int slot : {1, 2, 5, 7}) {
        const POINT p = at(slot, kInfoButton);
        client.Click(p.x, p.y);
    }
    for (bool switched : {true, false})
        for (const auto& c : cards) {
            if ((c.slot == 1 || c.slot == 5 || c.slot == 7) != switched)
                continue;
            EXPECT_TRUE(client.Shows(at(c.slot, kPanelCorner).x, at(c.slot, kPanelCorner).y,
                                     switched ? bgskin::kInfoPanel : c.panel))
                << c.slot;
        }
    client.Screenshot("tables-browser-information.png");

    // The wheel, the keys and the scroll bar's arrow; table 12 of room 12 is a table of its own.
    // Ten notches are a hundred scrolls of 3 pixels, each painted at once: seconds on a loaded machine.
    client.Wheel(-10);
    EXPECT_TRUE(testenv::WaitFor([&] { return client.ScrollPosition() == 300; }, 30000)) << client.ScrollPosition();
    const POINT table12 = at(8 + 2, kOffSeats, 300);
    client.Click(table12.x, table12.y, true);
    client.Type({VK_DOWN, VK_RETURN});
    client.Type({VK_HOME});
    EXPECT_TRUE(testenv::WaitFor([&] { return client.ScrollPosition() == 0; })) << client.ScrollPosition();
    // The arrow moves by lines of 3 pixels.
    client.ClickScrollDown();
    testenv::WaitFor([&] { return client.ScrollPosition() != 0; });
    EXPECT_TRUE(client.ScrollPosition() > 0 && client.ScrollPosition() % 3 == 0) << client.ScrollPosition();
    const POINT first = at(1, kCardBody);
    client.Click(first.x, first.y);
    client.Type({VK_END});
    const int overflow = slots.Overflow(kLastSlot);
    ASSERT_TRUE(testenv::WaitFor([&] { return client.ScrollPosition() == overflow; }))
        << client.ScrollPosition() << " of " << overflow;
    const POINT last = at(kLastSlot, kOffSeats, overflow);
    ASSERT_TRUE(client.Shows(lastFiller.x, lastFiller.y - overflow, bgskin::kTable)) << "the last table";
    client.Screenshot("tables-browser-scrolled.png");
    client.Click(last.x, last.y, true);
    client.Type({VK_DOWN, VK_RETURN});

    // No game module for the club: the loader's box, answered; the tables stay and still act. The
    // box comes up in the handling of a line, and the lines after it wait for its answer: the
    // tables are used once it is gone.
    ASSERT_TRUE(testenv::WaitFor([&] { return client.answerer->Boxes().size() == 1; }));
    EXPECT_EQ(client.answerer->Boxes()[0].caption, "Load DLL error: 0001");
    EXPECT_EQ(client.answerer->Boxes()[0].text, "Can't load DLL");
    EXPECT_TRUE(client.Shows(lastFiller.x, lastFiller.y - overflow, bgskin::kTable));
    client.Screenshot("tables-browser-game-without-module.png");
    ASSERT_TRUE(testenv::WaitFor([&] { return !client.BoxShown(); })) << "the box stays up";
    client.Click(last.x, last.y, true);
    client.Type({VK_DOWN, VK_DOWN, VK_RETURN});

    // Table 7 taken away: the empty table 1 moves into its place, looked at once the list is back at
    // its top (scrolled, an empty table's header can stand at that place).
    client.Type({VK_HOME});
    EXPECT_TRUE(testenv::WaitFor([&] { return client.ScrollPosition() == 0; })) << client.ScrollPosition();
    EXPECT_TRUE(client.Shows(at(1, kCardHeader).x, at(1, kCardHeader).y, bgskin::kHeaderRow0)) << "table 7 is gone";
    for (size_t i = 1; i < client.answerer->Boxes().size(); ++i)
        ADD_FAILURE() << client.answerer->Boxes()[i].caption << ": " << client.answerer->Boxes()[i].text;
    const testenv::FakeServer::Result result = server.Finish();
    EXPECT_TRUE(result.passed) << result.message;
}

// The columns of the panel's band of rows that show the caption colour of rooms and back items, as
// runs of columns at most a few pixels apart: one run an item.
std::vector<std::pair<int, int>> CaptionRuns(HWND panel, int top, int bottom)
{
    const COLORREF caption = RGB(246, 194, 42);
    const testenv::Capture shot = testenv::CaptureWindow(panel);
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < shot.width; ++x) {
        bool seen = false;
        for (int y = top; y < bottom && y < shot.height && !seen; ++y)
            seen = shot.At(x, y) == caption;
        if (!seen)
            continue;
        if (!runs.empty() && x - runs.back().second <= 4)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

// Whether any pixel of the panel's band of rows has the colour (0xRRGGBB).
bool AnyPixel(HWND panel, int top, int bottom, uint32_t rgb)
{
    const COLORREF colour = RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    const testenv::Capture shot = testenv::CaptureWindow(panel);
    for (int y = top; y < bottom && y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.At(x, y) == colour)
                return true;
    return false;
}

// Without the skin file, or with its players panel broken, one box; the rooms show their captions
// alone, the tables of a room are entered and act, and "Назад" alone leaves.
TEST(TablesBrowser, WithoutTheSkinOrWithABrokenPictureOneBoxAndTheCaptions)
{
    const struct {
        TTablesClient::TSkin skin;
        const char* caption;
        const char* text;
        bool tablePicture; // read before the broken one
        const char* screenshot;
    } cases[] = {
        {TTablesClient::NoSkin, "", "SetSkinSection FAILED", false, "tables-browser-no-skin"},
        {TTablesClient::BrokenSkin, "Exception", "", true, "tables-browser-broken-skin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenshot);
        testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) +
                                   "send UPD_GAMETYPE BG\n"
                                   "expect COMMAND BG - - ENTER\n"
                                   "expect COMMAND BG - - FETCH_ROOMS\n" +
                                   Bg("-", "-", "UPD_ROOM 12") + Bg("-", "-", "UPD_ROOM def_room") +
                                   "expect COMMAND BG 12 - ENTER\n"
                                   "expect COMMAND BG 12 - FETCH_TABLES\n" +
                                   Bg("12", "3", "UPD_TABLE 3 WS 1 0 L:R:anna:3 K:L:5 T:30") +
                                   "expect COMMAND BG 12 3 JOIN_GAME AUTO\n" +
                                   Bg("-", "-", "UPD_ROOM 12 DELETE") +
                                   "expect COMMAND BG - - ENTER\n"
                                   "expect COMMAND BG - - FETCH_ROOMS\n"
                                   "mark rooms-again\n"
                                   "expect COMMAND BG - - LEAVE\n"
                                   "wait 1\n");
        TTablesClient client(server, c.skin, c.screenshot);
        OpenBg(client);
        ASSERT_TRUE(testenv::WaitFor([&] { return client.answerer->Boxes().size() == 1; })) << "the box";
        EXPECT_EQ(client.answerer->Boxes()[0].caption, c.caption);
        EXPECT_EQ(client.answerer->Boxes()[0].text, c.text);

        // "Назад" and the two rooms.
        const int band = kMargin + 40;
        std::vector<std::pair<int, int>> runs;
        EXPECT_TRUE(testenv::WaitFor([&] { return (runs = CaptionRuns(client.panel, kMargin, band)).size() == 3; }))
            << runs.size();
        client.Screenshot((std::string(c.screenshot) + "-rooms.png").c_str());
        for (uint32_t picture : {bgskin::kRoom, bgskin::kRoomsBack, kClubColour})
            EXPECT_FALSE(AnyPixel(client.panel, 0, band, picture)) << std::hex << picture;
        ASSERT_GE(runs.size(), 2u);
        client.Click((runs[1].first + runs[1].second) / 2, kMargin + 4);

        // Table 3 beside the back item, its title in its own colour, its picture only when it was read.
        const POINT table{kMargin + TTableSlots::kStepX, kMargin};
        const COLORREF title = RGB(67, 94, 124);
        EXPECT_TRUE(testenv::WaitFor([&] {
            const testenv::Capture shot = testenv::CaptureWindow(client.panel);
            for (int x = table.x; x < table.x + TTableSlots::kWidth; ++x)
                for (int y = table.y; y < table.y + 17; ++y)
                    if (shot.At(x, y) == title)
                        return true;
            return false;
        })) << "the title";
        EXPECT_EQ(client.Shows(table.x + kCardBody.x, table.y + kCardBody.y, bgskin::kTable, 1000), c.tablePicture);
        client.Screenshot((std::string(c.screenshot) + "-tables.png").c_str());
        client.Click(table.x + kOffSeats.x, table.y + kOffSeats.y, true);
        client.Type({VK_DOWN, VK_RETURN}); // "Сесть"

        // Room 12 taken away, the caption "Назад" alone leaves the browser. The tables level shows
        // that caption alone too: the rooms are waited for as entered anew.
        ASSERT_TRUE(server.WaitForMark("rooms-again")) << server.Finish().message;
        ASSERT_TRUE(testenv::WaitFor([&] { return (runs = CaptionRuns(client.panel, kMargin, band)).size() == 1; }))
            << runs.size();
        client.Click((runs[0].first + runs[0].second) / 2, kMargin + 4);
        EXPECT_TRUE(client.Shows(kBackPicture.x, kBackPicture.y, kClubColour)) << "the clubs are back";
        EXPECT_EQ(client.answerer->Boxes().size(), 1u);
        const testenv::FakeServer::Result result = server.Finish();
        EXPECT_TRUE(result.passed) << result.message;
    }
}

}
