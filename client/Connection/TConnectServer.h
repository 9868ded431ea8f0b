#pragma once
#include "Connection/GameServerExcept.h"
#include "Connection/TProcCommand.h"
#include "Login/ILoginConnection.h"
#include "Statistic/TZarvoStatistic.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/ScktComp.h"
#include "vcl/SyncObjs.h"
#include <memory>
#include <string>
#include <string_view>

class ILobbyLink;
class ILoginWindow;

// The client's one connection to the game server: drives the login window's socket
// component, writes lines under a lock, cuts the received bytes into lines for the parser
// and keeps the connection statistics.
class TConnectServer : public ILoginConnection {
public:
    // Binds the login window's socket component.
    explicit TConnectServer(ILoginWindow* login);
    ~TConnectServer() override;
    TConnectServer(const TConnectServer&) = delete;
    TConnectServer& operator=(const TConnectServer&) = delete;

    // The lobby window, made after the connection.
    void SetLobby(ILobbyLink* lobby) { lobby_ = lobby; }
    ILobbyLink* Lobby() const { return lobby_; }
    ILoginWindow* LoginWindow() const { return login_; }
    TProcCommand* Processor() const { return processor_.get(); }
    TZarvoStatistic& Statistics() override { return statistic_; }
    TGameProducer& GameProducer() override { return processor_->Producer(); }

    // Takes the login window's socket component and binds its events to this connection.
    void BindSocket();
    // Opens the connection to the host and port of the settings; the outcome arrives later.
    void Connect() override;
    // True from the opening of a connection until it ends.
    bool IsOpen() const { return socket_ && socket_->Active(); }
    // Closes the connection, saying "LOGOUT" first when logged in and the link is watched.
    void Disconnect() override;
    // Writes the line (and an LF) to the server. A line written while the connection is
    // closed is dropped without a word: the result is then false.
    bool Send(const bcbAnsiString& line, bool addLineFeed);
    void SendLine(const AnsiString& line) override { Send(line, true); }
    // Reads what the socket holds when a read was held back for the lobby's backlog.
    void ResumeReading();

    void SendPassword() override;
    void SendProtocol() override;
    void FetchPlayers() override;
    void FetchGameTypes() override;
    void GetFriendsList() override;
    void FetchDeferredParties() override;
    void GetUserInfoById(const bcbAnsiString& id);

    // The name shown for a club word.
    bcbAnsiString GetClubTitle(const bcbAnsiString& club) const;

    // Seconds between the server's pings; -1 until "PING_TIME".
    int GetPingTime() const { return pingTime_; }
    void SetPingTime(int seconds) { pingTime_ = seconds; }
    // The server has announced that it ends this connection.
    void ShutdownNoticed() { shutdownNoticed_ = true; }

    // Cuts received bytes into lines and hands each to the parser; the unfinished rest stays
    // pending for the next bytes. A line that the parser fails on is reported in the login
    // window's log, and so is a line longer than MaxLineLength, which is dropped.
    void TakeReceived(const char* data, int count);

    static const int MaxLineLength = 1 << 20;

    void OnConnect(TObject* Sender, TCustomWinSocket* Socket);
    void OnError(TObject* Sender, TCustomWinSocket* Socket, TErrorEvent& ErrorEvent, int& ErrorCode);
    void OnDisconnect(TObject* Sender, TCustomWinSocket* Socket);
    void OnRead(TObject* Sender, TCustomWinSocket* Socket);
    void OnSent(TObject* Sender, TCustomWinSocket* Socket, int Count);

private:
    static const int ReceiveBufferSize = 4096;
    // What one read event takes at most before the window's other messages have their turn.
    static const int MaxReadPerEvent = 64 * 1024;

    ILoginWindow* login_;
    ILobbyLink* lobby_ = nullptr;
    TClientSocket* socket_ = nullptr;
    // Drops the over-long unfinished line; the rest of it up to its LF goes too.
    void DropLongLine();
    // The line without the CRs at its ends goes to the parser.
    void ProcessLine(std::string_view line);

    // Keeps its storage between reads: a long line spread over many reads is not copied into
    // a new buffer at each of them.
    std::string pending_;
    int consumed_ = 0; // characters at the start of pending_ already cut into lines
    int scanned_ = 0;  // characters of pending_ already known to hold no LF
    bool discarding_ = false; // within an over-long line, up to its LF
    char receiveBuffer_[ReceiveBufferSize];
    TCriticalSection sendLock_;
    bcbAnsiString sendBuffer_;
    int pingTime_ = -1;
    TZarvoStatistic statistic_;
    std::unique_ptr<TProcCommand> processor_;
    unsigned connection_ = 0; // counts openings, so that framing stops when one begins
    bool reading_ = false;
    bool readHeld_ = false; // a read event left the bytes in the socket for the lobby's backlog
    bool closing_ = false;
    bool shutdownNoticed_ = false;
};
