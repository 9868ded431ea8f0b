#include "LobbyClient.h"
#include "support/ChessSkin.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

// Chess parties in the real ZarvoClient.exe with the chess module and the skin of the program
// folder: the window with its board read off the screen, a move made with the mouse, the
// window closed by its caption button, a party kept over a reconnection, and skins that are
// missing or broken.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");
const char ChessCaption[] = "Шахматы";
const char Party[] = "SERVER_RESPONCE CHESS 1 7 ";

// The party lines, each sent as a line of the party CHESS 1 7.
std::string PartyLines(std::initializer_list<const char*> lines)
{
    std::string script;
    for (const char* line : lines)
        script += std::string("send ") + Party + line + "\n";
    return script;
}

const std::string GameStart = "send SERVER_RESPONCE CHESS 1 7 GAME_JOINED\n"
                              "expect COMMAND CHESS 1 7 PROTO 1.1\n" +
                              PartyLines({"OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y",
                                          "ACCEPT_GAME D Y", "STAY_FIGURES STD"});
// Alice moves: the pawn f2 to f3 or f4, the knight g1 to f3 or h3.
const std::string AliceMoves =
    std::string("send-raw ") + Party + "WAIT_FOR_MOVE L R:05:00 b[\\x11c\\x11d] r[\\x11s\\x11t]\\n\n";

// The client's folder with the chess module and, unless told otherwise, the program's skin; a
// skin left by an earlier run is taken away.
void AddChess(const ClientFolder& folder, bool withSkin = true)
{
    folder.AddFile(testenv::BinDir() + "CHESS\\Kel_DLL_CHESS.dll", "CHESS\\Kel_DLL_CHESS.dll");
    if (withSkin)
        folder.AddFile(testenv::BinDir() + "CHESS\\chess.gfu", "CHESS\\chess.gfu");
    else
        DeleteFileA(folder.File("CHESS\\chess.gfu").c_str());
}

HWND WaitForChessWindow(DWORD processId, DWORD timeoutMs = 15000)
{
    HWND window = nullptr;
    testenv::WaitFor([&] { return (window = testenv::FindProcessWindow(processId, ChessCaption)) != nullptr; },
                     timeoutMs);
    return window;
}

// A pixel of the capture as 0xRRGGBB, the form of the skin's colours.
uint32_t Rgb(const testenv::Capture& capture, int x, int y)
{
    const COLORREF colour = capture.At(x, y);
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

// One mouse event of the system's input queue at a point of the screen.
void MouseEvent(POINT at, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void BringToFront(HWND window)
{
    if (!testenv::WaitFor([&] { return SetForegroundWindow(window) && GetForegroundWindow() == window; }, 5000))
        throw std::runtime_error("the chess window does not come to the front");
}

// A drag with the left button from one point of the screen to another, in steps as a hand
// moves it; midway runs while the button is held over the target.
void Drag(HWND top, POINT from, POINT to, const std::function<void()>& midway = nullptr)
{
    BringToFront(top);
    MouseEvent(from, 0);
    Sleep(50);
    MouseEvent(from, MOUSEEVENTF_LEFTDOWN);
    Sleep(100);
    for (int step = 1; step <= 5; ++step) {
        MouseEvent(POINT{from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5}, 0);
        Sleep(40);
    }
    Sleep(100);
    if (midway)
        midway();
    MouseEvent(to, MOUSEEVENTF_LEFTUP);
    Sleep(200);
}

// The board control of a chess window as the screen shows it: its square client area of 8 x 8
// cells inside a frame with the labels; light's side at the bottom.
class BoardView {
public:
    explicit BoardView(HWND chess)
    {
        EnumChildWindows(
            chess,
            [](HWND child, LPARAM self) {
                RECT client;
                GetClientRect(child, &client);
                BoardView* view = reinterpret_cast<BoardView*>(self);
                if (client.right > 0 && client.right == client.bottom && client.right % 8 == 0 && IsWindowVisible(child))
                    view->wnd_ = child;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        if (!wnd_)
            throw std::runtime_error("the chess window has no board");
        RECT client;
        GetClientRect(wnd_, &client);
        cell_ = client.right / 8;
        POINT origin{0, 0};
        ClientToScreen(wnd_, &origin);
        RECT window;
        GetWindowRect(wnd_, &window);
        frame_ = POINT{origin.x - window.left, origin.y - window.top};
        window_ = window;
    }

    int Cell() const { return cell_; }
    // A point of the square on the screen: file 0-7 (a-h), rank 1-8, at (dx, dy) in the cell.
    POINT Screen(int file, int rank, int dx, int dy) const
    {
        return POINT{window_.left + frame_.x + file * cell_ + dx, window_.top + frame_.y + (8 - rank) * cell_ + dy};
    }
    POINT Centre(int file, int rank) const { return Screen(file, rank, cell_ / 2, cell_ / 2); }

    // What the board shows: figure colour at each centre, square colour at each corner, and the
    // labels around; the differences from the expected, one a line.
    std::string Differences(const std::string& diagram) const
    {
        const testenv::Capture capture = testenv::CaptureWindow(wnd_);
        std::string found;
        auto check = [&](int x, int y, uint32_t expected, const std::string& what) {
            const uint32_t seen = Rgb(capture, x, y);
            if (seen != expected) {
                char text[64];
                snprintf(text, sizeof text, ": %06X, not %06X\n", unsigned(seen), unsigned(expected));
                found += what + text;
            }
        };
        for (int row = 0; row < 8; ++row)
            for (int file = 0; file < 8; ++file) {
                const std::string name = std::string(1, char('a' + file)) + char('8' - row);
                const uint32_t square = (row + file) % 2 == 0 ? chessskin::kSquareLight : chessskin::kSquareDark;
                const int left = frame_.x + file * cell_;
                const int top = frame_.y + row * cell_;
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
            const std::string file(1, char('a' + i));
            const std::string rank(1, char('8' - i));
            check(x, 2, chessskin::LabelColour(i), "upper label " + file);
            check(x, height - 3, chessskin::LabelColour(i), "lower label " + file);
            check(2, y, chessskin::LabelColour(8 + 7 - i), "left label " + rank);
            check(width - 3, y, chessskin::LabelColour(8 + 7 - i), "right label " + rank);
        }
        return found;
    }
    // Waits until the board shows the diagram; the differences left when it does not.
    std::string WaitFor(const std::string& diagram, DWORD timeoutMs = 5000) const
    {
        std::string differences;
        testenv::WaitFor([&] { return (differences = Differences(diagram)).empty(); }, timeoutMs);
        return differences;
    }
    uint32_t Pixel(POINT screen) const
    {
        return Rgb(testenv::CaptureWindow(wnd_), screen.x - window_.left, screen.y - window_.top);
    }

private:
    HWND wnd_ = nullptr;
    int cell_ = 0;
    POINT frame_{};
    RECT window_{};
};

const char StartPosition[] = "lhsdkshl\n"
                             "pppppppp\n"
                             "........\n"
                             "........\n"
                             "........\n"
                             "........\n"
                             "PPPPPPPP\n"
                             "LHSDKSHL\n";

const char AfterF3[] = "lhsdkshl\n"
                       "pppppppp\n"
                       "........\n"
                       "........\n"
                       "........\n"
                       ".....P..\n"
                       "PPPPP.PP\n"
                       "LHSDKSHL\n";

// Says the line to the server, which opens the party then; the party's window once it shows
// the start position, null when none came.
HWND OpenParty(const LobbyClient& client, const char* line)
{
    client.lobby->Say(line);
    const HWND chess = WaitForChessWindow(client.Id());
    if (!chess)
        return nullptr;
    BringToFront(chess);
    EXPECT_EQ(BoardView(chess).WaitFor(StartPosition), "");
    return chess;
}

// After the game over that "конец" brings, the window is closed, then the lobby, which logs out.
void EndParty(const LobbyClient& client, HWND chess, testenv::FakeServer& server)
{
    client.lobby->Say("конец");
    Sleep(500);
    SendMessageTimeoutA(chess, WM_CLOSE, 0, 0, SMTO_NORMAL, 5000, nullptr);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 5000));
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

// The frame's caption buttons of the test skin: outer border 6, caption row 20, cells of 16.
POINT CaptionButton(HWND chess, int n)
{
    RECT window;
    GetWindowRect(chess, &window);
    return POINT{window.right - 6 - 48 + n * 16 + 8, window.top + 6 + 10};
}

TEST(ChessWindow, ShowsTheGameTakesAMoveWithTheMouseAndClosesByItsCaptionButton)
{
    testenv::FakeServer server(Handshake + IntoLobby(30) + "expect CHAT_MSG партия\n" + GameStart + AliceMoves +
                               "timeout 120\n"
                               "expect COMMAND CHESS 1 7 MOVE f1 f2\n"
                               "wait 1.5\n"
                               "send-raw SERVER_RESPONCE CHESS 1 7 MOVES L Pb\\x11-c\\n\n"
                               "expect CHAT_MSG конец\n" +
                               PartyLines({"GAME_OVER NS N"}) + "expect LOGOUT\n");
    LobbyClient client("chess-play", server, IDOK);
    AddChess(client.folder);
    const HWND chess = OpenParty(client, "партия");
    ASSERT_NE(chess, nullptr);
    const BoardView board(chess);
    testenv::SaveScreenshot(chess, "chess-window.png");

    // The caption buttons light under the pointer.
    MouseEvent(CaptionButton(chess, 1), 0);
    const POINT hot = CaptionButton(chess, 1);
    testenv::WaitFor(
        [&] { return Rgb(testenv::CaptureWindow(nullptr), hot.x - 7, hot.y - 7) == chessskin::kCaptionButtonHot; },
        3000);
    const testenv::Capture screen = testenv::CaptureWindow(nullptr);
    EXPECT_EQ(Rgb(screen, hot.x - 7, hot.y - 7), chessskin::kCaptionButtonHot);
    EXPECT_EQ(Rgb(screen, hot.x - 16 - 7, hot.y - 7), chessskin::kCaptionButton);
    testenv::SaveScreenshot(chess, "chess-hot-caption-button.png");

    // Alice's turn has come with the lines after the position. Drops where the pawn may not go
    // send nothing and leave it on its square; the pick is marked meanwhile.
    Sleep(1000);
    RECT window;
    GetWindowRect(chess, &window);
    const POINT f2 = board.Centre(5, 2);
    bool marked = false;
    Drag(chess, f2, board.Centre(5, 5), [&] {
        marked = board.Pixel(board.Screen(5, 2, 1, 1)) == chessskin::kPickFrame;
        testenv::SaveScreenshot(chess, "chess-dragging.png");
    });
    EXPECT_TRUE(marked) << "the picked square is framed while the pawn is dragged";
    EXPECT_TRUE(testenv::WaitFor(
        [&] { return Rgb(testenv::CaptureWindow(nullptr), hot.x - 7, hot.y - 7) == chessskin::kCaptionButton; }, 3000))
        << "no caption button stays lit once the pointer has left the frame";
    const POINT elsewhere[] = {
        board.Screen(5, 1, board.Cell() / 2, board.Cell() + 3), // the labels under the board
        POINT{window.right + 40, window.top + 100},              // outside the window
    };
    for (POINT to : elsewhere)
        Drag(chess, f2, to);
    EXPECT_EQ(board.WaitFor(StartPosition), "");

    // The pawn waits on its square for the server's move, then stands on f3.
    Drag(chess, f2, board.Centre(5, 3));
    EXPECT_EQ(board.Differences(StartPosition), "");
    EXPECT_EQ(board.WaitFor(AfterF3), "");
    // Nothing can be picked until the next turn.
    Drag(chess, board.Centre(4, 2), board.Centre(4, 3));
    EXPECT_EQ(board.WaitFor(AfterF3), "");
    client.lobby->Say("конец");

    // After the game the third caption button frees the window, sending nothing.
    Sleep(500);
    BringToFront(chess);
    MouseEvent(CaptionButton(chess, 2), 0);
    Sleep(200);
    MouseEvent(CaptionButton(chess, 2), MOUSEEVENTF_LEFTDOWN);
    MouseEvent(CaptionButton(chess, 2), MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 5000));
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    EXPECT_TRUE(client.answerer->Boxes().empty());
}

TEST(ChessWindow, StaysOverAReconnectionAndRestoresTheParty)
{
    testenv::FakeServer server(Handshake + IntoLobby(30) + "expect CHAT_MSG партия\n" + GameStart +
                               "expect CHAT_MSG дальше\n"
                               "close\n"
                               "accept\n" +
                               Handshake +
                               "send END_PLAYERS_LIST\n" +
                               PartyLines({"RESTORE_PARTY"}) +
                               "expect COMMAND CHESS 1 7 FETCH_ALL_PARTY_DATA\n" +
                               PartyLines({"PARTY_DATA", "OPPONENT alice LIGHT", "OPPONENT bob DARK",
                                           "FIGURES LIGHT Ke0 Lf0 Pe1", "FIGURES DARK Kg7 Da1", "END_PARTY_DATA"}) +
                               "expect CHAT_MSG конец\n" +
                               PartyLines({"GAME_OVER NS N"}) + "expect LOGOUT\n");
    LobbyClient client("chess-restore", server, IDYES);
    AddChess(client.folder);
    const HWND chess = OpenParty(client, "партия");
    ASSERT_NE(chess, nullptr);
    const BoardView board(chess);

    client.lobby->Say("дальше");
    ASSERT_TRUE(testenv::WaitFor([&] { return !client.answerer->Boxes().empty(); }, 15000));
    BringToFront(chess);
    EXPECT_EQ(board.WaitFor("......k.\n"
                            "........\n"
                            "........\n"
                            "........\n"
                            "........\n"
                            "........\n"
                            "d...P...\n"
                            "....KL..\n",
                            15000),
              "");
    EXPECT_TRUE(IsWindow(chess));
    testenv::SaveScreenshot(chess, "chess-restored.png");
    EndParty(client, chess, server);
}

TEST(ChessWindow, AKickDuringAMoveUnloadsTheModuleWithItsWindow)
{
    testenv::FakeServer server(Handshake + IntoLobby(30) + "expect CHAT_MSG партия\n" + GameStart +
                               "expect CHAT_MSG дальше\n"
                               "send-raw SERVER_RESPONCE CHESS 1 7 MOVES L Pb\\x11-d\\n\n"
                               "wait 0.15\n"
                               "send SHUTDOWN 6 Спам в чате\n"
                               "close\n");
    LobbyClient client("chess-kick", server, IDOK);
    AddChess(client.folder);
    const HWND chess = OpenParty(client, "партия");
    ASSERT_NE(chess, nullptr);
    EXPECT_TRUE(MapsModule(client.Id(), "\\Kel_DLL_CHESS.dll"));

    client.lobby->Say("дальше");
    LoginWindow login(client.Id());
    ASSERT_TRUE(login.WaitForLog("Администратор Вас отключил: Причина: Спам в чате")) << login.Log();
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 5000));
    EXPECT_TRUE(testenv::WaitFor([&] { return !MapsModule(client.Id(), "\\Kel_DLL_CHESS.dll"); }, 5000));
    EXPECT_TRUE(client.process->Running());
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

struct SkinCase {
    const char* name;
    bool present;
    chessskin::TFault fault;
    const char* caption;
    const char* text;
};

const SkinCase SkinCases[] = {
    {"missing", false, chessskin::TFault::None, "Error",
     "Reason: Skin not found\nReasonEx: File not found 'Gfu file: CHESS\\chess.gfu'\nMethod: method: "
     "TGFUFileProcessor::SetCurrentSkinName() ;line: 24 ;file: ..\\..\\..\\include\\Graphics\\TCustomSkin\\TGFUProcessor"},
    {"undecodable", true, chessskin::TFault::BadPng, nullptr, "Не обработанное исключение cath(...)"},
    {"incomplete", true, chessskin::TFault::NoItem4, nullptr, "Не обработанное исключение cath(...)"},
};

void PrintTo(const SkinCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChessSkinFault : public testing::TestWithParam<SkinCase> {};

TEST_P(ChessSkinFault, ShowsTheReasonAndNoWindowUntilTheSkinIsBack)
{
    const SkinCase& c = GetParam();
    testenv::FakeServer server(Handshake + IntoLobby(30) + "expect CHAT_MSG партия\n" +
                               "send SERVER_RESPONCE CHESS 1 7 GAME_JOINED\n"
                               "expect CHAT_MSG снова\n"
                               "send SERVER_RESPONCE CHESS 1 8 GAME_STARTED\n"
                               "expect COMMAND CHESS 1 8 PROTO 1.1\n"
                               "expect CHAT_MSG конец\n"
                               "send SERVER_RESPONCE CHESS 1 8 GAME_OVER NS N\n"
                               "expect LOGOUT\n");
    LobbyClient client((std::string("chess-skin-") + c.name).c_str(), server, IDOK);
    AddChess(client.folder, false);
    if (c.present)
        chessskin::WriteChessSkin(client.folder.Path(), c.fault);
    client.lobby->Say("партия");

    ASSERT_TRUE(testenv::WaitFor([&] { return !client.answerer->Boxes().empty(); }, 15000));
    std::vector<testenv::BoxSeen> boxes = client.answerer->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.substr(0, std::string(c.text).size()), c.text);
    if (c.caption) {
        EXPECT_EQ(boxes[0].caption, c.caption);
    }

    Sleep(300);
    EXPECT_EQ(testenv::FindProcessWindow(client.Id(), ChessCaption, true), nullptr);

    chessskin::WriteChessSkin(client.folder.Path());
    const HWND chess = OpenParty(client, "снова");
    ASSERT_NE(chess, nullptr);
    EndParty(client, chess, server);
    EXPECT_EQ(client.answerer->Boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(E2e, ChessSkinFault, testing::ValuesIn(SkinCases),
                         [](const auto& info) { return std::string(info.param.name); });

}
