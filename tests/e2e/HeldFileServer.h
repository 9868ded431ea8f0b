#pragma once
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

// An HTTP/1.0 server on 127.0.0.1 for the download library: answers a GET of a known path with
// its bytes and any other with 404. The answer to the held path waits until Release, so that a
// download can be caught while it runs.
class HeldFileServer {
public:
    HeldFileServer(std::map<std::string, std::string> files, std::string heldPath);
    ~HeldFileServer();
    HeldFileServer(const HeldFileServer&) = delete;
    HeldFileServer& operator=(const HeldFileServer&) = delete;

    // "http://127.0.0.1:port"; empty when the server could not start.
    std::string Base() const;
    // Whether the held path has been asked for.
    bool HeldAsked() const { return heldAsked_; }
    void Release();

private:
    void Serve();
    void Answer(SOCKET client);

    std::map<std::string, std::string> files_;
    std::string heldPath_;
    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    HANDLE released_;
    std::atomic<bool> heldAsked_{false};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
