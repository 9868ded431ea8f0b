/*
 * Tests TfrmPref as a window over its lifetime. It covers the opened form's caption, size and
 * icon, which close states send the quit line, the settings written at the first close, and a
 * missing default skin. It also covers files found from the program folder, a failure while child
 * forms are destroyed, the timer handed back, the chat limit, the caption and the status bar. The
 * PrefTable fixture opens a table with Open, finds the registered one with Table, and records sent
 * lines, message boxes, tray calls and sounds for TakeSent, Boxes, TakeTray and TakeSounds.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrefTableKit.h"
#include "TChat/TChat.h"
#include "TGlTimer/TGlTimer.h"
#include "TPartyState.h"
#include "form_interface/TPartyProducer.h"
#include "support/PrefTableFiles.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <commctrl.h>
#include "vcl/IniFiles.h"

using tablekit::PrefTable;
using tablekit::Text;

namespace {

// The exact line the table sends to the server when it quits.
const char kQuit[] = "COMMAND PREF 1 7 QUIT +------";

std::string ReadPrams(const std::string& section, const std::string& key)
{
    char value[512] = {};
    // "-1" comes back when the section or key is missing from prams.ini under the program folder.
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "-1", value, sizeof value,
                             (PrefTable::Root() + "PREF\\prams.ini").c_str());
    return value;
}

}

TEST_F(PrefTable, OpensHiddenWithItsCaptionUnlockedAndItsTimerBound)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->Visible());
    EXPECT_EQ(Text(table->Caption()), "Преферанс - <alice>");
    EXPECT_EQ(table->LockCount(), 0);
    // A set OnFire shows the table bound the window timer to itself.
    EXPECT_TRUE(GetWindowTimer(table->Handle())->OnFire);
    EXPECT_EQ(table->ClientWidth(), 745);
    EXPECT_EQ(table->ClientHeight(), 527);
    EXPECT_EQ(table->Constraints.MinWidth, 753);
    EXPECT_EQ(table->Constraints.MinHeight, 573);
    EXPECT_EQ(table->ImageList1->Count(), 15);
    // A non-zero answer means the window has a big icon.
    EXPECT_NE(SendMessageA(table->Handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(Text(table->m_QuitMask.ToText()), "+------");
    EXPECT_TRUE(Boxes().empty());
}

// Without seats every table watches: a close in any state but 50 tells the server.
TEST_F(PrefTable, ClosesInTheClosingStatesAndTellsTheServerExceptAfterTheGame)
{
    struct Case {
        unsigned char state;
        bool forced;
        bool quitSent;
    };
    const Case cases[] = {{5, false, true}, {50, false, false}, {7, false, true}, {30, true, true}, {50, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << (c.forced ? " forced" : ""));
        // Each case opens a fresh table, since the one before it has been closed.
        ASSERT_TRUE(Open());
        TfrmPref* table = Table();
        const HWND window = table->Handle();
        table->m_State.Set(c.state);
        if (c.forced)
            table->mmQuit->Click();
        else
            table->Close();
        // The registry drops the table at once, while the window itself goes away later, so it is
        // waited for.
        EXPECT_EQ(Table(), nullptr) << "the registry forgets the party at once";
        EXPECT_TRUE(testenv::WaitFor([window] { return !IsWindow(window); }, 5000));
        const std::vector<std::string> sent = TakeSent();
        EXPECT_EQ(sent, c.quitSent ? std::vector<std::string>{kQuit} : std::vector<std::string>{});
    }
}

TEST_F(PrefTable, FirstCloseOfAFreshInstallationWritesTheSkinAndTheConventions)
{
    ASSERT_TRUE(Open());
    Table()->ForceClose();
    EXPECT_EQ(ReadPrams("SKIN", "NAME"), "Стандартный");
    EXPECT_EQ(ReadPrams("CONVENTION", "PLAYERS"), "3");
    EXPECT_EQ(ReadPrams("CONVENTION", "PASSES_SLIDE"), "-1");
    EXPECT_EQ(ReadPrams("GENERAL", "USE_TRAY"), "-1");
}

// A table without its default skin shows the name in a box and closes, once it is built.
TEST_F(PrefTable, WithoutItsDefaultSkinShowsTheNameAndClosesOnceBuilt)
{
    const std::string catalogue = Root() + "PREF\\skin.ins";
    struct Case {
        const char* what;
        void (*damage)(const std::string& catalogue);
    };
    const Case cases[] = {
        {"no catalogue", [](const std::string& path) { DeleteFileA(path.c_str()); }},
        {"no section", [](const std::string& path) { WritePrivateProfileStringA("Стандартный", nullptr, nullptr, path.c_str()); }},
        {"no data file", [](const std::string& path) { WritePrivateProfileStringA("Стандартный", "PATH", "gone.dat", path.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The skins are rewritten before each damage, so every case starts from a whole catalogue.
        prefskin::WriteSkins(Root());
        c.damage(catalogue);
        // Records the message boxes shown while it lives and answers them, so the table can go on
        // to close.
        testenv::ScopedBoxAnswer boxes;
        ASSERT_TRUE(Open());
        TfrmPref* table = Table();
        ASSERT_NE(table, nullptr) << "the table is whole when its constructor returns";
        const HWND window = table->Handle();
        EXPECT_EQ(table->m_Pictures, nullptr);
        EXPECT_TRUE(testenv::WaitFor([window] { return !IsWindow(window); }, 5000));
        EXPECT_EQ(Table(), nullptr);
        // The party producer keeps no party for a table that closed itself.
        EXPECT_EQ(PartyProducer().GetColParty(), 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Стандартный");
        EXPECT_EQ(boxes.Boxes()[0].caption, "Ошибка");
        EXPECT_EQ(boxes.Boxes()[0].flags & (MB_ICONERROR | MB_TASKMODAL), UINT(MB_ICONERROR | MB_TASKMODAL));
        EXPECT_EQ(TakeSent(), std::vector<std::string>{kQuit});
        EXPECT_EQ(ReadPrams("SKIN", "NAME"), "-1") << "no skin to write";
        std::vector<DWORD> tray;
        for (const tablekit::TTrayCall& call : TakeTray())
            tray.push_back(call.message);
        // The icon added when the table is built is deleted again when it closes.
        EXPECT_EQ(tray, (std::vector<DWORD>{NIM_ADD, NIM_DELETE})) << "no icon is left behind";
    }
}

TEST_F(PrefTable, FindsItsFilesBelowTheProgramsFolderWhateverTheCurrentFolder)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    // The folder is named per process, and the prams file written there has the tray switched off.
    const std::string elsewhere = std::string(temp) + "prefcwd" + std::to_string(GetCurrentProcessId()) + "\\";
    preftable::WritePrams(elsewhere, preftable::PramsForm("full"));
    char saved[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof saved, saved);
    ASSERT_TRUE(SetCurrentDirectoryA(elsewhere.c_str()));
    const ::testing::AssertionResult opened = Open();
    // The folder is restored before the assertion, so a failed open does not leave later tests in
    // the temporary folder.
    SetCurrentDirectoryA(saved);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_NE(Table()->m_Pictures, nullptr);
    EXPECT_TRUE(Table()->m_Settings.Tray) << "the program folder's fresh installation, not the current folder's file";
    Table()->PlaySoundFile(preftable::kCardDownWav);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{Root() + preftable::kCardDownWav});
}

namespace {
// A dialog that fails the first time it is hidden.
class TFailingDialog : public TForm {
public:
    explicit TFailingDialog(TComponent* owner) : TForm(owner) {}
    // Only the first hide throws; later hides go through, so the form can still be destroyed.
    void SetVisible(bool visible) override
    {
        if (!visible && !failed_) {
            failed_ = true;
            throw Exception("Ошибка окна");
        }
        TForm::SetVisible(visible);
    }

private:
    bool failed_ = false;
};
}

TEST_F(PrefTable, AFailureDeletingChildrenIsReportedAndDestructionGoesOnWithoutClosingAgain)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    const HWND window = table->Handle();
    // The table owns the dialog, so the table destroys it while deleting its child forms, where
    // the first hide throws.
    table->m_AboutForm = new TFailingDialog(table);
    table->m_AboutForm->Show();
    // Empties the sent lines, so any line seen after CloseAll would be a second close.
    TakeSent();
    CloseAll();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(TakeSent().empty()) << "a table being destroyed does not close again";
    const std::vector<testenv::BoxSeen> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Method: TfrmPref::DeleteChildrenForms:\nReason: Ошибка при удалении окна\nWinError: Ошибка окна");
    EXPECT_EQ(boxes[0].caption, "Ошибка");
}

TEST_F(PrefTable, ReleasesItsWindowTimerAfterEndingItsTasks)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    const HWND window = table->Handle();
    table->StartHold(60000);
    CloseAll();
    TGlTimer* timer = GetWindowTimer(window);
    // The timer for the handle stays registered but unbound after the table ends, so it is
    // released explicitly at the end.
    EXPECT_FALSE(timer->OnFire) << "a later window of that handle gets a timer of its own";
    EXPECT_EQ(timer->TaskCount(), 0);
    ReleaseWindowTimer(window);
}

TEST_F(PrefTable, ChatDropsItsOldestLinesPastTheLimit)
{
    ASSERT_TRUE(Open());
    TChat* chat = Table()->m_Chat;
    ASSERT_NE(chat, nullptr);
    const int lines = int(kChatLineLimit) + 10;
    for (int i = 0; i < lines; ++i)
        chat->AddLine(IntToStr(i), taLeftJustify, false, clInfoBk, clBlack);
    EXPECT_EQ(chat->LineCount(), int(kChatLineLimit));
    // The last line carries the last number added, so the oldest lines are the ones dropped, not
    // the newest.
    EXPECT_EQ(Text(chat->Line(chat->LineCount() - 1)->Caption()), std::to_string(lines - 1));
}

TEST_F(PrefTable, CaptionNamesTheDealTheLeaderAndKeepsItsTextForAnUnknownTalonHolder)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->m_DealNumber = 12;
    table->m_FirstMove = "bob";
    table->UpdateCaption();
    EXPECT_EQ(Text(table->Caption()), "Преферанс - <alice>. Раздача №12. Первый ход: bob");
    table->RenameInCaption("bob", "carol");
    EXPECT_EQ(Text(table->Caption()), "Преферанс - <alice>. Раздача №12. Первый ход: carol");
    table->m_TalonHolder = "nobody";
    table->m_DealNumber = 13;
    table->UpdateCaption();
    // With an unknown talon holder, UpdateCaption keeps the previous text, so deal 12 still shows
    // even though the number is now 13.
    EXPECT_EQ(Text(table->Caption()), "Преферанс - <alice>. Раздача №12. Первый ход: carol");
}

TEST_F(PrefTable, StatusTextGoesToItsPanelAndTheTrayTip)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->SetStatusText("Ваш ход");
    EXPECT_EQ(Text(table->StatusBar1->PanelText(0)), "Ваш ход");
    EXPECT_EQ(Text(table->m_StatusText), "Ваш ход");
}

TEST_F(PrefTable, ShownTableHasItsPanelsMenuAndStatusBar)
{
    ASSERT_TRUE(Open());
    TfrmPref* table = Table();
    table->SetStatusText("Ожидание игроков");
    table->Show();
    table->FormResize(table);
    testenv::Pump(200);
    testenv::SaveScreenshot(table->Handle(), "pref-table-empty.png");
    const testenv::Capture shot = testenv::CaptureWindow(table->Handle());
    RECT play;
    GetWindowRect(table->Panel2->Handle(), &play);
    RECT frame;
    GetWindowRect(table->Handle(), &frame);
    // The sample point is the play panel's centre column, a third of the way down, made relative
    // to the window because the capture covers the whole window.
    const int x = (play.left + play.right) / 2 - frame.left;
    const int y = (play.top + play.bottom) / 3 - frame.top;
    EXPECT_EQ(shot.At(x, y), RGB(0, 128, 0)) << "the play panel is green";
    EXPECT_EQ(GetMenuItemCount(GetMenu(table->Handle())), 3);
    char text[64] = {};
    // Reads the text of status part 0 into a 64-byte buffer.
    SendMessageA(table->StatusBar1->Handle(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Ожидание игроков");
    EXPECT_EQ(SendMessageA(table->StatusBar1->Handle(), SB_GETPARTS, 0, 0), 2);
}
