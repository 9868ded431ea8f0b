// The lobby's router and its chain of server commands.
#include "Lobby/TfrmMClient.h"

#include "Connection/TConnectServer.h"
#include "GameProducer/TGameProducer.h"
#include "InfoWindow/TfrmInfo.h"
#include "Lobby/ServerAddress.h"
#include "Lobby/TInfoPanelBatch.h"
#include "Lobby/TPacedPaint.h"
#include "MessageText/MessageText.h"
#include "Option/TOption.h"
#include "PanelDisp/TPanelDisp.h"
#include "StatusBar/TPanelLoader.h"
#include "StatusBar/TStatusBarPanelTbl.h"
#include "StatusBar/TStatusBarTbl.h"
#include "TextScan/TextScan.h"
#include "UserList/FriendLists.h"
#include "UsersGrid/TCurrentUserGrid.h"
#include "vcl/Buttons.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/Controls.h"
#include "vcl/MessageBox.h"
#include <string_view>
#include <utility>

namespace {

// The separator CutWord splits on.
const bcbAnsiString Blank(" ");

// Removes the first space-separated word from the text in place and returns it. The handlers below
// call it first to drop the command word.
bcbAnsiString CutWord(bcbAnsiString& text)
{
    return CutFirst(text, Blank);
}

// A decimal integer, 0 when the text is no number.
int LenientInt(const bcbAnsiString& text)
{
    // For example, "12" gives 12, while "" or "x" gives 0 through StrToIntDef's default.
    return StrToIntDef(AnsiString(text), 0);
}

}

// Only stores the line; handling waits for DrainQueue.
void TfrmMClient::QueueLine(TMessageQueItem item)
{
    m_Queue->QueueLine(std::move(item));
}

// Every queued line goes through RouteItem, then the batch's stale views are shown and a paint
// pass is requested. The connection resumes reading only after the whole batch has been handled.
void TfrmMClient::DrainQueue()
{
    m_Queue->DrainQueue(TLobbyQueue::TRouteEvent(this, &TfrmMClient::RouteItem));
    EndOfBatch();
    m_PaintPass->Request();
    if (m_Connection)
        m_Connection->ResumeReading();
}

bool TfrmMClient::InputBacklogged() const
{
    // False while no queue exists.
    return m_Queue && m_Queue->Backlogged();
}

// Options are saved and chat lines flushed before the stale captions, counts and grid, and the
// paced paints come last. The players, status and deferred paints are checked for null; the info
// paint and chat feed are not.
void TfrmMClient::EndOfBatch()
{
    SaveUnsavedOptions();
    m_ChatFeed->EndOfBatch();
    ShowStaleFriendsCaption();
    ShowStalePlayerCounts();
    ShowStalePlayersGrid();
    RefreshStaleView();
    // The information window's refresh is requested only when lines left something waiting for it.
    if (m_InfoWindow && m_InfoWindow->HasPending())
        m_InfoRefresh->Request();
    m_InfoPaint->Paint();
    if (m_PlayersPaint)
        m_PlayersPaint->Paint();
    if (m_StatusPaint)
        m_StatusPaint->Paint();
    if (m_DefersPaint)
        m_DefersPaint->Paint();
}

// Unlike EndOfBatch, this saves no options and runs no paced paints, and the information window's
// pending content is shown directly rather than through its refresh.
void TfrmMClient::ShowBeforeBox()
{
    // What is paced goes in now or by the timer, whose task the box's own message loop runs,
    // as it paints.
    m_ChatFeed->EndOfBatch();
    ShowStaleFriendsCaption();
    ShowStalePlayerCounts();
    ShowStalePlayersGrid();
    RefreshStaleView();
    if (m_InfoWindow)
        m_InfoWindow->ShowPending();
}

void TfrmMClient::ShowStaleFriendsCaption()
{
    // The flag is cleared first, so repeated calls update once until another line marks it stale
    // again.
    if (m_FriendsCaptionStale) {
        m_FriendsCaptionStale = false;
        UpdateFriendsCaption();
    }
}

void TfrmMClient::SaveUnsavedOptions()
{
    // Saved at most once per batch, however many server-list lines set the flag.
    if (!m_OptionsUnsaved)
        return;
    m_OptionsUnsaved = false;
    if (TOption* options = Options())
        options->Save();
}

void TfrmMClient::ShowStalePlayerCounts()
{
    if (m_PlayerCountsStale) {
        m_PlayerCountsStale = false;
        CountPlayersPerType();
    }
}

void TfrmMClient::RouteItem(TMessageQueItem& item)
{
    // A line with any other route is dropped.
    switch (item.Route) {
    case qrLobby:
        DispatchLobbyLine(item);
        break;
    case qrTables:
        ProcessTableCommand(item);
        break;
    case qrGame:
        ProcessGameCommand(item);
        break;
    default:
        break;
    }
}

void TfrmMClient::ProcessTableCommand(TMessageQueItem& item)
{
    // Table lines reach the loaded club panel together with their club; without a panel they are
    // lost.
    if (m_GamePanel)
        m_GamePanel->SendCommand(item.Text.CStr(), item.Club.CStr());
}

void TfrmMClient::ProcessGameCommand(TMessageQueItem& item)
{
    TGameProducer* producer = Producer();
    if (!producer)
        return;
    const AnsiString login = GetOwnLogin();
    // After log-in, game lines carry the sound setting and the parser's decimal text; before it
    // they go to ProcessCommand without them.
    if (LoggedIn())
        producer->HandleGameLine(item.Club, item.Room, item.Table, login, item.Text, IsSoundOn(),
                                 ParserDecimalText());
    else
        producer->ProcessCommand(item.Club, item.Room, item.Table, login, item.Text);
}

// List boundaries are matched first, some on the whole line and some on its first word. Then comes
// the handler chain: a handler that returns false lets the line continue, and a line nothing takes
// ends at OnOtherLine.
void TfrmMClient::DispatchLobbyLine(TMessageQueItem& item)
{
    const bcbAnsiString& text = item.Text;
    const bcbAnsiString& word = item.Word;

    // The end of the players list ends the phase and resumes sorting. It also swaps the login
    // window for the lobby when they are shown the wrong way round.
    if (text == "END_PLAYERS_LIST" || text == "END_ROOM_PLAYERS_LIST") {
        m_Phase = lpIdle;
        m_PlayersGrid->ResumeSort();
        if (LoginWindowVisible())
            ShowLoginWindow(false);
        if (!Visible())
            Show();
        return;
    }
    if (word == "END_GAMETYPES_LIST" || word == "END_ROOMS_LIST") {
        EndProgress();
        m_Phase = lpIdle;
        CountPlayersPerType();
        return;
    }
    // The grid is emptied and sorting is held off until the end line, so the list's rows are added
    // without re-sorting after each one.
    if (text == "PLAYER_LIST" || text == "ROOM_PLAYERS_LIST") {
        m_Phase = lpPlayers;
        m_PlayersGrid->Reset();
        m_PlayersGrid->SuspendSort();
        return;
    }
    if (word == "GAMETYPES_LIST") {
        CutWord(item.Text);
        // For example, "GAMETYPES_LIST 5" starts a progress of 5 steps, and each UPD_GAMETYPE line
        // advances it by one.
        BeginProgress(LenientInt(item.Text));
        m_Phase = lpGameTypes;
        return;
    }
    if (word == "CHAT_MSG" && OnChatMessage(item))
        return;
    if (word == "UPD_USER" && OnUpdUser(item))
        return;
    if (word == "USERS_COUNT" && OnUsersCount(item))
        return;
    if (word == "PLAYER_INFO_EX" && OnPlayerInfoEx(item))
        return;
    if (word == "END_PLAYER_INFO" && OnPlayerInfoEnd(item))
        return;
    // A line that the rating page does not take goes on: a lost end of its block silences nothing.
    if (m_Phase == lpPlayerInfo && m_InfoWindow &&
        m_InfoWindow->SendToPage(AnsiString(item.Text), AnsiString(item.Club)) != 0)
        return;
    if (word == "PLAYER_INFO") {
        OnPlayerInfo(item);
        return;
    }
    if (word == "SET_SELF_DATA") {
        ShowOwnInfoLater();
        return;
    }
    // USER_INFO matches none of the branches below, so after OnUserInfo it reaches OnOtherLine.
    if (word == "USER_INFO") {
        OnUserInfo(item);
        // Goes on down the chain to the general page.
    } else if (word == "UPD_USER_INFO_FLD") {
        if (m_InfoWindow)
            m_InfoWindow->SendToPage(AnsiString(item.Text), "__INFO");
        return;
    } else if (word == "UPD_GAMETYPE" && OnUpdGameType(item)) {
        return;
    } else if (word == "FR_DO" && OnFriendDo(item)) {
        return;
    } else if (word == "START_FR_LIST" && OnFriendsStart(item)) {
        return;
    } else if (word == "END_FR_LIST" && OnFriendsEnd(item)) {
        return;
    } else if (word == "FR" && OnFriend(item)) {
        return;
    } else if (word == "M_ERROR") {
        // For example, "M_ERROR 12:abc" yields code "12" and argument "abc", shown in a warning
        // box.
        CutWord(item.Text);
        bcbAnsiString code = CutFirst(item.Text, bcbAnsiString(":"));
        ShowServerMessage(code, item.Text, true);
        return;
    } else if (word == "START_RU") {
        CutWord(item.Text);
        BeginProgress(LenientInt(item.Text));
        m_InfoPanelBatch->BringUp(182, 182);
        return;
    } else if (word == "END_RU") {
        m_InfoPanelBatch->ShowTab(tsAllPlayers);
        EndProgress();
        return;
    } else if (word == "RU") {
        // Each listed user advances the loader by one step; the list's rows are not read here.
        m_Loader->Step(1);
        return;
    } else if (word == "RESPONCES_LIST") {
        OnResponsesList(item);
        return;
    } else if (word == "RESPONCE") {
        OnResponse(item);
        return;
    } else if (word == "END_RESPONCES_LIST") {
        EndProgress();
        return;
    } else if (word == "UPD_DEFER_PARTY") {
        OnUpdDeferParty(item);
        return;
    } else if (word == "DEFER_PARTY") {
        m_DefersGame.Reset();
        CutWord(item.Text);
        const int count = LenientInt(item.Text);
        m_DefersGame.SetTotal(count);
        BeginProgress(count);
        if (m_ShowDeferred || count != 0)
            m_InfoPanelBatch->BringUp(120, 127);
        return;
    } else if (word == "END_DEFER_PARTY") {
        EndProgress();
        m_InfoPanelBatch->ShowTab(tsDeferPartys);
        return;
    } else if (word == "PWD_CH" && OnPasswordChanged(item)) {
        return;
    } else if (word == "PHISICAL_PATH" && OnPhysicalPath(item)) {
        return;
    } else if (word == "NOTIFY" && OnNotify(item)) {
        return;
    } else if (word == "UPDATE_SERVERS_LIST" && OnUpdateServersList(item)) {
        return;
    }
    OnOtherLine(item);
}

// "CHAT_MSG t n hello" becomes "[t] n >>hello". Chat mode 2 hides every line, mode 1 hides
// non-friends, and the not-hear list always hides. Hidden lines still return true, so the chain
// stops. Shown lines are also broadcast to the game producer.
bool TfrmMClient::OnChatMessage(TMessageQueItem& item)
{
    CutWord(item.Text);
    const bcbAnsiString tag = CutWord(item.Text);
    const bcbAnsiString nick = CutWord(item.Text);
    TOption* options = Options();
    const int mode = options ? options->GetChatMode() : 0;
    if (mode == 2 || (mode == 1 && !m_UserLists.Friends.Contains(nick)) || m_UserLists.NotHear.Contains(nick))
        return true;
    const AnsiString line = "[" + AnsiString(tag) + "] " + AnsiString(nick) + " >>" + AnsiString(item.Text);
    AddChatLine(line);
    if (TGameProducer* producer = Producer())
        producer->Broadcast("GB_CHAT " + line);
    return true;
}

bool TfrmMClient::OnUpdUser(TMessageQueItem& item)
{
    // An enveloped line is consumed without change.
    if (item.Envelope)
        return true;
    TUserData record;
    const std::string_view line = ViewOf(item.Text);
    ParseUserRecord(record, m_DecimalText, CutTextWord(line, " ").rest);
    const bcbAnsiString& nick = record.Nick;

    // A friend's record is updated in both friend lists, and leaving removes him from the online
    // ones.
    if (m_UserLists.Friends.Contains(nick)) {
        if (record.Status == TUserData::stLeft)
            m_UserLists.OnlineFriends.Remove(nick);
        else
            m_UserLists.OnlineFriends.AddOrUpdate(record);
        m_UserLists.Friends.AddOrUpdate(record);
    }

    // A chat notice is made only for administrators and moderators: on leaving, or when
    // UpdatePlayer reports an arrival.
    const char* notice = nullptr;
    if (record.Status == TUserData::stLeft) {
        m_UserLists.RemovePlayer(nick);
        notice = "Ушел";
    } else if (m_UserLists.UpdatePlayer(record)) {
        notice = "Зашел";
    }
    if (notice && record.Role == TUserData::roAdmin)
        AddChatLine(AnsiString("[") + notice + " администратор '" + AnsiString(nick) + "']");
    else if (notice && record.Role == TUserData::roModerator)
        AddChatLine(AnsiString("[") + notice + " модератор '" + AnsiString(nick) + "']");

    // All three views are redrawn once at the end of the batch, not per line.
    m_FriendsCaptionStale = true;
    m_PlayerCountsStale = true;
    m_PlayersGridStale = true;
    return true;
}

bool TfrmMClient::OnUsersCount(TMessageQueItem& item)
{
    CutWord(item.Text);
    // The rest of the line after the command word is shown as the online count.
    m_StatusText->SetText("Игроков on-line: " + AnsiString(item.Text));
    return true;
}

bool TfrmMClient::OnUpdGameType(TMessageQueItem& item)
{
    m_Loader->Step(1);
    CutWord(item.Text);
    const bcbAnsiString name = CutWord(item.Text);
    // "UPD_GAMETYPE name DELETE" disconnects the club; any other remainder connects it.
    if (item.Text == "DELETE")
        OnClubDisconnected(name);
    else
        OnClubConnected(name);
    return true;
}

bool TfrmMClient::OnFriendDo(TMessageQueItem& item)
{
    CutWord(item.Text);
    const bcbAnsiString a = CutWord(item.Text);
    const bcbAnsiString nick = CutWord(item.Text);
    const bcbAnsiString b = CutWord(item.Text);
    // "FR_DO A nick Y" adds a friend and "FR_DO R nick Y" removes one. Any other combination
    // changes no list but still marks the caption stale.
    if (a == "A" && b == "Y") {
        AddFriend(m_UserLists.AllPlayers, m_UserLists.Friends, m_UserLists.OnlineFriends, nick);
    } else if (a == "R" && b == "Y") {
        m_UserLists.OnlineFriends.Remove(nick);
        m_UserLists.Friends.Remove(nick);
        // The grid depends on the friends list only while its friends filter is on.
        if (sbShowFriendsE->Down())
            m_PlayersGridStale = true;
    }
    m_FriendsCaptionStale = true;
    return true;
}

bool TfrmMClient::OnFriendsStart(TMessageQueItem&)
{
    // Showing any stale caption before the lists empty keeps it from depicting the half-received
    // list.
    ShowStaleFriendsCaption();
    m_UserLists.Friends.Clear();
    m_UserLists.OnlineFriends.Clear();
    return true;
}

bool TfrmMClient::OnFriendsEnd(TMessageQueItem&)
{
    m_FriendsCaptionStale = true;
    return true;
}

bool TfrmMClient::OnFriend(TMessageQueItem& item)
{
    // The caption shows the lists as the last line that refreshed it left them.
    ShowStaleFriendsCaption();
    CutWord(item.Text);
    const bcbAnsiString nick = CutWord(item.Text);
    AddFriend(m_UserLists.AllPlayers, m_UserLists.Friends, m_UserLists.OnlineFriends, nick);
    return true;
}

AnsiString TfrmMClient::ShowServerMessage(const AnsiString& code, const AnsiString& argument, bool box)
{
    const int number = StrToInt(code);
    char buffer[MessageTextSize];
    MessageText(number, buffer, argument.c_str());
    if (box)
        ShowMessageBox(Application->Handle(), buffer, ("Ошибка: №" + code).c_str(), MB_OK | MB_ICONWARNING);
    return buffer;
}

void TfrmMClient::OnUpdDeferParty(TMessageQueItem& item)
{
    CutWord(item.Text);
    Defer::TDeferUnit unit;
    // "UPD_DEFER_PARTY 7 d n O:a W:b" gives game 7 with players "a" (dsBack) and "b" (dsAwaited).
    // Any other state word leaves the player's default state.
    unit.Id = StrToInt(AnsiString(CutWord(item.Text)));
    unit.Date = CutWord(item.Text);
    unit.DaysLeft = CutWord(item.Text);
    unit.ClubName = ClubTitle(item.Club);
    unit.Club = item.Club;
    unit.Room = item.Room;
    unit.Table = item.Table;
    for (bcbAnsiString player = CutWord(item.Text); !player.IsEmpty(); player = CutWord(item.Text)) {
        Defer::TDeferUser user;
        const bcbAnsiString state = CutFirst(player, bcbAnsiString(":"));
        if (state == "O")
            user.State = Defer::dsBack;
        else if (state == "W")
            user.State = Defer::dsAwaited;
        user.Nick = player;
        unit.Players.push_back(user);
    }
    m_DefersGame.Update(unit);
    m_Loader->Step(1);
    m_InfoPanelBatch->BringUp(182, 182);
    m_InfoPanelBatch->ShowTab(tsDeferPartys);
}

bool TfrmMClient::OnPasswordChanged(TMessageQueItem&)
{
    // The password chosen is saved once: a later confirmation brings no older one back.
    if (m_UserLists.HasPendingPassword()) {
        ApplyNewPassword(m_UserLists.PendingPassword());
        m_UserLists.ClearPendingPassword();
    }
    return true;
}

bool TfrmMClient::OnPhysicalPath(TMessageQueItem& item)
{
    // An empty path restores the saved place; otherwise the path waits for OnClubConnected to hand
    // it to the matching club's panel.
    CutWord(item.Text);
    if (item.Text.IsEmpty())
        LoadPlace();
    else
        m_RoomPath.SetText(item.Text);
    return true;
}

bool TfrmMClient::OnNotify(TMessageQueItem& item)
{
    CutWord(item.Text);
    const bcbAnsiString kind = CutWord(item.Text);
    // Only kind "C" reaches the chat; other notifications are consumed silently.
    if (kind == "C")
        AddChatLine("[" + AnsiString(item.Text) + "]");
    return true;
}

bool TfrmMClient::OnUpdateServersList(TMessageQueItem& item)
{
    CutWord(item.Text);
    bcbAnsiString address = CutWord(item.Text);
    // For example, "UPDATE_SERVERS_LIST host:2000" splits into the host and "2000". The line
    // returns true even when nothing is saved.
    const bcbAnsiString host = CutFirst(address, bcbAnsiString(":"));
    TOption* options = Options();
    // An address that does not parse is not saved: the next start would find no server.
    int port = 0;
    if (!options || !ParseServerAddress(host, address, port))
        return true;
    options->SetHost(AnsiString(host));
    options->SetPort(port);
    // The options file is written by SaveUnsavedOptions at the end of the batch.
    m_OptionsUnsaved = true;
    return true;
}
