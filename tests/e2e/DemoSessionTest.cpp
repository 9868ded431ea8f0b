#include "ChessDriver.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <fstream>
#include <sstream>
#include <string>

// The README's demonstration: the real client against the demonstration script shows a lobby
// whose regions are filled, then a chess table where the user, playing dark, mates in two.
namespace {

// The demonstration script, in code page 1251 as the fake server takes scripts.
std::string DemoScript()
{
    std::ifstream file(testenv::WindowsPath(testenv::Env("ZARVO_HARNESS_DIR") + "/demo.script"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::string utf8 = text.str();
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring buffer(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &buffer[0], wide);
    const int size = WideCharToMultiByte(1251, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(1251, 0, buffer.data(), wide, &result[0], size, nullptr, nullptr);
    return result;
}

std::string WindowText(HWND wnd)
{
    char text[256] = "";
    GetWindowTextA(wnd, text, sizeof text);
    return text;
}

TEST(DemoSession, TheDemonstrationFillsTheLobbyThenSeatsTheUserAtAChessGame)
{
    const std::string script = DemoScript();
    ASSERT_NE(script.find("UPD_DEFER_PARTY"), std::string::npos) << "the demonstration script is read";
    testenv::FakeServer server(script);
    ClientFolder folder("demo-session");
    AddChess(folder);
    folder.WriteSavedLogin(server.Port(), "demo", "demo");
    std::unique_ptr<testenv::ChildProcess> process = folder.Start();
    testenv::DialogAnswerer boxes(process->Id());
    LobbyWindow lobby(process->Id(), "demo");

    EXPECT_TRUE(lobby.WaitForChat("[Добро пожаловать в демонстрационный зал]"));
    EXPECT_TRUE(lobby.WaitForChat("[1] Ольга >>Я, только доиграю в клубе"));
    EXPECT_TRUE(lobby.WaitForChat("[1] bob >>Всем привет!"));
    EXPECT_TRUE(testenv::WaitFor([&] { return lobby.FindChild("Button", "Друзья (2/3)") != nullptr; }))
        << "two friends online of three";
    // The information panel on the deferred games, with the heading above them.
    HWND heading = nullptr;
    EXPECT_TRUE(testenv::WaitFor([&] {
        heading = lobby.FindChild("Static", "Отложенных игр: 1");
        return heading && IsWindowVisible(heading);
    }));
    if (heading) {
        EXPECT_EQ(WindowText(heading), "Отложенных игр: 1. Будут рассчитаны сегодня: 1");
    }
    const std::vector<HWND> tabs = lobby.Children("SysTabControl32");
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(SendMessageA(tabs[0], TCM_GETCURSEL, 0, 0), 0);
    testenv::SaveScreenshot(lobby.Handle(), "demo-session-lobby.png");

    // dave's table: the user plays dark on the turned board; each turn's only move is made with
    // the mouse, the second one mates.
    const HWND chess = WaitForChessWindow(process->Id());
    ASSERT_NE(chess, nullptr);
    BringToFront(chess);
    EXPECT_EQ(WaitForLaidOutBoard(chess, AfterF3, 15000, true), "");
    testenv::SaveScreenshot(chess, "demo-session-chess.png");
    EXPECT_EQ(MoveByMouse(chess, {4, 7}, {4, 5}, AfterE5, true), "");
    EXPECT_EQ(WaitForLaidOutBoard(chess, AfterG4, 10000, true), "");
    EXPECT_EQ(MoveByMouse(chess, {3, 8}, {7, 4}, Mate, true), "");
    HWND over = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (over = ChildWithText(chess, "Конец")) != nullptr; }));
    testenv::SaveScreenshot(chess, "demo-session-mate.png");
    ClickMiddle(chess, ChildWithText(over, "Закрыть"));
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(process->Running());
}

}
