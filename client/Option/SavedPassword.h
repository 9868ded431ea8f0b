#pragma once
#include <string>

// The saved password's form in the settings file. New values are protected with the
// platform's per-user data protection and written as "DP:" and hexadecimal digits; a
// value of the older form (every character combined by exclusive-or with one byte) is
// still read.
namespace SavedPassword {

std::string Protect(const std::string& password);
// The password back from either form; empty for an empty value and for a protected value that
// cannot be turned back, which so reads as no saved password.
std::string Unprotect(const std::string& stored);
// The older form; only read, never written by the program any more.
std::string Scramble(const std::string& text);

}
