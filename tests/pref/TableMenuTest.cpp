/*
 * Drives the menu of a dealt table by calling the items' OnClick handlers directly. TakeSent
 * checks the lines sent to the server, and ApplyQuitMask checks the enabled state of the items.
 * The about dialog test shows the table and feeds a server line with Line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DealTableKit.h"
#include "UAbout.h"
#include "support/Screenshot.h"

using tablekit::DealTable;
using tablekit::Text;

class TableMenu : public DealTable {};

// Each leaving item sends its quit suffix with only its own flag set.
TEST_F(TableMenu, TheLeavingItemsSendTheirQuitSuffix)
{
    // Each expected line has a single "+" in the flag position that belongs to its item.
    const struct {
        TMenuItem* item;
        const char* line;
    } cases[] = {
        {table_->mmDeferGame, "COMMAND PREF 1 7 QUIT -+-----"},
        {table_->mmReplaceSelf, "COMMAND PREF 1 7 QUIT --+----"},
        {table_->mmCalculateCircle, "COMMAND PREF 1 7 QUIT ---+---"},
        {table_->mmCalculateNow, "COMMAND PREF 1 7 QUIT ----+--"},
    };
    for (const auto& c : cases) {
        c.item->OnClick(c.item);
        EXPECT_EQ(TakeSent(), std::vector<std::string>{c.line}) << c.item->Name.c_str();
        // Each click also leaves m_State at 0.
        EXPECT_EQ(table_->m_State.Get(), 0);
    }
}

// Each item is enabled by one flag of the mask; a new table may only close.
TEST_F(TableMenu, TheQuitMaskEnablesTheItems)
{
    // The order matches the first five characters of a mask, with mmQuit first. The two extra
    // characters of each seven-character mask are not checked against any item.
    TMenuItem* items[] = {table_->mmQuit, table_->mmDeferGame, table_->mmReplaceSelf, table_->mmCalculateCircle,
                          table_->mmCalculateNow};
    const auto enabled = [&] {
        std::string text;
        for (TMenuItem* item : items)
            text += item->Enabled() ? '+' : '-';
        return text;
    };
    // Before any mask arrives, only mmQuit is enabled.
    EXPECT_EQ(enabled(), "+----");
    for (const char* mask : {"-+-+-++", "--+-+--", "+++++--", "-------", "+------"}) {
        table_->ApplyQuitMask(TQuitSuffix(mask));
        EXPECT_EQ(enabled(), std::string(mask, 5)) << mask;
    }
}

// "Версия" makes the about dialog once, on the table, and asks the server for its part.
TEST_F(TableMenu, VersionShowsTheAboutDialogAndAsksTheServer)
{
    // The table is sized and shown so that the dialog has a visible parent and the screenshot has
    // content.
    table_->SetBounds(0, 0, 800, 600);
    table_->Show();
    table_->N11->OnClick(table_->N11);
    auto* about = dynamic_cast<TfrmAbout*>(table_->m_AboutForm);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"COMMAND PREF - - ABOUT_GAME"});
    EXPECT_TRUE(IsWindowVisible(about->Handle()));
    EXPECT_EQ(GetParent(about->Handle()), table_->Handle());
    // GAME_INFO fields are separated by "#", and the first field is the server version shown in
    // lServerVersion.
    Line("GAME_INFO 2.3#Идеи#Сделал#1 мая 2006");
    EXPECT_EQ(Text(about->lServerVersion->Caption()), "2.3");
    about->PageControl1->SetActivePage(about->tsServer);
    testenv::Pump(100);
    testenv::SaveScreenshot(table_->Handle(), "pref_table_about");

    // A second click reuses the open form but still sends the request again.
    table_->N11->OnClick(table_->N11);
    EXPECT_EQ(table_->m_AboutForm, about);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"COMMAND PREF - - ABOUT_GAME"});
    about->Close();
    // Polls for up to 2000 ms because m_AboutForm is not cleared at once when the form closes.
    // After that, a click makes a new form.
    ASSERT_TRUE(testenv::WaitFor([this] { return table_->m_AboutForm == nullptr; }, 2000));
    table_->N11->OnClick(table_->N11);
    EXPECT_NE(table_->m_AboutForm, nullptr);
}
