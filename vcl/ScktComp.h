#pragma once
#include "vcl/Classes.h"
#include "vcl/SysUtils.h"
#include <winsock2.h>
#include <string>

// A socket call that failed before a connection could be started (name lookup, socket creation).
class ESocketError : public Exception {
public:
    using Exception::Exception;
};

enum TClientType { ctNonBlocking, ctBlocking };

// What a socket error event is about.
enum TErrorEvent { eeGeneral, eeSend, eeReceive, eeConnect, eeDisconnect, eeAccept };

class TCustomWinSocket;
using TSocketNotifyEvent = TClosure<TObject*, TCustomWinSocket*>;
using TSocketErrorEvent = TClosure<TObject*, TCustomWinSocket*, TErrorEvent&, int&>;
// Count bytes of what was handed to the socket have left for the network.
using TSocketSentEvent = TClosure<TObject*, TCustomWinSocket*, int>;

class TClientSocket;

// The connection of a client socket: reading and writing.
class TCustomWinSocket {
public:
    explicit TCustomWinSocket(TClientSocket* owner) : owner_(owner) {}
    TCustomWinSocket(const TCustomWinSocket&) = delete;
    TCustomWinSocket& operator=(const TCustomWinSocket&) = delete;

    // Reads up to count bytes: the number read, 0 when nothing is waiting or the peer has
    // closed, -1 after a failure (reported through the error event) or without a connection.
    int ReceiveBuf(void* buffer, int count);
    // Bytes waiting to be read.
    int ReceiveLength() const;
    // Takes the bytes to send: what the network does not take at once is kept and sent when
    // the socket is writable again. Returns count, or -1 without an open socket.
    int SendBuf(const void* buffer, int count);
    int SendText(const AnsiString& text);
    // Bytes taken but not yet sent.
    int PendingSend() const { return static_cast<int>(outgoing_.size() - outgoingSent_); }
    bool Connected() const;
    SOCKET SocketHandle() const;

private:
    friend class TClientSocket;
    // Sends what the network takes now; the error code of a failure, 0 otherwise.
    int Flush();
    void ClearOutgoing();

    TClientSocket* owner_;
    std::string outgoing_;
    size_t outgoingSent_ = 0;
};

// Non-blocking TCP client over Winsock. Its events arrive as window messages of a hidden
// window of its own (WSAAsyncSelect), so they run on the thread that made the component.
class TClientSocket : public TComponent {
public:
    explicit TClientSocket(TComponent* AOwner);
    ~TClientSocket() override;

    // Server by name (looked up when the socket opens) or, when Host is empty, by address.
    AnsiString Host;
    AnsiString Address;
    int Port = 0;
    TClientType ClientType = ctNonBlocking;

    // Open: starts the connection; the outcome arrives through OnConnect or OnError.
    // ESocketError when the host cannot be resolved or no socket can be made.
    void Open();
    // Sends what is still kept (for a short while at most) and closes; OnDisconnect follows
    // when the connection had been made.
    void Close();
    bool Active() const { return handle_ != INVALID_SOCKET; }
    void SetActive(bool active);

    TCustomWinSocket* Socket() { return &socket_; }

    TSocketNotifyEvent OnConnect;
    TSocketNotifyEvent OnDisconnect;
    TSocketNotifyEvent OnRead;
    TSocketErrorEvent OnError;
    TSocketSentEvent OnSent;

private:
    friend class TCustomWinSocket;
    static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void SocketMessage(UINT msg, SOCKET s, int event, int error);
    void Connected();
    void ReadReady();
    void PeerClosed(int error);
    // Reports the error and drops the connection without a disconnect event.
    void Fail(TErrorEvent kind, int error);
    // The same for a failure met inside a caller's send: the error event follows from the
    // window procedure, outside whatever the caller holds.
    void FailLater(TErrorEvent kind, int error);
    void LateFailure(unsigned generation, TErrorEvent kind, int error);
    void FlushOutgoing();
    // Closes the handle without any event; true when the connection had been made.
    bool Release();
    void Sent(int count);

    HWND window_ = nullptr;
    SOCKET handle_ = INVALID_SOCKET;
    UINT message_ = 0;
    unsigned generation_ = 0;
    bool connected_ = false;
    bool winsock_ = false;
    TCustomWinSocket socket_;
};
