#pragma once
#include "LobbyClient.h"
#include "MouseInput.h"
#include "support/ChessSkin.h"
#include "support/Pointer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The chess window of a running client as a user sees and drives it: its board read off the
// screen, figures dragged and buttons clicked with the mouse, the lines of the party the server
// sends.

inline const char ChessCaption[] = "Шахматы";
inline const char Party[] = "SERVER_RESPONCE CHESS 1 7 ";

// The party lines, each sent as a line of the party CHESS 1 7.
inline std::string PartyLines(std::initializer_list<const char*> lines)
{
    std::string script;
    for (const char* line : lines)
        script += std::string("send ") + Party + line + "\n";
    return script;
}

// The party CHESS 1 7 joined, alice light and bob dark agreed, the start position.
inline std::string AliceLightGameStart()
{
    return "send SERVER_RESPONCE CHESS 1 7 GAME_JOINED\n"
           "expect COMMAND CHESS 1 7 PROTO 1.1\n" +
           PartyLines({"OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y",
                       "STAY_FIGURES STD"});
}

// The client's folder with the chess module and, unless told otherwise, the tests' skin, whose
// colours the board views read; a skin left by an earlier run is taken away.
inline void AddChess(const ClientFolder& folder, bool withSkin = true)
{
    folder.AddFile(testenv::BinDir() + "CHESS\\Kel_DLL_CHESS.dll", "CHESS\\Kel_DLL_CHESS.dll");
    if (withSkin)
        chessskin::WriteChessSkin(folder.Path());
    else
        DeleteFileA(folder.File("CHESS\\chess.gfu").c_str());
}

inline HWND WaitForChessWindow(DWORD processId, DWORD timeoutMs = 15000)
{
    HWND window = nullptr;
    testenv::WaitFor([&] { return (window = testenv::FindProcessWindow(processId, ChessCaption)) != nullptr; },
                     timeoutMs);
    return window;
}

// A pixel of the capture as 0xRRGGBB, the form of the skin's colours; CLR_INVALID, no colour,
// outside the capture.
inline uint32_t Rgb(const testenv::Capture& capture, int x, int y)
{
    const COLORREF colour = capture.At(x, y);
    if (colour == CLR_INVALID)
        return CLR_INVALID;
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

// How a board's cells look when it is not drawn with the tests' own skin.
class BoardLook {
public:
    virtual ~BoardLook() = default;
    // Whether the cell of the capture at (left, top), cell x cell, shows the square picture
    // (0 light, 1 dark) with the figure picture (kind + 6 x colour; -1 none) centred on it.
    virtual bool CellShows(const testenv::Capture& capture, int left, int top, int cell, int square,
                           int figure) const = 0;
};

// The clocks the window shows, top to bottom, as HH:MM:SS: the skin's digit cells are filled 8 x 14
// in colours of their own, side by side 11 pixels apart.
inline std::vector<std::string> ShownClocks(HWND chess)
{
    const testenv::Capture capture = testenv::CaptureWindow(chess);
    if (capture.pixels.size() != size_t(capture.width) * size_t(capture.height) * 4)
        return {};
    const auto cellAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= capture.width || y >= capture.height)
            return -1;
        const uint32_t colour = Rgb(capture, x, y);
        for (int cell = 0; cell < 11; ++cell)
            if (colour == chessskin::DigitColour(cell))
                return cell;
        return -1;
    };
    std::vector<std::string> clocks;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x) {
            // The first cell of a clock: a cell's upper left corner with no cell to its left.
            if (cellAt(x, y) < 0 || cellAt(x - 1, y) >= 0 || cellAt(x, y - 1) >= 0 || cellAt(x - 11, y) >= 0)
                continue;
            std::string text;
            for (int cx = x; cellAt(cx, y) >= 0 && cellAt(cx - 1, y) < 0; cx += 11) {
                const int cell = cellAt(cx, y);
                text += cell == 0 ? ':' : char('0' + cell - 1);
            }
            clocks.push_back(text);
        }
    return clocks;
}

inline void BringToFront(HWND window)
{
    if (!testenv::WaitFor([&] { return SetForegroundWindow(window) && GetForegroundWindow() == window; }, 5000))
        throw std::runtime_error("the chess window does not come to the front");
}

// Waits for the turn that the server's "WAIT_FOR_MOVE" gives: the clock of the side to move, the
// upper (0) or the lower (1), runs. Whether it did.
inline bool WaitForRunningClock(HWND chess, size_t clock)
{
    std::string first;
    return testenv::WaitFor(
        [&] {
            const std::vector<std::string> clocks = ShownClocks(chess);
            if (clocks.size() <= clock)
                return false;
            if (first.empty())
                first = clocks[clock];
            return clocks[clock] != first;
        },
        10000);
}

// A drag with the left button from one point of the screen to another, in steps as a hand
// moves it; midway runs while the button is held over the target.
inline void Drag(HWND top, POINT from, POINT to, const std::function<void()>& midway = nullptr)
{
    BringToFront(top);
    testenv::MovePointer(from);
    testenv::PressButton(testenv::MouseButton::Left);
    for (int step = 1; step <= 5; ++step)
        testenv::MovePointer(POINT{from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5});
    if (midway)
        midway();
    testenv::ReleaseButton(testenv::MouseButton::Left);
}

// The board control of a chess window as the screen shows it: its square client area of 8 x 8
// cells inside a frame with the labels; light's side at the bottom.
class BoardView {
public:
    // The board once the window has laid it out, waited for: its place and cell size change
    // with each layout of the window.
    explicit BoardView(HWND chess)
    {
        std::optional<BoardView> found;
        if (!testenv::WaitFor([&] { return (found = Find(chess)).has_value(); }, 5000))
            throw std::runtime_error("the chess window has no board");
        *this = *found;
    }

    // The board as it is now; none while the window lays it out, when its client area is not
    // yet 8 x 8 cells in the middle of its frame.
    static std::optional<BoardView> Find(HWND chess)
    {
        HWND board = nullptr;
        EnumChildWindows(
            chess,
            [](HWND child, LPARAM found) {
                RECT client;
                GetClientRect(child, &client);
                if (client.right > 0 && client.right == client.bottom && client.right % 8 == 0 && IsWindowVisible(child))
                    *reinterpret_cast<HWND*>(found) = child;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&board));
        if (!board)
            return std::nullopt;
        BoardView view;
        view.wnd_ = board;
        RECT client;
        GetClientRect(board, &client);
        view.cell_ = client.right / 8;
        POINT origin{0, 0};
        ClientToScreen(board, &origin);
        GetWindowRect(board, &view.window_);
        view.frame_ = POINT{origin.x - view.window_.left, origin.y - view.window_.top};
        if (view.window_.right - origin.x - client.right != view.frame_.x ||
            view.window_.bottom - origin.y - client.bottom != view.frame_.y)
            return std::nullopt;
        return view;
    }

    int Cell() const { return cell_; }
    HWND Handle() const { return wnd_; }
    // The top-left corner of the squares in the board's window: frame and labels.
    POINT Frame() const { return frame_; }
    // A point of the square on the screen: file 0-7 (a-h), rank 1-8, at (dx, dy) in the cell; a
    // turned board has a8 at the lower right.
    POINT Screen(int file, int rank, int dx, int dy, bool turned = false) const
    {
        const int column = turned ? 7 - file : file;
        const int row = turned ? rank - 1 : 8 - rank;
        return POINT{window_.left + frame_.x + column * cell_ + dx, window_.top + frame_.y + row * cell_ + dy};
    }
    POINT Centre(int file, int rank, bool turned = false) const
    {
        return Screen(file, rank, cell_ / 2, cell_ / 2, turned);
    }

    // What the board shows: figure colour at each centre, square colour at each corner, and the
    // labels around; the differences from the expected, one a line. A turned board shows dark's
    // side at the bottom. With a look, each cell is compared with its pictures instead.
    std::string Differences(const std::string& diagram, bool turned = false, const BoardLook* look = nullptr) const
    {
        const testenv::Capture capture = testenv::CaptureWindow(wnd_);
        std::string found;
        if (look)
            return LookDifferences(capture, diagram, turned, *look);
        auto check = [&](int x, int y, uint32_t expected, const std::string& what) {
            const uint32_t seen = Rgb(capture, x, y);
            if (seen != expected) {
                char text[64];
                snprintf(text, sizeof text, ": %06X, not %06X\n", unsigned(seen), unsigned(expected));
                found += what + text;
            }
        };
        auto shown = [turned](int i) { return turned ? 7 - i : i; };
        for (int row = 0; row < 8; ++row)
            for (int file = 0; file < 8; ++file) {
                const std::string name = std::string(1, char('a' + file)) + char('8' - row);
                const uint32_t square = (row + file) % 2 == 0 ? chessskin::kSquareLight : chessskin::kSquareDark;
                const int left = frame_.x + shown(file) * cell_;
                const int top = frame_.y + shown(row) * cell_;
                check(left + 1, top + 1, square, name + " square");
                const char letter = diagram[size_t(row) * 9 + size_t(file)];
                uint32_t centre = square;
                if (letter != '.') {
                    const int kind = int(std::string("DPSHLK").find(char(toupper(letter))));
                    centre = chessskin::FigureColour(kind + (islower(letter) ? 6 : 0));
                }
                check(left + cell_ / 2, top + cell_ / 2, centre, name + " centre");
            }
        const int width = window_.right - window_.left;
        const int height = window_.bottom - window_.top;
        for (int i = 0; i < 8; ++i) {
            const int x = frame_.x + i * cell_ + cell_ / 2;
            const int y = frame_.y + i * cell_ + cell_ / 2;
            const int file = shown(i);
            const int rank = 7 - shown(i);
            const std::string fileName(1, char('a' + file));
            const std::string rankName(1, char('1' + rank));
            check(x, 2, chessskin::LabelColour(file), "upper label " + fileName);
            check(x, height - 3, chessskin::LabelColour(file), "lower label " + fileName);
            check(2, y, chessskin::LabelColour(8 + rank), "left label " + rankName);
            check(width - 3, y, chessskin::LabelColour(8 + rank), "right label " + rankName);
        }
        return found;
    }
    std::string LookDifferences(const testenv::Capture& capture, const std::string& diagram, bool turned,
                                const BoardLook& look) const
    {
        std::string found;
        for (int row = 0; row < 8; ++row)
            for (int file = 0; file < 8; ++file) {
                const int left = frame_.x + (turned ? 7 - file : file) * cell_;
                const int top = frame_.y + (turned ? 7 - row : row) * cell_;
                const char letter = diagram[size_t(row) * 9 + size_t(file)];
                const int figure = letter == '.' ? -1
                                                 : int(std::string("DPSHLK").find(char(toupper(letter)))) +
                                                       (islower(letter) ? 6 : 0);
                if (!look.CellShows(capture, left, top, cell_, (row + file) % 2, figure))
                    found += std::string(1, char('a' + file)) + char('8' - row) + " is not " + letter + "\n";
            }
        return found;
    }
    // Waits until the board shows the diagram; the differences left when it does not.
    std::string WaitFor(const std::string& diagram, DWORD timeoutMs = 5000, bool turned = false) const
    {
        std::string differences;
        testenv::WaitFor([&] { return (differences = Differences(diagram, turned)).empty(); }, timeoutMs);
        return differences;
    }
    uint32_t Pixel(POINT screen) const
    {
        return Rgb(testenv::CaptureWindow(wnd_), screen.x - window_.left, screen.y - window_.top);
    }

private:
    BoardView() = default;

    HWND wnd_ = nullptr;
    int cell_ = 0;
    POINT frame_{};
    RECT window_{};
};

inline const char StartPosition[] = "lhsdkshl\n"
                                    "pppppppp\n"
                                    "........\n"
                                    "........\n"
                                    "........\n"
                                    "........\n"
                                    "PPPPPPPP\n"
                                    "LHSDKSHL\n";

inline const char AfterF3[] = "lhsdkshl\n"
                              "pppppppp\n"
                              "........\n"
                              "........\n"
                              "........\n"
                              ".....P..\n"
                              "PPPPP.PP\n"
                              "LHSDKSHL\n";

// The shortest mate, dark mating: light f2-f3, dark e7-e5, light g2-g4, dark queen d8-h4.
inline const char AfterE5[] = "lhsdkshl\n"
                              "pppp.ppp\n"
                              "........\n"
                              "....p...\n"
                              "........\n"
                              ".....P..\n"
                              "PPPPP.PP\n"
                              "LHSDKSHL\n";

inline const char AfterG4[] = "lhsdkshl\n"
                              "pppp.ppp\n"
                              "........\n"
                              "....p...\n"
                              "......P.\n"
                              ".....P..\n"
                              "PPPPP..P\n"
                              "LHSDKSHL\n";

inline const char Mate[] = "lhs.kshl\n"
                           "pppp.ppp\n"
                           "........\n"
                           "....p...\n"
                           "......Pd\n"
                           ".....P..\n"
                           "PPPPP..P\n"
                           "LHSDKSHL\n";

// What the window's board shows against the diagram, the board looked for anew.
inline std::string BoardDifferences(HWND chess, const std::string& diagram, bool turned = false,
                                    const BoardLook* look = nullptr)
{
    const std::optional<BoardView> board = BoardView::Find(chess);
    return board ? board->Differences(diagram, turned, look) : "no board laid out\n";
}

// Waits until the window has laid its board out showing the diagram; the differences left when
// it does not.
inline std::string WaitForLaidOutBoard(HWND chess, const std::string& diagram, DWORD timeoutMs = 5000,
                                       bool turned = false, const BoardLook* look = nullptr)
{
    std::string differences;
    testenv::WaitFor([&] { return (differences = BoardDifferences(chess, diagram, turned, look)).empty(); },
                     timeoutMs);
    return differences;
}

// A move made by dragging the figure from one square to another, each given as {file 0-7, rank
// 1-8}, on the user's turn (a drop before it sends nothing and leaves the figure), until the
// board shows the diagram; the differences left when it does not. The board is looked for anew,
// as each layout may move it.
inline std::string MoveByMouse(HWND chess, POINT from, POINT to, const std::string& after, bool turned = false,
                               const BoardLook* look = nullptr)
{
    const BoardView board(chess);
    Drag(chess, board.Centre(from.x, from.y, turned), board.Centre(to.x, to.y, turned));
    // The server's answer moves the figure slowly on a busy machine.
    return WaitForLaidOutBoard(chess, after, 10000, turned, look);
}

// Says the line to the server, which opens the party then; the party's window once it shows
// the start position, null when none came.
inline HWND OpenParty(const LobbyClient& client, const char* line)
{
    client.lobby->Say(line);
    const HWND chess = WaitForChessWindow(client.Id());
    if (!chess)
        return nullptr;
    BringToFront(chess);
    EXPECT_EQ(WaitForLaidOutBoard(chess, StartPosition), "");
    return chess;
}

// The visible children of the window, at any depth, that are wanted.
inline std::vector<HWND> VisibleChildren(HWND parent, const std::function<bool(HWND)>& wanted)
{
    struct Scan {
        const std::function<bool(HWND)>& wanted;
        std::vector<HWND> found;
    } scan{wanted, {}};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) {
            Scan* s = reinterpret_cast<Scan*>(param);
            if (IsWindowVisible(child) && s->wanted(child))
                s->found.push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&scan));
    return scan.found;
}

// The first visible child of the window, at any depth, that is wanted.
inline HWND VisibleChild(HWND parent, const std::function<bool(HWND)>& wanted)
{
    const std::vector<HWND> found = VisibleChildren(parent, wanted);
    return found.empty() ? nullptr : found.front();
}

// A visible child of the window, at any depth, whose window text is the text.
inline HWND ChildWithText(HWND parent, const std::string& text)
{
    return VisibleChild(parent, [&](HWND child) {
        char buffer[256] = "";
        GetWindowTextA(child, buffer, sizeof buffer);
        return text == buffer;
    });
}

// A click with the left button at the middle of a control.
inline void ClickMiddle(HWND top, HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    MouseClicks(top, control, POINT{client.right / 2, client.bottom / 2}, false);
}

// Waits for the game over dialog of the window: whether it showed.
inline bool WaitForGameOver(HWND chess)
{
    return testenv::WaitFor(
        [&] {
            const HWND over = ChildWithText(chess, "Конец");
            return over && (ChildWithText(over, "Закрыть") || ChildWithText(over, "Нет, закрыть"));
        },
        10000);
}

// After the game over that "конец" brings, the window is closed, then the lobby, which logs out.
inline void EndParty(const LobbyClient& client, HWND chess, testenv::FakeServer& server)
{
    client.lobby->Say("конец");
    EXPECT_TRUE(WaitForGameOver(chess)) << "the game over is shown";
    SendMessageTimeoutA(chess, WM_CLOSE, 0, 0, SMTO_NORMAL, 5000, nullptr);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 5000));
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

// The administrator's kick told in the log-in window; the party's window and the chess module
// gone, the client still running, and ending with code 0.
inline void ExpectKickedOut(const LobbyClient& client, HWND chess, testenv::FakeServer& server)
{
    LoginWindow login(client.Id());
    ASSERT_TRUE(login.WaitForLog("Администратор Вас отключил: Причина: Спам в чате")) << login.Log();
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 10000));
    EXPECT_TRUE(testenv::WaitFor([&] { return !MapsModule(client.Id(), "\\Kel_DLL_CHESS.dll"); }, 10000));
    EXPECT_TRUE(client.process->Running());
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}
