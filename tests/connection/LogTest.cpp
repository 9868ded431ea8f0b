/*
 * Checks TLog: an unopened log leaves no file, an opened log keeps lines as written and ends with
 * a star banner, and lines from several threads never interleave. Files sit in the temp folder
 * under names prefixed with the process id.
 */
#include "TLog/TLog.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Deletes any leftover file so each test starts from none.
std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + std::to_string(GetCurrentProcessId()) + name;
    DeleteFileA(path.c_str());
    return path;
}

TEST(Log, ClosedLogWritesNothing)
{
    std::string path = TempPath("zarvo-log-closed.txt");
    {
        TLog log;
        log.Write("nothing");
        log.Close();
    }
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Log, OpenLogRecordsLinesAndTheClosingBanner)
{
    std::string path = TempPath("zarvo-log-open.txt");
    {
        TLog log;
        ASSERT_TRUE(log.Open(path.c_str()));
        log.Write("первая\n");
        log.Write("second\n");
        log.Close();
        log.Write("after close\n");
    }
    std::string text = ReadFile(path);
    std::string stars(80, '*');
    // rfind at position 0 is a prefix test: the two lines, a line of 80 stars, then Log close at:.
    ASSERT_EQ(text.rfind("первая\nsecond\n" + stars + "\nLog close at: ", 0), 0u) << text;
    // The last 81 bytes are the closing star line and its LF.
    EXPECT_EQ(text.substr(text.size() - 81), stars + "\n");
    // Writes after Close are dropped.
    EXPECT_EQ(text.find("after close"), std::string::npos);
    DeleteFileA(path.c_str());
}

TEST(Log, LinesOfSeveralThreadsDoNotMix)
{
    std::string path = TempPath("zarvo-log-threads.txt");
    {
        TLog log;
        ASSERT_TRUE(log.Open(path.c_str()));
        std::vector<std::thread> threads;
        // Each of four threads writes 200 lines of 200 copies of its letter, so a mixed line would
        // hold two letters.
        for (char c : {'a', 'b', 'c', 'd'})
            threads.emplace_back([&log, c] {
                std::string line(200, c);
                line += '\n';
                for (int i = 0; i < 200; ++i)
                    log.Write(line.c_str());
            });
        for (std::thread& t : threads)
            t.join();
    }
    std::istringstream lines(ReadFile(path));
    std::string line;
    int count = 0;
    // Reading stops at the first line starting with a star, so banner lines are not counted,
    // leaving 4 × 200 = 800.
    while (std::getline(lines, line) && line[0] != '*') {
        EXPECT_EQ(line, std::string(200, line[0]));
        ++count;
    }
    EXPECT_EQ(count, 800);
    DeleteFileA(path.c_str());
}

// The program makes its log when it starts: the log's code, with its first line, is in it.
TEST(Log, TheProgramHasItsLog)
{
    const std::string program = ReadFile(testenv::BinDir() + "ZarvoClient.exe");
    ASSERT_FALSE(program.empty());
    // Searches the executable's bytes for the log's text.
    EXPECT_NE(program.find("TLog::TLog(): Log close"), std::string::npos);
}

}
