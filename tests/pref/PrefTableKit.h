#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "TfrmPref.h"
#include "support/Boxes.h"
#include "vcl/Shell.h"

namespace tablekit {

// One call of the notification-area function.
struct TTrayCall {
    DWORD message;
    DWORD size;
    HWND window;
    UINT id;
    UINT flags;
    UINT callback;
    bool icon;
    std::string tip;
};

// The table of the party PREF 1 7 of the user "alice", made through the module's party registry
// with the Preferans files below the program's folder. Sent lines, tray calls and sounds are
// recorded; boxes are recorded and answered.
class PrefTable : public ::testing::Test {
public:
    // The program's folder and the files a table reads there.
    static std::string Root();

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "PREF\prams.ini" in the form (none for "fresh").
    static void WritePrams(const std::string& form);

    // Opens the party; fails, naming the boxes shown, when the registry refused it.
    ::testing::AssertionResult Open();
    // Opens the party and gives its window; throws, naming the boxes shown, when it could not.
    TfrmPref* OpenTable();
    // The party's window, nullptr once it is gone.
    TfrmPref* Table() const;
    // Pumps until the window is gone.
    bool WaitGone(DWORD ms = 5000) const;
    // Deletes every party.
    void CloseAll();

    static std::vector<std::string> TakeSent();
    static std::vector<TTrayCall> TakeTray();
    static std::vector<std::string> TakeSounds();
    std::vector<testenv::BoxSeen> Boxes() const { return boxes_.Boxes(); }
    // Exactly one box was shown, with the caption and the text.
    void ExpectOneBox(const std::string& caption, const std::string& text) const;
    // No box was shown; the table's error window shows the caption and the text.
    void ExpectErrorWindow(const std::string& caption, const std::string& text) const;

private:
    testenv::ScopedBoxAnswer boxes_;
    TNotifyIconFunc oldTray_ = nullptr;
    TPlaySoundFunc oldSound_ = nullptr;
};

// The party address of the tests.
TPath TablePath();

inline std::string Text(const AnsiString& text)
{
    return text.c_str();
}
inline std::string Text(const bcbAnsiString& text)
{
    return text.CStr();
}

}
