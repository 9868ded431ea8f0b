/*
 * A loopback HTTP server for tests that answers each GET from a map of paths to bodies, one
 * connection at a time on its own thread, and holds back the answer for one path until Release.
 * The constructor binds to a port the system picks and starts Serve. The destructor sets
 * stopping_, releases any held answer and closes the listener so accept fails and the thread can
 * be joined.
 */
#include "HeldFileServer.h"

HeldFileServer::HeldFileServer(std::map<std::string, std::string> files, std::string heldPath)
    : files_(std::move(files)), heldPath_(std::move(heldPath)), released_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return;
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    // sin_port stays zero, so the system picks the port and getsockname reads it back.
    int length = sizeof address;
    if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

HeldFileServer::~HeldFileServer()
{
    stopping_ = true;
    Release();
    if (listener_ != INVALID_SOCKET)
        closesocket(listener_);
    if (thread_.joinable())
        thread_.join();
    CloseHandle(released_);
    WSACleanup();
}

std::string HeldFileServer::Base() const
{
    // A zero port_ gives an empty base.
    return port_ ? "http://127.0.0.1:" + std::to_string(port_) : std::string();
}

void HeldFileServer::Release()
{
    SetEvent(released_);
}

void HeldFileServer::Serve()
{
    for (;;) {
        const SOCKET client = accept(listener_, nullptr, nullptr);
        // A connection accepted once stopping_ is set is closed unanswered.
        if (client == INVALID_SOCKET || stopping_) {
            if (client != INVALID_SOCKET)
                closesocket(client);
            return;
        }
        Answer(client);
        closesocket(client);
    }
}

void HeldFileServer::Answer(SOCKET client)
{
    std::string request;
    char chunk[1024];
    // Reads only up to the blank line ending the headers, capped near 8192 bytes.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
        const int got = recv(client, chunk, sizeof chunk, 0);
        if (got <= 0)
            return;
        request.append(chunk, got);
    }
    // "GET /path HTTP/1.0"
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    if (path == heldPath_) {
        // heldAsked_ is set before blocking, so a test sees the request arrived; the event is
        // manual-reset, so after Release every held request passes at once.
        heldAsked_ = true;
        WaitForSingleObject(released_, INFINITE);
    }
    const auto file = files_.find(path);
    // An unknown path gets a 404 with no body.
    const std::string answer = file == files_.end()
                                   ? std::string("HTTP/1.0 404 Not Found\r\n\r\n")
                                   : "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) +
                                         "\r\n\r\n" + file->second;
    send(client, answer.data(), static_cast<int>(answer.size()), 0);
}
