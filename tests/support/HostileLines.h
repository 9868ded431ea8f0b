#pragma once
#include <string>
#include <vector>

namespace testenv {

// Malformed server lines for the logged-in lobby: the protocol's command words with fields
// that are missing, empty, too long, no numbers, out of range, or hold NUL, CR, code page
// 1251 noise, path words or format specifiers, plain or in a "SERVER_RESPONCE" envelope
// whose address words are mangled the same way. The same seed gives the same lines.
// Lines come without their LF (a line never holds one); they may hold CR and NUL.
// Left out is what ends a session as it should: "SHUTDOWN", a bare "PING" (answered), and a
// "PING_TIME" of a few seconds (its watchdog fires when no ping follows).
std::vector<std::string> HostileLobbyLines(unsigned seed, int count);

// The text of a line as the parser takes it: CRs at both ends trimmed, the envelope and
// its three address words cut off.
std::string HostileLineText(const std::string& line);

}
