#pragma once
#include "stdString.h"

// Texts the profile shows for the server's words, and the birthday's pieces.
extern const char* const SexNames[3];
constexpr int FirstYear = 1900;
// Two digits at least: "05", "12".
stdString TwoDigits(int value);
