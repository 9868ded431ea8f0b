#pragma once
#include "support/LoopbackLink.h"
#include <memory>
#include <string>
#include <vector>

namespace testenv {

// A session of the scripted fake server (tests/harness/fakeserver.py), started through
// the control port that the Wine wrapper gives the test program. The script's texts are
// in code page 1251, like the program's own.
// Script steps of a complete log-in of an existing player, up to the lists the client asks
// for once it is in.
std::string HandshakeScript(const std::string& login, const std::string& password);

class FakeServer {
public:
    explicit FakeServer(const std::string& script);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    int Port() const { return port_; }
    // Lets the script's next await-signal step go on.
    void Signal() const;
    // Waits until the script has passed its mark step of the name: the lines it expects before the
    // mark have come. False when the script ended without it.
    bool WaitForMark(const std::string& name) const;

    struct Result {
        bool passed = false;
        std::string message;             // why the script failed
        std::vector<std::string> received; // every line the server received
    };
    // Waits until the script has ended (passed, failed or timed out).
    Result Finish();

private:
    std::unique_ptr<LoopbackLink> control_;
    int port_ = 0;
};

}
