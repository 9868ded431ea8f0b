#pragma once
#include <windows.h>
#include <string>

namespace testenv {

// A line connection to a helper of the harness on 127.0.0.1, whose port the Wine wrapper gives
// the test program in an environment variable. Lines end with LF.
class LoopbackLink {
public:
    // Connects to the port of the variable; what names the helper in failures. An answer not
    // come within answerMs is a failure.
    LoopbackLink(const char* portVariable, const std::string& what, DWORD answerMs);
    ~LoopbackLink();
    LoopbackLink(const LoopbackLink&) = delete;
    LoopbackLink& operator=(const LoopbackLink&) = delete;

    void Send(const std::string& data) const;
    std::string ReadLine() const;
    // A request line sent and its answer line read.
    std::string Ask(const std::string& request) const;

private:
    unsigned long long socket_ = ~0ull;
    std::string what_;
    DWORD answerMs_;
};

}
