#include "ChessDriver.h"
#include "support/Pointer.h"
#include <string>
#include <vector>

// Chess parties in the real ZarvoClient.exe with the chess module and the skin of the program
// folder: the window with its board read off the screen, a move made with the mouse, the
// window closed by its caption button, a party kept over a reconnection, and skins that are
// missing or broken.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");
const std::string GameStart = AliceLightGameStart();
// Alice moves: the pawn f2 to f3 or f4, the knight g1 to f3 or h3.
const std::string AliceMoves =
    std::string("send-raw ") + Party + "WAIT_FOR_MOVE L R:05:00 b[\\x11c\\x11d] r[\\x11s\\x11t]\\n\n";

// The frame's caption buttons of the test skin: outer border 6, caption row 20, cells of 16.
POINT CaptionButton(HWND chess, int n)
{
    RECT window;
    GetWindowRect(chess, &window);
    return POINT{window.right - 6 - 48 + n * 16 + 8, window.top + 6 + 10};
}

// Points at caption button n, the pointer coming over the caption from its middle as a hand's
// does, and waits for the button to light: whether it did. Both moves go to the window itself: a
// move over another program's window reaches the system when that program reads it, and may
// come after the move onto the button, so that the button takes the pointer for gone.
bool PointAtCaptionButton(HWND chess, int n)
{
    RECT window;
    GetWindowRect(chess, &window);
    const POINT button = CaptionButton(chess, n);
    testenv::MovePointer(POINT{(window.left + window.right) / 2, button.y});
    testenv::MovePointer(button);
    return testenv::WaitFor(
        [&] { return Rgb(testenv::CaptureWindow(nullptr), button.x - 7, button.y - 7) == chessskin::kCaptionButtonHot; },
        5000);
}

// A click with the left button where the pointer is.
void ClickHere()
{
    testenv::PressButton(testenv::MouseButton::Left);
    testenv::ReleaseButton(testenv::MouseButton::Left);
}

// A click on the caption button whose press frees the window: the release comes once the window
// is gone and its thread is back in its loop, where it gives the X server the window's end. A
// release read for a window already gone would be lost, the button held down for good.
void ClickFreeingButton(HWND chess, HWND lobby)
{
    testenv::PressButton(testenv::MouseButton::Left);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 5000));
    SendMessageTimeoutA(lobby, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
    testenv::ReleaseButton(testenv::MouseButton::Left);
}

TEST(ChessWindow, ShowsTheGameTakesAMoveWithTheMouseAndClosesByItsCaptionButton)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + GameStart + AliceMoves +
                               "timeout 120\n"
                               "expect COMMAND CHESS 1 7 MOVE f1 f2\n"
                               "mark moved\n"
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
    PointAtCaptionButton(chess, 1);
    const POINT hot = CaptionButton(chess, 1);
    const testenv::Capture screen = testenv::CaptureWindow(nullptr);
    EXPECT_EQ(Rgb(screen, hot.x - 7, hot.y - 7), chessskin::kCaptionButtonHot);
    EXPECT_EQ(Rgb(screen, hot.x - 16 - 7, hot.y - 7), chessskin::kCaptionButton);
    testenv::SaveScreenshot(chess, "chess-hot-caption-button.png");

    // Alice's turn has come with the lines after the position. Drops where the pawn may not go
    // send nothing and leave it on its square; the pick is marked meanwhile.
    ASSERT_TRUE(WaitForRunningClock(chess, 1)) << "alice's clock runs on her turn";
    RECT window;
    GetWindowRect(chess, &window);
    const POINT f2 = board.Centre(5, 2);
    bool marked = false;
    Drag(chess, f2, board.Centre(5, 5), [&] {
        marked = testenv::WaitFor(
            [&] { return board.Pixel(board.Screen(5, 2, 1, 1)) == chessskin::kPickFrame; }, 5000);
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

    // The pawn waits on its square for the server's move, then stands on f3: it is looked at once the
    // drop's move has reached the server, and the board has been painted after the drop.
    Drag(chess, f2, board.Centre(5, 3));
    ASSERT_TRUE(server.WaitForMark("moved")) << server.Finish().message;
    EXPECT_EQ(board.WaitFor(StartPosition, 1000), "");
    EXPECT_EQ(board.WaitFor(AfterF3), "");
    // Nothing can be picked until the next turn.
    Drag(chess, board.Centre(4, 2), board.Centre(4, 3));
    EXPECT_EQ(board.WaitFor(AfterF3), "");
    client.lobby->Say("конец");

    // After the game the third caption button frees the window, sending nothing.
    ASSERT_TRUE(WaitForGameOver(chess));
    BringToFront(chess);
    EXPECT_TRUE(PointAtCaptionButton(chess, 2));
    ClickFreeingButton(chess, client.lobby->Handle());
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    EXPECT_TRUE(client.answerer->Boxes().empty());
}

const char PromotionCaption[] = "Замена фигуры";

// The promotion dialog's candidates side by side in the middle of its client area: queen,
// bishop, knight, rook, figures of the largest level.
const int kCandidateKinds[] = {0, 2, 3, 4};
const int kCandidateSize = chessskin::kCellBase + (chessskin::kLevels - 1) * chessskin::kCellStep;
const int kCandidateGap = 10;

// Candidate i's cell in the dialog's client area.
RECT CandidateCell(HWND dialog, int i)
{
    RECT client;
    GetClientRect(dialog, &client);
    const int left = client.right / 2 - (4 * kCandidateSize + 3 * kCandidateGap) / 2 + i * (kCandidateSize + kCandidateGap);
    const int top = client.bottom / 2 - kCandidateSize / 2;
    return RECT{left, top, left + kCandidateSize, top + kCandidateSize};
}

// Whether the hot frame (the skin's red line) shows around the candidate's cell.
bool CandidateFramed(HWND dialog, int i)
{
    const testenv::Capture capture = testenv::CaptureWindow(dialog);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    RECT window;
    GetWindowRect(dialog, &window);
    const RECT cell = CandidateCell(dialog, i);
    const int dx = origin.x - window.left;
    const int dy = origin.y - window.top;
    for (int x = cell.left - 3; x < cell.left; ++x)
        if (Rgb(capture, dx + x, dy + (cell.top + cell.bottom) / 2) == 0xFF0000)
            return true;
    return false;
}

const char PawnOnA7[] = "........\n"
                        "P.......\n"
                        "........\n"
                        "........\n"
                        "........\n"
                        "........\n"
                        "........\n"
                        "....K...\n";

const char KnightOnA8[] = "H.......\n"
                          "........\n"
                          "........\n"
                          "........\n"
                          "........\n"
                          "........\n"
                          "........\n"
                          "....K...\n";

TEST(ChessWindow, APawnOnTheLastRankBecomesTheFigureChosenInTheDialog)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + GameStart +
                               "expect CHAT_MSG замена\n" + PartyLines({"STAY_FIGURES LIGHT Ke0 Pa6"}) + "send-raw " +
                               Party + "WAIT_FOR_MOVE L R:05:00 \\x17[\\x91\\x18]\\n\n"
                               "timeout 120\n"
                               "expect COMMAND CHESS 1 7 MOVE a6 a7 H\n"
                               "wait 1\n"
                               "send-raw " + Party + "MOVES L P\\x17\\x91-\\x18 H\\n\n"
                               "timeout 10\n"
                               "expect CHAT_MSG конец\n" +
                               PartyLines({"GAME_OVER NS N"}) + "expect LOGOUT\n");
    LobbyClient client("chess-promotion", server, IDOK);
    AddChess(client.folder);
    const HWND chess = OpenParty(client, "партия");
    ASSERT_NE(chess, nullptr);
    client.lobby->Say("замена");
    BringToFront(chess);
    ASSERT_EQ(WaitForLaidOutBoard(chess, PawnOnA7), "");
    const BoardView board(chess);
    ASSERT_TRUE(WaitForRunningClock(chess, 1)) << "alice's clock runs on her turn";

    // The dialog comes with the drop on the last rank and offers four light figures; "Отмена"
    // sends nothing and gives the pawn back, so that it is dragged once more.
    const POINT a7 = board.Centre(0, 7);
    const POINT a8 = board.Centre(0, 8);
    HWND dialog = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        Drag(chess, a7, a8);
        ASSERT_TRUE(testenv::WaitFor([&] { return (dialog = ChildWithText(chess, PromotionCaption)) != nullptr; }, 5000))
            << "drag " << attempt + 1 << " opens no promotion dialog";
        // The dialog is painted after it shows.
        std::string candidates;
        EXPECT_TRUE(testenv::WaitFor(
            [&] {
                const testenv::Capture capture = testenv::CaptureWindow(dialog);
                POINT origin{0, 0};
                ClientToScreen(dialog, &origin);
                RECT window;
                GetWindowRect(dialog, &window);
                candidates.clear();
                for (int i = 0; i < 4; ++i) {
                    const RECT cell = CandidateCell(dialog, i);
                    if (Rgb(capture, origin.x - window.left + (cell.left + cell.right) / 2,
                            origin.y - window.top + (cell.top + cell.bottom) / 2) !=
                        chessskin::FigureColour(kCandidateKinds[i]))
                        candidates += " " + std::to_string(i);
                }
                return candidates.empty();
            },
            5000))
            << "candidates not shown:" << candidates;
        if (attempt == 1)
            break;
        const HWND cancel = ChildWithText(dialog, "Отмена");
        ASSERT_NE(cancel, nullptr);
        ClickMiddle(chess, cancel);
        EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000));
        EXPECT_EQ(board.WaitFor(PawnOnA7), "");
    }

    // The knight under the pointer is framed; its click sends the move with the knight.
    const RECT knight = CandidateCell(dialog, 2);
    POINT at{(knight.left + knight.right) / 2, (knight.top + knight.bottom) / 2};
    POINT screen = at;
    ClientToScreen(dialog, &screen);
    // The pointer comes from the queen's cell, so that the dialog sees it move onto the knight.
    const RECT queen = CandidateCell(dialog, 0);
    POINT away{(queen.left + queen.right) / 2, (queen.top + queen.bottom) / 2};
    ClientToScreen(dialog, &away);
    BringToFront(chess);
    testenv::MovePointer(away);
    EXPECT_TRUE(testenv::WaitFor([&] { return CandidateFramed(dialog, 0); }, 5000)) << "the queen is framed";
    testenv::MovePointer(screen);
    const bool framed = testenv::WaitFor([&] { return CandidateFramed(dialog, 2) && !CandidateFramed(dialog, 0); }, 5000);
    EXPECT_TRUE(framed) << "the knight alone is framed";
    testenv::SaveScreenshot(chess, "chess-promotion-dialog.png");
    MouseClicks(chess, dialog, at, false);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000));
    EXPECT_EQ(board.WaitFor(KnightOnA8, 10000), "");
    EndParty(client, chess, server);
    EXPECT_TRUE(client.answerer->Boxes().empty());
}

// The first pixel of the window in the colour, in screen coordinates; (-1, -1) when none.
POINT FirstPixel(HWND window, uint32_t colour)
{
    const testenv::Capture capture = testenv::CaptureWindow(window);
    RECT place;
    GetWindowRect(window, &place);
    if (capture.pixels.size() != size_t(capture.width) * size_t(capture.height) * 4)
        return POINT{-1, -1};
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            if (Rgb(capture, x, y) == colour)
                return POINT{place.left + x, place.top + y};
    return POINT{-1, -1};
}

TEST(ChessWindow, TurnsTheBoardWithThePlayersStripsAndBack)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + GameStart +
                               "expect CHAT_MSG конец\n" + PartyLines({"GAME_OVER NS N"}) + "expect LOGOUT\n");
    LobbyClient client("chess-turn", server, IDOK);
    AddChess(client.folder);
    const HWND chess = OpenParty(client, "партия");
    ASSERT_NE(chess, nullptr);
    const HWND turn = ChildWithText(chess, "Развернуть доску");
    ASSERT_NE(turn, nullptr);

    // The strips keep their places and skins; the player's strip goes to the other place.
    POINT top{-1, -1};
    POINT bottom{-1, -1};
    ASSERT_TRUE(testenv::WaitFor(
        [&] {
            BringToFront(chess);
            top = FirstPixel(chess, chessskin::kTopStrip);
            bottom = FirstPixel(chess, chessskin::kBottomStrip);
            return top.x >= 0 && bottom.x >= 0;
        },
        5000))
        << "the strips show in their skins";
    const HWND topStrip = WindowFromPoint(top);
    const HWND bottomStrip = WindowFromPoint(bottom);
    ASSERT_NE(topStrip, bottomStrip);

    // Each layout may give the board another place and cell size: it is looked for anew. The
    // strips are painted in their new skins after the board is.
    const auto differences = [&](bool turned) {
        std::string found = BoardDifferences(chess, StartPosition, turned);
        if (WindowFromPoint(top) != (turned ? bottomStrip : topStrip) ||
            WindowFromPoint(bottom) != (turned ? topStrip : bottomStrip))
            found += "the strips not in their places\n";
        if (FirstPixel(chess, chessskin::kTopStrip).y != top.y || FirstPixel(chess, chessskin::kBottomStrip).y != bottom.y)
            found += "the strips' skins not in their places\n";
        return found;
    };
    const auto waitFor = [&](bool turned) {
        std::string found;
        testenv::WaitFor([&] { return (found = differences(turned)).empty(); }, 5000);
        return found;
    };
    for (bool turned : {true, false}) {
        ClickMiddle(chess, turn);
        EXPECT_EQ(waitFor(turned), "") << "turned " << turned;
        if (turned)
            testenv::SaveScreenshot(chess, "chess-turned.png");
    }
    EndParty(client, chess, server);
    EXPECT_TRUE(client.answerer->Boxes().empty());
}

TEST(ChessWindow, StaysOverAReconnectionAndRestoresTheParty)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + GameStart +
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

// A restore the server starts again: before the party data of the first, or in the middle of it.
struct RestoreAgainCase {
    const char* name;
    std::vector<const char*> cutShort; // the first restore's lines after its FETCH_ALL_PARTY_DATA
};

TEST(ChessWindow, ARestoreStartedAgainRestoresThePartyAndTheGameGoesOn)
{
    const RestoreAgainCase cases[] = {
        {"before the party data", {}},
        {"during the party data", {"PARTY_DATA", "OPPONENT alice LIGHT"}},
    };
    for (const RestoreAgainCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cutShort;
        for (const char* line : c.cutShort)
            cutShort += std::string("send ") + Party + line + "\n";
        testenv::FakeServer server(
            Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + GameStart + "expect CHAT_MSG дальше\n" +
            PartyLines({"RESTORE_PARTY"}) + "expect COMMAND CHESS 1 7 FETCH_ALL_PARTY_DATA\n" + cutShort +
            PartyLines({"RESTORE_PARTY"}) + "expect COMMAND CHESS 1 7 FETCH_ALL_PARTY_DATA\n" +
            PartyLines({"PARTY_DATA", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "FIGURES LIGHT Ke0 Lf0 Pe1",
                        "FIGURES DARK Kg7 Da1", "END_PARTY_DATA"}) +
            // The rook's move, then the conventions of the next game, which the window shows.
            "send-raw " + Party + "MOVES L L\\x61\\x11-\\x62\\n\n" +
            PartyLines({"START_CONVENTIONS", "PLAY_TIME 5", "END_CONVENTIONS"}) + "expect CHAT_MSG конец\n" +
            PartyLines({"GAME_OVER NS N"}) + "expect LOGOUT\n");
        LobbyClient client((std::string("chess-restore-again-") + std::to_string(&c - cases)).c_str(), server, IDOK);
        AddChess(client.folder);
        const HWND chess = OpenParty(client, "партия");
        ASSERT_NE(chess, nullptr);
        client.lobby->Say("дальше");
        EXPECT_EQ(WaitForLaidOutBoard(chess,
                                      "......k.\n"
                                      "........\n"
                                      "........\n"
                                      "........\n"
                                      "........\n"
                                      "........\n"
                                      "d...PL..\n"
                                      "....K...\n",
                                      15000),
                  "");
        // The dialog, not the control panel's button of the same text.
        EXPECT_TRUE(testenv::WaitFor(
            [&] {
                return VisibleChild(chess, [](HWND child) {
                           char text[64] = "";
                           GetWindowTextA(child, text, sizeof text);
                           return std::string(text) == "Конвенции" && ChildWithText(child, "Ok") != nullptr;
                       }) != nullptr;
            },
            10000))
            << "the next game's conventions are shown";
        EndParty(client, chess, server);
    }
}

TEST(ChessWindow, AKickDuringAMoveUnloadsTheModuleWithItsWindow)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + GameStart +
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
    ExpectKickedOut(client, chess, server);
}

TEST(ChessWindow, TheLobbyClosedDuringAGameAsksToEndItFirstAndLogsOutAfterTheUserHasLeftIt)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + GameStart +
                               "timeout 120\n"
                               "expect COMMAND CHESS 1 7 QUIT +-----\n"
                               "expect LOGOUT\n");
    LobbyClient client("chess-close-lobby", server, IDOK);
    AddChess(client.folder);
    const HWND chess = OpenParty(client, "партия");
    ASSERT_NE(chess, nullptr);

    // Alt+F4 in the lobby while the game runs: a box asks to end the games first; the lobby stays.
    client.lobby->PressAlt(VK_F4);
    ASSERT_TRUE(testenv::WaitFor([&] { return client.answerer->Count() == 1; }, 10000)) << "the lobby asks";
    EXPECT_EQ(client.answerer->Boxes()[0].text, "Завершите сначала все игры");
    EXPECT_TRUE(IsWindowVisible(client.lobby->Handle()));

    // The user leaves the game by the window's third caption button and confirms the flight.
    EXPECT_TRUE(PointAtCaptionButton(chess, 2));
    ClickHere();
    HWND flee = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (flee = ChildWithText(chess, "Да, убежать")) != nullptr; }, 10000))
        << "the window asks before leaving a running game";
    UserClickMiddle(flee);
    ASSERT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 10000));

    // Now Alt+F4 logs out and shows the login window, whose closing ends the program.
    client.lobby->PressAlt(VK_F4);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindowVisible(client.lobby->Handle()); }, 10000));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    EXPECT_EQ(client.answerer->Count(), 1u);
}

// The ink of a line of text in a rectangle: the columns, from its left, in which a pixel differs
// from the pixel of its row just left of the rectangle (a line across the row is no ink).
std::vector<int> InkColumns(const testenv::Capture& capture, const RECT& area)
{
    std::vector<int> columns;
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (capture.At(x, y) != capture.At(area.left - 1, y)) {
                columns.push_back(x - area.left);
                break;
            }
    return columns;
}

// The ink of the text as the about box draws a value: the dialogs' font, vertically centred in a
// row of 15 pixels.
std::vector<int> TextInk(const std::string& text, int width)
{
    RECT area{1, 0, width + 1, 15};
    const testenv::Capture drawn = testenv::DrawnPixels(width + 1, 15, [&](HDC dc) {
        const RECT whole{0, 0, width + 1, 15};
        FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0x40));
        DrawTextA(dc, text.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER);
        SelectObject(dc, font);
    });
    return InkColumns(drawn, area);
}

TEST(ChessWindow, TheAboutBoxShowsTheContactOfTheSettingsNamedAfterTheProgram)
{
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + GameStart +
                               "expect CHAT_MSG конец\n" + PartyLines({"GAME_OVER NS N"}) + "expect LOGOUT\n");
    const std::string renamed = "r@x.ru";
    LobbyClient client("chess-renamed", "Partie", "[CHESS]\r\nCONTACT=" + renamed + "\r\n", server, IDOK);
    // The settings of the program's usual name, left from before the rename.
    client.folder.WriteText("ZarvoClient.ini", "[CHESS]\r\nCONTACT=old-contact@zarvo.net\r\n");
    AddChess(client.folder);
    const HWND chess = OpenParty(client, "партия");
    ASSERT_NE(chess, nullptr);

    const HWND version = ChildWithText(chess, "Версия");
    ASSERT_NE(version, nullptr);
    UserClickMiddle(version);
    HWND about = nullptr;
    ASSERT_TRUE(testenv::WaitFor(
        [&] {
            about = VisibleChild(chess, [](HWND child) {
                char text[64] = "";
                GetWindowTextA(child, text, sizeof text);
                return std::string(text) == "Информация" && ChildWithText(child, "ОК") != nullptr;
            });
            return about != nullptr;
        },
        10000))
        << "the about box shows";
    testenv::SaveScreenshot(chess, "chess-about-renamed.png");

    // The contact row, the fifth: the skin's rows 4 pixels apart, the value in the right half up
    // to the mail picture, 16 pixels wide, at its end.
    RECT area{};
    GetClientRect(about, &area);
    const int half = area.right / 2;
    const int top = (4 + 15) * 4 + 5;
    const RECT value{half + 15, top, 2 * half - 10 - 16 - 2, top + 15};
    std::vector<int> shown;
    const std::vector<int> expected = TextInk(renamed, value.right - value.left);
    EXPECT_TRUE(testenv::WaitFor([&] { return (shown = InkColumns(testenv::CaptureClient(about), value)) == expected; },
                                 5000))
        << "the contact row's ink is " << testing::PrintToString(shown) << ", that of " << renamed << " "
        << testing::PrintToString(expected) << ", of the default chess@zarvo.net "
        << testing::PrintToString(TextInk("chess@zarvo.net", value.right - value.left));
    EndParty(client, chess, server);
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
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" +
                               "send SERVER_RESPONCE CHESS 1 7 GAME_JOINED\n"
                               "expect CHAT_MSG снова\n"
                               "send SERVER_RESPONCE CHESS 1 8 GAME_JOINED\n"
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

    EXPECT_TRUE(testenv::WaitFor([&] { return testenv::FindProcessWindow(client.Id(), ChessCaption, true) == nullptr; },
                                 5000))
        << "the party's window went with the fault";

    chessskin::WriteChessSkin(client.folder.Path());
    const HWND chess = OpenParty(client, "снова");
    ASSERT_NE(chess, nullptr);
    EndParty(client, chess, server);
    EXPECT_EQ(client.answerer->Boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(E2e, ChessSkinFault, testing::ValuesIn(SkinCases),
                         [](const auto& info) { return std::string(info.param.name); });

}
