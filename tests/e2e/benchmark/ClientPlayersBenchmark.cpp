// The real ZarvoClient.exe, logged in and its lobby shown, is sent at once a players list of N
// players and one line that it answers with an error box. Prints for each list the time from
// the test's signal, on which the server sends the whole burst in one write, until the box comes
// up (every line before it handled), its ratio to the first list's, and the growth of the
// client's working set. A program to run, not a timed test:
//
//     lobby_client_benchmark [--bin FOLDER] [players...]     (defaults 20000 100000 200000)
//
// --bin: the folder (a path of this machine) of another ZarvoClient.exe to time, such as that of
// an earlier build.
#include "../LobbyClient.h"
#include <windows.h>
#include <psapi.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char BoxText[] = "Пользователь 'конец' не найден";

double WorkingSetMb(DWORD processId)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return 0;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process, &counters, sizeof counters);
    CloseHandle(process);
    return counters.WorkingSetSize / 1048576.0;
}

std::string Burst(int players)
{
    std::string burst = "PLAYER_LIST\n";
    for (int i = 1; i <= players; ++i)
        burst += "UPD_USER p" + std::to_string(i) + " R R 1500.5 10 2 S:V\n";
    return burst + "END_PLAYERS_LIST\nM_ERROR 57:конец\n";
}

struct Figures {
    double seconds = -1;
    double growthMb = 0;
};

Figures PlayersList(int players)
{
    const std::string name = "players-" + std::to_string(players);
    ClientFolder folder(name);
    folder.WriteText("burst.txt", Burst(players));
    // A client that a busy machine starts slowly is waited for.
    testenv::FakeServer server("timeout 120\n" + testenv::HandshakeScript("alice", "secret") +
                               IntoLobby(SilentPingSeconds) +
                               "await-signal\n"
                               "send-file " +
                               testenv::Env("ZARVO_SLOT_DIR") + "/clients/" + name +
                               "/burst.txt\n"
                               "timeout 600\n"
                               "expect LOGOUT\n");
    std::atomic<bool> boxUp{false};
    Clock::time_point boxTime;
    LobbyClient client(name.c_str(), server, IDOK, false, 0, [&](const testenv::BoxSeen& box) {
        if (box.text == BoxText && !boxUp) {
            boxTime = Clock::now();
            boxUp = true;
        }
    });
    Figures figures;
    const double before = WorkingSetMb(client.Id());
    const Clock::time_point start = Clock::now();
    server.Signal();
    if (testenv::WaitFor([&] { return boxUp || !client.process->Running(); }, 600000) && boxUp) {
        figures.seconds = std::chrono::duration<double>(boxTime - start).count();
        figures.growthMb = WorkingSetMb(client.Id()) - before;
    }
    PostMessageA(client.lobby->Handle(), WM_CLOSE, 0, 0);
    const testenv::FakeServer::Result r = server.Finish();
    if (!r.passed)
        std::printf("  the server: %s\n", r.message.c_str());
    ClosesWithCodeZero(*client.process);
    return figures;
}

}

int main(int argc, char** argv)
{
    std::vector<int> counts;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--bin") == 0) {
        SetEnvironmentVariableA("ZARVO_BIN_DIR", argv[2]);
        first = 3;
    }
    for (int i = first; i < argc; ++i)
        counts.push_back(std::max(1, std::atoi(argv[i])));
    if (counts.empty())
        counts = {20000, 100000, 200000};
    double firstSeconds = 0;
    bool failed = false;
    for (int players : counts) {
        const Figures f = PlayersList(players);
        if (f.seconds < 0) {
            std::printf("players list of %d: FAILED, no box\n", players);
            failed = true;
            continue;
        }
        if (firstSeconds == 0)
            firstSeconds = f.seconds;
        std::printf("players list of %7d in the client: box %.3f s after the signal, ratio to the first %.2f, "
                    "working set +%.1f MB\n",
                    players, f.seconds, f.seconds / firstSeconds, f.growthMb);
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}
