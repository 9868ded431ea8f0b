#pragma once

// The guard that keeps one copy of the client running at a time.
namespace Startup {

// The mutex that marks a running copy.
extern const char* const InstanceMutexName;
// The switch that skips the guard, so that several copies can run side by side.
extern const char* const SkipGuardSwitch;
// Caption of the login window, by which a second copy finds the first.
extern const char* const LoginWindowCaption;

// True when the command line (without the program name) holds the switch as a word of
// its own. Words end at a blank; the first empty word (end of text or two blanks in a
// row) ends the scan. Compared case-sensitively.
bool HasSkipSwitch(const char* arguments);

// The arguments of a whole command line: what follows the program name (quoted or not)
// and the blanks after it.
const char* ArgumentsOf(const char* commandLine);

// Creates the named mutex and releases its ownership at once; the handle stays open for
// the life of the process. True when the mutex existed already (another copy runs, also
// one of another user). A failure to create it counts as "no other copy".
bool AnotherCopyRuns();

// Brings the running copy's login window to the front, restored when minimised.
// False when no such window was found.
bool BringRunningCopyForward();

}
