/*
 * Adds the seven display rows in order; each one reads a member of this object through a pointer,
 * so the rows show live values.
 */
#include "Statistic/TZarvoStatistic.h"

TZarvoStatistic::TZarvoStatistic()
{
    Add(new TDateStatUnit("Подключение:", &ConnectTime));
    Add(new TTimeCounterStatUnit("Время сессии:", &ConnectTime));
    Add(new TBytesStatUnit("Получено:", &ReceivedBytes));
    Add(new TBytesStatUnit("Отправлено:", &SentBytes));
    Add(new TBoolStatUnit("Прокси:", &Proxy));
    Add(new TBoolStatUnit("Keep-Alive:", &KeepAlive));
    Add(new TPingStatUnit("Пинг:", &PingTime, &PingState));
}
