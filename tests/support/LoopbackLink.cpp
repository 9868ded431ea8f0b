/*
 * Opens one TCP connection to a harness helper on the loopback address and exchanges LF-ended
 * lines over it. Send writes all the bytes, ReadLine reads up to the next LF, and Ask does one
 * then the other. Winsock is started once per process, inside the first link's constructor. A
 * receive timeout set on the socket turns a silent helper into an exception that names the helper.
 */
#include "support/LoopbackLink.h"
#include "support/TestEnv.h"
#include <winsock2.h>
#include <stdexcept>

namespace testenv {
namespace {

struct WinsockUser {
    WinsockUser()
    {
        WSADATA d;
        WSAStartup(MAKEWORD(2, 2), &d);
    }
    ~WinsockUser() { WSACleanup(); }
};

}

LoopbackLink::LoopbackLink(const char* portVariable, const std::string& what, DWORD answerMs)
    : what_(what), answerMs_(answerMs)
{
    // Started on the first link made and cleaned up at process exit.
    static WinsockUser winsock;
    const std::string port = Env(portVariable);
    if (port.empty())
        throw std::runtime_error(std::string(portVariable) + " is not set: run the tests through ctest");
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(std::stoi(port)));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        closesocket(s);
        throw std::runtime_error("cannot reach the " + what_ + " on the port " + port);
    }
    socket_ = s;
    // SO_RCVTIMEO takes a DWORD of milliseconds; a recv that waits longer then fails with
    // WSAETIMEDOUT, which ReadLine reports.
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&answerMs_), sizeof answerMs_);
}

LoopbackLink::~LoopbackLink()
{
    closesocket(static_cast<SOCKET>(socket_));
}

void LoopbackLink::Send(const std::string& data) const
{
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take fewer bytes than asked, so the loop goes on from the first byte not yet
        // sent.
        const int n = send(static_cast<SOCKET>(socket_), data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (n <= 0)
            throw std::runtime_error("the connection to the " + what_ + " is lost");
        sent += static_cast<size_t>(n);
    }
}

std::string LoopbackLink::ReadLine() const
{
    std::string line;
    char c;
    int got;
    // One byte per recv, so nothing after the LF is taken from the socket and lost between calls;
    // the LF is dropped and a CR stays in the line.
    while ((got = recv(static_cast<SOCKET>(socket_), &c, 1, 0)) == 1) {
        if (c == '\n')
            return line;
        line += c;
    }
    // A got of 0 means the helper closed the connection; other errors are reported as closed too.
    if (got < 0 && WSAGetLastError() == WSAETIMEDOUT)
        throw std::runtime_error("the " + what_ + " gave no answer within " + std::to_string(answerMs_ / 1000) + " s");
    throw std::runtime_error("the connection to the " + what_ + " is closed");
}

std::string LoopbackLink::Ask(const std::string& request) const
{
    Send(request + "\n");
    return ReadLine();
}

}
