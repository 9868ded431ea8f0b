#include "support/FakeServer.h"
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

// A session's answer comes when its script has run, each step within its own timeout.
const DWORD ControlAnswerMs = 180000;

std::string ReadLine(SOCKET s)
{
    std::string line;
    char c;
    int got;
    while ((got = recv(s, &c, 1, 0)) == 1) {
        if (c == '\n')
            return line;
        line += c;
    }
    if (got < 0 && WSAGetLastError() == WSAETIMEDOUT)
        throw std::runtime_error("fake server control connection: no answer within " +
                                 std::to_string(ControlAnswerMs / 1000) + " s");
    throw std::runtime_error("fake server control connection closed");
}

void SendAll(SOCKET s, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        int n = send(s, data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (n <= 0)
            throw std::runtime_error("fake server control connection lost");
        sent += static_cast<size_t>(n);
    }
}

}

std::string HandshakeScript(const std::string& login, const std::string& password)
{
    return "expect USER " + login + "\n"
           "send USER_OK\n"
           "expect PASSWORD " + password + "\n"
           "send PASSWORD_OK\n"
           "expect PROTOCOL 7.2\n"
           "send PROTOCOL_OK\n"
           "expect DOWNLOAD_FINISH :->\n"
           "expect FETCH_ALL_PLAYERS \n"
           "expect FETCH_ALL_GAMETYPES\n"
           "expect GET_FR_LIST\n"
           "expect FETCH_ALL_DEFER_PARTY\n";
}

FakeServer::FakeServer(const std::string& script)
{
    static WinsockUser winsock;
    std::string port = Env("ZARVO_FAKESERVER_CONTROL");
    if (port.empty())
        throw std::runtime_error("ZARVO_FAKESERVER_CONTROL is not set: run the tests through ctest");
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(std::stoi(port)));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        closesocket(s);
        throw std::runtime_error("cannot reach the fake server's control port " + port);
    }
    control_ = s;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ControlAnswerMs), sizeof ControlAnswerMs);
    SendAll(s, "RUN " + std::to_string(script.size()) + "\n" + script);
    std::string answer = ReadLine(s);
    if (answer.compare(0, 5, "PORT ") != 0)
        throw std::runtime_error("fake server refused the script: " + answer);
    port_ = std::stoi(answer.substr(5));
}

FakeServer::~FakeServer()
{
    if (control_ != ~0ull)
        closesocket(static_cast<SOCKET>(control_));
}

void FakeServer::Signal() const
{
    SendAll(static_cast<SOCKET>(control_), "SIGNAL\n");
}

bool FakeServer::WaitForMark(const std::string& name) const
{
    SOCKET s = static_cast<SOCKET>(control_);
    SendAll(s, "MARK " + name + "\n");
    return ReadLine(s) == "MARKED";
}

FakeServer::Result FakeServer::Finish()
{
    SOCKET s = static_cast<SOCKET>(control_);
    SendAll(s, "RESULT\n");
    Result r;
    std::string verdict = ReadLine(s);
    r.passed = verdict == "PASS";
    if (!r.passed)
        r.message = verdict.compare(0, 5, "FAIL ") == 0 ? verdict.substr(5) : verdict;
    std::string count = ReadLine(s);
    if (count.compare(0, 9, "RECEIVED ") != 0)
        throw std::runtime_error("fake server sent a bad result: " + count);
    for (int i = std::stoi(count.substr(9)); i > 0; --i)
        r.received.push_back(ReadLine(s));
    return r;
}

}
