// Drives the real lobby window of this process with server bursts: the bytes go through the
// connection's framing, the line parser and the lobby queue, and the window handles them
// between reads as it does from its message loop. Prints, for each burst, the time per line
// beside that of a plain read-and-split of the same bytes, and the process memory before and
// after. A program to run, not a timed test.
//
//     lobby_benchmark [players] [chat lines] [updates] [malformed]
//     lobby_benchmark --words [malformed]
//
// players: the first players list (two more have 5 and 10 times as many, each timed against the
// first); chat lines: the chat burst; updates: the "UPD_USER" lines of one player; each defaults
// to 20000. malformed: the generated malformed lines, 40000 by default, fed twice: the window
// handling them after each read, and after each socket buffer's worth of reads, as the client's
// read handler takes them. With LOBBY_PROFILE set to a folder, the timed parts of the players
// lists and of the chat and malformed bursts are sampled into files there named after them
// (tests/harness/profile-report.py reads them).
// --words: the malformed lines one read each, and the time they took by command word, the
// costliest first. A players list comes a socket buffer's worth a read event, as the client
// reads it, and is timed until the players grid shows it sorted. A window that the server opens
// amid a flood of lines is timed until it and its controls are painted. Then 200 single player
// updates, each read alone into a quiet lobby and painted, in a lobby of that many players and
// in one of 20.
#include "Connection/TConnectServer.h"
#include "InfoWindow/TfrmInfo.h"
#include "TPacedRefresh/TPacedRefresh.h"
#include "Lobby/TfrmMClient.h"
#include "Login/TfrmSetUserData.h"
#include "Startup/TLoginWindowLink.h"
#include "UsersGrid/TCurrentUserGrid.h"
#include "support/HostileLines.h"
#include "support/PlainSplit.h"
#include "support/SamplingProfiler.h"
#include "vcl/Forms.h"
#include "vcl/MessageBox.h"
#include "vcl/RichEdit.h"
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int g_boxes = 0;

// The bytes a socket holds by default: what one read handler of the client takes at most.
const size_t SocketBuffer = 64 * 1024;

// Boxes are answered at once, so that no box time enters the figures.
int AnswerBox(HWND, const char*, const char*, UINT)
{
    ++g_boxes;
    return IDOK;
}

struct Memory {
    double pagefileMb = 0;
    double workingSetMb = 0;
};

Memory ProcessMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {counters.PagefileUsage / 1048576.0, counters.WorkingSetSize / 1048576.0};
}

std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

// Lines of the burst generators, each ended by LF.
std::string PlayersList(int players)
{
    std::string burst = "PLAYER_LIST\n";
    for (int i = 1; i <= players; ++i)
        burst += "UPD_USER p" + std::to_string(i) + " R R 1500.5 10 2 S:V\n";
    return burst + "END_PLAYERS_LIST\n";
}

std::string OnePlayerUpdates(int count)
{
    std::string burst;
    for (int i = 0; i < count; ++i)
        burst += "UPD_USER p1 R R 1500.5 10 2 S:V\n";
    return burst;
}

// Chat line i as the server sends it (tag, nick, text) and as the chat shows it.
std::string ChatWords(int i, const char* between)
{
    return std::to_string(i % 10) + between + "p" + std::to_string(i % 300 + 1) +
           (*between == ' ' ? " " : " >>") + "Всем привет, кто за стол? Это строка " + std::to_string(i) +
           " из общего чата";
}

std::string ChatLines(int first, int count)
{
    std::string burst;
    for (int i = first; i < first + count; ++i)
        burst += "CHAT_MSG " + ChatWords(i, " ") + "\n";
    return burst;
}

std::string ShownChatLine(int i)
{
    return "[" + ChatWords(i, "] ");
}

int LineCount(const std::string& burst)
{
    return static_cast<int>(std::count(burst.begin(), burst.end(), '\n'));
}

// A login window with its connection and the lobby window, logged in, as the program makes them.
class LobbySession {
public:
    LobbySession() : settings_(TempPath("lobby_benchmark.ini")), speechs_(TempPath("lobby_benchmark-speechs.ini"))
    {
        DeleteFileA(settings_.c_str());
        DeleteFileA(speechs_.c_str());
        login_ = new TfrmSetUserData(nullptr, TOption(settings_.c_str(), speechs_.c_str()),
                                     [](TfrmSetUserData* form) { return new TConnectServer(new TLoginWindowLink(form)); });
        login_->AfterConstruction();
        lobby_ = new TfrmMClient(nullptr);
        lobby_->AfterConstruction();
        login_->SetLobby(lobby_);
        lobby_->SetLoginWindow(login_, &login_->Option(), login_->Connection());
        lobby_->GetConnection()->Processor()->SetLoginState(lsLoggedIn);
        login_->Show();
        Application->ProcessMessages();
    }
    ~LobbySession()
    {
        lobby_->BeforeDestruction();
        delete lobby_;
        delete login_;
        DeleteFileA(settings_.c_str());
        DeleteFileA(speechs_.c_str());
    }
    LobbySession(const LobbySession&) = delete;
    LobbySession& operator=(const LobbySession&) = delete;

    // The bytes go to the connection in reads of bench::ReadSize; the window handles what a pass
    // of passBytes queued before the next pass. A pass of one read is the slowest case; the
    // client itself reads on until its socket is empty.
    void Feed(const std::string& burst, size_t passBytes = bench::ReadSize)
    {
        for (size_t pass = 0; pass < burst.size(); pass += passBytes) {
            const size_t passEnd = std::min(burst.size(), pass + passBytes);
            for (size_t at = pass; at < passEnd; at += bench::ReadSize) {
                const size_t size = std::min<size_t>(bench::ReadSize, passEnd - at);
                lobby_->GetConnection()->TakeReceived(burst.data() + at, static_cast<int>(size));
            }
            Application->ProcessMessages();
        }
    }
    // Pumps messages until the lobby shows the given number of players, for at most the time.
    bool WaitShown(int players, int timeoutMs)
    {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Application->ProcessMessages();
            if (lobby_->Visible() && lobby_->UserLists().AllPlayers.Count() == players)
                return true;
            if (Clock::now() > end)
                return false;
            Sleep(1);
        }
    }
    // Pumps messages until no chat line waits for the control, for at most the time.
    bool WaitChatShown(int timeoutMs)
    {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Application->ProcessMessages();
            if (!lobby_->ChatFeed().HasPending())
                return true;
            if (Clock::now() > end)
                return false;
            Sleep(1);
        }
    }
    // Paints what waits for the players grid, a paint put off by the lobby included; true
    // when it shows its list sorted.
    bool PaintGrid(bool checkOrder)
    {
        TCurrentUserGrid* grid = lobby_->PlayersGrid();
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(10 * TPacedRefresh::Interval);
        while (lobby_->RefreshPending() && Clock::now() < end) {
            Application->ProcessMessages();
            Sleep(1);
        }
        UpdateWindow(grid->Handle());
        RECT waiting{};
        if (GetUpdateRect(grid->Handle(), &waiting, FALSE))
            return false;
        const TUserList<TUserData>& list = *grid->ShownList();
        for (int i = 1; checkOrder && i < list.Count(); ++i)
            if (TBaseUsersGrid::CompareUsers(grid->Order(), list.Item(i), list.Item(i - 1)))
                return false;
        return grid->RowCount() == list.Count() + 2;
    }
    TfrmMClient& Lobby() const { return *lobby_; }
    int ChatCount() const { return lobby_->Chat()->Lines()->Count(); }
    std::string ChatLine(int index) const { return (*lobby_->Chat()->Lines())[index].c_str(); }

private:
    std::string settings_, speechs_;
    TfrmSetUserData* login_ = nullptr;
    TfrmMClient* lobby_ = nullptr;
};

// A part of a burst sampled while it lasts, when LOBBY_PROFILE names a folder.
class ProfiledPart {
public:
    explicit ProfiledPart(const std::string& name)
    {
        if (const char* folder = std::getenv("LOBBY_PROFILE")) {
            path_ = std::string(folder) + "\\" + name + ".txt";
            profiler_.Start();
        }
    }
    ~ProfiledPart() { End(); }
    ProfiledPart(const ProfiledPart&) = delete;
    ProfiledPart& operator=(const ProfiledPart&) = delete;

    void End()
    {
        if (path_.empty())
            return;
        profiler_.Stop();
        profiler_.Write(path_.c_str());
        path_.clear();
    }

private:
    bench::SamplingProfiler profiler_;
    std::string path_;
};

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The plain split's time per line of the burst, best of a few rounds.
double PlainMicrosPerLine(const std::string& burst)
{
    long lines = 0;
    const double seconds = bench::BestSeconds(5, [&] { return bench::PlainSplit(burst); }, lines);
    return seconds * 1e6 / std::max(1L, lines);
}

void PrintFigures(const char* what, int lines, double seconds, double plainMicros)
{
    const double micros = seconds * 1e6 / std::max(1, lines);
    std::printf("%-34s %7d lines %10.1f ms %9.2f us/line, plain split %.3f us/line, ratio to plain split %.0f\n", what,
                lines, seconds * 1e3, micros, plainMicros, micros / plainMicros);
}

void PrintMemory(const char* when, const Memory& memory)
{
    std::printf("  memory %s: pagefile %.1f MB, working set %.1f MB\n", when, memory.pagefileMb,
                memory.workingSetMb);
}

int g_failed = 0;

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::printf("  FAILED: %s\n", what);
        ++g_failed;
    }
}

// Burst 1: a players list from its first line to the lobby shown with every player in the list,
// sorted and painted in the players grid; its bytes come as the client's read handler takes
// them, a socket buffer's worth a read event.
double PlayersListBurst(int players)
{
    const std::string burst = PlayersList(players);
    const Memory before = ProcessMemory();
    double seconds = 0;
    {
        LobbySession session;
        ProfiledPart profiled("players-" + std::to_string(players));
        const Clock::time_point start = Clock::now();
        session.Feed(burst, SocketBuffer);
        Check(session.WaitShown(players, 600000), "the lobby shows every player of the list");
        Check(session.PaintGrid(true), "the players grid shows the list sorted");
        seconds = Seconds(start);
        profiled.End();
        const std::string what = "players list of " + std::to_string(players);
        PrintFigures(what.c_str(), LineCount(burst), seconds, PlainMicrosPerLine(burst));
        PrintMemory("before", before);
        PrintMemory("after (lobby open)", ProcessMemory());
    }
    return seconds;
}

// The lobby shown with its first players, for the bursts that come into a lobby.
void ShowLobby(LobbySession& session)
{
    session.Feed(PlayersList(100));
    Check(session.WaitShown(100, 60000), "the lobby shows its first players");
}

// The windows of this thread that have had a WM_PAINT, sent or taken from the queue.
std::set<HWND> g_painted;

LRESULT CALLBACK SentPaintHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_PAINT)
        g_painted.insert(sent->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK TakenPaintHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* taken = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && taken->message == WM_PAINT)
        g_painted.insert(taken->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK AddShownChild(HWND child, LPARAM list)
{
    RECT client{};
    if (IsWindowVisible(child) && GetClientRect(child, &client) && !IsRectEmpty(&client))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// Whether the window is shown and it and each of its shown controls have been painted.
bool PaintedWhole(HWND window)
{
    if (!IsWindowVisible(window))
        return false;
    std::vector<HWND> parts{window};
    EnumChildWindows(window, AddShownChild, reinterpret_cast<LPARAM>(&parts));
    return std::all_of(parts.begin(), parts.end(), [](HWND part) { return g_painted.count(part) != 0; });
}

// A player's card, the server's lines that open the information window.
std::string PlayerCard(const std::string& nick)
{
    return "USER_INFO " + nick + "\nFIRST_NAME Алиса\nLAST_NAME Иванова\nSEX female\nBIRTHDAY 1980-01-05\n"
           "COUNTRY Россия\nCITY Омск\nREGISTER_DATA 2004-01-02 12:00 365\nEND_USER_INFO\n";
}

// A window opened by the server amid a flood of one player's updates, a socket buffer's worth a
// read event without a pause: the time from the read of the card's lines to the window painted
// whole, and how many read events the lobby took in between.
void WindowInFlood()
{
    LobbySession session;
    ShowLobby(session);
    const std::string flood = OnePlayerUpdates(static_cast<int>(SocketBuffer / 33));
    const Clock::time_point settled = Clock::now() + std::chrono::milliseconds(2 * TPacedRefresh::Interval);
    while (Clock::now() < settled)
        session.Feed(flood, SocketBuffer);
    const HHOOK sent = SetWindowsHookExA(WH_CALLWNDPROCRET, SentPaintHook, nullptr, GetCurrentThreadId());
    const HHOOK taken = SetWindowsHookExA(WH_GETMESSAGE, TakenPaintHook, nullptr, GetCurrentThreadId());
    g_painted.clear();
    const Clock::time_point start = Clock::now();
    session.Feed(PlayerCard("bob") + flood, SocketBuffer);
    int reads = 1;
    bool painted = false;
    while (!(painted = session.Lobby().InfoWindow() && PaintedWhole(session.Lobby().InfoWindow()->Handle())) &&
           Seconds(start) < 10) {
        session.Feed(flood, SocketBuffer);
        ++reads;
    }
    const double seconds = Seconds(start);
    UnhookWindowsHookEx(taken);
    UnhookWindowsHookEx(sent);
    Check(session.Lobby().InfoWindow() != nullptr, "the card opens the information window");
    Check(painted, "the window opened amid the flood is painted");
    std::printf("%-34s %10.1f ms to its first whole paint, %d read events of %d KB\n", "window opened amid a flood",
                seconds * 1e3, reads, static_cast<int>(flood.size() / 1024));
}

// Burst 1, second part: many updates of one player in a shown lobby.
void OnePlayerBurst(int count)
{
    const std::string burst = OnePlayerUpdates(count);
    LobbySession session;
    ShowLobby(session);
    const Memory before = ProcessMemory();
    const Clock::time_point start = Clock::now();
    session.Feed(burst);
    const double seconds = Seconds(start);
    Check(session.WaitShown(100, 60000), "the lobby keeps its players");
    PrintFigures("updates of one player", count, seconds, PlainMicrosPerLine(burst));
    PrintMemory("before", before);
    PrintMemory("after", ProcessMemory());
}

// Single updates, each read alone and the grid painted after it, in a lobby of that many
// players; the time per update.
double SingleUpdates(int players, int count)
{
    LobbySession session;
    session.Feed(PlayersList(players));
    Check(session.WaitShown(players, 600000), "the lobby shows every player of the list");
    session.PaintGrid(false);
    double seconds = 0;
    for (int i = 0; i < count; ++i) {
        // Into a lobby quiet for the interval, which paints an update at once.
        Sleep(TPacedRefresh::Interval);
        const Clock::time_point start = Clock::now();
        session.Feed("UPD_USER p" + std::to_string(i % players + 1) + (i % 2 ? " N P BG" : " R P PREF") + "\n");
        if (!session.PaintGrid(false)) {
            Check(false, "the players grid is painted after each update");
            break;
        }
        seconds += Seconds(start);
    }
    Check(session.WaitShown(players, 60000), "the lobby keeps its players");
    return seconds / count;
}

void SingleUpdatesBurst(int players, int count)
{
    const int few = 20;
    const double many = SingleUpdates(players, count);
    const double small = SingleUpdates(few, count);
    std::printf("%-34s %7d lines %10.1f us/update with %d rows, %.1f us/update with %d rows, ratio %.2f\n",
                "single updates, grid painted", count, many * 1e6, players, small * 1e6, few, many / small);
}

// Burst 2: chat lines in a shown lobby, each part timed until the chat shows its last line: the
// whole (without the pauses before the parts), the first 1000 into an empty chat, the next 1000
// into a chat that fills and trims as the last do, and the last 1000 into a full one.
void ChatBurst(int count)
{
    const int edge = std::min(1000, count / 2);
    const bool second = count - 2 * edge >= edge;
    const std::string first = ChatLines(0, edge);
    const std::string next = second ? ChatLines(edge, edge) : std::string();
    const int middleFrom = second ? 2 * edge : edge;
    const std::string middle = ChatLines(middleFrom, count - edge - middleFrom);
    const std::string last = ChatLines(count - edge, edge);
    LobbySession session;
    ShowLobby(session);
    const Memory before = ProcessMemory();

    // Each timed part starts, as the first, with a chat unchanged for the pacing interval: a
    // part that began within it would wait for the timer before its first lines go in.
    auto timed = [&](const std::string& burst, const char* what, const char* part) {
        Sleep(TChatFeed::FlushInterval);
        ProfiledPart profiled(part);
        const Clock::time_point start = Clock::now();
        session.Feed(burst);
        Check(session.WaitChatShown(60000), what);
        return Seconds(start);
    };
    const Clock::time_point start = Clock::now();
    const double firstSeconds = timed(first, "the chat shows the first lines", "chat-first");
    const double nextSeconds = second ? timed(next, "the chat shows the next lines", "chat-next") : 0;
    session.Feed(middle);
    Check(session.WaitChatShown(60000), "the chat shows the middle lines");
    const double lastSeconds = timed(last, "the chat shows the last lines", "chat-last");
    const double seconds = Seconds(start) - (second ? 3 : 2) * TChatFeed::FlushInterval / 1000.0;

    const int kept = std::min(count, TChatFeed::Capacity);
    Check(session.ChatCount() == kept, "the chat keeps its newest lines");
    Check(session.ChatLine(0) == ShownChatLine(count - 1), "the newest line is on top");
    Check(session.ChatLine(kept - 1) == ShownChatLine(count - kept), "the oldest kept line is at the bottom");
    const double plain = PlainMicrosPerLine(first + next + middle + last);
    auto range = [](int from, int to) { return "chat lines " + std::to_string(from) + "-" + std::to_string(to); };
    PrintFigures("chat lines", count, seconds, plain);
    PrintFigures(range(1, edge).c_str(), edge, firstSeconds, plain);
    if (second)
        PrintFigures(range(edge + 1, 2 * edge).c_str(), edge, nextSeconds, plain);
    PrintFigures(range(count - edge + 1, count).c_str(), edge, lastSeconds, plain);
    std::printf("  last %d to first %d, time ratio: %.2f\n", edge, edge, lastSeconds / firstSeconds);
    if (second)
        std::printf("  last %d to lines %d-%d (both into a full chat), time ratio: %.2f\n", edge, edge + 1, 2 * edge,
                    lastSeconds / nextSeconds);
    std::printf("  the chat keeps %d lines\n", session.ChatCount());
    PrintMemory("before", before);
    PrintMemory("after", ProcessMemory());
}

// Burst 3: generated malformed lines in a shown lobby, boxes answered at once, timed until the
// chat shows what they left for it; the memory afterwards against before. Each box's call is
// timed apart, with what the lobby brings on screen under it, and the handling without them.
void MalformedBurst(int count, size_t passBytes)
{
    std::string burst;
    for (const std::string& line : testenv::HostileLobbyLines(1, count))
        burst += line + "\n";
    LobbySession session;
    ShowLobby(session);
    session.WaitChatShown(60000);
    double boxSeconds = 0;
    const std::function<void()> lobbyHook = BeforeBoxHook();
    SetBeforeBoxHook([&boxSeconds, lobbyHook] {
        const Clock::time_point start = Clock::now();
        lobbyHook();
        boxSeconds += Seconds(start);
    });
    const Memory before = ProcessMemory();
    const int boxesBefore = g_boxes;
    ProfiledPart profiled(passBytes == bench::ReadSize ? "malformed" : "malformed-passes");
    const Clock::time_point start = Clock::now();
    session.Feed(burst, passBytes);
    Check(session.WaitChatShown(60000), "the chat shows what the lines left for it");
    const double seconds = Seconds(start);
    profiled.End();
    SetBeforeBoxHook(lobbyHook);
    const Memory after = ProcessMemory();
    const std::string what = passBytes == bench::ReadSize
                                 ? std::string("malformed lines, a read a pass")
                                 : "malformed lines, " + std::to_string(passBytes / 1024) + " KB a pass";
    PrintFigures(what.c_str(), count, seconds, PlainMicrosPerLine(burst));
    std::printf("  boxes answered: %d, their calls %.1f ms; handling without them: %.1f ms\n", g_boxes - boxesBefore,
                boxSeconds * 1e3, (seconds - boxSeconds) * 1e3);
    PrintMemory("before", before);
    PrintMemory("after", after);
    std::printf("  memory growth: pagefile %.1f MB\n", after.pagefileMb - before.pagefileMb);
}

// The command word of a generated line, and whether it came alone; a word that no handler
// knows (a mangled envelope) is "(other)".
std::string WordOf(const std::string& line)
{
    const std::string text = testenv::HostileLineText(line);
    const std::string word = text.substr(0, text.find(' '));
    bool known = !word.empty() && word.size() < 32;
    for (char c : word)
        known = known && ((c >= 'A' && c <= 'Z') || c == '_');
    if (!known)
        return "(other)";
    return text == word ? word + " (alone)" : word;
}

// A line as text: its first 60 bytes with the controls and high bytes as \\xHH, and its length.
std::string Printable(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size() && i < 60; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return out + " (" + std::to_string(line.size()) + " bytes)";
}

struct WordCost {
    int lines = 0;
    double seconds = 0;
};

// The malformed lines one read each, their time summed by command word.
void WordProfile(int count)
{
    const std::vector<std::string> lines = testenv::HostileLobbyLines(1, count);
    LobbySession session;
    ShowLobby(session);
    session.WaitChatShown(60000);
    std::map<std::string, WordCost> costs;
    std::vector<std::pair<double, size_t>> slowest;
    double total = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const Clock::time_point start = Clock::now();
        session.Feed(line + "\n");
        const double seconds = Seconds(start);
        slowest.emplace_back(seconds, i);
        WordCost& cost = costs[WordOf(line)];
        ++cost.lines;
        cost.seconds += seconds;
        total += seconds;
    }
    session.WaitChatShown(60000);
    std::vector<std::pair<std::string, WordCost>> sorted(costs.begin(), costs.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.seconds > b.second.seconds; });
    std::printf("%-34s %7s %10s %10s %6s\n", "word", "lines", "ms", "ms/line", "share");
    for (const auto& entry : sorted)
        std::printf("%-34s %7d %10.1f %10.3f %5.1f%%\n", entry.first.c_str(), entry.second.lines,
                    entry.second.seconds * 1e3, entry.second.seconds * 1e3 / entry.second.lines,
                    100 * entry.second.seconds / total);
    std::printf("%-34s %7d %10.1f ms, boxes answered: %d\n", "all", count, total * 1e3, g_boxes);
    std::sort(slowest.rbegin(), slowest.rend());
    std::printf("the slowest lines:\n");
    for (size_t i = 0; i < slowest.size() && i < 15; ++i)
        std::printf("%8.1f ms  line %zu: %s\n", slowest[i].first * 1e3, slowest[i].second,
                    Printable(lines[slowest[i].second]).c_str());
}

}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--words") == 0) {
        try {
            Application->Initialize();
            SetMessageBoxFunc(AnswerBox);
            WordProfile(argc > 2 ? std::max(1, std::atoi(argv[2])) : 40000);
        } catch (Exception& e) {
            std::printf("FAILED: %s\n", e.Message.c_str());
            return 1;
        }
        return g_failed == 0 ? 0 : 1;
    }

    const int players = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const int chat = argc > 2 ? std::max(2, std::atoi(argv[2])) : 20000;
    const int updates = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20000;
    const int malformed = argc > 4 ? std::max(1, std::atoi(argv[4])) : 40000;
    try {
        Application->Initialize();
        SetMessageBoxFunc(AnswerBox);
        const double single = PlayersListBurst(players);
        for (int times : {5, 10}) {
            const double seconds = PlayersListBurst(times * players);
            std::printf("  time ratio, players list of %d to one of %d: %.2f (linear: %d)\n", times * players, players,
                        seconds / single, times);
        }
        WindowInFlood();
        OnePlayerBurst(updates);
        SingleUpdatesBurst(players, 200);
        ChatBurst(chat);
        MalformedBurst(malformed, bench::ReadSize);
        MalformedBurst(malformed, SocketBuffer);
    } catch (Exception& e) {
        std::printf("FAILED: %s\n", e.Message.c_str());
        return 1;
    }
    std::printf("message boxes answered: %d\n", g_boxes);
    return g_failed == 0 ? 0 : 1;
}
