#include "PrefClient.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <string>

// A Preferans party in the real ZarvoClient.exe from its joining on, every choice of alice's made
// with the mouse and the keyboard: the conventions taken, the deal bid, discarded, called and
// played, the rest of the tricks claimed and agreed, the score seen and the next deal asked for,
// the party's end seen and the table closed.
namespace {

const char TableCaption[] = "Преферанс - <alice>";
const char Command[] = "expect COMMAND PREF 1 7 ";

class PrefParty : public testing::Test {
protected:
    HWND WaitForWindow(const std::string& caption) const { return ::WaitForWindow(client_->Id(), caption); }

    // A point of the table's green play area between the seats, in its client coordinates.
    static POINT OnPlayArea(HWND table)
    {
        RECT client{};
        GetClientRect(table, &client);
        return POINT{client.right / 3, client.bottom / 5};
    }

    // A line typed into the table's chat: the script goes on once it has it.
    void Chat(HWND table, const std::wstring& text) const { ChatAtTable(table, text); }

    const prefskin::TSkinLook& look_ = prefskin::StandardLook();
    std::unique_ptr<LobbyClient> client_;
};

TEST_F(PrefParty, AJoinedPartyIsPlayedByTheMouseFromItsConventionsToItsEnd)
{
    const std::string script =
        JoinedPartyScript({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "CONVENTIONS",
                           "PLAY_KIND SOCHI", "PARTY_END POOL 10", "PLAYERS 3", "END_CONVENTIONS"}) +
        Sends({"QUIT_MASK +-+++--", "START_DEAL bob 1", "YOUR_CARDS AS KS QS JS 10S 9S AH KH 7C 7D",
               "SHIRT_CARDS bob 10", "SHIRT_CARDS carl 10", "SHIRT_BOUGHT"}) +
        "expect CHAT_EX PREF/1/7 Торгуемся\n" +
        Sends({"WAITING_FOR_OFFER bob 6S WB T:0:30", "OFFERS bob P", "WAITING_FOR_OFFER carl 6S WB T:0:30",
               "OFFERS carl P", "WAITING_FOR_OFFER alice 6S WB T:0:30"}) +
        Command + "OFFER 6S\n" + Sends({"OFFERS alice 6S", "BOUGHT alice 8C 8D", "WAITING_FOR_DROP alice T:1:00"}) +
        Command + "DROP 7C 7D\n" + Send("WAITING_FOR_CALL alice 6S T:0:30") + Command + "CALL 6S\n" +
        Sends({"CALLS alice 6S", "WAITING_FOR_WHIST bob T:0:30", "WHISTS bob Y", "WAITING_FOR_WHIST carl T:0:30",
               "WHISTS carl N", "START_ROUND"}) +
        Sends({"WAITING_FOR_MOVE bob bob T:0:30", "MOVES bob QH", "WAITING_FOR_MOVE carl carl T:0:30", "MOVES carl JH",
               "WAITING_FOR_MOVE alice alice T:0:30"}) +
        Command + "MOVE alice AH\n" + Sends({"MOVES alice AH", "GETS_TRICK alice", "WAITING_FOR_MOVE alice alice T:0:30"}) +
        Command + "MOVE alice AS\n" +
        Sends({"MOVES alice AS", "WAITING_FOR_MOVE bob bob T:0:30", "MOVES bob 8S", "WAITING_FOR_MOVE carl carl T:0:30",
               "MOVES carl 7S", "GETS_TRICK alice"}) +
        Command + "SUGGEST alice 10\n" + Sends({"SUGGESTS alice alice 10", "AGREES bob", "AGREES carl"}) +
        "expect CHAT_EX PREF/1/7 Согласны\n" +
        Sends({"PLAY_END", "TO_POOL alice 2", "TO_WHISTS bob alice 2", "TO_SCORE alice 13", "TO_SCORE bob -7",
               "TO_SCORE carl -6", "END_PLAY_END"}) +
        Command + "CONTINUE_GAME\n"
        "expect CHAT_EX PREF/1/7 Хорошая игра\n" + Sends({"PARTY_FINISH +------", "GAME_OVER LE"}) +
        "expect LOGOUT\n";
    testenv::FakeServer server(script);
    client_.reset(new LobbyClient("pref-party", server, IDNO));
    AddPref(client_->folder, true);
    client_->folder.WriteText("speechs.ini", "[SPEECHS]\r\n0=Привет\r\n1=Хорошая игра\r\n2=Спасибо\r\n");
    client_->lobby->Say("партия");

    // The conventions on their own, "Отмена" counting down; "Принять" clicked as soon as it shows
    // accepts them at the first click and shows the table.
    const HWND conventions = WaitForWindow("Соглашения");
    ASSERT_NE(conventions, nullptr) << server.Finish().message;
    const HWND table = testenv::FindProcessWindow(client_->Id(), TableCaption, true);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(IsWindowVisible(table));
    const HWND accept = ChildWithText(conventions, "Принять");
    ASSERT_NE(accept, nullptr);
    testenv::SaveScreenshot(nullptr, "pref-party-conventions.png");
    UserClickMiddle(accept);
    ASSERT_TRUE(testenv::WaitFor([&] { return IsWindowVisible(table) && !IsWindow(conventions); }, 10000))
        << "the first click on \"Принять\"; " << server.Finish().message;

    // The deal: alice's ten cards face up, the others' backs.
    POINT card{};
    ASSERT_TRUE(testenv::WaitFor([&] { return FindColour(table, prefskin::BackColour(look_), card); }, 15000))
        << server.Finish().message;
    ASSERT_TRUE(FindColour(table, prefskin::FaceColour(look_, 1, 1), card)) << "the ace of spades";
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-party-dealt.png");
    // "Игра" follows the leaving mask +-+++--: only "Отложить игру" greyed (its menu is another
    // process's: seen on the screenshot).
    {
        BringToFront(table);
        testenv::MenuKeys typing({VK_ESCAPE, VK_ESCAPE},
                                 [](HWND) { testenv::SaveScreenshot(nullptr, "pref-party-game-menu.png"); }, 5000);
        PressKey(VK_F10);
        PressKey(VK_DOWN);
        EXPECT_TRUE(typing.Done());
    }
    ASSERT_TRUE(testenv::WaitFor([] { return !testenv::ShownMenu(); }, 5000));
    Chat(table, L"Торгуемся");

    // Bob and carl pass; alice bids six spades, buys the talon, discards the sevens and calls.
    ASSERT_TRUE(BidSixSpades(table, "Торговля", "pref-party-bidding.png")) << server.Finish().message;
    ASSERT_TRUE(testenv::WaitFor([&] { return FindColour(table, prefskin::FaceColour(look_, 7, 2), card); }, 15000))
        << "the talon's eight of clubs; " << server.Finish().message;
    HWND drop = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (drop = ChildWithText(table, "Снос")) != nullptr; }, 10000))
        << server.Finish().message;
    EXPECT_FALSE(IsWindowEnabled(drop));
    ASSERT_TRUE(WaitForHandRow(table, {{7, 2}, {7, 3}, {8, 2}})) << "the talon in the hand";
    ASSERT_TRUE(RaiseCard(table, 8, 2)) << "the seven of clubs";
    ASSERT_TRUE(ClickCard(table, 8, 3)) << "the seven of diamonds";
    ASSERT_TRUE(testenv::WaitFor([&] { return IsWindowEnabled(drop) != FALSE; }, 5000));
    testenv::SaveScreenshot(table, "pref-party-discard.png");
    ClickMiddle(table, drop);
    ASSERT_TRUE(BidSixSpades(table, "Объявление игры", "pref-party-call.png")) << server.Finish().message;
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-party-called.png");

    // Hearts led by bob and carl: a spade is refused silently, the ace of hearts taken, then the
    // ace of spades leads. The arrow is on alice's seat since her call: her turn is the arrow there
    // with carl's jack of hearts laid.
    POINT arrow{}, jack{};
    ASSERT_TRUE(testenv::WaitFor([&] {
        return FindColour(table, prefskin::FaceColour(look_, 4, 4), jack) &&
               FindColour(table, prefskin::ArrowColour(look_, 0), arrow);
    }, 15000)) << server.Finish().message;
    testenv::SaveScreenshot(table, "pref-party-our-move.png");
    // The table takes the clicks in their order: the jack's is refused before the ace's comes.
    ASSERT_TRUE(ClickCard(table, 4, 1)) << "the jack of spades";
    ASSERT_TRUE(PlayCard(table, 1, 4)) << "the ace of hearts; " << server.Finish().message;
    // Her next turn comes once the trick taken has left the table: bob's queen gone.
    ASSERT_TRUE(testenv::WaitFor([&] { return !FindColour(table, prefskin::FaceColour(look_, 3, 4), card); }, 10000))
        << "the first trick taken; " << server.Finish().message;
    ASSERT_TRUE(PlayCard(table, 1, 1)) << "the ace of spades; " << server.Finish().message;
    testenv::SaveScreenshot(table, "pref-party-second-trick.png");
    // The menu counts the tricks taken once the trick has left the table.
    POINT ace{};
    ASSERT_TRUE(testenv::WaitFor([&] { return !FindColour(table, prefskin::FaceColour(look_, 1, 1), ace); }, 10000))
        << server.Finish().message;

    // Alice claims the rest from the table's menu; bob and carl agree.
    ASSERT_TRUE(ChooseFromMenu(table, table, OnPlayArea(table),
                               {VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN,
                                VK_DOWN, VK_RETURN},
                               "pref-party-suggest-menu.png"));
    testenv::Pump(500);
    testenv::SaveScreenshot(table, "pref-party-agreed.png");
    Chat(table, L"Согласны");

    // The deal's score on the sheet; "Продолжить" asks for the next deal.
    HWND next = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (next = ChildWithText(table, "Продолжить")) != nullptr; }, 15000))
        << server.Finish().message;
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-party-play-end.png");
    ClickMiddle(table, next);
    ASSERT_TRUE(testenv::WaitFor([&] { return !IsWindowVisible(next); }, 5000)) << server.Finish().message;
    // A quick phrase from the "C" beside the chat.
    const HWND chat = ChildOfClass(table, "Edit");
    ASSERT_NE(chat, nullptr);
    RECT edit{};
    GetClientRect(chat, &edit);
    {
        testenv::MenuKeys typing({VK_DOWN, VK_DOWN, VK_RETURN},
                                 [&](HWND) { testenv::SaveScreenshot(nullptr, "pref-party-phrases.png"); }, 5000);
        MouseClicks(table, chat, {edit.right + 12, edit.bottom / 2}, false);
        EXPECT_TRUE(typing.Done());
    }


    // The party's end: the sheet from "Пуля", then "Закрыть" closes the table without a word to
    // the server, and the client may log out.
    HWND end = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (end = CaptionedChild(table, "Конец")) != nullptr; }, 15000))
        << server.Finish().message;
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-party-game-over.png");
    const HWND sheetButton = ChildWithText(end, "Пуля");
    const HWND close = ChildWithText(end, "Закрыть");
    ASSERT_NE(sheetButton, nullptr);
    ASSERT_NE(close, nullptr);
    ClickMiddle(table, sheetButton);
    HWND sheet = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (sheet = CaptionedChild(table, "Пуля")) != nullptr; }, 5000));
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-party-game-over-sheet.png");
    // The sheet lies over the buttons: it goes by the close box of its caption bar.
    RECT frame{};
    GetWindowRect(sheet, &frame);
    POINT box{frame.right - 10, frame.top + 9};
    ScreenToClient(table, &box);
    MouseClicks(table, table, box, false);
    ASSERT_TRUE(testenv::WaitFor([&] { return !IsWindowVisible(sheet); }, 5000));
    ClickMiddle(table, close);
    ASSERT_TRUE(testenv::WaitFor([&] { return !IsWindow(table); }, 10000)) << server.Finish().message;
    PostMessageA(client_->lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client_->process));
    EXPECT_TRUE(client_->answerer->Boxes().empty());
}

// The conventions shown while the user is in the lobby: the first click on "Принять", into a window
// that is not in front, within the countdown's first seconds, accepts them.
TEST_F(PrefParty, TheConventionsAreAcceptedAtTheFirstClickFromBehindTheLobby)
{
    testenv::FakeServer server(
        testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + Send("GAME_JOINED") +
        Command + "FETCH_CONVENTIONS\n" +
        Sends({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "CONVENTIONS", "PLAY_KIND SOCHI",
               "PARTY_END POOL 10", "PLAYERS 3", "END_CONVENTIONS"}) +
        Command + "ACCEPT_CONVENTIONS\n");
    client_.reset(new LobbyClient("pref-first-click", server, IDNO));
    AddPref(client_->folder, true);
    client_->lobby->Say("партия");

    const HWND conventions = WaitForWindow("Соглашения");
    ASSERT_NE(conventions, nullptr) << server.Finish().message;
    const HWND table = testenv::FindProcessWindow(client_->Id(), TableCaption, true);
    ASSERT_NE(table, nullptr);
    const HWND accept = ChildWithText(conventions, "Принять");
    ASSERT_NE(accept, nullptr);
    TurnToLobby(*client_->lobby);
    UserClickMiddle(accept);
    EXPECT_TRUE(testenv::WaitFor([&] { return IsWindowVisible(table) && !IsWindow(conventions); }, 10000))
        << "the first click on \"Принять\"";
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

TEST_F(PrefParty, APartyCutByTheServersLossIsRestoredAfterTheReconnectionAndPlayedOn)
{
    const char* const deal[] = {"START_DEAL bob 2", "YOUR_CARDS 7S 8S 9S 10S JS QS AH KH 7D 9C", "SHIRT_CARDS bob 10",
                                "SHIRT_CARDS carl 10", "CALLS alice 6S", "START_ROUND", "WAITING_FOR_MOVE bob bob T:0:30",
                                "MOVES bob QH", "WAITING_FOR_MOVE carl carl T:0:30", "MOVES carl JH",
                                "WAITING_FOR_MOVE alice alice T:0:30"};
    std::string dealLines;
    for (const char* line : deal)
        dealLines += Send(line);
    const std::string handshake = testenv::HandshakeScript("alice", "secret");
    const std::string script =
        handshake + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" + Send("GAME_JOINED") + Command +
        "FETCH_CONVENTIONS\n" +
        Sends({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "CONVENTIONS", "PLAYERS 3",
               "END_CONVENTIONS"}) +
        "timeout 60\n" + Command + "ACCEPT_CONVENTIONS\n" + dealLines +
        "expect CHAT_EX PREF/1/7 Ход мой\n"
        "close\n"
        "accept\n" +
        handshake + "send END_PLAYERS_LIST\n" + Send("RESTORE_PARTY") + Command + "FETCH_ALL_PARTY_DATA\n" +
        Sends({"PARTY_DATA", "DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "CONVENTIONS",
               "PLAYERS 3", "END_CONVENTIONS", "PARTY_POOL alice", "TO_POOL alice 2", "TO_SCORE alice 13",
               "END_PARTY_POOL", "PARTY_POOL bob", "TO_SCORE bob -7", "END_PARTY_POOL", "PARTY_POOL carl",
               "TO_SCORE carl -6", "END_PARTY_POOL", "END_PARTY_DATA"}) +
        Command + "PARTY_RESTORED\n" + dealLines + Command + "MOVE alice AH\n";
    testenv::FakeServer server(script);
    client_.reset(new LobbyClient("pref-party-loss", server, IDYES));
    AddPref(client_->folder, true);
    client_->lobby->Say("партия");

    // The conventions' "Отмена" counts down; "Принять" clicked later in the countdown.
    const HWND conventions = WaitForWindow("Соглашения");
    ASSERT_NE(conventions, nullptr) << server.Finish().message;
    HWND cancel = nullptr;
    EXPECT_TRUE(testenv::WaitFor([&] { return (cancel = ChildStartingWith(conventions, "Отмена (")) != nullptr; }, 5000));
    const std::string counted = cancel ? TextOf(cancel) : "";
    EXPECT_TRUE(testenv::WaitFor([&] { return cancel && TextOf(cancel) != counted; }, 3000)) << counted;
    const HWND accept = ChildWithText(conventions, "Принять");
    ASSERT_NE(accept, nullptr);
    UserClickMiddle(accept);
    const HWND table = WaitForWindow(TableCaption);
    ASSERT_NE(table, nullptr) << server.Finish().message;
    POINT arrow{};
    ASSERT_TRUE(testenv::WaitFor([&] { return FindColour(table, prefskin::ArrowColour(look_, 0), arrow); }, 15000))
        << server.Finish().message;
    testenv::SaveScreenshot(table, "pref-party-before-loss.png");
    Chat(table, L"Ход мой");
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(table); }, 20000)) << "the lost server closes the table";

    // Back after the reconnection: the sheet and the trick as they were, and alice's turn.
    HWND restored = nullptr;
    ASSERT_TRUE(testenv::WaitFor(
        [&] { return (restored = testenv::FindProcessWindow(client_->Id(), TableCaption, false)) != nullptr; }, 30000))
        << server.Finish().message;
    ASSERT_TRUE(testenv::WaitFor([&] { return FindColour(restored, prefskin::ArrowColour(look_, 0), arrow); }, 15000))
        << server.Finish().message;
    testenv::Pump(300);
    testenv::SaveScreenshot(restored, "pref-party-restored.png");
    ASSERT_TRUE(PlayCard(restored, 1, 4)) << "the ace of hearts; " << server.Finish().message;
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client_->process));
}

}
