#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <cstdint>

// HH:MM:SS of a clock: two digits at least each, the hours as many as they take.
bcbAnsiString ClockText(uint32_t seconds);
