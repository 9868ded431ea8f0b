/*
 * Tests the about window's build-date formatting and how the game table opens that window. The
 * fixture builds a table whose sender records each outgoing line in g_sent. Version() calls the
 * table's menu handler with a factory that counts creations, places the form at the origin and
 * hooks its close event to Closed, and the tests read the form from about_ as the handler leaves
 * it. The tests check the request line and the client tab's fields. They check the server tab
 * filled from a '#'-separated answer with each field capped, and that the window is reused until
 * OK closes it. Screenshots are saved along the way.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>
#include <string>
#include <vector>

#include "AboutMenu.h"
#include "PrefTestKit.h"
#include "SmallWindowsKit.h"
#include "TCustomGame/TCustomGame.h"
#include "UAbout.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

using smallwindows::WindowText;

namespace {

std::string Text(TLabel* label)
{
    return WindowText(label->Handle());
}

// Lines the table sends, in order. SetUp clears it, so the size checks in each test count from
// zero.
std::vector<std::string> g_sent;

void Send(const char* line)
{
    g_sent.push_back(line);
}

TPath PartyPath()
{
    TPath path;
    path.SetName("alice");
    path.Append("PREF");
    path.Append("1");
    path.Append("7");
    return path;
}

// The compiler pads a one-digit day with a second blank, and the shown form keeps only one: "Jan
// 5 2007" becomes "Jan 5 2007". Two-digit days pass unchanged.
TEST(AboutWindow, BuildDateHasSingleBlanks)
{
    struct Case {
        const char* compiler;
        const char* shown;
    } cases[] = {{"Dec 15 2006", "Dec 15 2006"}, {"Jan  5 2007", "Jan 5 2007"}, {"Mar 31 2030", "Mar 31 2030"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatBuildDate(c.compiler), c.shown) << c.compiler;
}

class AboutTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        g_sent.clear();
        table_ = new TCustomGame(0, PartyPath(), Send);
    }
    void TearDown() override
    {
        delete table_;
        // Gives the messages left by the deleted table 50 ms to be handled before the next test
        // builds a new one.
        testenv::Pump(50);
    }

    // What the table's "Версия" does with its own pointer, placing and closure.
    void Version()
    {
        N11Click(*table_, about_, [this] {
            ++made_;
            TfrmAbout* form = new TfrmAbout(table_);
            form->SetBounds(0, 0, form->Width(), form->Height());
            form->CloseClosure = TNotifyEvent(this, &AboutTable::Closed);
            return form;
        });
    }
    // Clears about_ only when the closing form is the one held, so the next Version() must make a
    // new window.
    void Closed(TObject* sender)
    {
        if (sender == about_)
            about_ = nullptr;
    }

    TCustomGame* table_ = nullptr;
    TfrmAbout* about_ = nullptr;
    int made_ = 0;
};

TEST_F(AboutTable, VersionAsksTheServerAndShowsTheModulesOwnFields)
{
    Version();
    ASSERT_NE(nullptr, about_);
    EXPECT_EQ(std::vector<std::string>{"COMMAND PREF - - ABOUT_GAME"}, g_sent);
    const HWND wnd = about_->Handle();
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_EQ("Преферанс", WindowText(wnd));
    EXPECT_TRUE(GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ("&OK", WindowText(about_->BitBtn1->Handle()));
    EXPECT_EQ("v0.70b", Text(about_->lVersion));
    EXPECT_EQ("7.1", Text(about_->lProtocol));
    EXPECT_FALSE(Text(about_->lDevelopers).empty());
    // The date comes from the build, so only its shape is checked: a month name, a day without a
    // leading zero after one blank, and a year from 2000 to 2099.
    EXPECT_TRUE(std::regex_match(Text(about_->lDate),
                                 std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [1-9][0-9]? 20[0-9]{2}")))
        << Text(about_->lDate);
    testenv::Pump(100);
    testenv::SaveScreenshot(wnd, "pref_about_client");

    // The server's answer fills the other tab.
    about_->SetServerInfo("2.3#Иванов, Петров и многие другие#Сидоров#1 мая 2006");
    about_->PageControl1->SetActivePage(about_->tsServer);
    EXPECT_EQ("2.3", Text(about_->lServerVersion));
    EXPECT_EQ("Иванов, Петров и многие другие", Text(about_->lIdeas));
    EXPECT_EQ("Сидоров", Text(about_->lImplementation));
    EXPECT_EQ("1 мая 2006", Text(about_->lServerDate));
    testenv::Pump(100);
    testenv::SaveScreenshot(wnd, "pref_about_server");

    // A shorter answer empties the fields it lacks; a hostile one is cut.
    about_->SetServerInfo("2.4#Идеи");
    EXPECT_EQ("2.4", Text(about_->lServerVersion));
    EXPECT_EQ("Идеи", Text(about_->lIdeas));
    EXPECT_EQ("", Text(about_->lImplementation));
    EXPECT_EQ("", Text(about_->lServerDate));
    const std::string longField(100000, 'x');
    // Split at '#', this gives an empty version, 100000 x's, an empty field and 100000 x's again.
    // Each long field is shown cut to kMaxField characters.
    about_->SetServerInfo(("#" + longField + "##" + longField).c_str());
    EXPECT_EQ(std::string(TfrmAbout::kMaxField, 'x'), Text(about_->lIdeas));
    EXPECT_EQ(std::string(TfrmAbout::kMaxField, 'x'), Text(about_->lServerDate));
}

TEST_F(AboutTable, TheWindowIsMadeOnceAndMadeAgainAfterItsOk)
{
    Version();
    TfrmAbout* first = about_;
    // A second call while the window exists sends the request again but keeps the form, so made_
    // stays 1 while g_sent grows to 2.
    Version();
    EXPECT_EQ(first, about_);
    EXPECT_EQ(1, made_);
    EXPECT_EQ(2u, g_sent.size());

    const HWND wnd = about_->Handle();
    // OK clears about_ at once through Closed, but the window itself goes away later, hence the
    // wait of up to 2000 ms.
    SendMessageA(about_->BitBtn1->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(nullptr, about_);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(wnd); }, 2000));

    Version();
    EXPECT_EQ(2, made_);
    ASSERT_NE(nullptr, about_);
    EXPECT_TRUE(IsWindowVisible(about_->Handle()));
    EXPECT_EQ(3u, g_sent.size());
}

}
