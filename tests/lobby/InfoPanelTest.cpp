/*
 * Tests the lobby's information panel on TfrmMClient through LobbyFixture: the menu items and
 * server lines that open Panel7 on a tab, its height and its place under the splitter, hiding and
 * maximising, the deferred-games heading, the browser UI handler's COM answers, how frame events
 * show a browser, the web address read from a settings file, and player links sent to a fake
 * server. Controls are reached as members of the lobby form through L(), and browsers are found
 * among each tab sheet's child controls. InfoPanelLinks adds a logged-in client so links can be
 * checked against the lines the server script expects.
 */
#include "LobbyFixture.h"
#include "InfoPanel/WebPageAddress.h"
#include "PanelDisp/TPanelDisp.h"
#include "connection/StandIns.h"
#include "support/CountedDispatch.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/WebBrowser.h"
#include <mshtmhst.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The lobby's information panel and its web tabs. No browser engine is at hand: a web tab gets
// its browser, which never shows a page; the browser's events are given by the tests.
namespace {

class InfoPanel : public LobbyFixture {
protected:
    // Dereferences lobby_, so it must not be called after lobby_ is reset.
    TfrmMClient& L() { return *lobby_; }
    // The browsers on the tab.
    std::vector<TWebBrowser*> Browsers(TTabSheet* sheet)
    {
        std::vector<TWebBrowser*> browsers;
        for (int i = 0; i < sheet->ControlCount(); ++i)
            if (auto* browser = dynamic_cast<TWebBrowser*>(sheet->Controls(i)))
                browsers.push_back(browser);
        return browsers;
    }
    TWebBrowser* Browser(TTabSheet* sheet)
    {
        const std::vector<TWebBrowser*> browsers = Browsers(sheet);
        // Null when a tab holds no browser or more than one, so asserting non-null also checks
        // there is exactly one.
        return browsers.size() == 1 ? browsers[0] : nullptr;
    }
    // The panel as the layout shows it: open, its splitter right above it.
    void ExpectOpen(int height)
    {
        EXPECT_TRUE(L().Panel7->Visible());
        EXPECT_TRUE(L().Splitter3->Visible());
        EXPECT_EQ(L().Panel7->Align(), alBottom);
        EXPECT_EQ(L().Panel7->Height(), height);
        // With alBottom stacking, the splitter's bottom edge meets the panel's top and the game
        // panel's bottom meets the splitter's top.
        EXPECT_EQ(L().Splitter3->Top() + L().Splitter3->Height(), L().Panel7->Top()) << "the splitter above it";
        EXPECT_EQ(L().GamePanel()->Top() + L().GamePanel()->Height(), L().Splitter3->Top()) << "the game panel above both";
    }
    // The pixel of the maximise button's glyph that tells picture 16 (dark) from 17 (transparent).
    COLORREF GlyphMark() { return GetPixel(L().sbMaximize->Glyph()->Canvas()->Handle(), 8, 4); }
};

TEST_F(InfoPanel, TheMenuItemsOpenThePanelAt182OnTheirTabWithItsHeadingAndBrowser)
{
    struct Case {
        TMenuItem* item;
        TTabSheet* sheet;
        const char* heading;
        TTabSheet* other;
    } cases[] = {{L().mmAllUsers, L().tsAllPlayers, "Все игроки", L().tsTop100},
                 {L().N1001, L().tsTop100, "Топ 100", L().tsAllPlayers}};
    ASSERT_FALSE(L().Panel7->Visible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // The panel is hidden first, so each case starts from closed.
        L().sbHideInfoTab->Click();
        c.item->Click();
        ExpectOpen(182);
        EXPECT_EQ(L().pcInformation->ActivePage(), c.sheet);
        EXPECT_EQ(L().lInfo->Caption(), c.heading);
        TWebBrowser* browser = Browser(c.sheet);
        ASSERT_NE(browser, nullptr);
        EXPECT_FALSE(browser->Visible()) << "no page here: the browser stays hidden";
        EXPECT_EQ(browser->Align(), alClient);
        // A second click on the same item must reuse the browser it made the first time.
        c.item->Click();
        EXPECT_EQ(Browser(c.sheet), browser) << "a browser once made stays, and no other is made";
    }
    L().mmAllUsers->Click();
    EXPECT_EQ(Browsers(L().tsAllPlayers).size(), 1u);
    EXPECT_EQ(Browsers(L().tsTop100).size(), 1u);
    // The deferred-games tab gets no browser at all.
    EXPECT_EQ(Browsers(L().tsDeferPartys).size(), 0u);
}

TEST_F(InfoPanel, AnOpenPanelLowerThan182GrowsToItAndAHigherOneKeepsItsHeight)
{
    // Each pair is the height set before reopening and the height expected after: below 182 it
    // grows to 182, at or above 182 it stays.
    const std::pair<int, int> cases[] = {{150, 182}, {181, 182}, {182, 182}, {200, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The panel is opened first so that its height can be set while it is shown.
        L().mmAllUsers->Click();
        L().Panel7->SetHeight(c.first);
        L().N1001->Click();
        ExpectOpen(c.second);
    }
}

TEST_F(InfoPanel, TheAllPlayersListOpensThePanelOnItsTab)
{
    // The list's opening line alone opens the panel, before any player line arrives.
    Line("START_RU 2");
    ExpectOpen(182);
    Line("RU bob 1500,5 3 4");
    Line("RU carol 1400,0 1 2");
    Line("END_RU");
    ExpectOpen(182);
    EXPECT_EQ(L().pcInformation->ActivePage(), L().tsAllPlayers);
    EXPECT_EQ(L().lInfo->Caption(), "Все игроки");
    ASSERT_NE(Browser(L().tsAllPlayers), nullptr);
    EXPECT_FALSE(Browser(L().tsAllPlayers)->Visible());
}

TEST_F(InfoPanel, TheHideButtonHidesThePanelAndItsSplitter)
{
    L().N1001->Click();
    L().sbHideInfoTab->Click();
    EXPECT_FALSE(L().Panel7->Visible());
    EXPECT_FALSE(L().Splitter3->Visible());
    // Reopening after hiding lays the panel out at 182 again.
    L().N1001->Click();
    ExpectOpen(182);
}

TEST_F(InfoPanel, MaximisingAndRestoringTwiceComesBackToTheFirstHeight)
{
    L().mmAllUsers->Click();
    L().Panel7->SetHeight(150);
    const COLORREF maximise = GlyphMark();
    EXPECT_EQ(maximise, RGB(0, 0, 0));
    // Two rounds check that a restore still gives 150 after an earlier maximise and restore.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        L().sbMaximize->Click();
        EXPECT_EQ(L().Panel7->Align(), alClient);
        EXPECT_GT(L().Panel7->Height(), 300) << "over the whole game area";
        EXPECT_NE(GlyphMark(), maximise) << "picture 17";
        L().sbMaximize->Click();
        ExpectOpen(150);
        EXPECT_EQ(GlyphMark(), maximise) << "picture 16";
    }
}

TEST_F(InfoPanel, TheDeferredGamesHeadingTellsWhatIsHeldAnnouncedAndSettledToday)
{
    struct Case {
        std::vector<std::string> lines; // "PREF 2 5|text" for an enveloped line
        const char* heading;
    } cases[] = {
        {{}, "<Нет информации>"},
        {{"DEFER_PARTY 0", "END_DEFER_PARTY"}, "Отложенных игр нет"},
        {{"DEFER_PARTY 3", "PREF 2 5|UPD_DEFER_PARTY 17 2026-12-01 0 O:alice W:bob",
          "CHESS 1 3|UPD_DEFER_PARTY 18 2026-12-02 4 O:alice W:dave", "END_DEFER_PARTY"},
         "Отложенных игр: 3. Будут рассчитаны сегодня: 1"},
        {{"DEFER_PARTY 2", "CHESS 1 3|UPD_DEFER_PARTY 18 2026-12-02 4 O:alice W:dave", "END_DEFER_PARTY"},
         "Отложенных игр: 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Each case runs on a fresh lobby, so nothing from an earlier case's lines is left.
        lobby_.reset(new TfrmMClient(nullptr));
        for (const std::string& line : c.lines) {
            const size_t bar = line.find('|');
            if (bar == std::string::npos) {
                Line(line);
                continue;
            }
            // The club is before the first space, the table after the last and the room between
            // them: "CHESS 1 3" gives CHESS, "1" and "3". This needs exactly club, room and table
            // with single spaces.
            const std::string address = line.substr(0, bar);
            const std::string club = address.substr(0, address.find(' '));
            const std::string room = address.substr(club.size() + 1, address.rfind(' ') - club.size() - 1);
            const std::string table = address.substr(address.rfind(' ') + 1);
            Item(line.substr(bar + 1), true, club.c_str(), room.c_str(), table.c_str(), qrLobby);
        }
        // Showing the deferred-games tab is what sets the heading checked next.
        L().ShowInfoTab(L().tsDeferPartys);
        EXPECT_EQ(L().lInfo->Caption(), c.heading);
    }
}

TEST_F(InfoPanel, TheUIHandlerAnswersAsOneObjectThatOutlivesItsReferences)
{
    IDocHostUIHandler* handler = L().BrowserUIHandler();
    ASSERT_NE(handler, nullptr);
    for (REFIID iid : {IID_IUnknown, IID_IDocHostUIHandler}) {
        void* object = nullptr;
        // Each successful query adds a reference, so the Release right after it must bring the
        // count back to 1.
        EXPECT_EQ(handler->QueryInterface(iid, &object), S_OK);
        EXPECT_EQ(object, static_cast<void*>(handler));
        EXPECT_EQ(handler->Release(), 1u);
    }
    for (REFIID iid : {IID_IDispatch, IID_IOleClientSite, __uuidof(IDocHostShowUI)}) {
        // The out pointer starts non-null so that a null afterwards shows the failed query cleared
        // it.
        void* object = handler;
        EXPECT_EQ(handler->QueryInterface(iid, &object), E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(handler->AddRef(), 2u) << "counted from 1";
    EXPECT_EQ(handler->AddRef(), 3u);
    EXPECT_EQ(handler->Release(), 2u);
    EXPECT_EQ(handler->Release(), 1u);
}

TEST_F(InfoPanel, TheBrowserShowsItsOwnMenuOnlyOnSelectedText)
{
    IDocHostUIHandler* handler = L().BrowserUIHandler();
    POINT point{10, 10};
    // Under IDocHostUIHandler, S_OK means the host handled the menu and the browser shows none;
    // only selected text gets E_NOTIMPL, so only there the browser's own menu appears.
    const std::pair<DWORD, HRESULT> cases[] = {{CONTEXT_MENU_DEFAULT, S_OK}, {CONTEXT_MENU_IMAGE, S_OK},
                                               {CONTEXT_MENU_CONTROL, S_OK}, {CONTEXT_MENU_TABLE, S_OK},
                                               {CONTEXT_MENU_TEXTSELECT, E_NOTIMPL}, {CONTEXT_MENU_ANCHOR, S_OK},
                                               {CONTEXT_MENU_UNKNOWN, S_OK}};
    for (const auto& c : cases)
        EXPECT_EQ(handler->ShowContextMenu(c.first, &point, nullptr, nullptr), c.second) << c.first;
    // Preset to a non-null value, so the null after the call shows GetExternal cleared it.
    IDispatch* external = reinterpret_cast<IDispatch*>(handler);
    EXPECT_EQ(handler->GetExternal(&external), S_FALSE);
    EXPECT_EQ(external, nullptr);
    DOCHOSTUIINFO info{};
    info.cbSize = sizeof info;
    EXPECT_EQ(handler->GetHostInfo(&info), S_OK);
    // No host UI flags are added.
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_EQ(handler->ShowUI(0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
}

TEST_F(InfoPanel, AFrameHeldUntilItsDocumentIsCompleteShowsTheBrowserAndIsLetGo)
{
    L().mmAllUsers->Click();
    L().N1001->Click();
    TWebBrowser* players = Browser(L().tsAllPlayers);
    TWebBrowser* top = Browser(L().tsTop100);
    ASSERT_TRUE(players && top);
    CountedDispatch first, second, other;
    players->NavigateComplete2(&first);
    players->NavigateComplete2(&second);
    EXPECT_EQ(first.Refs(), 2u) << "the first frame is held";
    // A fresh CountedDispatch has one reference, the test's own; only the first frame gains a
    // second one, and a later frame before it completes is not held.
    EXPECT_EQ(second.Refs(), 1u);
    players->DocumentComplete(&second);
    top->DocumentComplete(&first);
    // The second frame's document and the first frame's document on the other browser both leave
    // the browser hidden.
    EXPECT_FALSE(players->Visible()) << "not before the first frame's document";
    EXPECT_FALSE(top->Visible()) << "another browser's frame";
    players->DocumentComplete(&first);
    EXPECT_TRUE(players->Visible());
    EXPECT_FALSE(top->Visible());
    // The held frame's document on its own browser shows that browser and releases the extra
    // reference.
    EXPECT_EQ(first.Refs(), 1u) << "let go";

    // A frame still pending when the lobby goes is let go with it.
    top->NavigateComplete2(&other);
    EXPECT_EQ(other.Refs(), 2u);
    lobby_.reset();
    // Destroying the lobby releases the frame it still held.
    EXPECT_EQ(other.Refs(), 1u);
}

TEST(WebPageAddress, TheWebHostOfTheSettingsElseTheServersHost)
{
    char folder[MAX_PATH] = "";
    // GetTempPathA returns the folder with a trailing backslash, so the file name is appended
    // directly.
    GetTempPathA(sizeof folder, folder);
    const std::string settings = std::string(folder) + "web_page_address.ini";
    struct Case {
        const char* file; // the settings file's text, null for none
        const char* address;
    } cases[] = {
        {"[GENERAL]\r\nCHOST=game.test\r\nWEBHOST=web.test:8080\r\n", "http://web.test:8080/games/zarvo/clientHTTP/users.php"},
        {"[GENERAL]\r\nCHOST=game.test\r\nWEBHOST=\r\n", "http://game.test/games/zarvo/clientHTTP/users.php"},
        {"[OTHER]\r\nWEBHOST=web.test\r\n", "http://game.test/games/zarvo/clientHTTP/users.php"},
        {nullptr, "http://game.test/games/zarvo/clientHTTP/users.php"},
    };
    for (const Case& c : cases) {
        // Deleting first means the no-file case cannot find a file left from an earlier case.
        DeleteFileA(settings.c_str());
        if (c.file) {
            // Binary mode writes the \r\n pairs as they are given.
            std::ofstream file(settings, std::ios::binary);
            file << c.file;
        }
        EXPECT_EQ(WebPageAddress(settings.c_str(), "game.test", "/games/zarvo/clientHTTP/users.php"), c.address);
    }
    DeleteFileA(settings.c_str());
    // An empty settings path also falls back to the server's host.
    EXPECT_EQ(WebPageAddress("", "game.test", "/x.php"), "http://game.test/x.php") << "no settings file";
}

// The lobby with its connection logged in to the fake server.
class InfoPanelLinks : public InfoPanel {
protected:
    void Connect(testenv::FakeServer& server)
    {
        client_.reset(new Client);
        client_->ConnectTo(server);
        ASSERT_TRUE(client_->LoggedIn());
        // Hands the lobby the logged-in client's login options and connection.
        L().SetLoginWindow(nullptr, &client_->login.Option(), &client_->connection);
    }
    void TearDown() override
    {
        // The connection is pointed back at the client's own lobby before the fixture's teardown,
        // and the client is destroyed only after that teardown.
        if (client_)
            client_->connection.SetLobby(&client_->lobby);
        InfoPanel::TearDown();
        client_.reset();
    }
    // TranslateUrl of the address: its answer and whether an address came back.
    HRESULT Translate(const wchar_t* address, bool& translated)
    {
        // Preset to a non-null value, so a null afterwards shows TranslateUrl gave back no
        // address.
        LPWSTR out = reinterpret_cast<LPWSTR>(this);
        const HRESULT result =
            L().BrowserUIHandler()->TranslateUrl(0, const_cast<LPWSTR>(address), &out);
        translated = out != nullptr;
        return result;
    }
    std::unique_ptr<Client> client_;
};

TEST_F(InfoPanelLinks, APlayerLinkIsAskedOfTheServerAndNotFollowedAnyOtherIsFollowed)
{
    // After the login, the script expects exactly two player-info requests, for 42 and then 7,
    // followed by END.
    testenv::FakeServer server(LoginScript() + "expect GET_USER_INFO_ID 42\n"
                                               "expect GET_USER_INFO_ID 7\n"
                                               "expect END\n");
    Connect(server);
    L().mmAllUsers->Click();
    TWebBrowser* browser = Browser(L().tsAllPlayers);
    ASSERT_NE(browser, nullptr);
    const std::string site = "http://127.0.0.1/games/zarvo/clientHTTP/";
    struct Case {
        const wchar_t* address;
        const char* narrow;
        bool followed;
    } cases[] = {
        {L"http://127.0.0.1/games/zarvo/clientHTTP/userinfo?a=1&userid=42", "userinfo?a=1&userid=42", false},
        {L"http://127.0.0.1/games/zarvo/clientHTTP/userinfo?userid=7&userid=8", "userinfo?userid=7&userid=8", false},
        {L"http://127.0.0.1/games/zarvo/clientHTTP/userinfo?a=1&&userid=9", "userinfo?a=1&&userid=9", true},
        {L"http://127.0.0.1/games/zarvo/clientHTTP/top100.php?userid=5", "top100.php?userid=5", true},
        {L"http://127.0.0.1/games/zarvo/clientHTTP/userinfo", "userinfo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        bool translated = true;
        EXPECT_EQ(Translate(c.address, translated), S_FALSE);
        EXPECT_FALSE(translated);
        bool cancel = false;
        browser->BeforeNavigate2(nullptr, (site + c.narrow).c_str(), cancel);
        EXPECT_EQ(cancel, !c.followed);
        cancel = false;
        browser->BeforeNavigate2(nullptr, (site + c.narrow).c_str(), cancel);
        EXPECT_FALSE(cancel) << "a later navigation to it is the user's own";
    }
    // Sending END meets the script's last expected line before the results are collected.
    client_->connection.SendLine("END");
    const testenv::FakeServer::Result result = FinishPumping(server);
    // The message explains which expected line the server missed.
    EXPECT_TRUE(result.passed) << result.message;
}

}
