/*
 * Tests the table's tray icon through the notify-icon calls the fixture records; TakeTray returns
 * them and empties the record. It follows the icon from creation to close or deletion, the tip's
 * length, the tray switched off, blinking at our turn and the folder sounds come from.
 * TrayPictureFor is tested on its own as a table from party states to picture numbers.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrefTableKit.h"
#include "TrayPictures.h"
#include "support/PrefTableFiles.h"
#include "support/TestEnv.h"

using tablekit::PrefTable;
using tablekit::Text;
using tablekit::TTrayCall;

TEST_F(PrefTable, TrayIconIsAddedAtCreationAndDeletedAtClose)
{
    ASSERT_TRUE(Open());
    const HWND window = Table()->Handle();
    // Opening makes exactly one call, the NIM_ADD.
    std::vector<TTrayCall> calls = TakeTray();
    ASSERT_EQ(calls.size(), 1u);
    const TTrayCall& add = calls[0];
    EXPECT_EQ(add.message, DWORD(NIM_ADD));
    EXPECT_EQ(add.size, sizeof(NOTIFYICONDATAA));
    EXPECT_EQ(add.window, window);
    // The table registers this fixed icon id and this callback message; later calls must use the
    // same ones.
    EXPECT_EQ(add.id, 1129u);
    EXPECT_EQ(add.callback, 2258u);
    EXPECT_EQ(add.flags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_TRUE(add.icon) << "the observer's picture";
    // The tip shows the status between "< " and ">", empty here.
    EXPECT_EQ(add.tip, "Zarvo: < >");
    Table()->ForceClose();
    calls = TakeTray();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, DWORD(NIM_DELETE));
}

TEST_F(PrefTable, TrayIconGoesWithATableDeletedWithoutClosing)
{
    ASSERT_TRUE(Open());
    const HWND window = Table()->Handle();
    // Discards the NIM_ADD from opening, so only the call made by CloseAll remains.
    TakeTray();
    CloseAll();
    const std::vector<TTrayCall> calls = TakeTray();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, DWORD(NIM_DELETE));
    EXPECT_EQ(calls[0].window, window);
}

TEST_F(PrefTable, TrayTipIsCutTo127Characters)
{
    ASSERT_TRUE(Open());
    const std::string status(200, 'x');
    Table()->SetStatusText(status.c_str());
    TakeTray();
    ASSERT_TRUE(Table()->RefreshTrayIcon());
    const std::vector<TTrayCall> calls = TakeTray();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, DWORD(NIM_MODIFY));
    // The 9-character prefix, the 200 characters and the closing bracket make 210 characters, cut
    // to 127. The tip therefore ends in x with no closing bracket, leaving room for the terminator
    // in NOTIFYICONDATAA's 128-character szTip.
    EXPECT_EQ(calls[0].tip, ("Zarvo: < " + status + ">").substr(0, 127));
}

TEST_F(PrefTable, TrayOffShowsNoIconAndPlaysNoSound)
{
    // The "full" prams file has the tray switched off, as the check below confirms.
    WritePrams("full");
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    EXPECT_FALSE(table->m_Settings.Tray);
    EXPECT_FALSE(table->RefreshTrayIcon());
    table->PlaySoundFile(preftable::kCardDownWav);
    table->ForceClose();
    EXPECT_TRUE(TakeTray().empty());
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(PrefTable, SoundsArePlayedFromTheProgramsFolderWithoutTheSystemsDefault)
{
    ASSERT_TRUE(Open());
    Table()->PlaySoundFile(preftable::kYouMoveWav);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{Root() + preftable::kYouMoveWav});
}

// Our turn makes the icon blink and calls the player; the icon removed, by the close or by the
// tray switched off in the options, stops the blink and calls no one.
TEST_F(PrefTable, RemovingTheIconStopsTheBlinkAndPlaysNoSound)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->ProcessCommand(TInputMessage(tablekit::TablePath(), "DOWN_PLAYER_IS alice"));
    // The command must have made the table a player, since an observer's tray picture ignores our
    // turn.
    ASSERT_FALSE(table->IsObserver());
    table->m_State.Set(0);
    ASSERT_TRUE(table->RefreshTrayIcon());
    // State 40 is one of those TrayPictureFor maps to tpOurTurn. It starts the blink task and
    // plays one sound.
    table->m_State.Set(40);
    ASSERT_TRUE(table->RefreshTrayIcon());
    EXPECT_NE(table->m_TrayBlinkTask, -1);
    EXPECT_EQ(TakeSounds().size(), 1u);

    // Switched off in the options.
    table->RemoveTrayIcon();
    table->m_Settings.Tray = false;
    EXPECT_EQ(table->m_TrayBlinkTask, -1);
    EXPECT_FALSE(table->RefreshTrayIcon());
    EXPECT_EQ(table->m_TrayBlinkTask, -1);

    // Back on, then the table closes at our turn after another state.
    table->m_Settings.Tray = true;
    table->m_State.Set(0);
    ASSERT_TRUE(table->AddTrayIcon());
    // The state moves to our turn without a refresh. The recorded sounds and calls are then
    // emptied, so the close is the only thing left to report.
    table->m_State.Set(40);
    TakeSounds();
    TakeTray();
    table->ForceClose();
    const std::vector<TTrayCall> calls = TakeTray();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, DWORD(NIM_DELETE));
    EXPECT_TRUE(TakeSounds().empty());
}

TEST(TrayPictures, FollowThePartyState)
{
    struct Case {
        std::vector<int> states;
        int picture;
    };
    const Case cases[] = {
        {{0, 8, 9, 10, 12, 13, 14, 16, 17, 18, 20, 21, 22, 24, 25, 26, 28, 29, 30, 32, 33, 34, 36, 37, 38, 41, 42, 43}, 10},
        {{3, 4}, 0},
        {{5}, 8},
        {{7, 11, 15, 19, 23, 27, 31, 35, 40, 44, 45, 46}, tpOurTurn},
        {{48}, tpQuitAsked},
        {{49}, 12},
        {{50, 51}, 9},
        {{1, 2, 6, 39, 47, 52, 255}, tpUnchanged},
    };
    for (const Case& c : cases)
        for (int state : c.states)
            EXPECT_EQ(TrayPictureFor(static_cast<unsigned char>(state), false, 0), c.picture) << "state " << state;
    for (int state : {0, 7, 48, 50}) {
        // With a third argument of 2, the state no longer matters: an observer gets 11 and a
        // player gets 13.
        EXPECT_EQ(TrayPictureFor(static_cast<unsigned char>(state), true, 2), 11) << "the observer, state " << state;
        EXPECT_EQ(TrayPictureFor(static_cast<unsigned char>(state), false, 2), 13) << "our link lost, state " << state;
    }
}
