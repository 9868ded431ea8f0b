/*
 * Formats a second count as hours, minutes and seconds: 3725 gives 01:02:05, and 360000 gives
 * 100:00:00.
 */
#include "GraphicsDesk/Clock/ClockText.h"
#include <cstdio>

bcbAnsiString ClockText(uint32_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned(seconds / 3600), unsigned(seconds / 60 % 60),
                  unsigned(seconds % 60));
    return bcbAnsiString(text);
}
