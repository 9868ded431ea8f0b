// Feeds generated malformed lines through the connection's framing, the line parser, the
// lobby queue and a real lobby window, every box answered at once; prints the time of the
// handling, the boxes and the process's memory before, during and after the burst.
#include "Connection/ILoginWindow.h"
#include "Connection/TConnectServer.h"
#include "Lobby/TfrmMClient.h"
#include "Option/TOption.h"
#include "support/Boxes.h"
#include "support/HostileLines.h"
#include "support/TestEnv.h"
#include "vcl/RichEdit.h"
#include <psapi.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Reads are this many bytes, so most lines of the burst are split across two reads.
const int ReadSize = 4095;

class BurstLogin : public ILoginWindow {
public:
    // A login window with no window handle or socket that drops its log and status text; only the
    // options are real.
    HWND LoginHandle() override { return nullptr; }
    TClientSocket* ClientSocket() override { return nullptr; }
    TOption& Option() override { return option_; }
    void AddLogLine(const AnsiString&) override {}
    void ReportConnectionEnd(const AnsiString&) override {}
    void SetShutdownText(const AnsiString&) override {}

private:
    TOption option_{"hostile-burst.ini", "hostile-speechs.ini"};
};

// The committed private memory of the process (Wine fills PagefileUsage, not PrivateUsage).
double PrivateMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage / 1048576.0;
}

}

int main(int argc, char** argv)
{
    // Unbuffered, so each progress line shows as soon as it is printed.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // The optional arguments are the line count, default 40000, and the generator's seed, default
    // 1.
    const int count = argc > 1 ? std::atoi(argv[1]) : 40000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    const std::vector<std::string> lines = testenv::HostileLobbyLines(seed, count);
    std::string burst;
    for (const std::string& line : lines)
        burst += line + "\n";

    testenv::ScopedBoxAnswer boxes;
    BurstLogin login;
    TConnectServer connection(&login);
    TfrmMClient lobby(nullptr);
    lobby.SetLoginWindow(nullptr, &login.Option(), &connection);
    // The connection is marked logged in, so it passes the lines on as it does after a log-in.
    connection.Processor()->SetLoginState(lsLoggedIn);
    // Lets the lobby window finish showing before the memory is first measured.
    testenv::Pump(100);

    const double before = PrivateMegabytes();
    std::printf("burst: %d lines, seed %u, %zu bytes; memory before: %.1f MB\n", count, seed, burst.size(), before);
    double seconds = 0;
    // Reports come about every eighth of the bytes. The +1 keeps the step above zero: 80000 bytes
    // give a step of 10001.
    const size_t step = burst.size() / 8 + 1;
    size_t report = step;
    for (size_t at = 0; at < burst.size(); at += ReadSize) {
        const auto start = std::chrono::steady_clock::now();
        // The last read takes what is left and may be shorter than ReadSize.
        connection.TakeReceived(burst.data() + at, static_cast<int>(std::min<size_t>(ReadSize, burst.size() - at)));
        lobby.DrainQueue();
        // Only the framing and the queue's handling are timed, not the memory readings.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (at >= report) {
            std::printf("  %5.1f%% of the bytes: %.1f MB, %.2f s\n", 100.0 * at / burst.size(), PrivateMegabytes(),
                        seconds);
            report += step;
        }
    }
    testenv::Pump(200);
    const double after = PrivateMegabytes();
    // A third argument of any value adds a second pass, run on the same lobby after the burst.
    if (argc > 3) {
        // Once more line by line, to tell which command words take the time and the memory.
        std::map<std::string, std::vector<double>> byWord; // count, seconds, megabytes
        for (const std::string& line : lines) {
            const std::string text = testenv::HostileLineText(line);
            const double mb = PrivateMegabytes();
            const auto start = std::chrono::steady_clock::now();
            connection.TakeReceived((line + "\n").data(), static_cast<int>(line.size() + 1));
            lobby.DrainQueue();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double grew = PrivateMegabytes() - mb;
            // The key is the line's first word cut at 30 characters; a line with no space gives
            // npos, so its whole text is cut at 30.
            std::vector<double>& entry = byWord[text.substr(0, std::min<size_t>(30, text.find(' ')))];
            // A new entry starts as three zeros: count, seconds, megabytes.
            entry.resize(3);
            entry[0] += 1;
            entry[1] += took;
            entry[2] += grew;
            // Lines that grew the memory by over 5 MB are printed, showing bytes below 32 as '?'.
            if (grew > 5) {
                std::string shown;
                for (char c : line.substr(0, 120))
                    shown += static_cast<unsigned char>(c) < 32 ? '?' : c;
                std::printf("  +%.1f MB, %.3f s, %zu bytes: %s\n", grew, took, line.size(), shown.c_str());
            }
        }
        // Only words that took over 50 ms or grew the memory by over 1 MB in all are listed.
        for (const auto& entry : byWord)
            if (entry.second[1] > 0.05 || entry.second[2] > 1)
                std::printf("  %-32s x%-5.0f %.3f s %+.1f MB\n", entry.first.c_str(), entry.second[0],
                            entry.second[1], entry.second[2]);
    }
    std::printf("handling: %.2f s, boxes: %zu\n", seconds, boxes.Boxes().size());
    std::printf("chat: %d characters; game types: %zu; players: %d; deferred games: %d\n",
                GetWindowTextLengthA(lobby.Chat()->Handle()), lobby.GameTypes().size(),
                lobby.UserLists().AllPlayers.Count(), lobby.DefersGame().Count());
    std::printf("memory after: %.1f MB, growth %.1f MB\n", after, after - before);
    return 0;
}
