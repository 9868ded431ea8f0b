// Feeds a recorded burst (the server's answer to a log-in with a 20,000-player list) through
// the connection's framing, the line parser and the lobby queue, and beside it through a
// plain read-and-split of the same bytes; prints lines per second of each and their ratio.
#include "Connection/ILobbyLink.h"
#include "Connection/ILoginWindow.h"
#include "Connection/TConnectServer.h"
#include "LobbyQueue/TLobbyQueue.h"
#include "Option/TOption.h"
#include "StrResource/TStrResource.h"
#include "support/PlainSplit.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using bench::ReadSize;

// A login window without a window or socket; the connection only reads its options.
class BenchLogin : public ILoginWindow {
public:
    HWND LoginHandle() override { return nullptr; }
    TClientSocket* ClientSocket() override { return nullptr; }
    TOption& Option() override { return option_; }
    void AddLogLine(const AnsiString&) override {}
    void ReportConnectionEnd(const AnsiString&) override {}
    void SetShutdownText(const AnsiString&) override {}

private:
    TOption option_{"bench.ini", "speechs.ini"};
};

// A lobby whose link is always alive, with a queue that is drained by hand instead of through
// window messages.
class BenchLobby : public ILobbyLink {
public:
    bool IsLinkAlive() const override { return true; }
    void ArmWatchdog(int) override {}
    void QueueLine(TMessageQueItem item) override { queue.QueueLine(std::move(item)); }
    void SetDecimalText(const bcbAnsiString&) override {}
    void ServerLost() override {}
    const TStrResource& ClubDictionary() const override { return clubs_; }

    void Drain() { queue.DrainQueue(TLobbyQueue::TRouteEvent(this, &BenchLobby::Route)); }
    // Adds one for each routed item whose text length is at least zero.
    void Route(TMessageQueItem& item) { routed += item.Text.Length() >= 0; }

    // The queue has no window, so Drain is the only thing that empties it.
    TLobbyQueue queue{nullptr};
    long routed = 0;

private:
    TStrResource clubs_;
};

// The bytes of the burst: the players list as the server sends it after the log-in.
std::string RecordedBurst(int players)
{
    // The club index is i % 4, so every fourth player gets "-".
    const char* const clubs[] = {"PREF", "CHESS", "BG", "-"};
    std::string burst = "PLAYER_LIST\n";
    char line[256];
    for (int i = 1; i <= players; ++i) {
        std::snprintf(line, sizeof line, "UPD_USER Игрок_%d %d %s %d,%d %d Москва %d\n", i, i % 3, clubs[i % 4],
                      1000 + i % 900, i % 10, i % 4, 1990 + i % 30);
        burst += line;
        // A chat line is added after every 500th player, ending in "\r\n". For 20000 players the
        // burst has 1 + 20000 + 40 + 1 = 20042 lines.
        if (i % 500 == 0) {
            std::snprintf(line, sizeof line, "SERVER_RESPONCE PREF Комната%d - CHAT_MSG %d Привет всем!\r\n", i % 7, i);
            burst += line;
        }
    }
    burst += "END_PLAYERS_LIST\n";
    return burst;
}

long FramingParsingQueue(const std::string& burst)
{
    BenchLogin login;
    TConnectServer connection(&login);
    BenchLobby lobby;
    connection.SetLobby(&lobby);
    // Marks the processor as logged in, so lines are routed to the lobby without a handshake.
    connection.Processor()->SetLoginState(lsLoggedIn);
    // The burst is fed in reads of ReadSize bytes. Lines cut across two reads test the framing,
    // and draining after each read keeps the queue short.
    for (size_t at = 0; at < burst.size(); at += ReadSize) {
        connection.TakeReceived(burst.data() + at, static_cast<int>(std::min<size_t>(ReadSize, burst.size() - at)));
        lobby.Drain();
    }
    return lobby.routed;
}

}

int main(int argc, char** argv)
{
    // With no arguments, the benchmark uses 20000 players and 5 rounds.
    int players = argc > 1 ? std::atoi(argv[1]) : 20000;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    std::string burst = RecordedBurst(players);
    long queued = 0, split = 0;
    double full = bench::BestSeconds(rounds, [&] { return FramingParsingQueue(burst); }, queued);
    double plain = bench::BestSeconds(rounds, [&] { return bench::PlainSplit(burst); }, split);
    std::printf("burst: %d players, %ld lines, %zu bytes, reads of %d bytes, best of %d rounds\n", players, split,
                burst.size(), ReadSize, rounds);
    std::printf("framing, parsing and lobby queue: %ld lines in %.4f s, %.0f lines/s\n", queued, full, queued / full);
    std::printf("plain read-and-split:             %ld lines in %.4f s, %.0f lines/s\n", split, plain, split / plain);
    std::printf("time ratio, full path to plain split: %.2f\n", full / plain);
    // The exit code is nonzero when the full path routed a different number of lines than the
    // plain split found.
    return queued == split ? 0 : 1;
}
