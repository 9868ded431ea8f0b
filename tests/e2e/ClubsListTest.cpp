#include "ClientProcess.h"
#include "MouseInput.h"
#include "support/BgSkin.h"
#include "support/Boxes.h"
#include "support/ClubPictures.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

// The clubs list of the real ZarvoClient.exe in its game panel, clicked with the mouse where the
// layout puts the buttons: each picture is 40 x 30 and the buttons stand 15 pixels apart from
// (15, 15) of the panel. The test panel modules: TPNL the full page, TPNR without
// _ReleaseInterface, TPNF whose _GetInterface fails; BG the program's own tables module.
// Where the script must wait for what the test sees, a chat line of either side tells the other.
namespace {

const std::string Handshake = testenv::HandshakeScript("alice", "secret");
const int PictureWidth = 40, PictureHeight = 30, Margin = 15;
const COLORREF TextColour = RGB(244, 187, 53); // the buttons' captions
const COLORREF PageColour = RGB(40, 160, 90);  // the test page
const uint32_t Colours[] = {0x3C64C8, 0xC8643C, 0x64C83C}; // the pictures, 0xRRGGBB

COLORREF OnScreen(uint32_t colour)
{
    return RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
}

std::string TestModule(const char* club)
{
    return testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\tests\\" + club + "\\Kel_TBL.dll";
}

// The rows of caption text of a region, each as its pixel positions from its own top-left corner.
using TextMask = std::set<std::pair<int, int>>;
std::vector<TextMask> TextRows(const testenv::Capture& capture, int left, int top, int width, int height)
{
    std::vector<TextMask> rows;
    bool inRow = false;
    for (int y = top; y < top + height && y < capture.height; ++y) {
        std::vector<int> xs;
        for (int x = left; x < left + width && x < capture.width; ++x)
            if (capture.At(x, y) == TextColour)
                xs.push_back(x);
        if (xs.empty()) {
            inRow = false;
            continue;
        }
        if (!inRow)
            rows.emplace_back();
        inRow = true;
        for (int x : xs)
            rows.back().insert({x, y});
    }
    for (TextMask& row : rows) {
        int minX = row.begin()->first, minY = row.begin()->second;
        for (const auto& p : row) {
            minX = std::min(minX, p.first);
            minY = std::min(minY, p.second);
        }
        TextMask moved;
        for (const auto& p : row)
            moved.insert({p.first - minX, p.second - minY});
        row = moved;
    }
    return rows;
}

struct ClubsClient {
    // clubs: the clubs that get a picture of their own, in the colours in order.
    ClubsClient(const char* folderName, const testenv::FakeServer& server, const std::vector<const char*>& clubs,
                const std::vector<const char*>& modules)
        : folder(folderName)
    {
        folder.WriteSavedLogin(server.Port(), "alice", "secret");
        DeleteFileA(folder.File("SHARE\\in.bmp").c_str());
        for (const char* module : modules)
            folder.AddFile(TestModule(module), std::string(module) + "\\Kel_TBL.dll");
        for (size_t i = 0; i < clubs.size(); ++i)
            clubpictures::WriteClubPicture(folder.Path(), clubs[i],
                                           clubpictures::Plain(PictureWidth, PictureHeight, Colours[i % 3]));
    }
    void Start()
    {
        process = folder.Start();
        lobby.reset(new LobbyWindow(process->Id(), "alice"));
        const std::vector<HWND> panels = lobby->Children("TPanelDisp");
        if (panels.size() != 1)
            throw std::runtime_error("no single game panel");
        panel = panels[0];
    }
    HWND Panel() const { return panel; }
    COLORREF PanelPixel(int x, int y) const { return testenv::CaptureWindow(Panel()).At(x, y); }
    static POINT ButtonPicture(int index)
    {
        return {Margin + index * (PictureWidth + Margin) + PictureWidth / 2, Margin + PictureHeight / 2};
    }
    // Whether the button of the index shows the picture of the colour.
    bool ShowsButton(int index, uint32_t colour) const
    {
        const POINT p = ButtonPicture(index);
        return PanelPixel(p.x, p.y) == OnScreen(colour);
    }
    bool WaitForButton(int index, uint32_t colour) const
    {
        return testenv::WaitFor([&] { return ShowsButton(index, colour); });
    }
    bool WaitForTestPage() const
    {
        return testenv::WaitFor([&] { return PanelPixel(5, 5) == PageColour && PanelPixel(150, 100) == PageColour; });
    }
    // A mouse click at the point of the panel, through the input queue as the user's mouse gives it.
    void Click(POINT p, bool right = false) const { MouseClicks(lobby->Handle(), Panel(), p, right); }
    void ClickButton(int index) const { Click(ButtonPicture(index)); }
    // A click on the club's button, which loads its module: whether it did.
    bool OpenClub(int index, const char* club) const
    {
        ClickButton(index);
        return testenv::WaitFor([&] { return ModuleLoaded(club); });
    }
    // The club's module of this client's folder, by the path's end: "\\<folder>\\<club>\\Kel_TBL.dll".
    bool ModuleLoaded(const char* club) const
    {
        const std::string& dir = folder.Path();
        return MapsModule(process->Id(), dir.substr(dir.rfind('\\', dir.size() - 2)) + club + "\\Kel_TBL.dll");
    }

    ClientFolder folder;
    std::unique_ptr<testenv::ChildProcess> process;
    std::unique_ptr<LobbyWindow> lobby;
    HWND panel = nullptr;
};

// The caption and count text of the button of the index.
std::vector<TextMask> ButtonText(const ClubsClient& client, int index)
{
    const testenv::Capture capture = testenv::CaptureWindow(client.Panel());
    return TextRows(capture, Margin + index * (PictureWidth + Margin), Margin + PictureHeight, PictureWidth, 60);
}

TEST(ClubsList, ButtonsShowTheClubsPicturesTitlesAndPlayerCounts)
{
    // The titles "(2)" and "(3)" of the other clubs are what BG's count must look like.
    testenv::FakeServer server(Handshake +
                               "send END_PLAYERS_LIST\n"
                               "send UPD_GAMETYPE BG\n"
                               "send UPD_GAMETYPE TPNL\n"
                               "send UPD_GAMETYPE PREF\n"
                               "send UPD_USER bob N P BG\n"
                               "send UPD_USER carol N P BG\n"
                               "send UPD_USER dave N P BG\n"
                               "expect CHAT_MSG три\n"
                               "send UPD_USER dave D\n"
                               "wait 10\n");
    ClubsClient client("clubs-list", server, {"BG", "TPNL", "PREF"}, {});
    client.folder.WriteText("Keywords.key", "[__CLUBS__]\r\nBG=Шашки\r\nTPNL=(2)\r\nPREF=(3)\r\n");
    client.Start();
    for (const char* title : {"Шашки", "(2)", "(3)"})
        EXPECT_TRUE(client.lobby->WaitForChat(std::string("[Клуб '") + title + "' подключен]"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(client.WaitForButton(i, Colours[i])) << "button " << i;

    std::vector<TextMask> bg;
    EXPECT_TRUE(testenv::WaitFor([&] { return (bg = ButtonText(client, 0)).size() == 2; }));
    const std::vector<TextMask> two = ButtonText(client, 1), three = ButtonText(client, 2);
    ASSERT_EQ(two.size(), 1u) << "a club without players shows no count";
    ASSERT_EQ(three.size(), 1u);
    ASSERT_NE(two[0], three[0]);
    ASSERT_EQ(bg.size(), 2u);
    EXPECT_EQ(bg[1], three[0]) << "(3) under BG";
    testenv::SaveScreenshot(client.lobby->Handle(), "clubs-list-three-players.png");

    client.lobby->Say("три");
    EXPECT_TRUE(testenv::WaitFor([&] {
        bg = ButtonText(client, 0);
        return bg.size() == 2 && bg[1] == two[0];
    })) << "(2) under BG";
    EXPECT_TRUE(client.process->Running());
}

// Sends the table line to the test club every half second, count times: the page answers
// the ones that come while it is shown.
std::string Repeatedly(const std::string& command, int count)
{
    std::string steps;
    for (int i = 0; i < count; ++i)
        steps += "wait 0.5\nsend SERVER_RESPONCE TPNL - - TABLE_CMD " + command + "\n";
    return steps;
}

TEST(ClubsList, TheTestPageTakesItsLinesShowsItsLogAndUnloadsOnItsRequest)
{
    // The order of the calls (the module sets its window itself, then the host) and the login as
    // the parameter; no LOG for another club word before.
    const std::string firstLog = "LOG _GetInterface alice;SetWindow;SetWindow;SetSender;Create;Show;SetHostInterface null;"
                                 "(?:(?!ProcessCommand TABLE_CMD LOG)[^;]*;)*ProcessCommand TABLE_CMD LOG;";
    testenv::FakeServer server(Handshake +
                               "send END_PLAYERS_LIST\n"
                               "send UPD_GAMETYPE TPNL\n" +
                               Repeatedly("ECHO", 12) +
                               "expect ECHO\n"
                               "expect COMMAND TPNL - - ECHO\n"
                               "ignore-re (COMMAND TPNL - - )?ECHO\n"
                               "send SERVER_RESPONCE tpnl - - TABLE_CMD LOG\n"
                               "send SERVER_RESPONCE TPNLX - - TABLE_CMD LOG\n"
                               "send SERVER_RESPONCE TPN - - TABLE_CMD LOG\n"
                               "send SERVER_RESPONCE TPNL - - TABLE_CMD LOG\n"
                               "expect-re " + firstLog + "\n"
                               "send CHAT_MSG 1 bob дальше\n"
                               // The page before the unload answers with more than one LOG in its log.
                               "ignore-re LOG .*ProcessCommand TABLE_CMD LOG;.*ProcessCommand TABLE_CMD LOG;.*\n" +
                               Repeatedly("LOG", 16) +
                               "expect-re LOG _GetInterface alice;SetWindow;SetWindow;SetSender;Create;Show;"
                               "SetHostInterface null;(?:GetName;)*ProcessCommand TABLE_CMD LOG;\n");
    ClubsClient client("clubs-page", server, {"TPNL"}, {"TPNL"});
    client.Start();
    testenv::DialogAnswerer boxes(client.process->Id());
    ASSERT_TRUE(client.lobby->WaitForChat("[Клуб 'TPNL' подключен]"));
    ASSERT_TRUE(client.WaitForButton(0, Colours[0]));
    ASSERT_TRUE(client.OpenClub(0, "TPNL"));
    ASSERT_TRUE(client.WaitForTestPage());
    testenv::SaveScreenshot(client.lobby->Handle(), "clubs-test-page.png");
    ASSERT_TRUE(client.lobby->WaitForChat("[1] bob >>дальше", 15000));

    client.Click({150, 100}, true);
    ASSERT_TRUE(testenv::WaitFor([&] { return !boxes.Boxes().empty(); }));
    EXPECT_EQ(boxes.Boxes()[0].text, "Got exceptions");
    EXPECT_EQ(boxes.Boxes()[0].caption, "TPanelDisp::ClientDispatch");
    EXPECT_TRUE(client.WaitForTestPage()) << "the page stays";
    EXPECT_TRUE(client.ModuleLoaded("TPNL"));

    client.Click({150, 100});
    EXPECT_TRUE(client.WaitForButton(0, Colours[0])) << "the clubs list is back";
    EXPECT_TRUE(testenv::WaitFor([&] { return !client.ModuleLoaded("TPNL"); }));
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    ASSERT_TRUE(client.OpenClub(0, "TPNL"));
    ASSERT_TRUE(client.WaitForTestPage());
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

TEST(ClubsList, ModulesThatCannotGiveTheirPageSayTheModuleIsMissingAndNothingStaysLoaded)
{
    testenv::FakeServer server(Handshake +
                               "send END_PLAYERS_LIST\n"
                               "send UPD_GAMETYPE TPNR\n"
                               "send UPD_GAMETYPE TPNF\n"
                               "wait 20\n");
    ClubsClient client("clubs-failing", server, {"TPNR", "TPNF"}, {"TPNR", "TPNF"});
    client.Start();
    testenv::DialogAnswerer boxes(client.process->Id());
    ASSERT_TRUE(client.lobby->WaitForChat("[Клуб 'TPNF' подключен]"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "TPNR" : "TPNF");
        ASSERT_TRUE(client.WaitForButton(i, Colours[i]));
        client.ClickButton(i);
        ASSERT_TRUE(testenv::WaitFor([&] { return boxes.Boxes().size() == static_cast<size_t>(i + 1); }));
        EXPECT_EQ(boxes.Boxes()[i].caption, "Информация");
        EXPECT_EQ(boxes.Boxes()[i].text, "Игровой модуль не найден, скачайте обновление");
        EXPECT_TRUE(client.WaitForButton(0, Colours[0])) << "the clubs list stays";
        EXPECT_TRUE(client.ShowsButton(1, Colours[1]));
        EXPECT_TRUE(testenv::WaitFor([&] { return !client.ModuleLoaded("TPNR") && !client.ModuleLoaded("TPNF"); }));
    }
    EXPECT_TRUE(client.process->Running());
}

TEST(ClubsList, TakingAwayTheClubOfTheShownPageBringsTheClubsListBack)
{
    testenv::FakeServer server(Handshake +
                               "send END_PLAYERS_LIST\n"
                               "send UPD_GAMETYPE BG\n"
                               "send UPD_GAMETYPE TPNL\n"
                               "wait 5\n"
                               "send UPD_GAMETYPE BG DELETE\n"
                               "wait 3\n");
    ClubsClient client("clubs-bg", server, {"BG", "TPNL"}, {});
    client.folder.AddFile(testenv::BinDir() + "BG\\Kel_TBL.dll", "BG\\Kel_TBL.dll");
    client.folder.WriteText("Keywords.key", "[__CLUBS__]\r\nBG=Шашки\r\n");
    // With its skin the tables page shows no box that would hold its module while it is up.
    bgskin::WriteBgSkin(client.folder.Path());
    client.Start();
    ASSERT_TRUE(client.lobby->WaitForChat("[Клуб 'TPNL' подключен]"));
    ASSERT_TRUE(client.WaitForButton(0, Colours[0]));
    client.ClickButton(0);
    ASSERT_TRUE(testenv::WaitFor([&] { return client.ModuleLoaded("BG"); }));
    ASSERT_TRUE(testenv::WaitFor([&] { return !client.ShowsButton(0, Colours[0]) && !client.ShowsButton(1, Colours[1]); }))
        << "BG's page instead of the clubs list";
    testenv::SaveScreenshot(client.lobby->Handle(), "clubs-bg-page.png");

    EXPECT_TRUE(client.lobby->WaitForChat("[Клуб 'Шашки' отключен]"));
    EXPECT_TRUE(client.WaitForButton(0, Colours[1])) << "the clubs list without BG";
    EXPECT_TRUE(testenv::WaitFor([&] { return !client.ModuleLoaded("BG"); }));
    EXPECT_TRUE(client.process->Running());
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

TEST(ClubsList, ARoomPathBeforeItsClubOpensTheClubsPageAndAnUncheckedRestoreForgetsIt)
{
    testenv::FakeServer server(Handshake +
                               "send END_PLAYERS_LIST\n"
                               "send PHISICAL_PATH TPNL 12\n"
                               "send UPD_GAMETYPE TPNL\n"
                               "wait 20\n");
    ClubsClient client("clubs-path", server, {"TPNL"}, {"TPNL"});
    client.folder.WriteText("speechs.ini", "[OPT]\r\nisrp-alice=1\r\nrpath-alice=TPNL 3\r\n");
    client.Start();
    ASSERT_TRUE(client.lobby->WaitForChat("[Клуб 'TPNL' подключен]"));
    EXPECT_TRUE(client.WaitForTestPage()) << "the club's page opened by itself";
    EXPECT_TRUE(client.ModuleLoaded("TPNL"));

    // "Параметры", down past "Одиночный щелчок", "Двойной щелчок" and "Отключить звук".
    client.lobby->PressKeys({VK_F10, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    client.lobby->PressCtrl('R');
    ASSERT_TRUE(testenv::WaitFor([&] { return !IsWindowVisible(client.lobby->Handle()); }));
    const std::string ini = client.folder.File("speechs.ini");
    char value[64] = {};
    GetPrivateProfileStringA("OPT", "isrp-alice", "", value, sizeof value, ini.c_str());
    EXPECT_STREQ(value, "0");
    GetPrivateProfileStringA("OPT", "rpath-alice", "(none)", value, sizeof value, ini.c_str());
    EXPECT_STREQ(value, "(none)");
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
}

TEST(ClubsList, WithoutTheSharedPictureAClubWithoutItsOwnGetsNoButton)
{
    testenv::FakeServer server(Handshake +
                               "send END_PLAYERS_LIST\n"
                               "send UPD_GAMETYPE NOPIC\n"
                               "send UPD_GAMETYPE TPNL\n"
                               "wait 10\n");
    ClubsClient client("clubs-nopicture", server, {"TPNL"}, {});
    client.Start();
    EXPECT_TRUE(client.lobby->WaitForChat("[Клуб 'NOPIC' подключен]"));
    ASSERT_TRUE(client.lobby->WaitForChat("[Клуб 'TPNL' подключен]"));
    EXPECT_TRUE(client.WaitForButton(0, Colours[0])) << "TPNL's button comes first";
    EXPECT_TRUE(client.process->Running());
}

}
