/*
 * End-to-end tests that start the real client against a scripted fake server, find its players
 * grid and judge what it shows by pixels of window captures. PlayersGrid computes cell rectangles
 * from the fixed row and column sizes, keeps the latest capture with its offset to the client
 * area, and reads cells through that offset. Every reading method works on the last Capture, so
 * WaitFor recaptures before each check of its condition. Clicks and keys go through the input
 * queue, while the second test posts messages straight into the hidden search box and checks that
 * the client keeps answering its server.
 */
#include "ClientProcess.h"
#include "LobbyClient.h"
#include "MouseInput.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The players grid of the real ZarvoClient.exe, driven with the mouse and the keyboard through
// the input queue. The grid's rows are 16 pixels high with a line under each, the title row
// first; its columns are 18 pixels, the rest, and 64 pixels, each with a line after it.
namespace {

// A row is 16 pixels plus the line under it, so row n starts at y = 17 * n, the title row being
// row 0.
const int Pitch = 17;
// In the first test the players sent with N are expected in Present and those with R in Away, in
// the status column.
const COLORREF Present = RGB(40, 90, 160), Away = RGB(170, 170, 170);
// Staff is expected in the nick cell of the players sent with S:A, S:M or S:V, Other for the
// quoted text of dave.
const COLORREF Staff = RGB(164, 0, 0), Other = RGB(128, 128, 128);
// Counted by ArrowIn in the right end of a title cell.
const COLORREF Arrow = RGB(0, 0, 0);

using Mask = std::vector<std::pair<int, int>>;

class PlayersGrid {
public:
    // Throws when LobbyGrid finds nothing, so a test stops before reading pixels of a null window.
    PlayersGrid(const LobbyWindow& lobby) : lobby_(lobby)
    {
        grid_ = LobbyGrid(lobby, false);
        if (!grid_)
            throw std::runtime_error("no players grid");
    }
    HWND Handle() const { return grid_; }
    // The first Edit child of the grid's parent is taken as the search box; null when there is
    // none.
    HWND SearchBox() const { return FindWindowExA(GetParent(grid_), nullptr, "Edit", nullptr); }
    bool SearchShown() const { return IsWindowVisible(SearchBox()) != FALSE; }
    std::string SearchText() const
    {
        // An edit control of another process tells its text only when asked.
        char text[64] = "";
        // WM_GETTEXT with a 64-byte buffer copies at most 63 characters plus the terminator, which
        // is why the long-text case expects 63 'x'. If the call fails or times out after 2000 ms,
        // the zero-filled buffer yields an empty string.
        DWORD_PTR length = 0;
        SendMessageTimeoutA(SearchBox(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                            2000, &length);
        return text;
    }

    // The cell's rectangle in the grid's client area.
    RECT Cell(int col, int row) const
    {
        RECT client{};
        GetClientRect(grid_, &client);
        // The nick column gets what the two fixed columns and 5 pixels for lines leave: for a
        // client width of 300, nickWidth is 213 and the columns run 0–18, 19–232 and 233–297.
        const int nickWidth = client.right - 18 - 64 - 5;
        const int lefts[] = {0, 19, 19 + nickWidth + 1};
        const int widths[] = {18, nickWidth, 64};
        // The line under the row is left out: row 3 spans y 51 to 67, bottom excluded.
        return {lefts[col], row * Pitch, lefts[col] + widths[col], row * Pitch + 16};
    }
    // A fresh picture of the grid, in client coordinates.
    void Capture()
    {
        // The capture covers the whole window, frame included, so dx_ and dy_ hold the client
        // origin's offset inside it; with a 2-pixel frame At(0, 0) reads capture pixel (2, 2)
        // horizontally.
        capture_ = testenv::CaptureWindow(grid_);
        POINT origin{0, 0};
        ClientToScreen(grid_, &origin);
        RECT window{};
        GetWindowRect(grid_, &window);
        dx_ = origin.x - window.left;
        dy_ = origin.y - window.top;
    }
    // Takes client coordinates; valid only after Capture.
    COLORREF At(int x, int y) const { return capture_.At(x + dx_, y + dy_); }
    // Counts exact colour matches over the half-open rectangle.
    int Count(const RECT& r, COLORREF colour) const
    {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                count += At(x, y) == colour;
        return count;
    }
    // Where a cell differs from its bottom-right pixel.
    Mask Text(int col, int row) const
    {
        const RECT r = Cell(col, row);
        // The bottom-right pixel is taken as the background, so the offsets are relative to the
        // cell and equal masks in two rows mean equal drawings; an empty mask means a uniform
        // cell.
        const COLORREF background = At(r.right - 1, r.bottom - 1);
        Mask mask;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) != background)
                    mask.push_back({x - r.left, y - r.top});
        return mask;
    }
    // Nick masks of rows 1 to rows, compared as whole vectors to check the sort order.
    std::vector<Mask> Nicks(int rows) const
    {
        std::vector<Mask> nicks;
        for (int row = 1; row <= rows; ++row)
            nicks.push_back(Text(1, row));
        return nicks;
    }
    // The current row, by its colour at the left edge; 0 for none.
    int Highlighted(int rows) const
    {
        // Samples x = 1 in the middle of each row (y = 17 * row + 8) against the system highlight
        // colour; the first matching row wins.
        for (int row = 1; row <= rows; ++row)
            if (At(1, row * Pitch + 8) == GetSysColor(COLOR_HIGHLIGHT))
                return row;
        return 0;
    }
    int ArrowIn(int col) const
    {
        // Only the last 16 pixels of the title cell are searched for the arrow's black.
        RECT r = Cell(col, 0);
        r.left = r.right - 16;
        return Count(r, Arrow);
    }

    // Mouse clicks at the middle of the cell, given to the input queue.
    void Click(int col, int row, int times = 1) const
    {
        const RECT r = Cell(col, row);
        // The point is the cell's centre in the grid's client coordinates; times = 2 gives the
        // double click the first test uses.
        MouseClicks(lobby_.Handle(), grid_, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}, false, times);
    }
    void ClickAt(POINT screen, int times = 1) const
    {
        // The screen point is turned into grid client coordinates for MouseClicks; it may lie
        // outside the grid, as the friends button does.
        ScreenToClient(grid_, &screen);
        MouseClicks(lobby_.Handle(), grid_, screen, false, times);
    }
    // A character typed as a keyboard of another language gives it.
    void Type(wchar_t c) const
    {
        // A key-down and a key-up with KEYEVENTF_UNICODE carry the UTF-16 code in wScan, so the
        // character arrives whatever layout is active.
        INPUT inputs[2] = {};
        for (int i = 0; i < 2; ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wScan = c;
            inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
        }
        // SendInput goes to the foreground window, so the lobby is raised first.
        SetForegroundWindow(lobby_.Handle());
        SendInput(2, inputs, sizeof(INPUT));
    }
    bool WaitFor(const std::function<bool()>& shown, DWORD timeoutMs = 10000)
    {
        return testenv::WaitFor(
            [&] {
                // A fresh picture on every poll, so shown() reads the current screen.
                Capture();
                return shown();
            },
            timeoutMs);
    }
    // The click given, then its effect waited for: whether it showed.
    bool ClickShows(const std::function<void()>& click, const std::function<bool()>& shown)
    {
        click();
        return WaitFor(shown);
    }
    bool Focused() const
    {
        // The focus of the grid's own GUI thread is asked for, since that thread belongs to the
        // client process; a failed query gives false.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(GetWindowThreadProcessId(grid_, nullptr), &info) && info.hwndFocus == grid_;
    }

private:
    // A reference: a PlayersGrid must not outlive the lobby it was built from.
    const LobbyWindow& lobby_;
    HWND grid_ = nullptr;
    testenv::Capture capture_;
    int dx_ = 0, dy_ = 0;
};

// Takes its argument by value and returns the reversed copy, used as the expected ascending order.
std::vector<Mask> Reversed(std::vector<Mask> masks)
{
    return {masks.rbegin(), masks.rend()};
}

TEST(PlayersGrid, OrderRolesPlacesSearchDoubleClickAndFriends)
{
    // After the handshake come seven players and a friends list where zed is not among the
    // players; bob's chat line comes last, so seeing it means the lists have arrived. Until bob's
    // information is asked for, every line but GET_USER_INFO and LOGOUT is ignored.
    testenv::FakeServer server("timeout 60\n" + testenv::HandshakeScript("alice", "secret") +
                               "send PLAYER_LIST\n"
                               "send UPD_USER alice N\n"
                               "send UPD_USER bob N P BG S:A\n"
                               "send UPD_USER Beta R P CHESS S:M\n"
                               "send UPD_USER carl N - S:V\n"
                               "send UPD_USER dave N - S:'Старый друг'\n"
                               "send UPD_USER Вася N P BG\n"
                               "send UPD_USER ёжик R P PREF\n"
                               "send END_PLAYERS_LIST\n"
                               "send START_FR_LIST\n"
                               "send FR carl\n"
                               "send FR zed\n"
                               "send END_FR_LIST\n"
                               "send PING_TIME 60\n"
                               "send CHAT_MSG 1 bob до\n"
                               // What the information window asks for besides is not this test's.
                               "ignore-re (?!GET_USER_INFO |LOGOUT).*\n"
                               "expect GET_USER_INFO bob\n"
                               "ignore-re (?!LOGOUT).*\n"
                               "expect LOGOUT\n");
    ClientFolder folder("players_grid");
    folder.WriteSavedLogin(server.Port(), "alice", "secret");
    // Club codes BG and CHESS get titles; PREF has none here.
    folder.WriteText("Keywords.key", "[__CLUBS__]\r\nBG=Нарды\r\nCHESS=Шахматы\r\n");
    folder.AddFile(testenv::BinDir() + "SHARE\\profilepane.dll", "SHARE\\profilepane.dll");
    auto client = folder.Start();
    testenv::DialogAnswerer answerer(client->Id());
    LobbyWindow lobby(client->Id(), "alice", 20000);
    // Waiting for bob's line makes the grid be looked for only after the lists reached the lobby.
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>до")) << lobby.Chat();
    PlayersGrid grid(lobby);

    // By nick, descending, by character code: Вася, ёжик, dave, carl, bob, alice, Beta.
    struct Row {
        COLORREF status;
        COLORREF role; // 0: no role text
    };
    // Indexed by row - 1, in the order the comment above gives.
    const Row rows[] = {{Present, 0},   {Away, 0},      {Present, Other}, {Present, Staff},
                        {Present, Staff}, {Present, 0}, {Away, Staff}};
    // Beta, the last row, is Away, so Away in row 7 means all seven rows are drawn.
    ASSERT_TRUE(grid.WaitFor([&] { return grid.Count(grid.Cell(0, 7), Away) > 0; })) << "seven rows";
    testenv::SaveScreenshot(lobby.Handle(), "players-grid-list.png");
    for (int r = 0; r < 7; ++r) {
        EXPECT_GT(grid.Count(grid.Cell(0, r + 1), rows[r].status), 0) << "row " << r + 1;
        for (COLORREF role : {Staff, Other})
            EXPECT_EQ(grid.Count(grid.Cell(1, r + 1), role) > 0, role == rows[r].role) << "row " << r + 1;
    }
    EXPECT_TRUE(grid.Text(0, 8).empty()) << "the empty row after the players";
    // Alice's third column, with no club, is the reference the club rows must differ from; Вася
    // and bob share BG, so rows 1 and 5 must draw alike.
    const Mask hall = grid.Text(2, 6);
    EXPECT_FALSE(hall.empty());
    EXPECT_EQ(grid.Text(2, 1), grid.Text(2, 5)) << "Нарды twice";
    for (int r : {1, 2, 7})
        EXPECT_NE(grid.Text(2, r), hall) << "a club's title in row " << r;
    EXPECT_NE(grid.Text(2, 7), grid.Text(2, 1));
    // The initial sort arrow is in the nick column only.
    EXPECT_GT(grid.ArrowIn(1), 0);
    EXPECT_EQ(grid.ArrowIn(2), 0);
    const std::vector<Mask> descending = grid.Nicks(7);

    // col is captured by value because the returned click runs after title has returned.
    const auto title = [&](int col) { return [&grid, col] { grid.Click(col, 0); }; };
    EXPECT_TRUE(grid.ClickShows(title(1), [&] { return grid.Nicks(7) == Reversed(descending); })) << "ascending";
    testenv::SaveScreenshot(lobby.Handle(), "players-grid-ascending.png");
    EXPECT_TRUE(grid.ClickShows(title(1), [&] { return grid.Nicks(7) == descending; })) << "descending again";
    // Sorting by the third column moves the arrow, yet the nick order is checked unchanged.
    EXPECT_TRUE(grid.ClickShows(title(2), [&] { return grid.ArrowIn(2) > 0 && grid.ArrowIn(1) == 0; }))
        << "the arrow moves";
    EXPECT_EQ(grid.Nicks(7), descending) << "still by nick, descending";
    testenv::SaveScreenshot(lobby.Handle(), "players-grid-arrow-moved.png");

    // The search box: the first nick that begins with the text, then the next, then from the top.
    ASSERT_TRUE(grid.ClickShows([&] { grid.Click(1, 3); }, [&] { return grid.Highlighted(8) == 3 && grid.Focused(); }));
    // With the grid focused on row 3, the key starts a search whose box shows "b" in lower case;
    // bob in row 5 is the first match from the top, Enter goes to Beta in row 7, and the next
    // Enter wraps back to bob.
    lobby.PressKeys({'B'});
    ASSERT_TRUE(grid.WaitFor([&] { return grid.SearchShown() && grid.Highlighted(8) == 5; })) << "bob";
    EXPECT_EQ(grid.SearchText(), "b");
    testenv::SaveScreenshot(lobby.Handle(), "players-grid-search-b.png");
    lobby.PressKeys({VK_RETURN});
    ASSERT_TRUE(grid.WaitFor([&] { return grid.Highlighted(8) == 7; })) << "Beta";
    lobby.PressKeys({VK_RETURN});
    ASSERT_TRUE(grid.WaitFor([&] { return grid.Highlighted(8) == 5; })) << "bob again";
    lobby.PressKeys({VK_ESCAPE});
    EXPECT_TRUE(testenv::WaitFor([&] { return !grid.SearchShown(); }));
    testenv::SaveScreenshot(lobby.Handle(), "players-grid-search-hidden.png");
    // Cyrillic nicks in the other case.
    grid.Type(L'в');
    // A lower-case в finds Вася in row 1.
    EXPECT_TRUE(grid.WaitFor([&] { return grid.SearchShown() && grid.Highlighted(8) == 1; })) << "Вася";
    testenv::SaveScreenshot(lobby.Handle(), "players-grid-search-cyrillic.png");
    lobby.PressKeys({VK_ESCAPE});
    // The capital Ё must find ёжик in row 2.
    grid.Type(L'Ё');
    EXPECT_TRUE(grid.WaitFor([&] { return grid.Highlighted(8) == 2; })) << "ёжик";
    lobby.PressKeys({VK_ESCAPE});
    EXPECT_TRUE(testenv::WaitFor([&] { return !grid.SearchShown(); }));

    // A double click on bob asks for his information.
    HWND info = nullptr;
    // In descending order bob is row 5; the script expects GET_USER_INFO bob, and the window's
    // caption names him.
    EXPECT_TRUE(grid.ClickShows([&] { grid.Click(1, 5, 2); }, [&] {
        return (info = testenv::FindProcessWindow(client->Id(), "Информация об игроке 'bob'")) != nullptr;
    })) << "no information window";
    testenv::SaveScreenshot(nullptr, "players-grid-double-click.png");
    // Closed so that it cannot take later clicks.
    if (info)
        PostMessageA(info, WM_CLOSE, 0, 0);
    EXPECT_TRUE(testenv::WaitFor([&] { return !info || !IsWindowVisible(info); }));

    // The friends on line (the settings' default): carl, not zed.
    HWND friends = lobby.FindChild("Button", "Друзья (1/2)");
    // The caption counts one of two friends, carl being the only one in the players list.
    ASSERT_NE(friends, nullptr);
    RECT button{};
    GetWindowRect(friends, &button);
    EXPECT_TRUE(grid.ClickShows([&] { grid.ClickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2}); },
                                [&] {
                                    // One row left: row 1 shows Present, row 2 is blank in both
                                    // the status and nick columns.
                                    return grid.Count(grid.Cell(0, 1), Present) > 0 && grid.Text(0, 2).empty() &&
                                           grid.Text(1, 2).empty();
                                }))
        << "one row";
    // descending[3] is carl's nick mask from the full list, role colour included.
    EXPECT_EQ(grid.Text(1, 1), descending[3]) << "carl with his role";
    testenv::SaveScreenshot(lobby.Handle(), "players-grid-friends.png");

    EXPECT_TRUE(ClosesWithCodeZero(*client));
    // Passes only if the server script ran to its end, LOGOUT included.
    const testenv::FakeServer::Result result = server.Finish();
    EXPECT_TRUE(result.passed) << result.message;
}


// Text and Enter posted straight into the grid's search box while it is hidden, as another
// program can: the client goes on, answers its server and shows no box.
TEST(PlayersGrid, TextAndEnterPostedIntoTheHiddenSearchBoxLeaveTheClientRunning)
{
    // Each chat line of the client after a case is answered by one of the server's.
    std::string answers;
    // For case i the client's chat line "после i" is expected, and bob's "ответ i" is sent back.
    for (int i = 0; i < 3; ++i)
        answers += "expect CHAT_MSG после " + std::to_string(i) + "\nsend CHAT_MSG 1 bob ответ " + std::to_string(i) + "\n";
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") +
                               "send PLAYER_LIST\n"
                               "send UPD_USER alice N\n"
                               "send UPD_USER bob N\n"
                               "send UPD_USER carl N\n" +
                               IntoLobby(SilentPingSeconds) + answers +
                               "ignore-re (?!LOGOUT).*\n"
                               "expect LOGOUT\n");
    LobbyClient client("search-posted", server, IDOK);
    const LobbyWindow& lobby = *client.lobby;
    PlayersGrid grid(lobby);
    // The box must exist while it is hidden, or the cases have nothing to post into.
    const HWND box = grid.SearchBox();
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(grid.SearchShown());

    const auto postChars = [&](const std::string& text) {
        for (char c : text)
            PostMessageA(box, WM_CHAR, static_cast<unsigned char>(c), 1);
    };
    const auto setText = [&](const std::string& text) {
        DWORD_PTR result = 0;
        // The result is ignored; the case checks the text afterwards.
        SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, &result);
    };
    const auto postEnter = [&] {
        // 0x001C0001 is a repeat count of 1 with scan code 0x1C; the key-up adds the
        // previous-state and transition bits.
        PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PostMessageA(box, WM_CHAR, VK_RETURN, 0x001C0001);
        PostMessageA(box, WM_KEYUP, VK_RETURN, 0xC01C0001);
    };
    // 70000 characters, of which SearchText can read back only 63.
    const std::string longText(70000, 'x');
    const struct {
        const char* what;
        std::function<void()> post;
        std::string text; // the box's text after, as far as SearchText reads it
    } cases[] = {
        {"typed", [&] { postChars("bo"); postEnter(); }, "bo"},
        {"set", [&] { setText("carl"); postEnter(); }, "carl"},
        {"a long text, enter after enter", [&] {
             setText(longText);
             for (int i = 0; i < 20; ++i)
                 postEnter();
         }, std::string(63, 'x')},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        cases[i].post();
        // Typed input comes after the posted messages; the server answers the line.
        lobby.Say("после " + std::to_string(i));
        // Bob's answer proves the client read its server after the posted messages.
        ASSERT_TRUE(lobby.WaitForChat("[1] bob >>ответ " + std::to_string(i))) << lobby.Chat();
        ASSERT_TRUE(client.process->Running());
        // The posted text must have reached the box even though it stays hidden.
        EXPECT_EQ(grid.SearchText(), cases[i].text) << "the box took the text";
        EXPECT_FALSE(grid.SearchShown());
    }
    // No message box may have come up in any case.
    EXPECT_TRUE(client.answerer->Boxes().empty()) << "no box";
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    const testenv::FakeServer::Result result = server.Finish();
    EXPECT_TRUE(result.passed) << result.message;
}

}
