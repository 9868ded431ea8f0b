/*
 * Table-driven tests of the string helpers. They cover seconds formatted as hours, minutes and
 * seconds, local date and time, two-value printf formatting capped at 23 characters, and number
 * parsing with a chosen decimal point. The parsing cases must also hold under a Russian regional
 * setting and a comma runtime locale.
 */
#include "bcbAnsiString/StrUtils.h"
#include <gtest/gtest.h>
#include <clocale>
#include <cstring>
#include <string>

// Declared so that gtest can print bcbAnsiString values in failure messages.
void PrintTo(const bcbAnsiString& s, std::ostream* os);

namespace {

struct SecondsCase {
    unsigned seconds;
    const char* hms;  // FormatSeconds
    const char* ms;   // FormatMinutesSeconds
    const char* fmt;  // FormatSecondsFmt with "%02d:%02d:%02d"
};

class SecondsTable : public ::testing::TestWithParam<SecondsCase> {};

// Each case checks the three formatters against one count of seconds; for 3661, for example,
// "01:01:01" and "61:01", where minutes go past 59 because no hours are shown.
TEST_P(SecondsTable, FormatsTimes)
{
    const SecondsCase& c = GetParam();
    EXPECT_EQ(FormatSeconds(c.seconds), c.hms);
    EXPECT_EQ(FormatMinutesSeconds(c.seconds), c.ms);
    EXPECT_EQ(FormatSecondsFmt(c.seconds, "%02d:%02d:%02d"), c.fmt);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondsTable,
                         ::testing::Values(SecondsCase{0, "00:00:00", "00:00", "00:00:00"},
                                           SecondsCase{30, "00:00:30", "00:30", "00:00:30"},
                                           SecondsCase{65, "00:01:05", "01:05", "00:01:05"},
                                           SecondsCase{3661, "01:01:01", "61:01", "01:01:01"},
                                           SecondsCase{3600, "01:00:00", "60:00", "01:00:00"},
                                           SecondsCase{6000, "01:40:00", "100:00", "01:40:00"},
                                           SecondsCase{36000, "10:00:00", "600:00", "10:00:00"},
                                           SecondsCase{100 * 3600, "100:00:00", "6000:00", "100:00:00"},
                                           SecondsCase{256 * 3600 + 59, "00:00:59", "15360:59", "256:00:59"}));

time_t LocalTime(int year, int month, int day, int hour, int minute)
{
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // The seconds are set to 42 so the test shows that FormatDateTime leaves them out.
    t.tm_sec = 42;
    // A value of -1 lets mktime decide whether daylight saving applies.
    t.tm_isdst = -1;
    return mktime(&t);
}

TEST(FormatDateTimeTest, ShowsLocalDateAndMinutes)
{
    EXPECT_EQ(FormatDateTime(LocalTime(2024, 1, 1, 9, 5)), "2024-01-1 09:05");
    EXPECT_EQ(FormatDateTime(LocalTime(2023, 12, 31, 23, 59)), "2023-12-31 23:59");
}

struct FormatCase {
    const char* format;
    int a;
    int b;
    const char* result;
};

class FormatTextTable : public ::testing::TestWithParam<FormatCase> {};

// Whatever the format, the result is never longer than 23 characters.
TEST_P(FormatTextTable, PrintsTwoValuesWithinTheLimit)
{
    const FormatCase& c = GetParam();
    bcbAnsiString text = FormatText(c.format, c.a, c.b);
    EXPECT_EQ(text, c.result);
    EXPECT_LE(text.Length(), 23);
}

// Missing values print as 0 ("%d %d %d" gives "1 2 0"); %s is left as written while the first %d
// takes a; the nine-%d case and the Cyrillic text are both cut at 23 characters.
INSTANTIATE_TEST_SUITE_P(Cases, FormatTextTable,
                         ::testing::Values(FormatCase{"%d:%d", 3, -4, "3:-4"}, FormatCase{"%02i/%x", 7, 255, "07/ff"},
                                           FormatCase{"%d%%", 50, 0, "50%"}, FormatCase{"%d %d %d", 1, 2, "1 2 0"},
                                           FormatCase{"Счёт %d", 10, 0, "Счёт 10"},
                                           FormatCase{"%s and %d", 1, 2, "%s and 1"},
                                           FormatCase{"%030d", 1, 0, "00000000000000000000000"},
                                           FormatCase{"%d %d %d %d %d %d %d %d %d", 1234567, 7654321,
                                                      "1234567 7654321 0 0 0 0"},
                                           FormatCase{"Это очень длинный текст формата", 0, 0,
                                                      "Это очень длинный текст"},
                                           FormatCase{"%", 1, 2, "%"}, FormatCase{"", 1, 2, ""}));

// A floating conversion reads the two ints as the bytes of one double, so the test splits
// 1234.5678 into its two words with memcpy.
TEST(FormatText, FloatingFormatTakesBothValuesAsOneDouble)
{
    const double value = 1234.5678;
    int words[2];
    std::memcpy(words, &value, sizeof value);
    EXPECT_EQ(FormatText("%.3f", words[0], words[1]), "1234.568");
    EXPECT_EQ(FormatText("%.3f", 0, 0), "0.000");
    const double huge = 1e300;
    std::memcpy(words, &huge, sizeof huge);
    // 1e300 printed with %f runs far past the limit and is cut to 23 characters.
    EXPECT_EQ(FormatText("%f", words[0], words[1]).Length(), 23);
}

TEST(FormatText, DoubleFormPrintsTheValueWithinTheLimit)
{
    EXPECT_EQ(FormatText("%.3f", 1510.5), "1510.500");
    EXPECT_EQ(FormatText("Рейтинг %.3f", -12.25), "Рейтинг -12.250");
    EXPECT_EQ(FormatText("%f", 1e300).Length(), 23);
}

struct FloatCase {
    const char* text;
    char point;
    double value;
};

class TextToFloatTable : public ::testing::TestWithParam<FloatCase> {
protected:
    // Puts back the "C" runtime locale that the test may switch to Russian.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Whatever the regional and runtime settings, the given point is the decimal point.
TEST_P(TextToFloatTable, ReadsTheGivenDecimalPoint)
{
    const FloatCase& c = GetParam();
    char separator[10] = "";
    GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
    // This checks the environment, not TextToFloat: the cases are meant to run where the system
    // decimal separator is a comma.
    EXPECT_STREQ(separator, ",") << "the tests run under a Russian regional setting";
    EXPECT_DOUBLE_EQ(TextToFloat(c.text, c.point), c.value);
    // The second check runs only when the Russian locale can be set and really uses a comma.
    if (std::setlocale(LC_ALL, "Russian_Russia.1251") && *std::localeconv()->decimal_point == ',') {
        EXPECT_DOUBLE_EQ(TextToFloat(c.text, c.point), c.value) << "runtime locale with a comma";
    }
}

// Leading spaces are skipped and reading stops at the first character that can't be part of a
// number (" -0.5x" gives -0.5); text with no number gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, TextToFloatTable,
                         ::testing::Values(FloatCase{"3.25", '.', 3.25}, FloatCase{"3,25", ',', 3.25},
                                           FloatCase{" -0.5x", '.', -0.5}, FloatCase{"12", '.', 12.0},
                                           FloatCase{"abc", '.', 0.0}, FloatCase{"1e3", '.', 1000.0}));

TEST(TextToDoubleTest, ReadsLikeStrtod)
{
    EXPECT_DOUBLE_EQ(TextToDouble(" 2.5kg"), 2.5);
    EXPECT_DOUBLE_EQ(TextToDouble("x"), 0.0);
}

}
