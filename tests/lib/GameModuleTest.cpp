/*
 * Loads the test game DLL from the executable's folder and checks its exported party interface
 * through function pointers bound by name in the fixture. Each test adds parties keyed by three
 * address words plus a name, and sends command lines with ProcessCommand. It then pumps this
 * thread's messages so the module's windows handle the queued commands, and reads back the lines
 * those windows logged. Lines the module sends and message boxes it raises are captured in g_sent
 * and g_boxes by callbacks the fixture installs; SetUp clears both. TearDown deletes every party
 * and pumps messages before FreeLibrary.
 */
#include "TCustomGame/TCustomGame.h"
#include "support/PeImage.h"
#include "support/PostFailure.h"
#include "support/TestEnv.h"
#include "vcl/MessageBox.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every line the module hands to the send callback, in call order. SetUp clears it, so a test sees
// only its own sends.
std::vector<std::string> g_sent;
void SendLine(const char* line)
{
    g_sent.push_back(line);
}

struct Box {
    std::string text;
    std::string caption;
};
// Text and caption of each message box the module asked for. RecordBox answers IDOK, so the module
// carries on as if the box was confirmed.
std::vector<Box> g_boxes;
int RecordBox(HWND, const char* text, const char* caption, UINT)
{
    g_boxes.push_back(Box{text, caption});
    return IDOK;
}

// Takes this executable's full path, keeps everything up to and including the last backslash, and
// appends the DLL name. With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, so
// only the bare file name is returned.
std::string ModulePath()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of('\\') + 1) + "lib_testgame.dll";
}

// Counts this thread's top-level windows whose caption starts with the game window prefix. rfind
// at position 0 can only match at the very start. The local counter reaches the callback as a
// pointer packed into LPARAM.
int CountGameWindows()
{
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND wnd, LPARAM counter) -> BOOL {
            char caption[256] = "";
            GetWindowTextA(wnd, caption, sizeof caption);
            if (std::string(caption).rfind("Тестовая партия", 0) == 0)
                ++*reinterpret_cast<int*>(counter);
            // Returning TRUE keeps the enumeration going, so every window of the thread is looked
            // at.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The test game module loaded by name, its six exports bound by name.
class GameModule : public ::testing::Test {
protected:
    using AddPartyFunc = int (*)(int, TGameSendProc, const char*, const char*, const char*, const char*);
    using ProcessCommandFunc = int (*)(const char*, const char*, const char*, const char*, const char*);
    using DeletePartyFunc = int (*)(const char*, const char*, const char*, const char*);
    using CountFunc = int (*)();
    using InitFunc = int (*)(const char*, HWND, void (*)());
    using TakeLogFunc = int (*)(char*, int);
    using SetBoxFunc = void (*)(TMessageBoxFunc);

    // The message-box hook is set before InitApplicationHandle, so any box raised from then on
    // lands in g_boxes.
    void SetUp() override
    {
        g_sent.clear();
        g_boxes.clear();
        module_ = LoadLibraryA(ModulePath().c_str());
        ASSERT_NE(module_, nullptr) << "error " << GetLastError();
        Bind(AddParty, "_AddParty");
        Bind(ProcessCommand, "_ProcessCommand");
        Bind(DeleteParty, "_DeleteParty");
        Bind(DeleteAllParty, "_DeleteAllParty");
        Bind(InitApplicationHandle, "_InitApplicationHandle");
        Bind(GetColParty, "_GetColParty");
        Bind(takeLog_, "_TestTakeLog");
        SetBoxFunc setBox = nullptr;
        Bind(setBox, "_TestSetMessageBoxFunc");
        setBox(RecordBox);
        // Called with no window and no callback; the module is still expected to answer 1 before
        // any party exists.
        EXPECT_EQ(InitApplicationHandle("TEST", nullptr, nullptr), 1);
    }
    // Skipped when the load failed. Otherwise all parties are deleted and messages pumped for 50
    // ms while the module is still loaded.
    void TearDown() override
    {
        if (!module_)
            return;
        DeleteAllParty();
        testenv::Pump(50);
        FreeLibrary(module_);
    }
    // Looks the export up by its underscore-prefixed name and casts through void* to the typed
    // pointer. The assertion message names the export that was missing.
    template <class F> void Bind(F& f, const char* name)
    {
        f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
        ASSERT_NE(f, nullptr) << name;
    }
    // Lines the windows logged since the last call.
    std::vector<std::string> Log()
    {
        // The module fills a 64 KiB buffer. The istringstream reads only up to the first NUL, so
        // the text must be NUL-terminated within the buffer; it is then split at newlines.
        std::vector<char> buffer(65536);
        takeLog_(buffer.data(), static_cast<int>(buffer.size()));
        std::vector<std::string> lines;
        std::istringstream in(buffer.data());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Pumps until the windows logged n lines more.
    std::vector<std::string> WaitLog(size_t n)
    {
        // Results accumulate across calls because each Log call drains what it returns. After 5000
        // ms WaitFor gives up, and whatever was gathered is returned. That may be fewer or more
        // than n lines, and the caller's comparison shows the difference.
        std::vector<std::string> lines;
        testenv::WaitFor([&] {
            for (const std::string& line : Log())
                lines.push_back(line);
            return lines.size() >= n;
        }, 5000);
        return lines;
    }
    // The first AddParty argument is always 0 here. The name defaults to "me" and the send
    // callback to SendLine.
    int Add(const char* a, const char* b, const char* c, const char* name = "me", TGameSendProc send = SendLine)
    {
        return AddParty(0, send, a, b, c, name);
    }

    HMODULE module_ = nullptr;
    AddPartyFunc AddParty = nullptr;
    ProcessCommandFunc ProcessCommand = nullptr;
    DeletePartyFunc DeleteParty = nullptr;
    // DeleteAllParty and GetColParty share the no-argument int signature.
    CountFunc DeleteAllParty = nullptr;
    InitFunc InitApplicationHandle = nullptr;
    CountFunc GetColParty = nullptr;
    TakeLogFunc takeLog_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(GameModule, ExportsTheSixFunctionsByTheirNames)
{
    // Reads the export table from the DLL file on disk, not through GetProcAddress, so the exact
    // exported names are checked.
    std::vector<std::string> names = testenv::ReadExports(ModulePath());
    for (const char* name : {"_AddParty", "_ProcessCommand", "_DeleteParty", "_DeleteAllParty", "_InitApplicationHandle",
                             "_GetColParty"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// A party is keyed by the three words plus the name. Repeating all four gives -1 and no second
// window. The DeleteParty call is expected to return 0 with the count still 3. The ROOM party,
// whose first word is empty, logs its address as "ROOM 7".
TEST_F(GameModule, SecondPartyAtTheSameAddressIsRefused)
{
    EXPECT_EQ(Add("CHESS", "1", "2"), 1);
    EXPECT_EQ(Add("CHESS", "1", "2"), -1);
    EXPECT_EQ(GetColParty(), 1);
    EXPECT_EQ(CountGameWindows(), 1);
    EXPECT_EQ(Add("CHESS", "1", "2", "other"), 1) << "the name is part of the address";
    EXPECT_EQ(Add("", "ROOM", "7"), 1);
    EXPECT_EQ(GetColParty(), 3);
    EXPECT_EQ(DeleteParty("CHESS", "1", "2", "me"), 0);
    EXPECT_EQ(GetColParty(), 3);
    EXPECT_EQ(ProcessCommand("", "ROOM", "7", "me", "PING x"), 1);
    EXPECT_EQ(WaitLog(1), (Lines{"ROOM 7|PING|x|window thread"}))
        << "empty words add no separator at the start";
}

// ProcessCommand only queues the command, so nothing is logged until this thread pumps. A command
// sent from another thread is still handled on the window thread, after the two queued before it.
// Commands to an unknown address or another name still return 1 but log nothing.
TEST_F(GameModule, CommandsAreQueuedInOrderAndHandledOnTheWindowThread)
{
    ASSERT_EQ(Add("CHESS", "1", "2"), 1);
    EXPECT_EQ(ProcessCommand("CHESS", "1", "2", "me", "MOVES e2e4 e7e5"), 1);
    EXPECT_EQ(ProcessCommand("CHESS", "1", "2", "me", "CLOCK"), 1);
    EXPECT_TRUE(Log().empty()) << "handled later by the window, not inside the call";
    std::thread other([this] { ProcessCommand("CHESS", "1", "2", "me", "FROM_THREAD 1"); });
    other.join();
    EXPECT_EQ(WaitLog(3), (Lines{"CHESS 1 2|MOVES|e2e4 e7e5|window thread", "CHESS 1 2|CLOCK||window thread",
                                 "CHESS 1 2|FROM_THREAD|1|window thread"}));
    EXPECT_EQ(ProcessCommand("CHESS", "1", "3", "me", "LOST"), 1) << "no party there";
    EXPECT_EQ(ProcessCommand("CHESS", "1", "2", "you", "LOST"), 1) << "another name";
    testenv::Pump(100);
    EXPECT_TRUE(Log().empty());
}

// LOCK, URGENT and UNLOCK are handled as they come. A 1 and B 2 wait until UNLOCK and then run
// before C 3. Each line is cut at its last '|' to drop the thread field before comparing.
TEST_F(GameModule, CommandsWaitWhileTheWindowIsLocked)
{
    ASSERT_EQ(Add("PREF", "3", "4"), 1);
    for (const char* line : {"LOCK", "A 1", "URGENT", "B 2", "UNLOCK", "C 3"})
        ProcessCommand("PREF", "3", "4", "me", line);
    Lines handled;
    for (const std::string& line : WaitLog(6))
        handled.push_back(line.substr(0, line.find_last_of('|')));
    EXPECT_EQ(handled, (Lines{"PREF 3 4|LOCK|", "PREF 3 4|URGENT|", "PREF 3 4|UNLOCK|", "PREF 3 4|A|1",
                              "PREF 3 4|B|2", "PREF 3 4|C|3"}));
}

// With SLOW as the third word the window is built later. Commands sent in the meantime stay queued
// and run in order after the BUILT line.
TEST_F(GameModule, WindowStartsLockedAndTakesEarlyCommandsOnceBuilt)
{
    ASSERT_EQ(Add("CHESS", "5", "SLOW"), 1);
    ProcessCommand("CHESS", "5", "SLOW", "me", "FIRST");
    ProcessCommand("CHESS", "5", "SLOW", "me", "SECOND");
    testenv::Pump(100);
    EXPECT_TRUE(Log().empty()) << "nothing handled before the window is built";
    EXPECT_EQ(WaitLog(3), (Lines{"BUILT|CHESS 5 SLOW", "CHESS 5 SLOW|FIRST||window thread",
                                 "CHESS 5 SLOW|SECOND||window thread"}));
}

// When all four address parts are empty, or all null, the command goes to every party: three
// parties give three lines, each with an empty address. A party at "- - -" is an ordinary address
// and gets only its own commands.
TEST_F(GameModule, NoticeWithTheEmptyAddressReachesEveryParty)
{
    ASSERT_EQ(Add("CHESS", "1", "1"), 1);
    ASSERT_EQ(Add("CHESS", "1", "2"), 1);
    ASSERT_EQ(Add("-", "-", "-"), 1);
    EXPECT_EQ(ProcessCommand("", "", "", "", "SERVER_LOST"), 1);
    EXPECT_EQ(WaitLog(3), (Lines{"|SERVER_LOST||window thread", "|SERVER_LOST||window thread",
                                 "|SERVER_LOST||window thread"}));
    EXPECT_EQ(ProcessCommand("-", "-", "-", "me", "OPT_SOUND NO"), 1);
    EXPECT_EQ(WaitLog(1), (Lines{"- - -|OPT_SOUND|NO|window thread"})) << "an ordinary address";
    EXPECT_EQ(ProcessCommand(nullptr, nullptr, nullptr, nullptr, "GB_CHAT Привет всем"), 1);
    EXPECT_EQ(WaitLog(3).size(), 3u);
}

// Deletion happens inside the call, so the count and windows are zero at once. The DESTROYED lines
// then appear in the order the parties were added.
TEST_F(GameModule, DeleteAllPartyRemovesEveryWindow)
{
    ASSERT_EQ(Add("CHESS", "1", "1"), 1);
    ASSERT_EQ(Add("CHESS", "1", "2"), 1);
    ASSERT_EQ(Add("PREF", "1", "3"), 1);
    ASSERT_EQ(CountGameWindows(), 3);
    EXPECT_EQ(DeleteAllParty(), 1);
    EXPECT_EQ(GetColParty(), 0);
    EXPECT_EQ(CountGameWindows(), 0);
    testenv::Pump(100);
    EXPECT_EQ(Log(), (Lines{"DESTROYED|CHESS 1 1", "DESTROYED|CHESS 1 2", "DESTROYED|PREF 1 3"}))
        << "the close message finds no window";
}

// A CLOSE command makes the game close its own window. The party then leaves the registry, so the
// same address can be added again.
TEST_F(GameModule, WindowClosedByTheGameLeavesTheRegistry)
{
    ASSERT_EQ(Add("CHESS", "1", "1"), 1);
    ASSERT_EQ(Add("CHESS", "1", "2"), 1);
    ProcessCommand("CHESS", "1", "2", "me", "CLOSE");
    ASSERT_TRUE(testenv::WaitFor([&] { return GetColParty() == 1; }, 5000));
    EXPECT_EQ(CountGameWindows(), 1);
    EXPECT_EQ(Add("CHESS", "1", "2"), 1);
    EXPECT_EQ(GetColParty(), 2);
    EXPECT_EQ(DeleteAllParty(), 1);
    EXPECT_EQ(CountGameWindows(), 0);
}

// Outgoing lines pass through the callback given to AddParty. SEND yields COMMAND plus the
// address, CHAT yields CHAT_EX with '/' between the address words, and PLACE yields the game type
// followed by "- -". With a null callback the command is still handled, but g_sent stays at three
// lines.
TEST_F(GameModule, GameSendsThroughTheClientsSendFunction)
{
    ASSERT_EQ(Add("CHESS", "12", "7"), 1);
    ProcessCommand("CHESS", "12", "7", "me", "SEND MOVE e2e4");
    ProcessCommand("CHESS", "12", "7", "me", "CHAT Привет");
    ProcessCommand("CHESS", "12", "7", "me", "PLACE GET_LIST");
    WaitLog(3);
    EXPECT_EQ(g_sent, (Lines{"COMMAND CHESS 12 7 MOVE e2e4", "CHAT_EX CHESS/12/7 Привет", "COMMAND CHESS - - GET_LIST"}));
    ASSERT_EQ(Add("CHESS", "12", "8", "me", nullptr), 1);
    ProcessCommand("CHESS", "12", "8", "me", "SEND MOVE e2e4");
    WaitLog(1);
    EXPECT_EQ(g_sent.size(), 3u) << "without a send function nothing is sent";
}

// An exception while handling a command raises exactly one box, and the queue keeps going: the
// next command is still handled.
TEST_F(GameModule, CommandThatThrowsIsReportedAndTheNextOneIsHandled)
{
    ASSERT_EQ(Add("CHESS", "1", "1"), 1);
    ProcessCommand("CHESS", "1", "1", "me", "THROW");
    ProcessCommand("CHESS", "1", "1", "me", "AFTER");
    EXPECT_EQ(WaitLog(2).back(), "CHESS 1 1|AFTER||window thread");
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].text.find("Ошибка команды"), std::string::npos) << g_boxes[0].text;
}

// An empty caption means the caption is not checked.
struct FailureCase {
    const char* table;
    const char* text;
    const char* caption;
};

class AddPartyFailure : public GameModule, public ::testing::WithParamInterface<FailureCase> {};

// Each failing third word makes AddParty return 0 with no party or window left, and raise one box
// containing the expected text. A later normal Add must still succeed.
TEST_P(AddPartyFailure, IsReportedAndLeavesNoParty)
{
    const FailureCase& c = GetParam();
    EXPECT_EQ(Add("CHESS", "1", c.table), 0);
    EXPECT_EQ(GetColParty(), 0);
    EXPECT_EQ(CountGameWindows(), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].text.find(c.text), std::string::npos) << g_boxes[0].text;
    if (*c.caption) {
        EXPECT_EQ(g_boxes[0].caption, c.caption);
    }
    EXPECT_EQ(Add("CHESS", "1", "2"), 1) << "the registry still works";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddPartyFailure,
    ::testing::Values(FailureCase{"FAIL_BASE", "Reason: Skin not found", "Error"},
                      FailureCase{"FAIL_MEMORY", "Не хватает памяти для создания объекта",
                                  "TPartyProducer::AddParty: Исключение"},
                      FailureCase{"FAIL_OTHER", "Не обработанное исключение cath(...)",
                                  "TPartyProducer::AddParty: Исключение"},
                      FailureCase{"FAIL_FORM", "Форма не создана", ""}));

// Finds a game window by its full caption, the prefix plus the party address; returns null if no
// window has it.
HWND PartyWindow(const char* address)
{
    return FindWindowA(nullptr, (std::string("Тестовая партия ") + address).c_str());
}

// Five hundred broadcast commands must leave exactly one WM_GAME_INPUT message in each party
// window's queue. PeekMessage with PM_REMOVE collects these messages without dispatching them.
// Dispatching the two then handles all 1000 commands, one party after the other in send order, so
// entries 0 and 500 both hold command 0.
TEST_F(GameModule, ABurstOfCommandsWakesEachPartyOnce)
{
    ASSERT_EQ(Add("CHESS", "1", "1"), 1);
    ASSERT_EQ(Add("CHESS", "1", "2"), 1);
    testenv::Pump(50);
    const int burst = 500;
    for (int i = 0; i < burst; ++i)
        ProcessCommand("", "", "", "", ("GB_CHAT " + std::to_string(i)).c_str());
    std::vector<MSG> wakes;
    for (const char* address : {"CHESS 1 1", "CHESS 1 2"}) {
        HWND party = PartyWindow(address);
        ASSERT_NE(party, nullptr) << address;
        MSG msg;
        int count = 0;
        while (PeekMessageA(&msg, party, WM_GAME_INPUT, WM_GAME_INPUT, PM_REMOVE)) {
            wakes.push_back(msg);
            ++count;
        }
        EXPECT_EQ(count, 1) << address;
    }
    for (const MSG& msg : wakes)
        DispatchMessageA(&msg);
    Lines handled = Log();
    ASSERT_EQ(handled.size(), 2u * burst);
    EXPECT_EQ(handled[0], "|GB_CHAT|0|window thread");
    EXPECT_EQ(handled[burst - 1], "|GB_CHAT|" + std::to_string(burst - 1) + "|window thread");
    EXPECT_EQ(handled[burst], "|GB_CHAT|0|window thread");
}

// While full is true, the module's posts of WM_GAME_INPUT fail. FIRST is queued but no message is
// posted for it, so nothing is handled. Once posting works again, the message posted for SECOND
// also handles FIRST, in order.
TEST_F(GameModule, ACommandWhoseWakeCouldNotBePostedIsHandledWithTheNext)
{
    ASSERT_EQ(Add("CHESS", "1", "2"), 1);
    testenv::Pump(50);
    bool full = true;
    testenv::ScopedPostFailure post(module_, [&](HWND, UINT message) { return full && message == WM_GAME_INPUT; });
    ProcessCommand("CHESS", "1", "2", "me", "FIRST");
    testenv::Pump(100);
    EXPECT_EQ(post.Failed(), 1);
    EXPECT_TRUE(Log().empty());
    full = false;
    ProcessCommand("CHESS", "1", "2", "me", "SECOND");
    EXPECT_EQ(WaitLog(2), (Lines{"CHESS 1 2|FIRST||window thread", "CHESS 1 2|SECOND||window thread"}));
}

}
