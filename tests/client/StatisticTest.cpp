/*
 * Tests the statistic rows, where each unit formats a figure it reads through a pointer. The
 * statistic walks its rows with Reset, AtEnd, Next and Current. Byte counts scale by 1024 per
 * unit, session time counts hours past 24, the ping row depends on a state, and the seven rows
 * keep a fixed order.
 */
#include "Statistic/TZarvoStatistic.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Joins label and value with one space, in iteration order.
std::vector<std::string> Rows(TZarvoStatistic& stat)
{
    std::vector<std::string> rows;
    for (stat.Reset(); !stat.AtEnd(); stat.Next())
        rows.push_back(std::string(stat.Current()->Label().CStr()) + " " + stat.Current()->ValueText().CStr());
    return rows;
}

TEST(Statistic, ByteCountsAreScaledToTheirUnit)
{
    struct Case {
        uint32_t count;
        const char* text;
    } cases[] = {
        {0, "0.00 Б"},          {1023, "1023.00 Б"},        {1024, "1.00 КБ"},
        {1048575, "1024.00 КБ"}, {1048576, "1.00 МБ"},       {1073741823, "1024.00 МБ"},
        {1073741824, "1.00 ГБ"}, {3221225472u, "3.00 ГБ"},   {4294967295u, "4.00 ГБ"},
    };
    // 1048575 is one byte short of 1048576, where MB begins, so it stays in KB and rounds to
    // 1024.00.
    for (const Case& c : cases) {
        uint32_t count = c.count;
        TBytesStatUnit row("Получено:", &count);
        EXPECT_STREQ(row.ValueText().CStr(), c.text) << c.count;
    }
}

TEST(Statistic, SessionTimeCountsHoursPastADay)
{
    struct Case {
        time_t ago;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {3725, "01:02:05"}, {100 * 3600, "100:00:00"}};
    for (const Case& c : cases) {
        // The start lies c.ago seconds back, so 3725 seconds read as 1 hour, 2 minutes and 5
        // seconds.
        time_t start = time(nullptr) - c.ago;
        TTimeCounterStatUnit row("Время сессии:", &start);
        EXPECT_STREQ(row.ValueText().CStr(), c.text);
    }
}

TEST(Statistic, PingRowShowsTimeFailureOrUnavailable)
{
    struct Case {
        int32_t time, state;
        const char* text;
    } cases[] = {{42, 0, "42 мс"}, {0, 0, "0 мс"}, {17, 1, "нет ответа"}, {0, 2, "<функция недоступна>"},
                 {5, 3, ""}};
    // State 0 shows the time, 1 the no-answer text, 2 the unavailable text and 3 an empty value.
    for (const Case& c : cases) {
        TPingStatUnit row("Пинг:", &c.time, &c.state);
        EXPECT_STREQ(row.ValueText().CStr(), c.text) << c.state;
    }
}

TEST(Statistic, RowsInOrderFollowTheFigures)
{
    TZarvoStatistic stat;
    EXPECT_EQ(Rows(stat)[6], "Пинг: <функция недоступна>") << "before the first result";

    stat.ReceivedBytes = 2048;
    stat.SentBytes = 10;
    stat.KeepAlive = 1;
    tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 14;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    // A tm_isdst of -1 lets mktime decide daylight saving, so the connection row prints the same
    // local time back.
    t.tm_isdst = -1;
    stat.ConnectTime = mktime(&t);
    stat.PingTime = 12;
    stat.PingState = psAnswered;
    std::vector<std::string> rows = Rows(stat);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], "Подключение: 2026-12-14 09:05:07");
    // Only the label is checked, since the session time depends on the clock when it is read.
    EXPECT_EQ(rows[1].substr(0, 14), "Время сессии: ");
    EXPECT_EQ(rows[2], "Получено: 2.00 КБ");
    EXPECT_EQ(rows[3], "Отправлено: 10.00 Б");
    EXPECT_EQ(rows[4], "Прокси: Нет");
    EXPECT_EQ(rows[5], "Keep-Alive: Да");
    EXPECT_EQ(rows[6], "Пинг: 12 мс");
}

}
