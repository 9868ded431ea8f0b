// The about box that "Версия" opens: its rows and mail picture as the skin gives them, the mail
// link handed to the shell, "ОК" freeing it; and the seat button of a strip.
#include "DialogFixture.h"
#include "About/ChessContacts.h"
#include "About/TChessAbout.h"
#include "GraphicsDesk/CtrlPanel/TCtrlPanel.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include <fstream>

namespace {

// One call to the shell as RecordShell saw it; for parameters and folder it keeps only whether
// they were given.
struct ShellCall {
    std::string verb;
    std::string file;
    bool parameters;
    bool folder;
    int show;
};
std::vector<ShellCall> g_shell;

// Put into TChessAbout::ShellOpen by the fixture. It records the call and returns 33, which is
// above the 32 that marks success for ShellExecute.
HINSTANCE RecordShell(HWND, const char* verb, const char* file, const char* parameters, const char* folder, int show)
{
    g_shell.push_back({verb ? verb : "", file ? file : "", parameters != nullptr, folder != nullptr, show});
    return reinterpret_cast<HINSTANCE>(33);
}

// The mailto link the mail picture should open, with the contact as both addressee and copy and
// the server named in the subject.
std::string MailLink(const std::string& contact, const std::string& server)
{
    return "mailto:" + contact + "?subject=\"Сообщение администратору сервера " + server + "\"&CC=" + contact +
           "&body=\"Здравствуйте многоуважаемый администратор, хочу непременно Вам сообщить, что:\"";
}

class About : public Dialogs {
protected:
    void SetUp() override
    {
        Dialogs::SetUp();
        g_shell.clear();
        // The shell hook is swapped for the recorder here and put back in TearDown, so no real
        // mail program opens.
        previous_ = TChessAbout::ShellOpen;
        TChessAbout::ShellOpen = RecordShell;
    }
    void TearDown() override
    {
        TChessAbout::ShellOpen = previous_;
        Dialogs::TearDown();
    }
    TChessAbout* Open()
    {
        // The control panel's version button opens the box, or gives back the one already open.
        Press(chess_->ControlPanel()->Button(TCtrlPanel::ceVersion));
        return chess_->AboutBox();
    }
    // A click on the mail picture; the link handed to the shell, empty when none.
    std::string ClickMail(TChessAbout* about)
    {
        // A repaint comes first so that the box is drawn before its icon rectangle is read.
        screenpixels::Repaint(chess_);
        const TRect icon = about->IconRect();
        g_shell.clear();
        Mouse(about, WM_LBUTTONUP, (icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
        // Any count other than exactly one call counts as no link.
        return g_shell.size() == 1 ? g_shell[0].file : "";
    }
    static void Mouse(TChessAbout* about, UINT message, int x, int y)
    {
        SendMessageA(about->Handle(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }

    TShellOpenFunc previous_ = nullptr;
};

TEST_F(About, VersionOpensTheAboutBoxOnceAndOkFreesIt)
{
    TChessAbout* about = Open();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(about->GetCaption(), bcbAnsiString("Информация"));
    EXPECT_EQ(Buttons(about), Lines{"ОК"});
    EXPECT_EQ(about->Width(), 300);
    EXPECT_EQ(about->Height(), 150);
    // The box is centred on the centre panel: it is 300 by 150, so 150 and 75 are taken off the
    // panel's middle.
    const TRect centre = chess_->CentrePanel()->BoundsRect();
    EXPECT_EQ(about->Left(), centre.left + centre.Width() / 2 - 150);
    EXPECT_EQ(about->Top(), centre.top + centre.Height() / 2 - 75);
    // Skin item 38: the text colour, and 4 pixels between rows.
    EXPECT_EQ(about->AboutSkin().TextColour, ColourOf(0x000040));
    EXPECT_EQ(about->AboutSkin().RowGap, 4);
    ASSERT_NE(about->AboutSkin().MailIcon, nullptr);
    Shot("about");

    // A second press gives the same box, and no other window with that caption follows it among
    // the party's children.
    EXPECT_EQ(Open(), about);
    EXPECT_EQ(FindWindowExA(chess_->Handle(), about->Handle(), nullptr, "Информация"), nullptr);

    Press(about, "ОК");
    EXPECT_EQ(chess_->AboutBox(), nullptr);
    TChessAbout* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Visible());
    // Only the protocol line is taken; opening, closing and reopening the box add no line.
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 PROTO 1.1"}) << "the about box sends nothing";
}

TEST_F(About, RowsAndTheMailPictureAtTheirPlaces)
{
    TChessAbout* about = Open();
    ASSERT_NE(about, nullptr);
    screenpixels::Repaint(chess_);
    // Rows 15 high from y 5, each 4 further down; the picture at the right end of the last value.
    const int half = about->Width() / 2;
    // Row 4's top is (4 + 15) × 4 + 5 = 81. With a width of 300, half is 150, so the picture spans
    // x 272 to 290 and y 81 to 96.
    const int top = (4 + 15) * 4 + 5;
    EXPECT_EQ(about->IconRect(), TRect(2 * half - 10 - 16 - 2, top, 2 * half - 10, top + 15));
    const TRect icon = about->IconRect();
    EXPECT_EQ(screenpixels::PixelOf(about, icon.left + 3, icon.top + 3), ColourOf(0xF0E060));
    for (int row = 0; row < TChessAbout::RowCount; ++row) {
        const int y = (4 + 15) * row + 5;
        // The caption column runs from x 15 to half less 10, and the value column is the same
        // shifted right by half. Each must hold more than 10 pixels of the text colour.
        const RECT label{15, y, half - 10, y + 15};
        const RECT value{15 + half, y, half - 10 + half, y + 15};
        EXPECT_GT(screenpixels::CountColour(about, label, ColourOf(0x000040)), 10) << "label " << row;
        EXPECT_GT(screenpixels::CountColour(about, value, ColourOf(0x000040)), 10) << "value " << row;
    }
}

TEST_F(About, TheMailPictureOpensAMessageToTheAdministrator)
{
    TChessAbout* about = Open();
    ASSERT_NE(about, nullptr);
    screenpixels::Repaint(chess_);
    const TRect icon = about->IconRect();
    const int x = (icon.left + icon.right) / 2;
    const int y = (icon.top + icon.bottom) / 2;

    Mouse(about, WM_MOUSEMOVE, x, y);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    Mouse(about, WM_LBUTTONDOWN, x, y);
    Mouse(about, WM_LBUTTONUP, x, y);
    const std::string link = MailLink("chess@zarvo.net", "games.zarvo.net");
    ASSERT_EQ(g_shell.size(), 1u);
    EXPECT_EQ(g_shell[0].verb, "open");
    EXPECT_EQ(g_shell[0].file, link);
    EXPECT_FALSE(g_shell[0].parameters);
    EXPECT_FALSE(g_shell[0].folder);
    EXPECT_EQ(g_shell[0].show, SW_SHOW);

    // Beside the picture, and on its edges' outside, nothing opens.
    for (POINT beside : {POINT{5, 5}, POINT{icon.left - 1, y}, POINT{x, icon.bottom + 1}})
        Mouse(about, WM_LBUTTONUP, beside.x, beside.y);
    EXPECT_EQ(g_shell.size(), 1u);
    // The right and bottom edges are hit too, so the rectangle is tested with its edges included.
    Mouse(about, WM_LBUTTONUP, icon.right, icon.bottom);
    EXPECT_EQ(g_shell.size(), 2u) << "the edges belong to the picture";
}

TEST_F(About, ContactsAndTheServerComeFromTheSettings)
{
    // The settings file's text; the contact, server and support address the window uses.
    struct Case {
        const char* what;
        std::string settings;
        const char* contact;
        const char* server;
        const char* support;
    };
    // Missing settings give the defaults. A host with a blank, a contact with a link part, a
    // support address with mark-up, an empty credit and an address of 101 characters are each
    // refused in favour of the default.
    const Case cases[] = {
        {"no settings", "", "chess@zarvo.net", "games.zarvo.net", "support@zarvo.net"},
        {"the connected server and the module's addresses",
         "[GENERAL]\nCHOST=play.example.org\n[CHESS]\nCONTACT=admin@example.org\nSUPPORT=help@example.org\n"
         "DEVELOPER=Мастерская\n",
         "admin@example.org", "play.example.org", "help@example.org"},
        {"values that would break the link or the mark-up",
         "[GENERAL]\nCHOST=evil host\n[CHESS]\nCONTACT=a@b.c&body=x\nSUPPORT=<bold=Y>x@y.z\nDEVELOPER=\n",
         "chess@zarvo.net", "games.zarvo.net", "support@zarvo.net"},
        {"an address too long", "[CHESS]\nCONTACT=" + std::string(101, 'a') + "\n", "chess@zarvo.net",
         "games.zarvo.net", "support@zarvo.net"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is rewritten before each opening and the box is closed after each case, so
        // every case reads its own settings.
        std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc) << c.settings;
        TChessAbout* about = Open();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(ClickMail(about), MailLink(c.contact, c.server));
        Press(about, "ОК");
        // The error window's text shows the support address the settings give.
        chess_->ShowError("Нет места", "Ошибка");
        const std::string text = Text(chess_->ErrorDialog());
        EXPECT_NE(text.find(std::string("обращайтесь на ") + c.support + ". Спасибо."), std::string::npos) << text;
    }
    // The file the last case left has no credit line, and the default credit comes back.
    EXPECT_EQ(ReadChessContacts(SettingsFile().c_str()).Developer, bcbAnsiString("Команда Zarvo"))
        << "an empty credit keeps the default";
    std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc) << "[CHESS]\nDEVELOPER=Мастерская\n";
    EXPECT_EQ(ReadChessContacts(SettingsFile().c_str()).Developer, bcbAnsiString("Мастерская"));
}

TEST_F(About, WithoutAMailPictureThereIsNoLink)
{
    TChessAbout* about = Open();
    ASSERT_NE(about, nullptr);
    // An empty skin has no mail picture.
    about->SetSkin(TChessAboutSkin{});
    screenpixels::Repaint(chess_);
    // Clicks every 7 pixels across the box at y 88, inside the last row, open nothing.
    for (int x = 0; x < about->ClientWidth(); x += 7)
        Mouse(about, WM_LBUTTONUP, x, 88);
    EXPECT_TRUE(g_shell.empty());
}

TEST_F(About, TheSeatButtonIsDisabledAtOnceAndSendsOnlyWhileAPartyRuns)
{
    struct Case {
        const char* name;
        Lines lines;
        Lines sent;
    };
    const Case cases[] = {
        {"no game", {}, {}},
        {"conventions agreed", {"START_CONVENTIONS", "END_CONVENTIONS", "OPPONENT alice LIGHT"},
         {"COMMAND CHESS 1 7 ACCEPT_GAME"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh party and drops the lines sent so far, so only the press
        // is checked.
        Reopen();
        Feed(c.lines);
        TakeSent();
        TButtonTbl* seat = chess_->BottomStrip()->SeatButton();
        // The button is enabled by hand so that the press reaches it in both cases.
        seat->SetEnabled(true);
        Press(seat);
        // The press itself disables the button whether or not anything is sent; ACCEPT_GAME goes
        // out only with agreed conventions.
        EXPECT_FALSE(seat->IsEnabled()) << c.name;
        EXPECT_EQ(TakeSent(), c.sent) << c.name;
    }
}

}
