/*
 * Runs one game-server connection through the login window's socket component. Connect opens it,
 * and the socket's events report the outcome to the login window. OnRead pulls bytes in bounded
 * chunks, and TakeReceived cuts them at LF into lines for TProcCommand. The connection_ counter,
 * raised by each Connect, lets the read and framing loops stop when a line handler opens a new
 * connection. Writes and the sent-byte count share sendLock_. Reading pauses while the lobby
 * reports a backlog and restarts only through ResumeReading.
 */
#include "Connection/TConnectServer.h"
#include "Connection/ILobbyLink.h"
#include "Connection/ILoginWindow.h"
#include "Option/TOption.h"
#include "ExceptionText/ExceptionText.h"
#include "StrResource/TStrResource.h"
#include "TFlagScope/TFlagScope.h"
#include "TSectionLock/TSectionLock.h"
#include "vcl/MessageBox.h"
#include <cstring>
#include <ctime>

namespace {

const char NoInternetText[] = "Нет выхода в Интернет";
const char LongLineText[] = "Строка сервера длиннее 1 МБ отброшена";

// Maps a socket error kind to the text shown in the login window's log; an unlisted kind gives an
// empty text.
const char* ErrorKindText(TErrorEvent kind)
{
    switch (kind) {
    case eeGeneral:
        return "Неизвестная ошибка сокета";
    case eeSend:
        return "Ошибка при записи в сокет";
    case eeReceive:
        return "Ошибка при чтении из сокета";
    case eeConnect:
        return "Сервер отсутствует. Повторите попытку позже.";
    case eeDisconnect:
        return "Связь с сервером оборвалась";
    case eeAccept:
        return "Ошибка сокета при подключении нового клиента";
    }
    return "";
}

}

TConnectServer::TConnectServer(ILoginWindow* login)
    : login_(login), processor_(new TProcCommand(this))
{
    BindSocket();
}

// Clears every socket handler, because the component outlives this object and must not call back
// into it.
TConnectServer::~TConnectServer()
{
    if (socket_) {
        socket_->OnConnect = nullptr;
        socket_->OnError = nullptr;
        socket_->OnDisconnect = nullptr;
        socket_->OnRead = nullptr;
        socket_->OnSent = nullptr;
    }
}

// Does nothing more without a login window or socket; Connect, Disconnect and Send then throw
// GS_BadPointerSocket.
void TConnectServer::BindSocket()
{
    socket_ = login_ ? login_->ClientSocket() : nullptr;
    if (!socket_)
        return;
    socket_->OnConnect = TSocketNotifyEvent(this, &TConnectServer::OnConnect);
    socket_->OnError = TSocketErrorEvent(this, &TConnectServer::OnError);
    socket_->OnDisconnect = TSocketNotifyEvent(this, &TConnectServer::OnDisconnect);
    socket_->OnRead = TSocketNotifyEvent(this, &TConnectServer::OnRead);
    socket_->OnSent = TSocketSentEvent(this, &TConnectServer::OnSent);
}

// Returns at once while a connection is active, so a second Connect keeps the current one and its
// pending text.
void TConnectServer::Connect()
{
    if (!socket_)
        throw GS_BadPointerSocket();
    if (socket_->Active())
        return;
    // A new attempt starts the handshake from the beginning, whatever the last connection reached.
    processor_->SetLoginState(lsNone);
    // Text left over from an earlier connection never starts a line of this one.
    ++connection_;
    readHeld_ = false;
    pending_.clear();
    consumed_ = 0;
    scanned_ = 0;
    discarding_ = false;
    shutdownNoticed_ = false;
    // Host and port are read from the settings at each attempt, so changed settings take effect on
    // the next Connect.
    socket_->Host = login_->Option().GetHost();
    socket_->Port = login_->Option().GetPort();
    try {
        socket_->Open();
    } catch (...) {
        ShowMessageBox(login_->LoginHandle(), NoInternetText, "TConnectServer::Connect: Информация",
                       MB_OK | MB_ICONINFORMATION);
        // closing_ marks the close as made here, so a disconnect event raised during Close is not
        // taken as a lost server.
        closing_ = true;
        socket_->Close();
        closing_ = false;
        // No socket event follows a connection that never started: the attempt ends here.
        login_->ReportConnectionEnd(NoInternetText);
    }
}

void TConnectServer::Disconnect()
{
    if (!socket_)
        throw GS_BadPointerSocket();
    if (!socket_->Active())
        return;
    // LOGOUT is sent only after a completed log-in while the lobby watches the link. It goes out
    // before the close, while the socket is still active.
    if (lobby_ && lobby_->IsLinkAlive() && processor_->IsLoggedIn())
        Send("LOGOUT", true);
    processor_->SetLoginState(lsNone);
    closing_ = true;
    socket_->Close();
    closing_ = false;
}

bool TConnectServer::Send(const bcbAnsiString& line, bool addLineFeed)
{
    // Held for the whole write: sendBuffer_ is shared, and OnSent updates the statistics under the
    // same lock.
    TSectionLock lock(sendLock_);
    if (!socket_)
        throw GS_BadPointerSocket();
    if (!socket_->Active())
        return false; // dropped: the connection's end has been reported already
    sendBuffer_ = line;
    if (addLineFeed)
        sendBuffer_ += bcbAnsiString('\n');
    // A negative result from SendText counts as a failure; any other count, even a partial one,
    // counts as sent.
    return socket_->Socket()->SendText(sendBuffer_) >= 0;
}

void TConnectServer::OnSent(TObject*, TCustomWinSocket*, int Count)
{
    TSectionLock lock(sendLock_);
    statistic_.SentBytes += static_cast<uint32_t>(Count);
}

void TConnectServer::SendPassword()
{
    Send(bcbAnsiString("PASSWORD ") + bcbAnsiString(login_->Option().GetPassword()), true);
}

void TConnectServer::SendProtocol()
{
    Send(bcbAnsiString("PROTOCOL ") + bcbAnsiString(login_->Option().GetVersion()), true);
}

void TConnectServer::FetchPlayers()
{
    Send("FETCH_ALL_PLAYERS ", true);
}

void TConnectServer::FetchGameTypes()
{
    Send("FETCH_ALL_GAMETYPES", true);
}

void TConnectServer::GetFriendsList()
{
    Send("GET_FR_LIST", true);
}

void TConnectServer::FetchDeferredParties()
{
    Send("FETCH_ALL_DEFER_PARTY", true);
}

void TConnectServer::GetUserInfoById(const bcbAnsiString& id)
{
    Send(bcbAnsiString("GET_USER_INFO_ID ") + id, true);
}

// An empty club word is the hall; without a lobby the raw word is shown instead of a dictionary
// title.
bcbAnsiString TConnectServer::GetClubTitle(const bcbAnsiString& club) const
{
    if (club.IsEmpty())
        return "Холл";
    if (!lobby_)
        return club;
    return lobby_->ClubDictionary().Lookup(1, club);
}

void TConnectServer::OnConnect(TObject*, TCustomWinSocket*)
{
    login_->AddLogLine("Соединение установлено...");
    if (login_->Option().GetNewPlayer()) {
        Send(bcbAnsiString("CUSER ") + bcbAnsiString(login_->Option().GetLogin()), true);
        login_->AddLogLine("Регистрация нового игрока...");
    } else {
        Send(bcbAnsiString("USER ") + bcbAnsiString(login_->Option().GetLogin()), true);
        login_->AddLogLine("Проверка имени пользователя и пароля...");
    }
    // The statistics record the moment the socket connected, before any reply to USER or CUSER
    // arrives.
    statistic_.ConnectTime = std::time(nullptr);
    statistic_.Proxy = 0;
    statistic_.KeepAlive = 1;
}

// A dropped link in the lobby's time makes the lobby reset and ask to reconnect. Every error also
// ends the attempt in the login window's log, as "code: text".
void TConnectServer::OnError(TObject*, TCustomWinSocket*, TErrorEvent& ErrorEvent, int& ErrorCode)
{
    if (ErrorEvent == eeDisconnect && lobby_)
        lobby_->ServerLost();
    login_->ReportConnectionEnd(IntToStr(ErrorCode) + ": " + ErrorKindText(ErrorEvent));
    // Zeroing ErrorCode tells the socket component the error was handled, so it raises no
    // exception of its own.
    ErrorCode = 0;
}

void TConnectServer::OnDisconnect(TObject*, TCustomWinSocket*)
{
    // The server has ended the session after its notice: the log-in is over.
    if (shutdownNoticed_)
        processor_->SetLoginState(lsNone);
    login_->ReportConnectionEnd("Отключение от сервера");
    // The byte counters start again from zero for the next connection.
    statistic_.ReceivedBytes = 0;
    statistic_.SentBytes = 0;
    // A server that ends a completed log-in without notice is lost, as when it falls silent.
    if (!closing_ && !shutdownNoticed_ && processor_->IsLoggedIn() && lobby_)
        lobby_->ServerLost();
}

// Reads at most MaxReadPerEvent bytes per event. For example, 100 KB waiting in the socket is read
// as 64 KB now, with the rest arriving through the next read event.
void TConnectServer::OnRead(TObject*, TCustomWinSocket* Socket)
{
    // Guards against re-entry: a line handler that pumps messages can raise another read event
    // while this loop runs.
    if (reading_)
        return; // the read loop below is running and takes these bytes too
    TFlagScope reading(reading_);
    // Taken before reading, so a Connect made by a handled line stops this loop before it reads
    // the new connection's bytes into stale state.
    unsigned connection = connection_;
    // Bytes left in the socket bring another read event: a server that sends without a pause
    // does not keep the window's thread here. Nor are lines read faster than the lobby handles
    // them: bytes left unread bring no read event, and the lobby resumes the reading.
    for (int taken = 0; taken < MaxReadPerEvent;) {
        if (lobby_ && lobby_->InputBacklogged()) {
            // The flag lets ResumeReading know a read event was skipped, since no further event
            // comes for bytes already waiting.
            readHeld_ = true;
            break;
        }
        // One byte is left free for the terminating zero written next.
        int n = Socket->ReceiveBuf(receiveBuffer_, ReceiveBufferSize - 1);
        if (n <= 0)
            break;
        receiveBuffer_[n] = '\0';
        TakeReceived(receiveBuffer_, n);
        taken += n;
        if (connection != connection_)
            break;
    }
}

// Called by the lobby after its backlog clears. It repeats the skipped read, but only if one was
// held and the socket is still open.
void TConnectServer::ResumeReading()
{
    if (!readHeld_)
        return;
    readHeld_ = false;
    if (socket_ && socket_->Active())
        OnRead(nullptr, socket_->Socket());
}

// Trace: pending "C" left over with consumed_ 3 is compacted first; appending "D\n" gives "CD\n",
// and the search from scanned_ 1 finds the LF at 2, so the line "CD" is handed on.
void TConnectServer::TakeReceived(const char* data, int count)
{
    // Inside a dropped over-long line, bytes up to and including the next LF are thrown away. A
    // chunk with no LF is thrown away whole.
    if (discarding_) {
        const void* lf = std::memchr(data, '\n', count);
        if (!lf)
            return;
        discarding_ = false;
        const int skipped = static_cast<int>(static_cast<const char*>(lf) - data) + 1;
        data += skipped;
        count -= skipped;
    }
    // Lines already cut are erased only now, at the start of the next call. While the loop runs,
    // pending_ is never changed, so text stays a valid pointer.
    if (consumed_ > 0) {
        pending_.erase(0, consumed_);
        scanned_ -= consumed_;
        consumed_ = 0;
    }
    pending_.append(data, count);
    unsigned connection = connection_;
    const char* text = pending_.c_str();
    const int length = static_cast<int>(pending_.size());
    for (;;) {
        // Only the part not yet scanned is searched, so a long line spread over many reads is
        // scanned once rather than from its start at every read.
        const void* lf = std::memchr(text + scanned_, '\n', length - scanned_);
        if (!lf)
            break;
        const int end = static_cast<int>(static_cast<const char*>(lf) - text);
        const int lineStart = consumed_;
        // Cut before the line is handled: a parser that fails leaves the framing right.
        scanned_ = end + 1;
        consumed_ = end + 1;
        if (end == lineStart)
            continue; // an empty line
        // A complete line over the limit is reported and skipped, but its bytes do not count as
        // received.
        if (end - lineStart > MaxLineLength) {
            login_->AddLogLine(LongLineText);
            continue;
        }
        statistic_.ReceivedBytes += static_cast<uint32_t>(end - lineStart);
        ProcessLine(std::string_view(text + lineStart, static_cast<size_t>(end - lineStart)));
        // A line that reopened the connection has cleared pending_, so text is dangling; returning
        // at once is required.
        if (connection != connection_)
            return; // a new connection began while the line was handled
    }
    // Everything is now scanned and holds no LF, so the next call searches only the new bytes.
    scanned_ = length;
    // An unfinished tail longer than the limit is dropped now, so pending_ cannot grow without
    // bound while waiting for its LF.
    if (length - consumed_ > MaxLineLength)
        DropLongLine();
}

void TConnectServer::ProcessLine(std::string_view line)
{
    // Strips CRs at both ends: "\rPING\r\r" reaches the parser as "PING". CRs inside the line
    // stay.
    while (!line.empty() && line.front() == '\r')
        line.remove_prefix(1);
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    try {
        processor_->ProcessLine(line);
    } catch (...) {
        login_->AddLogLine("Строка сервера не обработана: " + CurrentExceptionText("неизвестная ошибка"));
    }
}

void TConnectServer::DropLongLine()
{
    login_->AddLogLine(LongLineText);
    pending_.clear();
    consumed_ = 0;
    scanned_ = 0;
    // Further bytes are discarded until an LF, which ends the dropped line.
    discarding_ = true;
}
