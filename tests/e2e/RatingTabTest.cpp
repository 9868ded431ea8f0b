#include "ClientProcess.h"
#include "InfoWindowDriver.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>

// The rating tab of the player information window in the real ZarvoClient.exe, with the
// program's own rating module in the club's folder, against the scripted fake server.
namespace {

using namespace infowin;

const COLORREF Red = RGB(255, 0, 0);
const COLORREF Green = RGB(0, 128, 0);

std::string Bg(const std::string& text)
{
    return "send SERVER_RESPONCE BG - - " + text + "\n";
}

// An item of a combo box of another process, asked for in UTF-16 (Wine answers the ANSI
// request across processes in UTF-16 too).
std::string Item(HWND combo, int index)
{
    wchar_t wide[256] = L"";
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide));
    char text[256] = "";
    WideCharToMultiByte(1251, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

TEST(RatingTab, TheAnswerFillsThePageTheKindBoxSwitchesKindsAndAClassicBlockReachesIt)
{
    testenv::FakeServer server("timeout 30\n" + AliceInLobby() +
                               "send USER_INFO bob\n"
                               "send EMAIL N b@c.d\n"
                               "send END_USER_INFO\n"
                               "expect COMMAND BG - - GET_PLAYER_INFO_EX bob\n" +
                               // Long backgammon with a novice's experience and a trend up;
                               // the general kind plain; two tournaments.
                               Bg("PLAYER_INFO_EX bob R:L:1520.5:1500:10:6:3725:1:5:120:3:1600:12:350 "
                                  "R:T:1400:1390:4:4:60:0:7:50:0:1410:2:500 T:Кубок:2004-01-02:1500:1 "
                                  "T:Весна:2004-03-04:1450:3") +
                               "expect CHAT_MSG классика\n" + Bg("PLAYER_INFO bob") + Bg("PL RATING -5") +
                               Bg("PL WIN_PARTYS 3") + Bg("END_PLAYER_INFO") +
                               "send CHAT_MSG 1 bob после\n"
                               "expect LOGOUT\n");
    InfoClient client("rating_tab", server, "BG=Нарды\r\n", true);
    LobbyWindow& lobby = *client.lobby;
    const HWND info = client.WaitForWindow("bob");
    ASSERT_NE(info, nullptr) << "no information window";
    ASSERT_TRUE(testenv::WaitFor([&] { return FindChild(info, "Button", "Не слышно в чате") != nullptr; }));
    EXPECT_FALSE(MapsModule(client.Id(), "\\BG\\ratingpane.dll")) << "loaded before its tab is shown";

    ChooseTab(info, 2);
    HWND kinds = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] {
        kinds = FindChild(info, "ComboBox", "");
        return kinds && IsWindowVisible(kinds) && SendMessageA(kinds, CB_GETCOUNT, 0, 0) == 2;
    })) << "the kind box of the answer";
    EXPECT_TRUE(MapsModule(client.Id(), "\\BG\\ratingpane.dll"));
    EXPECT_EQ(Item(kinds, 0), "Длинные нарды");
    EXPECT_EQ(Item(kinds, 1), "Общий");
    EXPECT_EQ(SendMessageA(kinds, CB_GETCURSEL, 0, 0), 0);
    const HWND page = GetParent(kinds);
    // The value column: the novice's red experience and the green arrow of the position.
    RECT area{};
    GetClientRect(page, &area);
    const int middle = area.right / 2;
    EXPECT_TRUE(testenv::WaitFor([&] { return !RowsWithColour(page, Green, middle, area.right).empty(); }))
        << "no trend arrow";
    EXPECT_FALSE(RowsWithColour(page, Red, middle, area.right).empty()) << "no red value";
    testenv::SaveScreenshot(info, "rating-long.png");

    // The general kind, chosen with the keyboard: no red value, no trend.
    ASSERT_TRUE(Click(kinds, [&] { return FocusOf(info) == kinds; }));
    Keys(info, {VK_DOWN, VK_RETURN});
    EXPECT_TRUE(testenv::WaitFor([&] { return SendMessageA(kinds, CB_GETCURSEL, 0, 0) == 1; }));
    EXPECT_TRUE(testenv::WaitFor([&] {
        return RowsWithColour(page, Green, middle, area.right).empty() &&
               RowsWithColour(page, Red, middle, area.right).empty();
    })) << "the long game's values are still shown";
    testenv::SaveScreenshot(info, "rating-general.png");

    // The classic block fills the general kind: its negative rating is red.
    lobby.Say("классика");
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>после")) << lobby.Chat();
    EXPECT_TRUE(testenv::WaitFor([&] { return !RowsWithColour(page, Red, middle, area.right).empty(); }))
        << "the classic block is not shown";
    testenv::SaveScreenshot(info, "rating-classic.png");

    EXPECT_TRUE(client.answerer->Boxes().empty());
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

}
