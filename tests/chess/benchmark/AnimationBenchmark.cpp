// Time of a received move sliding on the board, from the start of its animation to the unlock
// of the window, beside the designed pace of 4 pixels every 8 ms, and of a full paint of the
// board in a window of 1600 x 1200 (a program to run, not a test).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChessInterface/client/TClientChess.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "support/ChessSkin.h"
#include "support/TestEnv.h"

namespace {

// Send function for the party window; it discards every line the window sends.
void Send(const char*) {}

// Converts two performance-counter readings into seconds. The counter frequency is read again on
// each call.
double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// User and kernel time of this thread, in seconds.
double CpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    // FILETIME counts 100-nanosecond units, so the sum of kernel and user time is divided by 1e7
    // to give seconds.
    const auto value = [](const FILETIME& t) { return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime); };
    return (value(kernel) + value(user)) / 1e7;
}

// Posts every line, then waits up to ten seconds until the queue is empty and nothing holds a
// lock. If that never happens it exits with 1, so no measurement starts on a party that is still
// busy.
void Feed(TClientChess& chess, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        chess.PostInput(TInputMessage(chess.GetPath(), line.c_str()));
    if (!testenv::WaitFor([&] { return chess.QueuedCount() == 0 && chess.LockCount() == 0; }, 10000)) {
        std::printf("the party did not get idle\n");
        std::exit(1);
    }
}

// Builds a board square from a file and a row; each is cut to an unsigned char.
TDeskPos Square(int file, int row)
{
    TDeskPos pos;
    pos.File = static_cast<unsigned char>(file);
    pos.Row = static_cast<unsigned char>(row);
    return pos;
}

// A named run: the position line to feed, and the squares of the move shown on that position.
struct Slide {
    const char* name;
    const char* position;
    TDeskPos from;
    TDeskPos to;
};

void Measure(TClientChess& chess, const Slide& slide, int rounds)
{
    const SIZE cell = chess.FiguresDesk()->CellSize();
    // The sprite moves one coordinate a pixel at a time.
    const int pixels = std::abs(slide.to.File - slide.from.File) * cell.cx + std::abs(slide.to.Row - slide.from.Row) * cell.cy;
    const double designed = pixels / 4.0 * 8.0;
    std::vector<double> walls, cpus;
    for (int i = 0; i < rounds; ++i) {
        // The position is fed again in every round, so the figure stands on its starting square
        // each time.
        Feed(chess, {slide.position});
        TMoveUnit move;
        move.From = slide.from;
        move.To = slide.to;
        LARGE_INTEGER start, end;
        const double cpuStart = CpuSeconds();
        QueryPerformanceCounter(&start);
        chess.ShowMove(move);
        // The move has landed once no lock remains; the wall clock stops there, and CPU time is
        // read just after.
        if (!testenv::WaitFor([&] { return chess.LockCount() == 0; }, 10000)) {
            std::printf("%s did not land\n", slide.name);
            std::exit(1);
        }
        QueryPerformanceCounter(&end);
        walls.push_back(Seconds(start, end) * 1000);
        cpus.push_back((CpuSeconds() - cpuStart) * 1000);
    }
    // Sorting lets the middle element serve as the median; for an even count, index size / 2 is
    // the upper of the two middle values.
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    std::printf("%s: %d pixels, wall %.1f ms, CPU %.1f ms (medians of %d), designed %.1f ms\n", slide.name, pixels,
                walls[walls.size() / 2], cpus[cpus.size() / 2], rounds, designed);
}

}

int main(int argc, char** argv)
{
    // The first argument sets the number of rounds, with a floor of 1; a non-number reads as 0 and
    // so becomes 1. With no argument there are 5 rounds.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The skin must be written before the window is built, because the window is built over it.
    chessskin::WriteProgramChessSkin();
    TPath path;
    path.SetName("alice");
    path.Append("CHESS");
    path.Append("1");
    path.Append("7");
    TClientChess* chess = new TClientChess(0, path, Send);
    // Sizing the window before pumping lets the board take its final cell size before the cell
    // size is printed and used.
    chess->SetBounds(0, 0, 1600, 1200);
    testenv::Pump(100);
    Feed(*chess, {"GAME_JOINED", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y"});
    TFiguresDesk* board = chess->FiguresDesk();
    std::printf("window 1600 x 1200, cells of %ld pixels\n", board->CellSize().cx);

    // The run named a1-a8 goes from row 7 to row 0 in file 0, so row 7 is taken as the first rank.
    Measure(*chess, Slide{"rook a1-a8", "STAY_FIGURES LIGHT Ke0 La0", Square(0, 7), Square(0, 0)}, rounds);
    Measure(*chess, Slide{"queen a1-h8", "STAY_FIGURES LIGHT Ke0 Da0", Square(0, 7), Square(7, 0)}, rounds);

    Feed(*chess, {"STAY_FIGURES STD"});
    // Paints are counted as 20 per round, and the printed values are means over all of them.
    const int paints = rounds * 20;
    LARGE_INTEGER start, end;
    const double cpuStart = CpuSeconds();
    QueryPerformanceCounter(&start);
    for (int i = 0; i < paints; ++i) {
        // Invalidating without erase and then calling UpdateWindow makes each pass paint the whole
        // board before the next one starts.
        InvalidateRect(board->Handle(), nullptr, FALSE);
        UpdateWindow(board->Handle());
    }
    QueryPerformanceCounter(&end);
    std::printf("full board paint: wall %.3f ms, CPU %.3f ms (means of %d)\n", Seconds(start, end) * 1000 / paints,
                (CpuSeconds() - cpuStart) * 1000 / paints, paints);
    delete chess;
    testenv::Pump(20);
    return 0;
}
