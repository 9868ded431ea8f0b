/*
 * Tests TClientSocket against a scripted fake server and a plain Winsock listener. SocketEvents
 * hooks each socket event and records what it reports. The tests cover connecting, sending and
 * reading, a refused port and an invalid address. They also cover a send larger than the network
 * takes at once, and Close with data still kept.
 */
#include "StandIns.h"
#include "support/FakeServer.h"
#include "support/TestEnv.h"
#include "vcl/ScktComp.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The test's own sockets need Winsock whichever test runs first.
const bool winsockStarted = [] {
    WSADATA data;
    // Runs during static initialization, so Winsock 2.2 is started before any test.
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}();

// Records what a client socket reports.
class SocketEvents {
public:
    explicit SocketEvents(TClientSocket& socket)
    {
        socket.OnConnect = TSocketNotifyEvent(this, &SocketEvents::Connected);
        socket.OnDisconnect = TSocketNotifyEvent(this, &SocketEvents::Disconnected);
        socket.OnRead = TSocketNotifyEvent(this, &SocketEvents::Read);
        socket.OnError = TSocketErrorEvent(this, &SocketEvents::Error);
        socket.OnSent = TSocketSentEvent(this, &SocketEvents::Sent);
    }
    int connects = 0, disconnects = 0, sent = 0;
    std::vector<TErrorEvent> errorKinds;
    std::vector<int> errorCodes;
    std::string received;

private:
    void Connected(TObject*, TCustomWinSocket*) { ++connects; }
    void Disconnected(TObject*, TCustomWinSocket*) { ++disconnects; }
    void Read(TObject*, TCustomWinSocket* s)
    {
        char buf[1000];
        int n;
        // Keeps reading until ReceiveBuf returns nothing, so all data available at one
        // notification is appended.
        while ((n = s->ReceiveBuf(buf, sizeof buf)) > 0)
            received.append(buf, n);
    }
    void Error(TObject*, TCustomWinSocket*, TErrorEvent& kind, int& code)
    {
        errorKinds.push_back(kind);
        errorCodes.push_back(code);
        // Zeroing code marks the error handled, as the connection tests also expect of an error
        // handler.
        code = 0;
    }
    void Sent(TObject*, TCustomWinSocket*, int count) { sent += count; }
};

TEST(ClientSocket, ConnectsWritesReadsAndSeesTheServerClose)
{
    testenv::FakeServer server("expect HELLO Мир\n"
                               "send WELCOME\n"
                               "send-raw part\\r\\nrest\n"
                               "close\n");
    TClientSocket socket(nullptr);
    SocketEvents events(socket);
    socket.Address = "127.0.0.1";
    socket.Port = server.Port();
    socket.Open();
    EXPECT_TRUE(socket.Active());
    ASSERT_TRUE(testenv::WaitFor([&] { return events.connects == 1; }));
    // A result of 10 means each of the ten characters went out as one byte.
    EXPECT_EQ(socket.Socket()->SendText("HELLO Мир\n"), 10);
    ASSERT_TRUE(testenv::WaitFor([&] { return events.disconnects == 1; }));
    // The plain send arrives with its newline, and the raw one arrives with a real CR LF and no
    // trailing newline.
    EXPECT_EQ(events.received, "WELCOME\npart\r\nrest");
    EXPECT_EQ(events.sent, 10);
    EXPECT_TRUE(events.errorKinds.empty());
    EXPECT_FALSE(socket.Active());
    EXPECT_EQ(socket.Socket()->SendText("late\n"), -1);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
}

TEST(ClientSocket, RefusedConnectionIsAConnectError)
{
    TClientSocket client(nullptr);
    SocketEvents events(client);
    client.Address = "127.0.0.1";
    // Connecting to a port with no listener gives an eeConnect error with WSAECONNREFUSED, and
    // neither OnConnect nor OnDisconnect fires even after pumping.
    client.Port = UnusedPort();
    client.Open();
    ASSERT_TRUE(testenv::WaitFor([&] { return !events.errorKinds.empty(); }));
    EXPECT_EQ(events.errorKinds[0], eeConnect);
    EXPECT_EQ(events.errorCodes[0], WSAECONNREFUSED);
    EXPECT_FALSE(client.Active());
    testenv::Pump(100);
    EXPECT_EQ(events.connects, 0);
    EXPECT_EQ(events.disconnects, 0);
}

TEST(ClientSocket, BadAddressThrowsFromOpen)
{
    TClientSocket client(nullptr);
    // 999 is no valid octet, so Open throws at once and the socket stays inactive.
    client.Address = "999.1.2.3";
    client.Port = 1;
    EXPECT_THROW(client.Open(), ESocketError);
    EXPECT_FALSE(client.Active());
}

// A plain listener of the test: accepts one connection and reads only when asked to.
class SlowReader {
public:
    SlowReader()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Binding port 0 on loopback lets the system choose a free port, which getsockname reads
        // back.
        listen(listener_, 1);
        int len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SlowReader()
    {
        closesocket(conn_);
        closesocket(listener_);
    }
    int Port() const { return port_; }
    bool Accept()
    {
        conn_ = accept(listener_, nullptr, nullptr);
        u_long nonBlocking = 1;
        ioctlsocket(conn_, FIONBIO, &nonBlocking);
        return conn_ != INVALID_SOCKET;
    }
    // Reads what has arrived; false when the peer has closed.
    bool ReadSome()
    {
        char buf[65536];
        int n = recv(conn_, buf, sizeof buf, 0);
        if (n > 0)
            data.append(buf, n);
        // On the non-blocking socket recv returns -1 when nothing waits, which counts as open;
        // only 0 means the peer closed.
        return n != 0;
    }
    std::string data;

private:
    SOCKET listener_ = INVALID_SOCKET;
    SOCKET conn_ = INVALID_SOCKET;
    int port_ = 0;
};

// Connects the client to the peer; the client's small send buffer fills up soon.
bool ConnectWithSmallSendBuffer(TClientSocket& client, const SocketEvents& events, SlowReader& peer)
{
    client.Address = "127.0.0.1";
    client.Port = peer.Port();
    client.Open();
    if (!peer.Accept() || !testenv::WaitFor([&] { return events.connects == 1; }))
        return false;
    int small = 8192;
    // A send buffer of 8192 bytes, set after connecting, fills quickly, so the socket must keep
    // part of a large send.
    setsockopt(client.Socket()->SocketHandle(), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small),
               sizeof small);
    return true;
}

TEST(ClientSocket, SendTheNetworkCannotTakeAtOnceIsCompletedLater)
{
    SlowReader peer;
    TClientSocket client(nullptr);
    SocketEvents events(client);
    ASSERT_TRUE(ConnectWithSmallSendBuffer(client, events, peer));
    std::string big;
    for (int i = 0; big.size() < 4u << 20; ++i)
        big += "line " + std::to_string(i) + " Привет\n";
    // SendText accepts the whole 4 MiB; what the network has not taken stays pending, and OnSent
    // has counted exactly the part that left.
    EXPECT_EQ(client.Socket()->SendText(big.c_str()), static_cast<int>(big.size()));
    EXPECT_GT(client.Socket()->PendingSend(), 0);
    EXPECT_EQ(events.sent, static_cast<int>(big.size()) - client.Socket()->PendingSend());
    EXPECT_LT(events.sent, static_cast<int>(big.size()));

    EXPECT_TRUE(testenv::WaitFor([&] {
        peer.ReadSome();
        return peer.data.size() == big.size();
    }, 30000)) << peer.data.size() << " of " << big.size() << " sent " << events.sent << " pending " << client.Socket()->PendingSend();
    EXPECT_TRUE(peer.data == big) << peer.data.size() << " of " << big.size() << " bytes";
    EXPECT_EQ(events.sent, static_cast<int>(big.size()));
    EXPECT_EQ(client.Socket()->PendingSend(), 0);
    EXPECT_TRUE(events.errorKinds.empty());
}

TEST(ClientSocket, CloseHandsOverWhatIsStillKept)
{
    SlowReader peer;
    TClientSocket client(nullptr);
    SocketEvents events(client);
    ASSERT_TRUE(ConnectWithSmallSendBuffer(client, events, peer));
    std::string big(1u << 20, 'q');
    big += "\nLOGOUT\n";
    client.Socket()->SendText(big.c_str());
    ASSERT_GT(client.Socket()->PendingSend(), 0);
    // The peer reads on while Close waits for the network to take the rest.
    std::thread reader([&] {
        DWORD start = GetTickCount();
        while (peer.ReadSome() && GetTickCount() - start < 20000)
            Sleep(1);
    });
    client.Close();
    reader.join();
    EXPECT_EQ(events.disconnects, 1);
    EXPECT_TRUE(peer.data == big) << peer.data.size() << " of " << big.size() << " bytes";
}

}
