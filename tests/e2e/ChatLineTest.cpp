#include "ClientProcess.h"
#include "InfoWindowDriver.h"
#include <gtest/gtest.h>

// The lobby's chat input of the real ZarvoClient.exe as the tests type into it.
namespace {

using namespace infowin;

BOOL CALLBACK FindShownMenu(HWND wnd, LPARAM found)
{
    char className[16] = "";
    GetClassNameA(wnd, className, sizeof className);
    if (lstrcmpA(className, "#32768") == 0 && IsWindowVisible(wnd))
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

bool MenuShown()
{
    bool found = false;
    EnumWindows(FindShownMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST(ChatLine, ALineTheMenuTookIsReportedAndOnceTheMenuIsClosedTheLineLeaves)
{
    testenv::FakeServer server("timeout 20\n" + AliceInLobby() +
                               "send CHAT_MSG 1 bob до\n"
                               "expect CHAT_MSG после меню\n"
                               "expect LOGOUT\n");
    InfoClient client("chat_line", server, "", false);
    LobbyWindow& lobby = *client.lobby;
    ASSERT_TRUE(lobby.WaitForChat("[1] bob >>до")) << lobby.Chat();
    // "Параметры", opened with the keyboard at its first item.
    Keys(lobby.Handle(), {VK_F10, VK_RIGHT, VK_DOWN});
    ASSERT_TRUE(testenv::WaitFor(MenuShown, 5000)) << "no menu";
    EXPECT_THROW(lobby.Say("в меню"), std::runtime_error);
    // The menu took the Enter: it chose "Одиночный щелчок" and closed.
    ASSERT_TRUE(testenv::WaitFor([] { return !MenuShown(); }, 5000));
    lobby.Say("после меню");
    EXPECT_TRUE(ClosesWithCodeZero(*client.process));
    const testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

}
