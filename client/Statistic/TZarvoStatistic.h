#pragma once
#include "Statistic/TStatList.h"

// Figures of the server connection and their display rows. The connection writes the
// counters, flags and connect time; the lobby writes the ping figures.
class TZarvoStatistic : public TStatList {
public:
    TZarvoStatistic();

    uint32_t ReceivedBytes = 0;
    uint32_t SentBytes = 0;
    unsigned char Proxy = 0;
    unsigned char KeepAlive = 0;
    time_t ConnectTime = 0;
    int32_t PingTime = 0;
    int32_t PingState = psUnavailable;
};
