/*
 * Turns a script of fake-server steps into calls on a TParty's callbacks. Play splits the script
 * into lines and hands each verb to Step, which posts server lines, pumps messages or checks what
 * the window sent. The window's output is pulled from takeSent into a deque, so each expect takes
 * one line and the leftovers reach TakeUnexpected. The bytes of a send-raw step after its last LF
 * wait in partial_ for the next send-raw step.
 */
#include "PartyDriver.h"

#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>

#include "TestEnv.h"

namespace testenv {

namespace {
// The longest wait for settled before an expect, or at the end of a play, before it counts as a
// failure.
const DWORD kSettleMs = 5000;

std::string Unescape(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : 0;
        // A backslash followed by any other character, or at the end of the text, is copied as it
        // is.
        if (text[i] != '\\' || !next || !std::strchr("nr0\\x", next)) {
            bytes += text[i];
            continue;
        }
        ++i;
        switch (next) {
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case '0': bytes += '\0'; break;
        case 'x':
            // Takes the two characters after x as hex, so \x41 gives the byte 0x41, and i skips
            // them.
            bytes += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
            break;
        default: bytes += next;
        }
    }
    return bytes;
}
}

std::string PartyDriver::Send(const std::string& words) const
{
    return "send SERVER_RESPONCE " + party_.address + " " + words + "\n";
}

std::string PartyDriver::Expect(const std::string& words) const
{
    return "expect COMMAND " + party_.address + " " + words + "\n";
}

bool PartyDriver::Settle()
{
    return WaitFor(party_.settled, kSettleMs);
}

bool PartyDriver::NextSent(std::string& line)
{
    // The window's new lines go behind older untaken ones, keeping the oldest first.
    for (std::string& sent : party_.takeSent())
        sent_.push_back(std::move(sent));
    if (sent_.empty())
        return false;
    line = sent_.front();
    sent_.pop_front();
    return true;
}

::testing::AssertionResult PartyDriver::Post(const std::string& line)
{
    const std::string envelope = "SERVER_RESPONCE " + party_.address + " ";
    // A line of another party, or one without the full envelope, fails instead of being posted.
    if (line.compare(0, envelope.size(), envelope) != 0)
        return ::testing::AssertionFailure() << "not a line of the party " << party_.address;
    party_.post(line.substr(envelope.size()), false);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PartyDriver::Step(const std::string& verb, const std::string& arg)
{
    if (verb == "send")
        return Post(arg);
    if (verb == "send-raw") {
        partial_ += Unescape(arg);
        // Each completed line is posted without its LF; the bytes after the last LF stay in
        // partial_.
        for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
            const std::string line = partial_.substr(0, end);
            partial_.erase(0, end + 1);
            ::testing::AssertionResult posted = Post(line);
            if (!posted)
                return posted;
        }
        return ::testing::AssertionSuccess();
    }
    if (verb == "close") {
        party_.post("SERVER_LOST", true);
        return ::testing::AssertionSuccess();
    }
    if (verb == "wait") {
        Pump(static_cast<DWORD>(std::stod(arg) * 1000));
        return ::testing::AssertionSuccess();
    }
    if (verb != "expect" && verb != "expect-re")
        return ::testing::AssertionFailure() << "unknown step";
    // Waits until the window has handled every queued line, so its answer is already in takeSent.
    if (!Settle())
        return ::testing::AssertionFailure() << "the window is still busy after " << kSettleMs << " ms";
    std::string line;
    if (!NextSent(line))
        return ::testing::AssertionFailure() << "nothing was sent";
    // regex_match needs the whole line to match, not just part of it.
    const bool matches = verb == "expect" ? line == arg : std::regex_match(line, std::regex(arg));
    if (!matches)
        return ::testing::AssertionFailure() << "sent \"" << line << "\"";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PartyDriver::Play(const std::string& script)
{
    std::istringstream lines(script);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Scripts saved with CRLF endings play the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == '#')
            continue;
        // The verb ends at the first space, and everything after that space, spaces included, is
        // the argument.
        const size_t blank = line.find(' ');
        const std::string verb = line.substr(0, blank);
        const std::string arg = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        ::testing::AssertionResult result = Step(verb, arg);
        if (!result)
            return ::testing::AssertionFailure() << "script line " << number << " (" << line << "): " << result.message();
    }
    // Lets the window handle the last steps' lines, so what they make it send is there for
    // TakeUnexpected.
    if (!Settle())
        return ::testing::AssertionFailure() << "the window is still busy after the last step";
    return ::testing::AssertionSuccess();
}

std::vector<std::string> PartyDriver::TakeUnexpected()
{
    std::string line;
    std::vector<std::string> rest;
    while (NextSent(line))
        rest.push_back(line);
    return rest;
}

}
