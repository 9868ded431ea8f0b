/*
 * Tests that TSavedPlace::Read returns the restore flag and the saved place of a login from what
 * the ini file holds at that moment. The steps cover a missing file, a new file, an unchanged
 * file, another login, a longer rewrite, a rewrite of the same size that differs only in write
 * time, and deletion. The helpers write the file byte for byte and shift its write time.
 */
#include "Lobby/TSavedPlace.h"
#include <gtest/gtest.h>
#include <fstream>
#include <string>

namespace {

std::string TempFile(const char* name)
{
    char folder[MAX_PATH];
    // The temp path ends in a backslash, so the name is appended directly.
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

void Write(const std::string& path, const std::string& text)
{
    // Binary mode keeps the \r\n exactly as given, so the file's size is the text's length.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Moves the file's last-write time by the seconds.
void Touch(const std::string& path, int seconds)
{
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME written;
    GetFileTime(file, nullptr, nullptr, &written);
    ULARGE_INTEGER t{{written.dwLowDateTime, written.dwHighDateTime}};
    // FILETIME counts 100-nanosecond units, so 2 seconds adds 20,000,000.
    t.QuadPart += seconds * 10000000LL;
    written = FILETIME{t.LowPart, t.HighPart};
    SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
}

// Every read gives what the file holds at that moment, whatever changed in between.
TEST(SavedPlace, ReadsWhatTheFileHoldsAfterEachChange)
{
    const std::string path = TempFile("saved_place_test.ini");
    DeleteFileA(path.c_str());
    TSavedPlace saved;
    struct Step {
        const char* what;
        std::string text; // written first; "-" deletes the file, "" leaves it
        int touch;        // seconds added to its write time
        const char* login;
        const char* restore;
        const char* place;
    };
    // "isrp-alice=0" has the same length as "=1", so in that step only the two-second touch
    // changes anything but the content.
    const Step steps[] = {
        {"no file", "-", 0, "alice", "1", ""},
        {"a new file", "[OPT]\r\nisrp-alice=1\r\nrpath-alice=PREF r1\r\n", 0, "alice", "1", "PREF r1"},
        {"unchanged", "", 0, "alice", "1", "PREF r1"},
        {"another login", "", 0, "bob", "1", ""},
        {"a longer place", "[OPT]\r\nisrp-alice=1\r\nrpath-alice=PREF r12\r\n", 0, "alice", "1", "PREF r12"},
        {"same size, later", "[OPT]\r\nisrp-alice=0\r\nrpath-alice=PREF r12\r\n", 2, "alice", "0", "PREF r12"},
        {"deleted", "-", 0, "alice", "1", ""},
    };
    for (const Step& step : steps) {
        if (step.text == "-")
            DeleteFileA(path.c_str());
        else if (!step.text.empty())
            Write(path, step.text);
        if (step.touch)
            Touch(path, step.touch);
        // values is a reference held by saved, so it is checked before the next Read.
        const TSavedPlace::TValues& values = saved.Read(path.c_str(), step.login);
        EXPECT_EQ(values.Restore, step.restore) << step.what;
        EXPECT_EQ(values.Place, step.place) << step.what;
    }
    DeleteFileA(path.c_str());
}

}
