#include "ChessDriver.h"
#include "support/Pointer.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// A figure of the server sliding on the board of the real client while the rest of the program
// goes on: the lobby answers the server's ping, a kick takes the module away without a crash,
// the mover's clock keeps its seconds, and a window closed under the caption's move loop waits
// for the loops to end.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");

// Alice's queen on a1 beside her king; bob has no figures.
const char QueenOnA1[] = "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "D...K...\n";

const char QueenOnH8[] = ".......D\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "....K...\n";

const char QueenOnH2[] = "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         ".......D\n"
                         "....K...\n";

// The server's move of the queen between two squares, each a byte of file and rank (a1 0x11).
std::string QueenMove(const char* from, const char* to)
{
    return std::string("send-raw ") + Party + "MOVES L D\\x" + from + "\\x11-\\x" + to + "\\n\n";
}

// The party with the queen on a1, the long diagonal slide that "дальше" brings, and a restore
// sent behind it: the window, locked while the queen slides, asks for the party's data only once
// she has landed.
std::string SlideScript()
{
    return Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + AliceLightGameStart() +
           "expect CHAT_MSG позиция\n" + PartyLines({"STAY_FIGURES LIGHT Ke0 Da0"}) + "expect CHAT_MSG дальше\n" +
           QueenMove("11", "88") + PartyLines({"RESTORE_PARTY"});
}

// The dark squares a1 and h8 both bare: the queen is on her way.
bool QueenSliding(const BoardView& board)
{
    return board.Pixel(board.Centre(0, 1)) == chessskin::kSquareDark &&
           board.Pixel(board.Centre(7, 8)) == chessskin::kSquareDark;
}

// Opens the party with the queen on a1 and starts her slide; false when no slide was seen.
bool StartSlide(const LobbyClient& client, HWND& chess)
{
    chess = OpenParty(client, "партия");
    if (!chess)
        return false;
    client.lobby->Say("позиция");
    EXPECT_EQ(WaitForLaidOutBoard(chess, QueenOnA1), "");
    const BoardView board(chess);
    client.lobby->Say("дальше");
    return testenv::WaitFor([&] { return QueenSliding(board); }, 10000);
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

TEST(ChessSlide, ThePingSentWhileTheQueenSlidesIsAnsweredBeforeSheLands)
{
    testenv::FakeServer server(SlideScript() +
                               "expect CHAT_MSG пинг\n"
                               "send PING\n"
                               "expect PONG\n"
                               "send CHAT_MSG 1 bob понг\n"
                               "expect COMMAND CHESS 1 7 FETCH_ALL_PARTY_DATA\n" +
                               PartyLines({"PARTY_DATA", "OPPONENT alice LIGHT", "OPPONENT bob DARK",
                                           "FIGURES LIGHT Ke0 Dh7", "END_PARTY_DATA"}) +
                               "send CHAT_MSG 1 bob восстановлено\n"
                               "expect CHAT_MSG конец\n" + PartyLines({"GAME_OVER NS N"}) + "expect LOGOUT\n");
    LobbyClient client("chess-slide-ping", server, IDOK);
    AddChess(client.folder);
    HWND chess = nullptr;
    ASSERT_TRUE(StartSlide(client, chess)) << "no slide seen";
    const BoardView board(chess);

    // The chat line leaves while the queen slides; the server pings on it.
    const auto said = std::chrono::steady_clock::now();
    client.lobby->Say("пинг");
    ASSERT_TRUE(client.lobby->WaitForChat("[1] bob >>понг", 15000)) << client.lobby->Chat();
    const auto answered = std::chrono::steady_clock::now();
    EXPECT_EQ(board.WaitFor(QueenOnH8, 10000), "");
    const auto landed = std::chrono::steady_clock::now();
    std::printf("chat line to the server's answer after the PONG: %.3f s; to the landing seen: %.3f s\n",
                Seconds(answered - said), Seconds(landed - said));
    // The restore sent behind the slide is met once she has landed.
    EXPECT_TRUE(client.lobby->WaitForChat("[1] bob >>восстановлено", 15000)) << client.lobby->Chat();
    EndParty(client, chess, server);
}

TEST(ChessSlide, AKickWhileTheQueenSlidesTakesTheModuleAwayOnceSheHasLanded)
{
    testenv::FakeServer server(SlideScript() +
                               "expect CHAT_MSG кик\n"
                               "send SHUTDOWN 6 Спам в чате\n"
                               "close\n");
    LobbyClient client("chess-slide-kick", server, IDOK);
    AddChess(client.folder);
    HWND chess = nullptr;
    ASSERT_TRUE(StartSlide(client, chess)) << "no slide seen";
    EXPECT_TRUE(MapsModule(client.Id(), "\\Kel_DLL_CHESS.dll"));

    client.lobby->Say("кик");
    ExpectKickedOut(client, chess, server);
}

// Alice's clock, the lower one, in seconds; -1 when it cannot be read.
int AliceSeconds(HWND chess)
{
    const std::vector<std::string> clocks = ShownClocks(chess);
    unsigned hours, minutes, seconds;
    if (clocks.size() != 2 || std::sscanf(clocks[1].c_str(), "%u:%u:%u", &hours, &minutes, &seconds) != 3)
        return -1;
    return int(hours * 3600 + minutes * 60 + seconds);
}

// The moment alice's clock next shows another second, and that second.
struct ClockEdge {
    std::chrono::steady_clock::time_point at;
    int seconds = -1;
};

ClockEdge NextEdge(HWND chess)
{
    const int before = AliceSeconds(chess);
    ClockEdge edge;
    testenv::WaitFor([&] { return (edge.seconds = AliceSeconds(chess)) != before && edge.seconds >= 0; }, 5000);
    edge.at = std::chrono::steady_clock::now();
    return edge;
}

TEST(ChessSlide, TheMoversClockKeepsItsSecondsAcrossTenSlides)
{
    std::string slides;
    for (int round = 0; round < 2; ++round)
        slides += QueenMove("11", "88") + QueenMove("88", "81") + QueenMove("81", "18") + QueenMove("18", "11");
    slides += QueenMove("11", "88") + QueenMove("88", "82");
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + AliceLightGameStart() +
                               "expect CHAT_MSG позиция\n" + PartyLines({"STAY_FIGURES LIGHT Ke0 Da0"}) +
                               "expect CHAT_MSG часы\n"
                               "send-raw " + Party + "WAIT_FOR_MOVE L R:05:00 \\x11[\\x11\\x22]\\n\n"
                               "expect CHAT_MSG слайды\n" + slides +
                               "wait 40\n");
    LobbyClient client("chess-slide-clock", server, IDOK);
    AddChess(client.folder);
    const HWND chess = OpenParty(client, "партия");
    ASSERT_NE(chess, nullptr);
    client.lobby->Say("позиция");
    ASSERT_EQ(WaitForLaidOutBoard(chess, QueenOnA1), "");
    const BoardView board(chess);
    client.lobby->Say("часы");
    ASSERT_TRUE(testenv::WaitFor([&] { return AliceSeconds(chess) > 0 && AliceSeconds(chess) < 300; }, 10000))
        << "alice's clock does not run";

    const ClockEdge first = NextEdge(chess);
    client.lobby->Say("слайды");
    EXPECT_EQ(board.WaitFor(QueenOnH2, 60000), "");
    const ClockEdge last = NextEdge(chess);
    ASSERT_GE(first.seconds, 0);
    ASSERT_GE(last.seconds, 0);
    const double elapsed = Seconds(last.at - first.at);
    const int counted = first.seconds - last.seconds;
    std::printf("ten slides: %.2f s passed, the clock counted %d s\n", elapsed, counted);
    // A frozen program loses about a second a slide; a loaded machine's late timer some hundreds
    // of milliseconds in all.
    EXPECT_LT(std::abs(elapsed - counted), 2.0) << "the clock lost or gained time while the figures slid";
    // The program leaves in the middle of the game.
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

// Whether the thread that owns the window runs the system's loop that moves a window.
bool InMoveLoop(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && (info.flags & GUI_INMOVESIZE) != 0;
}

TEST(ChessSlide, TheWindowClosedWhileItsCaptionIsHeldDuringASlideGoesOnceTheLoopsHaveEnded)
{
    // Alice watches carol and bob: closing the window asks nothing and frees it.
    testenv::FakeServer server(Handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" +
                               "send SERVER_RESPONCE CHESS 1 7 GAME_JOINED\n"
                               "expect COMMAND CHESS 1 7 PROTO 1.1\n" +
                               PartyLines({"UPD_STATE alice OB", "OPPONENT carol LIGHT", "OPPONENT bob DARK",
                                           "ACCEPT_GAME L Y", "ACCEPT_GAME D Y", "STAY_FIGURES STD"}) +
                               "expect CHAT_MSG позиция\n" + PartyLines({"STAY_FIGURES LIGHT Ke0 Da0"}) +
                               "expect CHAT_MSG дальше\n" + QueenMove("11", "88") +
                               "ignore-re COMMAND CHESS 1 7 .*\n"
                               "expect CHAT_MSG держу\n"
                               "send CHAT_MSG 1 bob вижу\n"
                               "expect LOGOUT\n");
    LobbyClient client("chess-slide-caption", server, IDOK);
    AddChess(client.folder);
    HWND chess = nullptr;
    ASSERT_TRUE(StartSlide(client, chess)) << "no slide seen";

    // A press on the caption starts the system's loop that moves the window, inside the slide.
    RECT window;
    GetWindowRect(chess, &window);
    const POINT caption{(window.left + window.right) / 2, window.top + 6 + 10};
    testenv::MovePointer(caption);
    testenv::PressButton(testenv::MouseButton::Left);
    const bool moving = testenv::WaitFor([&] { return InMoveLoop(chess); }, 5000);
    // The window is closed meanwhile; the lobby goes on under the loops. The window stays shown
    // while its caption is held: hidden, it would lose the pointer's grab, and the release would
    // go to the window beneath and never end the loop.
    SendMessageTimeoutA(chess, WM_CLOSE, 0, 0, SMTO_NORMAL, 5000, nullptr);
    client.lobby->Say("держу");
    EXPECT_TRUE(client.lobby->WaitForChat("[1] bob >>вижу", 15000)) << client.lobby->Chat();
    EXPECT_TRUE(IsWindow(chess)) << "the window was freed under the loops";
    EXPECT_TRUE(IsWindowVisible(chess)) << "the window was hidden under its move loop";
    testenv::ReleaseButton(testenv::MouseButton::Left);
    EXPECT_TRUE(moving) << "the press started no move loop";
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }, 10000));
    EXPECT_TRUE(client.process->Running());
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

}
