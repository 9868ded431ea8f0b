/*
 * Turns each row's pointed-to figure into display text at the moment it is asked, so every repaint
 * shows the current values rather than ones copied when the rows were built.
 */
#include "Statistic/TStatUnit.h"
#include "bcbAnsiString/StrUtils.h"
#include <cstdio>

bcbAnsiString TDateStatUnit::ValueText() const
{
    char text[80] = "";
    // A null from localtime leaves the text empty.
    if (const tm* local = localtime(time_))
        strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", local);
    return bcbAnsiString(text);
}

bcbAnsiString TTimeCounterStatUnit::ValueText() const
{
    time_t now = time(nullptr);
    // A start later than now shows 00:00:00 instead of a wrapped unsigned difference.
    unsigned passed = now > *start_ ? static_cast<unsigned>(now - *start_) : 0;
    return FormatSecondsFmt(passed, "%02d:%02d:%02d");
}

bcbAnsiString TBytesStatUnit::ValueText() const
{
    const uint32_t kb = 1024, mb = kb * 1024, gb = mb * 1024;
    uint32_t c = *count_;
    double divisor = 1;
    const char* unit = "Б";
    // Thresholds are tried from the largest down: e.g. 1536 bytes is below mb but not kb, giving
    // "1.50 КБ".
    if (c >= gb) {
        divisor = gb;
        unit = "ГБ";
    } else if (c >= mb) {
        divisor = mb;
        unit = "МБ";
    } else if (c >= kb) {
        divisor = kb;
        unit = "КБ";
    }
    char text[64];
    snprintf(text, sizeof text, "%.2f %s", c / divisor, unit);
    return bcbAnsiString(text);
}

bcbAnsiString TBoolStatUnit::ValueText() const
{
    return bcbAnsiString(*flag_ ? "Да" : "Нет");
}

bcbAnsiString TPingStatUnit::ValueText() const
{
    switch (*state_) {
    case psAnswered:
        return IntToText(*time_) + " мс";
    case psFailed:
        return bcbAnsiString("нет ответа");
    case psUnavailable:
        return bcbAnsiString("<функция недоступна>");
    // Any other state shows an empty value.
    default:
        return bcbAnsiString();
    }
}
