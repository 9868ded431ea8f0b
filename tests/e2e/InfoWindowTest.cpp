/*
 * Runs the real client as alice against a scripted fake server and drives her player information
 * window. It opens her own card with Ctrl+I, reads and answers the responses tab, watches a club's
 * tab come and go with the server's game types, and closes the window while the lobby goes on.
 * Each `expect` in the script holds the server until the client sends that line, and the `send`
 * lines after it wait behind it. So the test's steps must follow the script's order.
 */
#include "ClientProcess.h"
#include "InfoWindowDriver.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The player information window of the real ZarvoClient.exe, with the program's own panel
// modules, against the scripted fake server.
namespace {

using namespace infowin;

TEST(InfoWindow, OwnCardTabsResponsesClubsThatComeAndGoAndCloseWhileTheLobbyGoesOn)
{
    testenv::FakeServer server("timeout 20\n" +
                               testenv::HandshakeScript("alice", "secret") +
                               "send PING_TIME 60\n"
                               "send UPD_GAMETYPE BG\n"
                               "send PLAYER_LIST\n"
                               "send END_PLAYERS_LIST\n"
                               "send PING\n"
                               "expect PONG\n"
                               // Once: the next line the server gets is the responses' request.
                               "expect GET_USER_INFO alice\n"
                               "send USER_INFO alice\n"
                               "send BIRTHDAY 1980-01-05\n"
                               "send ICQ 12-34\n"
                               "send EMAIL Y a@b.c\n"
                               "send COMMENT a#b\n"
                               "send REGISTER_DATA 2004-01-02 12:00 365\n"
                               "send END_USER_INFO\n"
                               "expect FETCH_USER_RESPONCES alice\n"
                               "send RESPONCES_LIST 3\n"
                               "send RESPONCE bob alice 2004-01-02 12:00 N - хороший#игрок\n"
                               "send RESPONCE dave carol 2004-01-02 12:00 N - не о ней\n"
                               "send RESPONCE carol alice 2004-01-03 13:00 U - сильный\n"
                               "send RESPONCE bob alice 2004-01-04 14:00 U UPD лучший\n"
                               "send END_RESPONCES_LIST\n"
                               "expect UPD_USER_RESPONCE alice line1#line2\n"
                               "send UPD_GAMETYPE CHESS\n"
                               "send PING\n"
                               "expect PONG\n"
                               "expect COMMAND BG - - GET_PLAYER_INFO_EX alice\n"
                               "send UPD_GAMETYPE CHESS DELETE\n"
                               "send UPD_GAMETYPE BG DELETE\n"
                               "send CHAT_MSG 1 bob убраны\n"
                               "expect CHAT_MSG после\n"
                               "expect LOGOUT\n");
    // The dictionary names both BG and CHESS, but only BG gets a rating page module. Choosing the
    // chess tab later therefore brings up the "Can'load info page" box.
    InfoClient client("info_window", server, "BG=Нарды\r\nCHESS=Шахматы\r\n", true);
    LobbyWindow& lobby = *client.lobby;
    ASSERT_TRUE(lobby.WaitForChat("[Клуб 'Нарды' подключен]")) << lobby.Chat();

    lobby.PressCtrl('I');
    const HWND info = client.WaitForWindow("alice");
    ASSERT_NE(info, nullptr) << "no information window";
    // The tabs are the BG club's page plus the general and responses pages. TabTitles sorts the
    // titles, so this list gives no on-screen order.
    EXPECT_EQ(TabCount(info), 3);
    EXPECT_EQ(TabTitles(info), (std::vector<std::string>{"Нарды", "Общая", "Отзывы"}));
    EXPECT_NE(FindChild(info, "Button", "Закрыть"), nullptr);
    EXPECT_TRUE(testenv::WaitFor([&] { return FindChild(info, "Edit", "a@b.c") != nullptr; })) << "the card's fields";
    testenv::SaveScreenshot(info, "info-own-card.png");

    // Index 1 is taken to be the responses page; the wait below confirms it by finding the
    // responses' labels there.
    ChooseTab(info, 1);
    const std::vector<std::string> responses = {"carol [2004-01-03 13:00]", "сильный", "bob [2004-01-04 14:00]",
                                                "лучший"};
    EXPECT_TRUE(testenv::WaitFor([&] {
        const auto labels = VisibleLabels(info);
        // `std::search` needs the four labels in a row from top to bottom, so each heading must
        // sit directly above its own text.
        return std::search(labels.begin(), labels.end(), responses.begin(), responses.end()) != labels.end();
    })) << "the responses are not shown";
    // A heading of a response marked "U": red on its band; the text black on the view's colour.
    const HWND heading = FindChild(info, "Static", "carol [2004-01-03 13:00]");
    const HWND text = FindChild(info, "Static", "сильный");
    ASSERT_TRUE(heading && text);
    EXPECT_EQ(testenv::CaptureWindow(heading).At(1, 1), RGB(181, 199, 222));
    EXPECT_FALSE(RowsWithColour(heading, RGB(255, 0, 0), 0, 1000).empty());
    EXPECT_EQ(testenv::CaptureWindow(text).At(1, 1), RGB(214, 223, 255));
    EXPECT_FALSE(RowsWithColour(text, RGB(0, 0, 0), 0, 1000).empty());
    // The memo beside the send button.
    HWND memo = nullptr;
    // The memo is found as an Edit sharing the send button's parent. If there are several, the
    // last one enumerated is used.
    for (const Child& c : Children(GetParent(FindChild(info, "Button", "Отослать"))))
        if (lstrcmpiA(c.className.c_str(), "Edit") == 0)
            memo = c.wnd;
    ASSERT_NE(memo, nullptr);
    // The keys go to whichever control has the focus, so the memo must hold it before anything is
    // typed.
    ASSERT_TRUE(ClickToFocus(memo));
    Type(info, "line1");
    Keys(info, {VK_RETURN});
    Type(info, "line2");
    // The remaining-characters label shows 138 once both lines and the line break are in the memo.
    ASSERT_TRUE(testenv::WaitFor([&] { return FindChild(info, "Static", "138") != nullptr; })) << "Осталось: 138";
    testenv::SaveScreenshot(info, "info-responses.png");
    const HWND send = FindChild(info, "Button", "Отослать");
    // The button going disabled shows the response was sent. The server's `expect
    // UPD_USER_RESPONCE` then lets it send `UPD_GAMETYPE CHESS`.
    EXPECT_TRUE(Click(send, [&] { return !IsWindowEnabled(send); })) << "the response is not sent";

    ASSERT_TRUE(lobby.WaitForChat("[Клуб 'Шахматы' подключен]")) << lobby.Chat();
    EXPECT_TRUE(testenv::WaitFor([&] { return TabCount(info) == 4; })) << "the club's tab";
    EXPECT_EQ(TabTitles(info), (std::vector<std::string>{"Нарды", "Общая", "Отзывы", "Шахматы"}));
    // Index 3 is the chess tab. The answerer closes its error box, and the next wait holds the
    // test until that box is gone.
    ChooseTab(info, 3);
    EXPECT_TRUE(testenv::WaitFor([&] {
        for (const testenv::BoxSeen& box : client.answerer->Boxes())
            if (box.text == "Can'load info page" && box.caption == "Got exception")
                return true;
        return false;
    })) << "no module for the chess tab";
    EXPECT_TRUE(testenv::WaitFor([&] { return testenv::FindProcessWindow(client.Id(), "Got exception") == nullptr; }));
    // Choosing the BG tab loads its rating page. This sends the `GET_PLAYER_INFO_EX` request that
    // the script waits for before deleting both game types.
    ChooseTab(info, 2);
    EXPECT_TRUE(testenv::WaitFor([&] { return TabShown(info, 2); }));
    testenv::SaveScreenshot(info, "info-rating-tab.png");

    // A club that goes takes its tab along, unless its page is loaded.
    ASSERT_TRUE(lobby.WaitForChat("убраны")) << lobby.Chat();
    EXPECT_EQ(TabCount(info), 3);
    EXPECT_EQ(TabTitles(info), (std::vector<std::string>{"Нарды", "Общая", "Отзывы"}));
    // Both page modules stay mapped while the window is open.
    EXPECT_TRUE(MapsModule(client.Id(), "\\SHARE\\profilepane.dll"));
    EXPECT_TRUE(MapsModule(client.Id(), "\\BG\\ratingpane.dll"));

    // Closing the window must unload both modules, not just hide the window.
    EXPECT_TRUE(Click(FindChild(info, "Button", "Закрыть"), [&] { return !IsWindow(info); })) << "the window is freed";
    EXPECT_TRUE(testenv::WaitFor([&] {
        return !MapsModule(client.Id(), "\\SHARE\\profilepane.dll") && !MapsModule(client.Id(), "\\BG\\ratingpane.dll");
    })) << "the window's modules are unloaded";
    // This line satisfies the script's `expect CHAT_MSG после`. The client's close must then send
    // the final `LOGOUT`.
    lobby.Say("после");
    testenv::SaveScreenshot(lobby.Handle(), "info-closed-lobby.png");
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

}
