/*
 * Runs testenv::FakeServer scripts against a plain blocking loopback client: one script passes,
 * one gets a wrong line, and one gets no line before its timeout. Each client is closed before
 * Finish is called. Failure messages must name the step, the script line and the line received.
 */
#include "support/FakeServer.h"
#include <gtest/gtest.h>
#include <winsock2.h>

namespace {

// A plain blocking Winsock client, independent of the program's own socket code.
class LineClient {
public:
    explicit LineClient(int port)
    {
        WSADATA d;
        // Each client starts Winsock and its destructor calls WSACleanup, so the calls stay paired
        // per client.
        WSAStartup(MAKEWORD(2, 2), &d);
        s_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<u_short>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(s_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        // A 10-second receive timeout keeps Receive from hanging when the server sends nothing.
        DWORD timeout = 10000;
        setsockopt(s_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    }
    ~LineClient()
    {
        closesocket(s_);
        WSACleanup();
    }
    bool Connected() const { return connected_; }
    void Send(const std::string& line)
    {
        std::string data = line + "\n";
        send(s_, data.data(), static_cast<int>(data.size()), 0);
    }
    // Reads one byte at a time up to the newline, which is dropped; on a timeout, an error or a
    // closed connection, it returns whatever it has read so far.
    std::string Receive()
    {
        std::string line;
        char c;
        while (recv(s_, &c, 1, 0) == 1 && c != '\n')
            line += c;
        return line;
    }
private:
    SOCKET s_;
    bool connected_ = false;
};

TEST(FakeServer, ThreeStepScriptPasses)
{
    testenv::FakeServer server("expect HELLO Мир\n"
                               "send WELCOME Игрок\n"
                               "expect-re BYE [0-9]+\n");
    {
        LineClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        client.Send("HELLO Мир");
        EXPECT_EQ(client.Receive(), "WELCOME Игрок");
        client.Send("BYE 42");
    }
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_EQ(r.received, (std::vector<std::string>{"HELLO Мир", "BYE 42"}));
}

TEST(FakeServer, WrongLineFailsNamingTheStep)
{
    testenv::FakeServer server("send READY\n"
                               "expect USER alice\n");
    {
        LineClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        EXPECT_EQ(client.Receive(), "READY");
        client.Send("USER bob");
    }
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_FALSE(r.passed);
    // Steps count script lines from 1, so step 2 here is the expect line that got "USER bob".
    EXPECT_NE(r.message.find("step 2"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("expect USER alice"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("USER bob"), std::string::npos) << r.message;
}

TEST(FakeServer, SilentClientTimesOutNamingTheStep)
{
    testenv::FakeServer server("timeout 0.5\n"
                               "expect PING\n");
    // The client connects but never sends. Step 1, "timeout 0.5", only sets the wait, so step 2's
    // expect is the one that times out.
    LineClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.message.find("step 2"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("timed out"), std::string::npos) << r.message;
}

}
