/*
 * Feeds server lines to the lobby window through LobbyFixture and checks what each kind of line
 * does to the chat, user lists, game types, friends, deferred games, status bar and saved
 * settings. Line queues one plain line and pumps until no chat or refresh work is waiting. Item
 * does the same with an envelope, a club, a room, a table and a route. Queue and Drain split
 * queuing from handling, so that several lines form one batch. The remaining tests drive controls
 * directly: the sound menu, the chat input, resizing, and the system beep around the window's
 * lifetime.
 */
#include "LobbyFixture.h"
#include "Option/TOption.h"
#include "StatusBar/TPanelConnectState.h"
#include "StatusBar/TPanelLoader.h"
#include "StatusBar/TStatusBarPanelTbl.h"
#include "StatusBar/TStatusBarTbl.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"

namespace {

using LobbyDispatch = LobbyFixture;

TEST_F(LobbyDispatch, ChatLinesGoOnTopAndIgnoredNicksAreNotShown)
{
    Line("CHAT_MSG 1 bob Привет всем");
    Line("CHAT_MSG 2 carol second line");
    lobby_->UserLists().SetNotHear("spammer", false);
    Line("CHAT_MSG 1 spammer buy now");
    // New lines go on top, so carol's later line sits at index 0; spammer is in the not-heard list
    // before his line arrives, so his line adds nothing.
    ASSERT_EQ(ChatCount(), 2);
    EXPECT_EQ(ChatLine(0), "[2] carol >>second line");
    EXPECT_EQ(ChatLine(1), "[1] bob >>Привет всем");
}

TEST_F(LobbyDispatch, AdministratorsAndModeratorsComingAndGoingAreAnnounced)
{
    Line("PLAYER_LIST");
    // PLAYER_LIST sets the players phase before any UPD_USER lines are read.
    EXPECT_EQ(lobby_->GetPhase(), lpPlayers);
    Line("UPD_USER p1 R R 1.5 1 1");
    Line("UPD_USER mod R P PREF S:M");
    Line("UPD_USER bob R P PREF");
    // A second line for a known nick only moves him to CHESS and is not announced.
    Line("UPD_USER bob R P CHESS");
    Line("UPD_USER p1 D");
    // Three announcements with the newest on top: p1 leaving at 0, mod arriving at 1, p1 arriving
    // at 2; p1 is removed, which leaves mod and bob.
    ASSERT_EQ(ChatCount(), 3);
    EXPECT_EQ(ChatLine(0), "[Ушел администратор 'p1']");
    EXPECT_EQ(ChatLine(1), "[Зашел модератор 'mod']");
    EXPECT_EQ(ChatLine(2), "[Зашел администратор 'p1']");
    EXPECT_EQ(lobby_->UserLists().AllPlayers.Count(), 2);
    EXPECT_EQ(lobby_->UserLists().AllPlayers.Find("bob").Place, "CHESS");

    // Inside the envelope the line changes nothing.
    Item("UPD_USER eve R P PREF", true, "PREF", "-", "-", qrLobby);
    EXPECT_FALSE(lobby_->UserLists().AllPlayers.Contains("eve"));
}

TEST_F(LobbyDispatch, EndOfThePlayersListShowsTheLobby)
{
    // The window stays hidden until the first players list ends, and that end also returns the
    // phase to idle.
    EXPECT_FALSE(lobby_->Visible());
    Line("PLAYER_LIST");
    Line("UPD_USER bob R P PREF");
    Line("END_PLAYERS_LIST");
    EXPECT_TRUE(lobby_->Visible());
    EXPECT_EQ(lobby_->GetPhase(), lpIdle);
}

TEST_F(LobbyDispatch, GameTypesFillTheProgressAndAreAnnounced)
{
    Line("GAMETYPES_LIST 5");
    EXPECT_EQ(lobby_->GetPhase(), lpGameTypes);
    // The count after GAMETYPES_LIST becomes the loader's maximum.
    EXPECT_EQ(lobby_->Loader()->GetMaximum(), 5);
    EXPECT_EQ(lobby_->ConnectState()->GetImage(), 11);
    for (const char* club : {"PREF", "CHESS", "BG", "PREF", "X"})
        Line(std::string("UPD_GAMETYPE ") + club);
    // Five announcements, including a repeated PREF, step the loader up to its maximum of 5.
    EXPECT_EQ(lobby_->Loader()->GetPosition(), 5);
    Line("UPD_GAMETYPE X DELETE");
    EXPECT_EQ(lobby_->Loader()->GetPosition(), 5); // at most the maximum
    Line("END_GAMETYPES_LIST");
    // The end of the list clears the loader's maximum and position and changes the connect-state
    // image.
    EXPECT_EQ(lobby_->Loader()->GetMaximum(), 0);
    EXPECT_EQ(lobby_->Loader()->GetPosition(), 0);
    EXPECT_EQ(lobby_->ConnectState()->GetImage(), 12);
    EXPECT_EQ(lobby_->GetPhase(), lpIdle);

    // With X deleted and PREF kept once, PREF, CHESS and BG remain in order of first arrival.
    ASSERT_EQ(lobby_->GameTypes().size(), 3u);
    EXPECT_EQ(lobby_->GameTypes()[2].Name, "BG");
    // Each of the five announcements and the one deletion writes a chat line, newest first, so X's
    // removal is at 0 and the first PREF at 5.
    ASSERT_EQ(ChatCount(), 6);
    EXPECT_EQ(ChatLine(0), "[Клуб 'X' отключен]");
    EXPECT_EQ(ChatLine(5), "[Клуб 'PREF' подключен]");

    // Players per club are counted from where the players are.
    Line("UPD_USER bob R P PREF");
    Line("UPD_USER carol R P PREF");
    Line("UPD_USER dave R P CHESS");
    // Two players in PREF and one in CHESS give the shown counts of entries 0 and 1.
    EXPECT_EQ(lobby_->GameTypes()[0].ShownCount, 2);
    EXPECT_EQ(lobby_->GameTypes()[1].ShownCount, 1);
}

TEST_F(LobbyDispatch, ProgressOfALaterListKeepsAPositionWithinItsMaximum)
{
    lobby_->BeginProgress(10);
    for (int i = 0; i < 3; ++i)
        lobby_->Loader()->Step(1);
    // A later BeginProgress keeps the position while it still fits the new maximum (3 within 5)
    // and resets it to 0 when it does not (3 beyond 2).
    lobby_->BeginProgress(5);
    EXPECT_EQ(lobby_->Loader()->GetPosition(), 3);
    lobby_->BeginProgress(2);
    EXPECT_EQ(lobby_->Loader()->GetPosition(), 0);
    // A GAMETYPES_LIST with no count leaves a maximum of 0.
    Line("GAMETYPES_LIST");
    EXPECT_EQ(lobby_->Loader()->GetMaximum(), 0);
}

TEST_F(LobbyDispatch, PlayersCountGoesToTheStatusBar)
{
    Line("USERS_COUNT 42");
    EXPECT_EQ(lobby_->StatusText()->GetText(), "Игроков on-line: 42");
}

TEST_F(LobbyDispatch, FriendsFollowTheServersListAndTheirArrivals)
{
    Line("UPD_USER bob R P PREF");
    Line("START_FR_LIST");
    Line("FR bob");
    Line("FR zoe");
    Line("END_FR_LIST");
    // The caption shows online friends over all friends: bob was online before the list arrived
    // and zoe was not, giving 1/2.
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (1/2)");
    Line("UPD_USER zoe R P CHESS");
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (2/2)");
    Line("UPD_USER bob D");
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (1/2)");
    Line("FR_DO A ann Y");
    // Adding ann, who is not online, raises the total only; removing zoe, who is online, lowers
    // both counts to 0/2.
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (1/3)");
    Line("FR_DO R zoe Y");
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (0/2)");
    Line("FR_DO A nobody N");
    // A FR_DO line ending in N changes neither count.
    EXPECT_EQ(lobby_->FriendsButton()->Caption(), "Друзья (0/2)");
}

TEST_F(LobbyDispatch, DeferredGamesOpenTheInformationPanelByTheRules)
{
    Line("DEFER_PARTY 0");
    EXPECT_TRUE(lobby_->InfoPanel()->Visible()); // the show-deferred flag is set at first

    // A fixed starting height lets the test see how DEFER_PARTY and each UPD_DEFER_PARTY change
    // it.
    lobby_->InfoPanel()->SetHeight(100);
    Line("DEFER_PARTY 2");
    EXPECT_EQ(lobby_->InfoPanel()->Height(), 127);
    // The envelope supplies the club and the table; the line gives id 17, a date, 3 days left and
    // players marked O: or W:.
    Item("UPD_DEFER_PARTY 17 2026-12-01 3 O:bob W:carol", true, "PREF", "r1", "t12", qrLobby);
    ASSERT_EQ(lobby_->DefersGame().Count(), 1);
    const Defer::TDeferUnit& game = lobby_->DefersGame().Unit(0);
    EXPECT_EQ(game.Id, 17);
    EXPECT_EQ(game.Club, "PREF");
    EXPECT_EQ(game.Table, "t12");
    EXPECT_EQ(game.DaysLeft, "3");
    ASSERT_EQ(game.Players.size(), 2u);
    // Players keep the order given: O: makes bob back and W: makes carol awaited.
    EXPECT_EQ(game.Players[0].State, Defer::dsBack);
    EXPECT_EQ(game.Players[1].State, Defer::dsAwaited);
    EXPECT_EQ(game.Players[1].Nick, "carol");
    EXPECT_EQ(lobby_->InfoPanel()->Height(), 182);
    Line("END_DEFER_PARTY");
    EXPECT_EQ(lobby_->Loader()->GetMaximum(), 0);

    // ResetLobby hides the information panel and empties the deferred games.
    lobby_->ResetLobby();
    EXPECT_FALSE(lobby_->InfoPanel()->Visible());
    EXPECT_EQ(lobby_->DefersGame().Count(), 0);
}

TEST_F(LobbyDispatch, ServerErrorIsShownFromTheMessageTable)
{
    testenv::ScopedBoxAnswer boxes;
    // The number before the colon picks the message from the table and appears in the caption; the
    // nick after it is put into that message.
    Line("M_ERROR 57:bob");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Ошибка: №57");
    EXPECT_EQ(boxes.Boxes()[0].text, "Пользователь 'bob' не найден");
}

TEST_F(LobbyDispatch, MalformedAndUnknownLinesLeaveTheLobbyWorking)
{
    testenv::ScopedBoxAnswer boxes;
    // Empty, unknown, wordless or malformed lines, including list ends that come without a start;
    // none may throw, leave a phase open or stop the lines after it.
    const char* lines[] = {"",
                           " ",
                           "FOO BAR",
                           "UPD_USER",
                           "UPD_USER  ",
                           "CHAT_MSG",
                           "GAMETYPES_LIST abc",
                           "UPD_GAMETYPE",
                           "FR",
                           "FR_DO",
                           "NOTIFY",
                           "PHISICAL_PATH",
                           "START_RU x",
                           "RU",
                           "END_RU",
                           "USER_INFO",
                           "END_USER_INFO",
                           "PLAYER_INFO_EX",
                           "END_PLAYER_INFO",
                           "PLAYER_INFO bob",
                           "END_PLAYER_INFO",
                           "RESPONCES_LIST 3",
                           "RESPONCE x",
                           "END_RESPONCES_LIST",
                           "DEFER_PARTY",
                           "SET_SELF_DATA",
                           "PWD_CH",
                           "UPDATE_SERVERS_LIST",
                           "UPDATE_SERVERS_LIST host:port",
                           "M_ERROR",
                           "UPD_DEFER_PARTY x 1 2 W:a",
                           "END_PLAYERS_LIST"};
    for (const char* text : lines)
        Line(text);
    // Enveloped items for the game and tables routes, and a route value outside the named ones, go
    // through the same queue.
    Item("SERVER_RESPONCE", true, "", "", "", qrGame);
    Item("UPD_TABLE 1", true, "BG", "r", "t", qrTables);
    Item("FOO", false, "-", "-", "-", static_cast<TQueRoute>(7));

    // The two lines with numbers that must be numbers are reported; nothing else.
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    // A normal chat line that follows still shows, so dispatching went on after the malformed
    // input.
    Line("CHAT_MSG 1 bob still here");
    ASSERT_GE(ChatCount(), 1);
    EXPECT_EQ(ChatLine(0), "[1] bob >>still here");
    EXPECT_EQ(lobby_->GetPhase(), lpIdle);
}

// The server's new address is kept in the settings once the batch is handled; one that does
// not parse is not.
TEST_F(LobbyDispatch, AServerAddressIsSavedWithItsBatch)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string settings = std::string(folder) + "lobby-servers.ini";
    // The settings file is deleted first, so only what this test writes is read back.
    DeleteFileA(settings.c_str());
    TOption options(settings.c_str(), "");
    lobby_->SetLoginWindow(nullptr, &options, nullptr);
    auto saved = [&](const char* key) {
        char value[64] = "";
        GetPrivateProfileStringA("GENERAL", key, "", value, sizeof value, settings.c_str());
        return std::string(value);
    };
    Queue("UPDATE_SERVERS_LIST a.test:1");
    Queue("UPDATE_SERVERS_LIST b.test:2");
    // The three lines are drained as one batch; c.test:port does not parse, so b.test:2, the last
    // address that parses, is what gets saved.
    Queue("UPDATE_SERVERS_LIST c.test:port");
    Drain();
    EXPECT_EQ(saved("CHOST"), "b.test");
    EXPECT_EQ(saved("CPORT"), "2");
    // An address with an empty port is not saved either, so the earlier host remains.
    Queue("UPDATE_SERVERS_LIST d.test:");
    Drain();
    EXPECT_EQ(saved("CHOST"), "b.test");
    DeleteFileA(settings.c_str());
}

TEST_F(LobbyDispatch, SoundSwitchChangesTheMenuCaption)
{
    // Sound starts on; each click toggles it, and the caption then names what the next click will
    // do.
    EXPECT_TRUE(lobby_->IsSoundOn());
    lobby_->SoundMenuItem()->Click();
    EXPECT_FALSE(lobby_->IsSoundOn());
    EXPECT_EQ(lobby_->SoundMenuItem()->Caption(), "Включить звук");
    lobby_->SoundMenuItem()->Click();
    EXPECT_TRUE(lobby_->IsSoundOn());
    EXPECT_EQ(lobby_->SoundMenuItem()->Caption(), "Выключить звук");
}

TEST_F(LobbyDispatch, ChatInputWithoutAConnectionIsReportedAndEmptied)
{
    testenv::ScopedBoxAnswer boxes;
    lobby_->ChatInput()->SetText("");
    // 13 is the Enter character the handler acts on; an empty input sends nothing, so no box
    // appears.
    char enter = 13;
    lobby_->eChat_OurPlayerSayKeyPress(lobby_->ChatInput(), enter);
    EXPECT_TRUE(boxes.Boxes().empty());
    lobby_->ChatInput()->SetText("hello");
    // With text in the input the send fails for want of a connection, its box appears, and the
    // input is emptied anyway.
    lobby_->eChat_OurPlayerSayKeyPress(lobby_->ChatInput(), enter);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "TfrmMClient::SendMessageToServer:CServer interface is NULL");
    EXPECT_EQ(lobby_->ChatInput()->Text(), "");
}

TEST(LobbyBeep, SystemBeepIsOffWhileTheLobbyLivesAndRestoredAfter)
{
    // Both starting beep settings are tried, so restoring is checked for on and off alike.
    for (BOOL before : {TRUE, FALSE}) {
        SystemParametersInfoA(SPI_SETBEEP, before, nullptr, 0);
        {
            // The beep is off while the window lives, and ResetLobby does not turn it back on.
            TfrmMClient lobby(nullptr);
            BOOL during = TRUE;
            SystemParametersInfoA(SPI_GETBEEP, 0, &during, 0);
            EXPECT_FALSE(during);
            lobby.ResetLobby();
            SystemParametersInfoA(SPI_GETBEEP, 0, &during, 0);
            EXPECT_FALSE(during);
        }
        // after starts as the opposite of before, so a read that fails to set it cannot pass by
        // chance.
        BOOL after = !before;
        SystemParametersInfoA(SPI_GETBEEP, 0, &after, 0);
        EXPECT_EQ(after, before);
    }
}

TEST_F(LobbyDispatch, StatusBarItemsFollowTheEdges)
{
    lobby_->Show();
    lobby_->SetBounds(0, 0, 800, 500);
    // The window is shown and resized, and then messages are pumped so the status bar lays out its
    // items.
    testenv::Pump(50);
    RECT bar{};
    GetClientRect(lobby_->StatusBar()->Handle(), &bar);
    const TRect text = lobby_->StatusText()->GetRect();
    const TRect picture = lobby_->ConnectState()->GetRect();
    const TRect loader = lobby_->Loader()->GetRect();
    // The text sits 1 pixel from the left and is 150 wide; the picture is 1 pixel from the right
    // and 20 wide; the loader is 100 wide and ends 2 pixels left of the picture.
    EXPECT_EQ(text.left, 1);
    EXPECT_EQ(text.Width(), 150);
    EXPECT_EQ(picture.right, bar.right - 1);
    EXPECT_EQ(picture.Width(), 20);
    EXPECT_EQ(loader.right, picture.left - 2);
    EXPECT_EQ(loader.Width(), 100);
    EXPECT_EQ(text.bottom, bar.bottom - 1);

    // Widening the window by 100 moves the right-hand items by 100 while the text stays at the
    // left.
    lobby_->SetBounds(0, 0, 900, 500);
    testenv::Pump(50);
    EXPECT_EQ(lobby_->ConnectState()->GetRect().left, picture.left + 100);
    EXPECT_EQ(lobby_->Loader()->GetRect().left, loader.left + 100);
    EXPECT_EQ(lobby_->StatusText()->GetRect().left, 1);
}

}
