/*
 * Picks the deferred-games heading from the announced total, which is -1 until announced, and the
 * number of games received.
 */
#include "InfoPanel/InfoHeading.h"
#include "DefersGame/TDefersGame.h"

AnsiString DeferredHeading(const TDefersGame& games)
{
    const int total = games.Total();
    if (games.Count() == 0 && total == -1)
        return "<Нет информации>";
    if (total == 0)
        return "Отложенных игр нет";
    if (total == -1)
        return "Поднятых игр: " + IntToStr(games.Count());
    AnsiString heading = "Отложенных игр: " + IntToStr(total);
    // Only games with zero days left count, and only a positive count is shown.
    if (const int today = games.CountDaysLeft(0); today > 0)
        heading += ". Будут рассчитаны сегодня: " + IntToStr(today);
    return heading;
}
