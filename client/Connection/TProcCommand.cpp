/*
 * Takes each server line apart and decides what happens to it. An optional SERVER_RESPONCE
 * envelope carries club, room and table. PING, PING_TIME and SHUTDOWN are handled at once, at any
 * stage of the log-in. After the log-in, DECIMAL_POINT updates the separator and every other line
 * goes, with its route, onto the lobby's queue. Before the log-in, lines are handshake replies
 * that move loginState_ on and post steps to the login window.
 */
#include "Connection/TProcCommand.h"
#include "Connection/ILobbyLink.h"
#include "Connection/ILoginWindow.h"
#include "Connection/TConnectServer.h"
#include "Login/LoginMessages.h"
#include "TextScan/TextScan.h"
#include "Watchdog/TServerWatchdog.h"
#include "bcbAnsiString/StrUtils.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Command words whose lines go to the tables route.
const char* const TableWords[] = {"UPD_TABLE", "UPD_DEAL", "TABLES_LIST", "END_TABLES_LIST",
                                  "TABLE_CMD", "END_ROOMS_LIST", "UPD_ROOM", "ROOMS_LIST"};
// Command words whose lines go to the lobby route even when they arrive inside an envelope.
const char* const LobbyWords[] = {"END_ROOM_PLAYERS_LIST", "ROOM_PLAYERS_LIST", "UPD_USER", "DEFER_PARTY",
                                  "END_DEFER_PARTY", "UPD_DEFER_PARTY", "RESTORE_DEFER_PARTY", "M_ERROR",
                                  "PLAYER_INFO", "PLAYER_INFO_EX", "END_PLAYER_INFO", "PL"};

template <size_t N>
bool IsOneOf(const bcbAnsiString& word, const char* const (&words)[N])
{
    for (const char* w : words)
        if (word == w)
            return true;
    return false;
}

// The leading integer of a "PING_TIME" argument (0 when there is none), within what the
// watchdog's timer can hold.
int PingSeconds(const bcbAnsiString& text)
{
    // A text with no leading number gives 0, which the watchdog treats as no timer.
    return static_cast<int>(ReadTextNumber(text.CStr(), INT_MIN, TServerWatchdog::MaxSeconds).value);
}

bcbAnsiString SystemDecimalSeparator()
{
    // Starts empty, so a failed locale query yields an empty separator.
    char buffer[10] = "";
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, buffer, sizeof buffer);
    return bcbAnsiString(buffer);
}

}

TProcCommand::TProcCommand(TConnectServer* connection)
    : connection_(connection), decimalText_(SystemDecimalSeparator())
{
}

bool TProcCommand::Send(const bcbAnsiString& text)
{
    return connection_ && connection_->Send(text, true);
}

TQueRoute TProcCommand::RouteOf(const TMessageQueItem& item)
{
    // A line without an envelope always goes to the lobby. Enveloped lines go to tables or lobby
    // by word, and a chat message with table "-" is the lobby's chat. Everything else goes to the
    // game.
    if (!item.Envelope)
        return qrLobby;
    if (IsOneOf(item.Word, TableWords))
        return qrTables;
    if (IsOneOf(item.Word, LobbyWords) || (item.Word == "CHAT_MSG" && item.Table == "-"))
        return qrLobby;
    return qrGame;
}

void TProcCommand::ProcessLine(std::string_view line)
{
    // The words are cut off a view: a long line is copied once, into the item's text.
    std::string_view work = line;
    TMessageQueItem item;
    std::string_view probe = work;
    // A copy is probed so that, without the envelope word, work still holds the whole line.
    if (CutWordOff(probe) == "SERVER_RESPONCE") {
        work = probe;
        item.Envelope = true;
        item.Club = TextOfView(CutWordOff(work));
        item.Room = TextOfView(CutWordOff(work));
        item.Table = TextOfView(CutWordOff(work));
    } else {
        // Lines without an envelope get "-" for club, room and table, the same placeholder
        // enveloped lines use.
        item.Club = item.Room = item.Table = "-";
    }
    item.Text = TextOfView(work);
    std::string_view rest = work;
    // Word is taken from a copy, so work and Text both still begin with the command word.
    item.Word = TextOfView(CutWordOff(rest));

    ILobbyLink* lobby = connection_->Lobby();
    // Only the exact text "PING" is answered. Each answer re-arms the watchdog with the interval
    // last received from PING_TIME.
    if (lobby && lobby->IsLinkAlive() && item.Text == "PING") {
        Send("PONG");
        ArmWatchdog(connection_->GetPingTime());
        return;
    }
    if (item.Word == "PING_TIME") {
        // Skips the command word, so the next cut yields the seconds argument.
        CutWordOff(work);
        int seconds = PingSeconds(TextOfView(CutWordOff(work)));
        connection_->SetPingTime(seconds);
        ArmWatchdog(seconds);
        return;
    }
    if (item.Word == "SHUTDOWN") {
        // From "SHUTDOWN 5 Restart soon", the first cut drops the word, the second gives code 5,
        // and "Restart soon" stays as the notice text.
        CutFirst(item.Text, " ");
        int code = TextToInt(CutFirst(item.Text, " "));
        connection_->ShutdownNoticed();
        if (ILoginWindow* login = connection_->LoginWindow())
            login->SetShutdownText(AnsiString(item.Text));
        PostToLogin(WM_SERVER_SHUTDOWN, static_cast<WPARAM>(code));
        return;
    }
    // DECIMAL_POINT and queued lines are taken only after PROTOCOL_OK; before that, every other
    // line is read as a handshake reply.
    if (loginState_ == lsLoggedIn) {
        if (item.Word == "DECIMAL_POINT") {
            CutFirst(item.Text, " ");
            decimalText_ = item.Text;
            if (lobby)
                lobby->SetDecimalText(decimalText_);
            return;
        }
        item.Route = RouteOf(item);
        if (lobby)
            lobby->QueueLine(std::move(item));
        return;
    }
    // Unknown replies are ignored, and USER_OK posts its step without changing the state.
    HandshakeReply(item.Text);
}

void TProcCommand::HandshakeReply(const bcbAnsiString& text)
{
    if (text == "USER_OK") {
        PostToLogin(WM_LOGIN_STEP, LoginStepUserOk);
    } else if (text == "PASSWORD_OK") {
        loginState_ = lsPasswordOk;
        PostToLogin(WM_LOGIN_STEP, LoginStepPasswordOk);
    } else if (text == "PROTOCOL_OK") {
        loginState_ = lsLoggedIn;
        PostToLogin(WM_LOGIN_STEP, LoginStepProtocolOk);
    }
}

void TProcCommand::ArmWatchdog(int seconds)
{
    if (ILobbyLink* lobby = connection_->Lobby())
        lobby->ArmWatchdog(seconds);
}

void TProcCommand::PostToLogin(UINT message, WPARAM wParam)
{
    if (ILoginWindow* login = connection_->LoginWindow())
        PostMessageA(login->LoginHandle(), message, wParam, 0);
}
