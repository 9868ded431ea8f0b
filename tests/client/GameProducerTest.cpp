/*
 * Drives a TGameProducer against three test modules and checks, through each module's _TestLog
 * text, which of its exports ran and with what arguments. The fixture collects every line the
 * modules send to the server in sent, and Add opens a party through AddParty with fixed room and
 * user words. Message boxes are caught by ScopedBoxAnswer or answered by posted steps, so failures
 * are checked by their captions and texts. The last tests run a step while a module's box is open,
 * to see that an unload waits for the box and what becomes of lines that arrive meanwhile.
 */
#include "GameProducer/TGameProducer.h"
#include "ProgramFolder/ProgramFolder.h"
#include "support/Boxes.h"
#include "support/PostedSteps.h"
#include "vcl/Forms.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Test modules beside the test program: TMODA\Kel_DLL_TMODA.dll, TMODB\TMODB.dll (the
// second name form) and TMODC\Kel_DLL_TMODC.dll (without _DeleteParty).
namespace {

// The handle of a module under the program folder, or null when it is not loaded; the tests use
// the null to see that a library was freed.
HMODULE LoadedModule(const std::string& relative)
{
    return GetModuleHandleA((ProgramFolder() + relative.c_str()).c_str());
}

// The module's own log, read through its _TestLog export. An unloaded module gives "(not loaded)",
// so a comparison then fails on a readable text.
std::string ModuleLog(const std::string& relative)
{
    HMODULE module = LoadedModule(relative);
    if (!module)
        return "(not loaded)";
    auto log = reinterpret_cast<const char* (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "_TestLog")));
    return log();
}

const char ModuleA[] = "TMODA\\Kel_DLL_TMODA.dll";
const char ModuleB[] = "TMODB\\TMODB.dll";
const char ModuleC[] = "TMODC\\Kel_DLL_TMODC.dll";

class GameProducer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every line the modules send to the server is collected here. TearDown removes the sink,
        // so no later test's lines reach this fixture once it is gone.
        SetGameLineSink([this](const AnsiString& line) { sent.push_back(line.c_str()); });
    }
    void TearDown() override { SetGameLineSink(nullptr); }
    // The tests expect AddParty to answer 1 when the module took the party and 0 when the load or
    // the attach was refused.
    int Add(const char* club, const char* table = "t1")
    {
        return producer.AddParty(0, SendLineToServer, club, "r1", table, "me");
    }
    // Opens a party of TMODA and runs the step inside the box the party shows, dispatched
    // as the client's windows are.
    void UnderModuleBox(std::function<void()> step)
    {
        // The order matters. The party is opened first; the BOX command makes the module show a
        // box; the step then runs while that box is open; and only the third posted step answers
        // the box, letting the module's call return.
        Add("TMODA");
        testenv::PostedSteps steps;
        steps.Post([this] { producer.ProcessCommand("TMODA", "r1", "t1", "me", "BOX"); });
        steps.Post(std::move(step));
        steps.Post(testenv::AnswerBox("TMODA box"));
        steps.Run();
    }
    TGameProducer producer;
    std::vector<std::string> sent;
};

// Init runs once for the module, and both tables reach it through Add; the producer counts one
// module for the two parties.
TEST_F(GameProducer, FirstPartyLoadsAndInitsModuleOnceSecondPartyReusesIt)
{
    producer.SetApplicationHandle(reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(Add("TMODA", "t1"), 1);
    EXPECT_EQ(Add("TMODA", "t2"), 1);
    EXPECT_EQ(producer.Count(), 1);
    EXPECT_EQ(ModuleLog(ModuleA), "Init TMODA;Add 0|TMODA|r1|t1|me;Add 0|TMODA|r1|t2|me;");
    EXPECT_TRUE(producer.HasParties());

    // UnloadAll must also free the library, so its handle is gone.
    producer.UnloadAll();
    EXPECT_EQ(producer.Count(), 0);
    EXPECT_EQ(LoadedModule(ModuleA), nullptr) << "the library is freed";
}

// The TMODB folder holds only the second name form of the library, so the load succeeds only if
// that form is tried.
TEST_F(GameProducer, SecondNameFormIsTriedWhenTheFirstIsMissing)
{
    EXPECT_EQ(Add("TMODB"), 1);
    EXPECT_EQ(ModuleLog(ModuleB), "Init TMODB;Add 0|TMODB|r1|t1|me;");
}

// A failed load is not remembered: each party tries again and shows its own box, so two parties
// give two boxes.
TEST_F(GameProducer, MissingModuleIsReportedAndTriedAgainForTheNextParty)
{
    testenv::ScopedBoxAnswer boxes;
    EXPECT_EQ(Add("NOSUCHCLUB"), 0);
    EXPECT_EQ(Add("NOSUCHCLUB"), 0);
    EXPECT_EQ(producer.Count(), 0);
    auto seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), 2u) << "each party tries the load again";
    for (const auto& box : seen) {
        EXPECT_EQ(box.caption, "Load DLL error: 0001");
        EXPECT_EQ(box.text, "Can't load DLL");
    }
}

// Each word is refused with the 0001 caption and loads neither test module, including words that
// reach a module's folder through "..".
TEST_F(GameProducer, ClubWordThatIsNoPlainFolderNameLoadsNothing)
{
    const char* words[] = {"", "..", "..\\TMODA", "TMODA\\..\\TMODA", "TMODA/x", "C:", "C:\\TMODA", "TMO DA",
                           "\\\\server\\TMODA", "TMODA.", "TMODB\\..\\TMODB"};
    for (const char* word : words) {
        testenv::ScopedBoxAnswer boxes;
        EXPECT_EQ(Add(word), 0) << word;
        auto seen = boxes.Boxes();
        ASSERT_EQ(seen.size(), 1u) << word;
        EXPECT_EQ(seen[0].caption, "Load DLL error: 0001") << word;
        EXPECT_EQ(LoadedModule(ModuleA), nullptr) << word;
        EXPECT_EQ(LoadedModule(ModuleB), nullptr) << word;
    }
    EXPECT_EQ(producer.Count(), 0);
}

// TMODC lacks _DeleteParty, so it is refused with the 0002 caption and its library is freed again.
TEST_F(GameProducer, ModuleWithoutAnyOneExportIsRefusedAndFreed)
{
    testenv::ScopedBoxAnswer boxes;
    EXPECT_EQ(Add("TMODC"), 0);
    auto seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Load DLL error: 0002");
    EXPECT_EQ(seen[0].text, "Can't attach DLL methods");
    EXPECT_EQ(producer.Count(), 0);
    EXPECT_EQ(LoadedModule(ModuleC), nullptr);
}

// Broadcast with nothing loaded does nothing. Once modules are loaded, each gets the command with
// all four address fields empty, shown as "||||" in its log, in the order the modules were loaded.
TEST_F(GameProducer, BroadcastReachesEveryModuleInLoadOrderWithTheEmptyAddress)
{
    producer.Broadcast("SERVER_LOST"); // nothing loaded: nothing happens
    Add("TMODB");
    Add("TMODA");
    producer.Broadcast("SERVER_RESTORE");
    EXPECT_EQ(ModuleLog(ModuleB), "Init TMODB;Add 0|TMODB|r1|t1|me;Cmd ||||SERVER_RESTORE;");
    EXPECT_EQ(ModuleLog(ModuleA), "Init TMODA;Add 0|TMODA|r1|t1|me;Cmd ||||SERVER_RESTORE;");

    // The modules answer through the client's send function, in the order they were asked.
    producer.Broadcast("ECHO");
    // Each module answers ECHO with its club word through the client's send function, so the
    // answers arrive in load order.
    EXPECT_EQ(sent, (std::vector<std::string>{"TMODB ECHO", "TMODA ECHO"}));
}

// The club word must match exactly: "tmoda" reaches nothing, and the TMODB line neither loads
// TMODB nor reaches TMODA.
TEST_F(GameProducer, LinesGoToTheModuleNamedExactlyByTheClubWord)
{
    Add("TMODA");
    producer.ProcessCommand("tmoda", "r1", "t1", "me", "MOVE 1");
    producer.ProcessCommand("TMODB", "r1", "t1", "me", "MOVE 2");
    producer.ProcessCommand("TMODA", "r1", "t1", "me", "MOVE 3");
    EXPECT_EQ(ModuleLog(ModuleA), "Init TMODA;Add 0|TMODA|r1|t1|me;Cmd TMODA|r1|t1|me|MOVE 3;");
    EXPECT_EQ(producer.FindUnit("tmoda"), nullptr);
    EXPECT_NE(producer.FindUnit("TMODA"), nullptr);
}

// An exception thrown by the module shows one box with this text and an empty caption, and the
// next command still reaches the module.
TEST_F(GameProducer, ExceptionOutOfTheModuleIsReportedAndTheClientGoesOn)
{
    testenv::ScopedBoxAnswer boxes;
    Add("TMODA");
    producer.ProcessCommand("TMODA", "r1", "t1", "me", "THROW");
    producer.ProcessCommand("TMODA", "r1", "t1", "me", "NEXT");
    auto seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Поймал исключение");
    EXPECT_EQ(seen[0].caption, "");
    EXPECT_NE(ModuleLog(ModuleA).find("Cmd TMODA|r1|t1|me|NEXT;"), std::string::npos);
}

TEST_F(GameProducer, OpeningLinesOpenThePartyAndTellItSoundAndDecimalPoint)
{
    struct Case {
        const char* text;
        bool soundOn;
        const char* log;
    } cases[] = {
        {"GAME_STARTED 3", true,
         "Add 0|TMODA|r1|t1|me;Cmd TMODA|r1|t1|me|DECIMAL_POINT ,;Cmd TMODA|r1|t1|me|GAME_STARTED 3;"},
        {"GAME_JOINED", false,
         "Add 0|TMODA|r1|t1|me;Cmd TMODA|r1|t1|me|OPT_SOUND NO;Cmd TMODA|r1|t1|me|DECIMAL_POINT ,;"
         "Cmd TMODA|r1|t1|me|GAME_JOINED;"},
        {"RESTORE_PARTY", false,
         "Add 0|TMODA|r1|t1|me;Cmd TMODA|r1|t1|me|RESTORE_PARTY;Cmd TMODA|r1|t1|me|OPT_SOUND NO;"
         "Cmd TMODA|r1|t1|me|DECIMAL_POINT ,;"},
        {"RESTORE_PARTY 1", true, "Cmd TMODA|r1|t1|me|RESTORE_PARTY 1;"},
        {"GAME_STARTEDX", true, "Cmd TMODA|r1|t1|me|GAME_STARTEDX;"},
    };
    // The party on table t0 loads the module first, so the log already holds Init and each case
    // compares only the text its own line adds.
    Add("TMODA", "t0");
    for (const Case& c : cases) {
        std::string before = ModuleLog(ModuleA);
        // An opening line adds a party and sends DECIMAL_POINT, plus OPT_SOUND NO when sound is
        // off. A bare RESTORE_PARTY is passed on before those options, GAME_STARTED and
        // GAME_JOINED after them. "RESTORE_PARTY 1" and "GAME_STARTEDX" are only passed on.
        producer.HandleGameLine("TMODA", "r1", "t1", "me", c.text, c.soundOn, ",");
        EXPECT_EQ(ModuleLog(ModuleA).substr(before.size()), c.log) << c.text;
    }
}

TEST_F(GameProducer, HasPartiesAsksEveryModule)
{
    EXPECT_FALSE(producer.HasParties());
    Add("TMODB");
    EXPECT_TRUE(producer.HasParties());
    producer.UnloadAll();
    // After UnloadAll no party is reported, and the library is freed.
    EXPECT_FALSE(producer.HasParties());
    EXPECT_EQ(LoadedModule(ModuleB), nullptr);
}

TEST_F(GameProducer, UnloadUnderAModuleBoxWaitsForTheBoxThenDeletesThePartiesAndFreesTheLibrary)
{
    // A reference of the test's own keeps the module's log readable after the producer's is gone.
    HMODULE kept = LoadLibraryA((ProgramFolder() + ModuleA).c_str());
    // Inside the box, UnloadAll at once leaves no module counted and no party reported, and a
    // command to the club is dropped. When the box closes, the module logs BoxClosed and then
    // DeleteAll.
    UnderModuleBox([&] {
        producer.UnloadAll();
        EXPECT_EQ(producer.Count(), 0);
        EXPECT_FALSE(producer.HasParties());
        producer.ProcessCommand("TMODA", "r1", "t1", "me", "DROPPED");
    });
    EXPECT_EQ(ModuleLog(ModuleA), "Init TMODA;Add 0|TMODA|r1|t1|me;Cmd TMODA|r1|t1|me|BOX;BoxClosed;DeleteAll;");
    // Dropping the test's own reference lets the library go, which shows the producer released its
    // own reference.
    FreeLibrary(kept);
    EXPECT_EQ(LoadedModule(ModuleA), nullptr);
}

TEST_F(GameProducer, LinesOfAClubWhoseModuleWaitsForItsUnloadGoToAFreshModuleAfterIt)
{
    // TMODA's lines that arrive while its module waits for the unload are held, while TMODB loads
    // at once. Once the box closes, the old TMODA is unloaded and a freshly loaded one, with a log
    // starting again at Init, receives the held lines.
    UnderModuleBox([&] {
        producer.UnloadAll();
        producer.HandleGameLine("TMODA", "r1", "t2", "me", "GAME_STARTED", true, ",");
        producer.HandleGameLine("TMODA", "r1", "t2", "me", "MOVE", true, ",");
        producer.HandleGameLine("TMODB", "r1", "t3", "me", "GAME_STARTED", true, ",");
        EXPECT_EQ(producer.Count(), 1) << "another club's module loads at once";
        EXPECT_EQ(ModuleLog(ModuleA), "Init TMODA;Add 0|TMODA|r1|t1|me;Cmd TMODA|r1|t1|me|BOX;");
    });
    EXPECT_EQ(ModuleLog(ModuleA), "Init TMODA;Add 0|TMODA|r1|t2|me;Cmd TMODA|r1|t2|me|DECIMAL_POINT ,;"
                                  "Cmd TMODA|r1|t2|me|GAME_STARTED;Cmd TMODA|r1|t2|me|MOVE;");
    EXPECT_EQ(producer.Count(), 2);
    EXPECT_TRUE(producer.HasParties());
}

TEST_F(GameProducer, UnloadingAgainDropsTheHeldLines)
{
    // A second UnloadAll while the first is still waiting drops the held line, so no module is
    // loaded again afterwards.
    UnderModuleBox([&] {
        producer.UnloadAll();
        producer.HandleGameLine("TMODA", "r1", "t2", "me", "GAME_STARTED", true, ",");
        producer.UnloadAll();
    });
    EXPECT_EQ(producer.Count(), 0);
    EXPECT_EQ(LoadedModule(ModuleA), nullptr);
}

}
