#pragma once
#include "stdString.h"

// The countries the own profile offers, in the order of its country box.
constexpr int CountryCount = 243;
extern const stdString CountryNames[CountryCount];
