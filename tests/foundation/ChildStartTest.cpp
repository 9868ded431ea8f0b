/*
 * Starts a probe program through testenv::ChildProcess and checks when a start is made once more.
 * Environment variables tell the probe how many of its first starts should end with the loader
 * code and which log to grow on each start. Each case compares the starts logged, the exit code of
 * the start kept, and the notices printed on stderr. The log is deleted and the variables set
 * before every case and cleared after it, so cases do not see one another's starts.
 */
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The tests treat only this exit code as a start that ended in the loader; any other code is kept
// as the child's own.
constexpr DWORD kDllInitFailed = 0xC0000142;
const char* const kOnceMore = " (0xC0000142, a system library did not initialize): started once more";
const char* const kAgain = " again (0xC0000142, a system library did not initialize)";

std::string ProbeProgram()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    // find_last_of plus one keeps the trailing backslash, so the probe is looked for beside the
    // test program.
    return dir.substr(0, dir.find_last_of('\\') + 1) + "foundation_startprobe_app.exe";
}

struct StartCase {
    const char* name;
    int failedStarts; // first starts whose library fails to initialise
    const char* args;
    int starts;        // starts made
    bool shown;        // the start kept shows its window until closed
    // The exit code expected from the start that is kept.
    DWORD exitCode;
    std::vector<const char*> notices; // endings of the lines printed about the starts
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChildStart : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override
    {
        // Deleting any old log first means its size counts only this case's starts.
        log_ = testenv::WindowsPath(testenv::Env("ZARVO_SLOT_DIR")) + "\\start-probe.log";
        DeleteFileA(log_.c_str());
        SetEnvironmentVariableA("ZARVO_START_LOG", log_.c_str());
        SetEnvironmentVariableA("ZARVO_FAILED_STARTS", std::to_string(GetParam().failedStarts).c_str());
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("ZARVO_START_LOG", nullptr);
        SetEnvironmentVariableA("ZARVO_FAILED_STARTS", nullptr);
        DeleteFileA(log_.c_str());
    }
    // The log's size in bytes is compared with the starts made, so each start is expected to add
    // one byte; a missing log reads as 0.
    int StartsLogged() const
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        return GetFileAttributesExA(log_.c_str(), GetFileExInfoStandard, &data) ? static_cast<int>(data.nFileSizeLow)
                                                                                 : 0;
    }
    // The probe started, and what its start printed on stderr.
    std::unique_ptr<testenv::ChildProcess> Start(const std::string& args, std::string& printed) const
    {
        // stderr is captured only around the start, so the notices compared are those of starting
        // and not of running.
        testing::internal::CaptureStderr();
        try {
            auto child = std::make_unique<testenv::ChildProcess>(ProbeProgram(), args);
            printed = testing::internal::GetCapturedStderr();
            return child;
        } catch (...) {
            // The capture is ended even when construction throws; otherwise it would stay open for
            // later tests.
            testing::internal::GetCapturedStderr();
            throw;
        }
    }
    std::string log_;
};

TEST_P(ChildStart, OnlyAStartEndedInTheLoaderIsMadeOnceMore)
{
    const StartCase& c = GetParam();
    std::string printed;
    auto child = Start(c.args, printed);
    if (c.shown) {
        HWND wnd = nullptr;
        // The caption carries the start number, so finding it shows the window belongs to the
        // expected start and not an earlier one.
        const std::string caption = "Start probe: start " + std::to_string(c.starts);
        testenv::WaitFor([&] {
            return (wnd = testenv::FindProcessWindow(child->Id(), caption)) != nullptr || !child->Running();
        });
        ASSERT_NE(wnd, nullptr) << "no window \"" << caption << "\"; exit code 0x" << std::hex << child->Wait(0);
        // Closing the window lets the probe end, here with code 0.
        PostMessageA(wnd, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(child->Wait(10000), c.exitCode);
    EXPECT_EQ(StartsLogged(), c.starts);
    std::string notices;
    for (const char* ending : c.notices)
        notices += "testenv: Wine failed to start " + ProbeProgram() + ending + "\n";
    EXPECT_EQ(printed, notices);
}

// With failedStarts 1, the first start fails and the second runs, giving two starts and one
// notice. With 100 failures, still only two starts are made, and the loader code comes back with
// both notices.
INSTANTIATE_TEST_SUITE_P(
    Starts, ChildStart,
    ::testing::Values(StartCase{"FirstEndsInTheLoader", 1, "", 2, true, 0, {kOnceMore}},
                      StartCase{"EachEndsInTheLoader", 100, "", 2, false, kDllInitFailed, {kOnceMore, kAgain}},
                      StartCase{"EndsAtOnceWithAnotherCode", 0, "exit 3", 1, false, 3, {}},
                      StartCase{"EndsAtOnceWithCodeZero", 0, "exit 0", 1, false, 0, {}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}
