/*
 * Checks the built program folder and the client's start. One test requires Russian literals to be
 * single-byte ANSI text and the process code page to be 1251. A parameterised test requires each
 * listed deliverable to exist under testenv::BinDir() and to import no GCC runtime DLL. The last
 * test starts the client as a child process, waits for its window, saves a screenshot and closes
 * it with WM_CLOSE.
 */
#include "support/PeImage.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cctype>

namespace {

TEST(Charset, RussianLiteralsAreCodePage1251)
{
    const std::string text = "Привет";
    // Each letter must be one byte in the compiled literal, equal to this escaped sequence.
    EXPECT_EQ(text, std::string("\xCF\xF0\xE8\xE2\xE5\xF2"));
    EXPECT_EQ(GetACP(), 1251u);
}

struct Deliverable {
    const char* path; // relative to the program folder
};

class ProgramFolder : public ::testing::TestWithParam<Deliverable> {};

TEST_P(ProgramFolder, DeliverableIsInPlaceAndSelfContained)
{
    std::string path = testenv::BinDir() + GetParam().path;
    ASSERT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    // Statically linked: no compiler runtime DLL beside the program.
    for (std::string dll : testenv::ReadImports(path)) {
        // Lower-cased first, so the name checks match whatever case the import table stores.
        std::transform(dll.begin(), dll.end(), dll.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(dll.find("libstdc++"), std::string::npos) << dll;
        EXPECT_EQ(dll.find("libgcc"), std::string::npos) << dll;
        EXPECT_EQ(dll.find("libwinpthread"), std::string::npos) << dll;
    }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ProgramFolder,
                         ::testing::Values(Deliverable{"ZarvoClient.exe"}, Deliverable{"CHESS\\Kel_DLL_CHESS.dll"},
                                           Deliverable{"PREF\\Kel_DLL_PREF.dll"}, Deliverable{"BG\\Kel_TBL.dll"},
                                           Deliverable{"BG\\ratingpane.dll"}, Deliverable{"SHARE\\profilepane.dll"}));

TEST(ClientProgram, StartsShowsItsWindowAndCloses)
{
    testenv::ChildProcess client(testenv::BinDir() + "ZarvoClient.exe", "-EMCS", testenv::BinDir());
    HWND wnd = nullptr;
    // Waits up to 20000 ms; the lambda stores the found window in wnd as it polls.
    ASSERT_TRUE(testenv::WaitFor([&] { return (wnd = testenv::FindProcessWindow(client.Id())) != nullptr; }, 20000));
    testenv::Pump(500);
    EXPECT_FALSE(testenv::SaveScreenshot(wnd, "client_start.png").empty());
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    // Passes only if Wait, given 10000 ms, reports something other than STILL_ACTIVE.
    EXPECT_NE(client.Wait(10000), static_cast<DWORD>(STILL_ACTIVE));
}

}
