#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testenv {

// Plays a recorded party, written in the fake server's steps, against a party window of this
// process, so that one recording serves the in-process tests and the end-to-end test.
//   send <line>       the server's line: its envelope "SERVER_RESPONCE " + address + " " is taken
//                     off and the rest is queued for the window
//   send-raw <bytes>  the same for each line the bytes complete; the escapes \n \r \0 \xHH and a
//                     doubled backslash stand for LF, CR, NUL, the byte HH and a backslash
//   expect <line>     the next line the window sent, once it has handled what was queued, is
//                     exactly <line> ("COMMAND " + address + " " + words for a party command)
//   expect-re <re>    the same, matching the regular expression as a whole
//   wait <seconds>    the window's messages are pumped that long
//   close             the server goes: the window gets the client's notice "SERVER_LOST"
// Blank lines and lines starting with # are skipped; other steps fail the play.
class PartyDriver {
public:
    struct TParty {
        // The party address as lines carry it, e.g. "PREF 1 7".
        std::string address;
        // Queues a line of the party (without its envelope) or, with notice set, a notice of the
        // client (a line with the empty address).
        std::function<void(const std::string& line, bool notice)> post;
        // True once the window has handled everything queued, or is gone.
        std::function<bool()> settled;
        // The lines the window sent since the last call.
        std::function<std::vector<std::string>()> takeSent;
    };

    explicit PartyDriver(TParty party) : party_(std::move(party)) {}

    // The step of the server's line with the party words, envelope added.
    std::string Send(const std::string& words) const;
    // The step that expects the window's party command, prefix added.
    std::string Expect(const std::string& words) const;

    ::testing::AssertionResult Play(const std::string& script);
    // The lines sent and not taken by an expect, oldest first.
    std::vector<std::string> TakeUnexpected();

private:
    bool Settle();
    ::testing::AssertionResult Step(const std::string& verb, const std::string& arg);
    bool NextSent(std::string& line);
    ::testing::AssertionResult Post(const std::string& line);

    TParty party_;
    std::deque<std::string> sent_;
    // The bytes of send-raw steps after their last LF.
    std::string partial_;
};

}
