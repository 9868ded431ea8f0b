/*
 * Drives one session of a scripted fake server through a control link. The constructor sends the
 * script and reads back the port the session listens on. Signal, WaitForMark and Finish then send
 * their own requests over that same link, so they must only be called after the constructor has
 * succeeded.
 */
#include "support/FakeServer.h"
#include "support/TestEnv.h"
#include "support/LoopbackLink.h"
#include <stdexcept>

namespace testenv {
namespace {

// A session's answer comes when its script has run, each step within its own timeout.
const DWORD ControlAnswerMs = 180000;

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
    : control_(std::make_unique<LoopbackLink>("ZARVO_FAKESERVER_CONTROL", "fake server's control port", ControlAnswerMs))
{
    // The script's byte length comes first, so the server can read it whole even though it spans
    // many lines.
    control_->Send("RUN " + std::to_string(script.size()) + "\n" + script);
    const std::string answer = control_->ReadLine();
    // Any answer other than "PORT <n>" means the session did not start, and construction throws
    // with that answer.
    if (answer.compare(0, 5, "PORT ") != 0)
        throw std::runtime_error("fake server refused the script: " + answer);
    port_ = std::stoi(answer.substr(5));
}

FakeServer::~FakeServer() = default;

void FakeServer::Signal() const
{
    control_->Send("SIGNAL\n");
}

bool FakeServer::WaitForMark(const std::string& name) const
{
    return control_->Ask("MARK " + name) == "MARKED";
}

FakeServer::Result FakeServer::Finish()
{
    Result r;
    const std::string verdict = control_->Ask("RESULT");
    r.passed = verdict == "PASS";
    if (!r.passed)
        r.message = verdict.compare(0, 5, "FAIL ") == 0 ? verdict.substr(5) : verdict;
    const std::string count = control_->ReadLine();
    if (count.compare(0, 9, "RECEIVED ") != 0)
        throw std::runtime_error("fake server sent a bad result: " + count);
    // "RECEIVED n" is followed by exactly n lines, one per line the server received; "RECEIVED 2",
    // for example, reads two more lines.
    for (int i = std::stoi(count.substr(9)); i > 0; --i)
        r.received.push_back(control_->ReadLine());
    return r;
}

}
