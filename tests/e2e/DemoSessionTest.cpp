#include "ChessDriver.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "InstalledSkins.h"
#include "InstalledTablesSkin.h"
#include "PrefClient.h"
#include "TGFUFileProcessor.h"
#include "TablesLayout.h"
#include "support/Boxes.h"
#include "support/ClubPictures.h"
#include "support/FakeServer.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The README's demonstration, with the skins the build draws into the program folder: the real
// client against the demonstration script shows a lobby whose regions are filled, then a chess
// table where the user, playing dark, mates in two, then a Preferans table where the user plays a
// deal against two scripted opponents, then the backgammon club's rooms and tables.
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

// The boxes the client showed, for a failure's message.
std::string BoxTexts(const testenv::DialogAnswerer& boxes)
{
    std::string texts;
    for (const testenv::BoxSeen& box : boxes.Boxes())
        texts += "[" + box.caption + "] " + box.text + "\n";
    return texts;
}

// The clubs' pictures, each of its own colour (0xRRGGBB).
const std::pair<const char*, uint32_t> kClubColours[] = {{"PREF", 0xC83C28}, {"CHESS", 0x3C64C8}, {"BG", 0x3CA03C}};

// The folder as the demonstration runs it: the chess and Preferans modules with the skins the
// build wrote into the program folder.
void AddGames(const ClientFolder& folder)
{
    AddChess(folder, false);
    AddPref(folder, false);
    for (const char* file : {"CHESS\\chess.gfu", "PREF\\skin.ins", "PREF\\SKINS\\STANDARD\\cards.dat", "BG\\Kel_TBL.dll",
                             "BG\\default.gfu"})
        folder.AddFile(testenv::BinDir() + file, file);
    for (const auto& club : kClubColours)
        clubpictures::WriteClubPicture(folder.Path(), club.first, clubpictures::Plain(48, 48, club.second));
}

// The arrow of the program folder's Preferans skin that points at the user's seat: its pixels
// other than the ground of its corner.
class InstalledUserArrow {
public:
    InstalledUserArrow()
    {
        PrefSkin::TGFUFileProcessor reader((testenv::BinDir() + "PREF\\skin.ins").c_str(), "Стандартный");
        TBitmapTbl arrows;
        if (!reader.LoadElement(6, &arrows))
            throw std::runtime_error("the program folder's Preferans skin has no arrows");
        // The frames are squares side by side, the user's first.
        const int size = reader.GetArgs().GetArg(6, 1);
        const COLORREF ground = arrows.GetPixel(0, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (arrows.GetPixel(x, y) != ground)
                    pixels_.push_back({x, y, arrows.GetPixel(x, y)});
        if (pixels_.empty())
            throw std::runtime_error("the program folder's Preferans skin draws no arrow");
    }

    bool Shows(const testenv::Capture& capture) const
    {
        for (int top = 0; top < capture.height; ++top)
            for (int left = 0; left < capture.width; ++left)
                if (std::all_of(pixels_.begin(), pixels_.end(), [&](const Pixel& p) {
                        return left + p.x < capture.width && top + p.y < capture.height &&
                               capture.At(left + p.x, top + p.y) == p.colour;
                    }))
                    return true;
        return false;
    }

private:
    struct Pixel {
        int x, y;
        COLORREF colour;
    };
    std::vector<Pixel> pixels_;
};

TEST(DemoSession, TheDemonstrationFillsTheLobbyThenSeatsTheUserAtAChessGameThenAtAPreferansTable)
{
    const std::string script = DemoScript();
    ASSERT_NE(script.find("UPD_DEFER_PARTY"), std::string::npos) << "the demonstration script is read";
    const InstalledChessSkin chessSkin;
    const InstalledCardFaces faces;
    const CardFinder findFace = [&faces](HWND table, int rank, int suit, POINT& at) {
        return faces.Find(table, rank, suit, at);
    };
    testenv::FakeServer server(script);
    ClientFolder folder("demo-session");
    AddGames(folder);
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
        EXPECT_EQ(TextOf(heading), "Отложенных игр: 1. Будут рассчитаны сегодня: 1");
    }
    const std::vector<HWND> tabs = lobby.Children("SysTabControl32");
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(SendMessageA(tabs[0], TCM_GETCURSEL, 0, 0), 0);
    testenv::SaveScreenshot(lobby.Handle(), "demo-session-lobby.png");

    // dave's table: the user plays dark on the turned board; each turn's only move is made with
    // the mouse, the second one mates.
    const HWND chess = WaitForChessWindow(process->Id());
    ASSERT_NE(chess, nullptr);
    EXPECT_EQ(WaitForLaidOutBoard(chess, AfterF3, 15000, true, &chessSkin), "");
    testenv::SaveScreenshot(chess, "demo-session-chess.png");
    EXPECT_EQ(MoveByMouse(chess, {4, 7}, {4, 5}, AfterE5, true, &chessSkin), "");
    EXPECT_EQ(WaitForLaidOutBoard(chess, AfterG4, 10000, true, &chessSkin), "");
    EXPECT_EQ(MoveByMouse(chess, {3, 8}, {7, 4}, Mate, true, &chessSkin), "");
    // The game-over dialog painted: its picture, and its button where a click reaches it.
    HWND over = nullptr;
    HWND close = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] {
        over = ChildWithText(chess, "Конец");
        close = over ? ChildWithText(over, "Закрыть") : nullptr;
        return close && ReachedAt(close, Middle(close)) && chessSkin.ShowsGameOverIcon(testenv::CaptureWindow(over));
    }, 10000)) << "the game-over dialog";
    testenv::SaveScreenshot(chess, "demo-session-mate.png");
    UserClickMiddle(close);
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(chess); }));

    // bob's Preferans table: the conventions accepted, six spades bid, the sevens discarded, six
    // spades called, the hearts taken by the ace and the ace of spades led, the rest agreed.
    const HWND conventions = WaitForWindow(process->Id(), "Соглашения", 20000);
    ASSERT_NE(conventions, nullptr) << BoxTexts(boxes);
    const HWND table = testenv::FindProcessWindow(process->Id(), "Преферанс - <demo>", true);
    ASSERT_NE(table, nullptr);
    // The user clicks "Принять" once the screen shows the dialog's buttons and boxes drawn.
    const HWND accept = ChildWithText(conventions, "Принять");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(testenv::WaitFor([&] { return ButtonsOnScreen(conventions) && ReachedAt(accept, Middle(accept)); }, 10000))
        << WhatAClickMeets(accept);
    testenv::SaveScreenshot(conventions, "demo-session-pref-conventions.png");
    UserClickMiddle(accept);
    const std::string met = WhatAClickMeets(accept);
    ASSERT_TRUE(testenv::WaitFor([&] { return IsWindowVisible(table) && !IsWindow(conventions); }, 10000))
        << "the click met " << met << "; now " << WhatAClickMeets(accept);
    ASSERT_TRUE(BidSixSpades(table, "Торговля", "demo-session-pref-bidding.png"));
    HWND drop = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (drop = ChildWithText(table, "Снос")) != nullptr; }, 10000));
    ASSERT_TRUE(WaitForHandRow(table, {{7, 2}, {7, 3}, {8, 2}}, findFace)) << "the talon's eights in the hand";
    ASSERT_TRUE(RaiseCard(table, 8, 2, findFace)) << "the seven of clubs";
    ASSERT_TRUE(ClickCard(table, 8, 3, findFace)) << "the seven of diamonds";
    ASSERT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(drop) != FALSE; }, 5000));
    UserClickMiddle(drop);
    ASSERT_TRUE(BidSixSpades(table, "Объявление игры", "demo-session-pref-call.png"));
    // The user's turn: carol's jack of hearts laid, then the arrow turned to the user.
    const InstalledUserArrow arrow;
    ASSERT_TRUE(testenv::WaitFor([&] {
        const testenv::Capture capture = testenv::CaptureWindow(table);
        return faces.Shows(capture, 4, 4) && arrow.Shows(capture);
    }, 15000)) << "carol's jack of hearts and the user's turn";
    ASSERT_TRUE(PlayCard(table, 1, 4, findFace)) << "the ace of hearts";
    // The next turn comes once the trick taken has left the table: bob's queen gone.
    ASSERT_TRUE(testenv::WaitFor([&] { return !faces.Shows(testenv::CaptureWindow(table), 3, 4); }, 10000))
        << "the first trick taken";
    ASSERT_TRUE(PlayCard(table, 1, 1, findFace)) << "the ace of spades";
    // The whole trick laid: the ace the server took from the user's click, bob's eight and
    // carol's seven of spades.
    const bool laid = testenv::WaitFor([&] {
        const testenv::Capture capture = testenv::CaptureWindow(table);
        return faces.Shows(capture, 1, 1) && faces.Shows(capture, 7, 1) && faces.Shows(capture, 8, 1);
    }, 10000);
    testenv::SaveScreenshot(table, "demo-session-pref-trick.png");
    ASSERT_TRUE(laid);
    // The pair of buttons is shown, then set side by side: the click waits for their place.
    HWND agree = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] {
        agree = ChildWithText(table, "Согласен");
        const HWND refuse = ChildWithText(table, "Не согласен");
        return agree && refuse && SideBySide(refuse, agree) && ReachedAt(agree, Middle(agree));
    }, 10000));
    UserClickMiddle(agree);

    // The deal's score on the sheet above "Продолжить", its new entry in red beside the earlier ones
    // in blue; then the party's end and "Закрыть".
    HWND next = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] {
        next = ChildWithText(table, "Продолжить");
        if (!next || !ButtonDrawn(next) || !ReachedAt(next, Middle(next)))
            return false;
        RECT button{};
        GetWindowRect(next, &button);
        const HWND sheet = WindowFromPoint(POINT{(button.left + button.right) / 2, button.top - 20});
        const testenv::Capture capture = testenv::CaptureWindow(sheet);
        const RECT whole{0, 0, capture.width, capture.height};
        return IsChild(table, sheet) && testenv::CountColour(capture, whole, RGB(255, 0, 0)) > 0 &&
               testenv::CountColour(capture, whole, RGB(0, 0, 255)) > 0;
    }, 10000)) << "the score sheet";
    testenv::SaveScreenshot(table, "demo-session-pref-sheet.png");
    UserClickMiddle(next);
    HWND end = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (end = CaptionedChild(table, "Конец")) != nullptr && ButtonsOnScreen(end); },
                                 10000)) << "the party's end";
    testenv::SaveScreenshot(table, "demo-session-pref-end.png");
    UserClickMiddle(ChildWithText(end, "Закрыть"));
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(table); }, 10000));

    // The backgammon club's tables browser: its rooms, then the tables of the room in the middle.
    EXPECT_TRUE(lobby.WaitForChat("[1] bob >>Загляните в клуб «Нарды»: щёлкните его значок, затем любой зал."));
    const std::vector<HWND> panels = lobby.Children("TPanelDisp");
    ASSERT_EQ(panels.size(), 1u);
    POINT at{};
    ASSERT_TRUE(testenv::WaitFor([&] {
        InvalidateRect(panels[0], nullptr, FALSE);
        return FindColour(panels[0], kClubColours[2].second, at);
    })) << "the BG button";
    MouseClicks(lobby.Handle(), panels[0], at, false);
    // Whether the panel shows the pictures' pixels (0xRRGGBB) at its points.
    const auto panelShows = [&](std::initializer_list<std::pair<POINT, uint32_t>> pixels) {
        const testenv::Capture capture = testenv::CaptureWindow(panels[0]);
        return std::all_of(pixels.begin(), pixels.end(), [&](const std::pair<POINT, uint32_t>& p) {
            return capture.At(p.first.x, p.first.y) == RGB(p.second >> 16 & 0xFF, p.second >> 8 & 0xFF, p.second & 0xFF);
        });
    };
    const uint32_t roomsBack = InstalledTablesPixel(1004, 24, 24);
    const uint32_t room = InstalledTablesPixel(1006, 24, 24);
    ASSERT_TRUE(testenv::WaitFor([&] {
        return panelShows({{kBackPicture, roomsBack}, {RoomPicture(1), room}, {RoomPicture(2), room}, {RoomPicture(3), room}});
    }, 10000)) << "the back item and the three rooms";
    testenv::SaveScreenshot(lobby.Handle(), "demo-session-rooms.png");
    MouseClicks(lobby.Handle(), panels[0], RoomPicture(1), false);
    // The tables laid out up to the end of the second row: tables 4 and 5 with their players.
    const TTableSlots slots(panels[0]);
    ASSERT_GE(slots.PerRow(), 3);
    const uint32_t tablesBack = InstalledTablesPixel(1007, 24, 24);
    const uint32_t players = InstalledTablesPixel(1005, kOffSeats.x - 4, kOffSeats.y - 17 - 20);
    EXPECT_TRUE(testenv::WaitFor([&] {
        return panelShows({{kBackPicture, tablesBack},
                           {slots.At(4, kOffSeats.x, kOffSeats.y), players},
                           {slots.At(5, kOffSeats.x, kOffSeats.y), players}});
    }, 10000)) << "the tables";
    testenv::SaveScreenshot(lobby.Handle(), "demo-session-tables.png");
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(process->Running());
}

}
