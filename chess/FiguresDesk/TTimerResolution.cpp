/*
 * Requests 1 ms timer periods per object and releases only a request that succeeded, counting live
 * ones.
 */
#include "FiguresDesk/TTimerResolution.h"
#include <mmsystem.h>

int TTimerResolution::active_ = 0;

TTimerResolution::TTimerResolution() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR)
{
    if (raised_)
        ++active_;
}

TTimerResolution::~TTimerResolution()
{
    if (!raised_)
        return;
    timeEndPeriod(1);
    --active_;
}
