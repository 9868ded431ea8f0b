/*
 * Runs a non-blocking TCP client whose Winsock notices arrive as messages to a hidden message-only
 * window. Open resolves the server, makes the socket, takes a fresh message number from the
 * generation counter and starts the connect. WindowProc routes each notice to SocketMessage, which
 * raises OnConnect, OnRead, OnSent, OnError and OnDisconnect. Outgoing bytes collect in the
 * TCustomWinSocket buffer, and Flush sends them whenever the socket takes more. Once a handle is
 * stored, only Release closes it, and Close, Fail, FailLater, PeerClosed and the destructor all go
 * through it.
 */
#include "vcl/ScktComp.h"
#include "vcl/MessageBox.h"
#include <ws2tcpip.h>
#include <algorithm>

namespace {

// Each opening of the socket has a message number of its own, so that notices still queued
// for an earlier socket (whose handle value may be reused) are told apart.
const UINT WM_SOCKET_FIRST = WM_APP;
// Message numbers run from WM_APP to WM_APP + 0x3FFE: generation 1 gives WM_APP + 1, generation
// 0x3FFF gives WM_APP again, so numbers repeat after 0x3FFF openings.
const UINT SocketMessageCount = 0x3FFF;
// A send failure found while a caller was writing, reported from the window procedure:
// wParam the socket's generation, lParam the error kind (low word) and code (high word).
const UINT WM_SOCKET_FAILED = WM_USER + 1;
const char* const SocketWindowClass = "ZarvoSocketWindow";
// How long Close waits for the network to take what is still kept.
const DWORD CloseSendTimeoutMs = 2000;

// Errors of a send or receive that mean the connection itself is gone.
bool IsConnectionLost(int error)
{
    // WSAETIMEDOUT and the others here make the caller report a disconnect rather than a send or
    // receive error.
    switch (error) {
    case WSAECONNRESET:
    case WSAECONNABORTED:
    case WSAENETRESET:
    case WSAESHUTDOWN:
    case WSAENOTCONN:
    case WSAETIMEDOUT:
        return true;
    default:
        return false;
    }
}

void RegisterWindowClass()
{
    // The class keeps DefWindowProcA; each TClientSocket installs its own procedure only after
    // storing its pointer, so creation messages never reach WindowProc.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = SocketWindowClass;
    RegisterClassA(&wc);
    registered = true;
}

}

// --- TCustomWinSocket ---

bool TCustomWinSocket::Connected() const
{
    return owner_->connected_;
}

SOCKET TCustomWinSocket::SocketHandle() const
{
    return owner_->handle_;
}

int TCustomWinSocket::ReceiveLength() const
{
    // Gives 0 when nothing waits, when the query fails and when there is no connection alike.
    u_long waiting = 0;
    if (!owner_->connected_ || ioctlsocket(owner_->handle_, FIONREAD, &waiting) != 0)
        return 0;
    return static_cast<int>(waiting);
}

int TCustomWinSocket::ReceiveBuf(void* buffer, int count)
{
    if (!owner_->connected_)
        return -1;
    // recv returning 0 means the peer closed; it is passed on as 0, the same as WSAEWOULDBLOCK.
    int n = recv(owner_->handle_, static_cast<char*>(buffer), count, 0);
    if (n >= 0)
        return n;
    int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK)
        return 0;
    // Fail releases the socket before OnError runs, so connected_ is already false when the
    // reader's handler returns.
    owner_->Fail(IsConnectionLost(error) ? eeDisconnect : eeReceive, error);
    return -1;
}

int TCustomWinSocket::SendBuf(const void* buffer, int count)
{
    // Bytes are taken while the connect is still pending; they wait in outgoing_ until Connected
    // flushes them.
    if (!owner_->Active())
        return -1;
    outgoing_.append(static_cast<const char*>(buffer), count);
    if (owner_->connected_) {
        int error = Flush();
        // FailLater keeps the error event out of the caller's SendBuf: the handle is released now,
        // and count is still returned.
        if (error != 0)
            owner_->FailLater(IsConnectionLost(error) ? eeDisconnect : eeSend, error);
    }
    return count;
}

int TCustomWinSocket::SendText(const AnsiString& text)
{
    return SendBuf(text.c_str(), text.Length());
}

int TCustomWinSocket::Flush()
{
    while (outgoingSent_ < outgoing_.size()) {
        // Each send offers at most 1 << 20 bytes; with 3 MiB kept, three sends of 1 MiB, if the
        // network takes each whole.
        int left = static_cast<int>(std::min<size_t>(outgoing_.size() - outgoingSent_, 1 << 20));
        int n = send(owner_->handle_, outgoing_.data() + outgoingSent_, left, 0);
        // On WSAEWOULDBLOCK the untaken tail stays in outgoing_, with outgoingSent_ marking where
        // the next Flush resumes.
        if (n < 0) {
            int error = WSAGetLastError();
            return error == WSAEWOULDBLOCK ? 0 : error; // FD_WRITE follows when it can take more
        }
        // OnSent reports each partial send as it happens, not once at the end.
        outgoingSent_ += static_cast<size_t>(n);
        owner_->Sent(n);
    }
    // The buffer is emptied only after everything went out.
    ClearOutgoing();
    return 0;
}

void TCustomWinSocket::ClearOutgoing()
{
    outgoing_.clear();
    outgoingSent_ = 0;
}

// --- TClientSocket ---

TClientSocket::TClientSocket(TComponent* AOwner) : TComponent(AOwner), socket_(this)
{
    // winsock_ records whether WSAStartup succeeded, so the destructor calls WSACleanup only to
    // match it.
    WSADATA data;
    winsock_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    RegisterWindowClass();
    // HWND_MESSAGE makes a message-only window, used only as the target of this component's socket
    // notices.
    window_ = CreateWindowExA(0, SocketWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (window_) {
        // The pointer is stored before the procedure is swapped, so WindowProc always finds its
        // component; without a window, Open throws.
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TClientSocket::WindowProc));
    }
}

TClientSocket::~TClientSocket()
{
    // Release alone: no OnDisconnect and no flushing of kept bytes during destruction.
    Release();
    if (window_)
        DestroyWindow(window_);
    if (winsock_)
        WSACleanup();
}

void TClientSocket::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TClientSocket::Open()
{
    if (Active())
        return;
    if (!window_)
        throw ESocketError("socket window could not be made");
    // With Host empty, Address must be a numeric IPv4 address, since AI_NUMERICHOST rules out a
    // name lookup.
    AnsiString server = Host.IsEmpty() ? Address : Host;
    addrinfo hints{};
    hints.ai_flags = Host.IsEmpty() ? AI_NUMERICHOST : 0;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    int error = getaddrinfo(server.c_str(), IntToStr(Port).c_str(), &hints, &found);
    if (error != 0 || !found)
        throw ESocketError("host not found: " + server);
    // Only the first IPv4 result is used; it is copied out before freeaddrinfo frees the list.
    sockaddr_in addr = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    freeaddrinfo(found);

    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        throw ESocketError("socket could not be made: " + IntToStr(WSAGetLastError()));
    // The generation rises before the socket is kept, so notices and late failures queued for
    // earlier openings no longer match.
    message_ = WM_SOCKET_FIRST + (++generation_ % SocketMessageCount);
    if (WSAAsyncSelect(s, window_, message_, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0) {
        error = WSAGetLastError();
        closesocket(s);
        throw ESocketError("socket notification could not be set: " + IntToStr(error));
    }
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    // The handle is stored before connect so that a failing connect can go through Release.
    handle_ = s;
    connected_ = false;
    socket_.ClearOutgoing();
    // A non-blocking connect normally fails with WSAEWOULDBLOCK; the outcome then arrives as
    // FD_CONNECT.
    if (connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            // Release returns false here since connected_ is false, so no OnDisconnect; the
            // exception alone reports the failure.
            Release();
            throw ESocketError("connection could not be started: " + IntToStr(error));
        }
    }
}

void TClientSocket::Close()
{
    if (!Active())
        return;
    // Kept bytes get up to CloseSendTimeoutMs to drain; notices are switched off first, so no
    // FD_WRITE or FD_READ handler runs while this loop sends.
    if (connected_ && socket_.PendingSend() > 0) {
        // Hand what is kept to the network before the socket goes, for a short while at most.
        WSAAsyncSelect(handle_, window_, 0, 0);
        DWORD start = GetTickCount();
        // Stops when all is sent, when Flush reports an error, or on timeout; each round waits in
        // select at most 50 ms, so with 1980 ms passed it waits min(20, 50) = 20 ms.
        while (socket_.PendingSend() > 0 && socket_.Flush() == 0 && socket_.PendingSend() > 0) {
            DWORD passed = GetTickCount() - start;
            if (passed >= CloseSendTimeoutMs)
                break;
            fd_set writable;
            FD_ZERO(&writable);
            FD_SET(handle_, &writable);
            timeval wait{0, static_cast<long>(std::min<DWORD>(CloseSendTimeoutMs - passed, 50) * 1000)};
            select(0, nullptr, &writable, nullptr, &wait);
        }
    }
    // Release drops whatever is still unsent; OnDisconnect follows only for a made connection, so
    // closing a pending connect is silent.
    if (Release())
        OnDisconnect(this, &socket_);
}

bool TClientSocket::Release()
{
    if (handle_ == INVALID_SOCKET)
        return false;
    // The fields are reset before the socket calls, so Active() is false from here on.
    bool wasConnected = connected_;
    SOCKET s = handle_;
    handle_ = INVALID_SOCKET;
    connected_ = false;
    socket_.ClearOutgoing();
    // Notices stop before closesocket, and the message_ and handle_ check in SocketMessage drops
    // any already queued.
    WSAAsyncSelect(s, window_, 0, 0);
    // shutdown marks the end of outgoing data, and only for a made connection.
    if (wasConnected)
        shutdown(s, SD_SEND);
    closesocket(s);
    return wasConnected;
}

void TClientSocket::LateFailure(unsigned generation, TErrorEvent kind, int error)
{
    // wParam carries the generation FailLater posted; a mismatch means the failure belongs to an
    // earlier opening.
    if (generation != generation_)
        return; // the socket has been opened again since
    int code = error;
    OnError(this, &socket_, kind, code);
}

void TClientSocket::Sent(int count)
{
    OnSent(this, &socket_, count);
}

void TClientSocket::Fail(TErrorEvent kind, int error)
{
    Release();
    int code = error;
    OnError(this, &socket_, kind, code);
}

void TClientSocket::FailLater(TErrorEvent kind, int error)
{
    Release();
    // The layout matches WindowProc's unpacking: generation in wParam, kind in the low word and
    // error in the high word of lParam.
    PostMessageA(window_, WM_SOCKET_FAILED, generation_, MAKELPARAM(kind, error));
}

void TClientSocket::FlushOutgoing()
{
    int error = socket_.Flush();
    if (error != 0)
        Fail(IsConnectionLost(error) ? eeDisconnect : eeSend, error);
}

void TClientSocket::Connected()
{
    // connected_ is set before OnConnect so handlers can send at once; the check after it covers a
    // handler that closed the socket or failed.
    connected_ = true;
    OnConnect(this, &socket_);
    if (connected_ && socket_.PendingSend() > 0)
        FlushOutgoing();
}

void TClientSocket::ReadReady()
{
    OnRead(this, &socket_);
}

void TClientSocket::PeerClosed(int error)
{
    if (error != 0) {
        Fail(eeDisconnect, error);
        return;
    }
    // What the peer sent before closing is read first.
    while (connected_ && socket_.ReceiveLength() > 0) {
        int before = socket_.ReceiveLength();
        ReadReady();
        // Stops when a read handler leaves as much waiting as before, which would otherwise loop
        // forever.
        if (connected_ && socket_.ReceiveLength() >= before)
            break; // the reader took nothing
    }
    if (Release())
        OnDisconnect(this, &socket_);
}

void TClientSocket::SocketMessage(UINT msg, SOCKET s, int event, int error)
{
    if (msg != message_ || s != handle_)
        return; // a notice for a socket already closed
    switch (event) {
    case FD_CONNECT:
        if (error != 0)
            Fail(eeConnect, error);
        else
            Connected();
        break;
    case FD_READ:
        if (connected_)
            ReadReady();
        break;
    case FD_WRITE:
        if (connected_)
            FlushOutgoing();
        break;
    case FD_CLOSE:
        PeerClosed(error);
        break;
    default:
        break;
    }
}

LRESULT CALLBACK TClientSocket::WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only socket notices and posted failures are handled here; every other message goes to the
    // default procedure.
    bool socketMessage = msg >= WM_SOCKET_FIRST && msg < WM_SOCKET_FIRST + SocketMessageCount;
    if (!socketMessage && msg != WM_SOCKET_FAILED)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    // self stays null until the constructor stores it.
    auto* self = reinterpret_cast<TClientSocket*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (!self)
        return 0;
    // Exceptions from event handlers are shown in a message box and go no further, so none crosses
    // back into the system's message dispatch.
    try {
        if (msg == WM_SOCKET_FAILED)
            self->LateFailure(static_cast<unsigned>(wParam), static_cast<TErrorEvent>(LOWORD(lParam)), HIWORD(lParam));
        else
            self->SocketMessage(msg, static_cast<SOCKET>(wParam), WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
    } catch (const Exception& e) {
        ShowMessageBox(nullptr, e.Message.c_str(), "Ошибка", MB_OK | MB_ICONERROR);
    } catch (...) {
        ShowMessageBox(nullptr, "Неизвестная ошибка", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 0;
}
