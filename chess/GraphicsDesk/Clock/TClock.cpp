/*
 * Keeps a second count that ticks up or down, and calls the Changed hook after each change.
 */
#include "GraphicsDesk/Clock/TClock.h"

TClock::TClock(TComponent* owner, TWinControl* parent, unsigned char direction)
    : TPanelTbl(owner, parent), direction_(direction)
{
}

void TClock::Tick()
{
    if (direction_ == 0) {
        ++seconds_;
    } else {
        // Stops at 0 rather than wrapping the unsigned count.
        if (seconds_ == 0)
            return;
        --seconds_;
    }
    Changed();
}

void TClock::SetSeconds(uint32_t seconds)
{
    seconds_ = seconds;
    Changed();
}
