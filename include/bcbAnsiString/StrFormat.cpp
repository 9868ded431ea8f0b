/*
 * Formats numbers and durations as text. FormatText is a small printf: TValues hands out its two
 * 32-bit values in order, ReadConversion copies one conversion, and snprintf prints it with the
 * value type the conversion character asks for, with output capped at 23 characters. The double
 * overload splits a double into the same two words, so that a floating conversion puts it back
 * together. The remaining functions print seconds as clock fields and a time as local date and
 * time.
 */
#include "bcbAnsiString/StrUtils.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The loop below stops adding once the output reaches this length, and a longer last piece is cut
// back to it.
const size_t kFormatTextMax = 23;

bcbAnsiString TwoDigits(unsigned value)
{
    bcbAnsiString text(static_cast<int>(value));
    // 7 gives "07"; values of 100 or more keep all their digits.
    return value < 10 ? bcbAnsiString("0") + text : text;
}

// The two values of FormatText, taken one by one (0 when used up).
class TValues {
public:
    TValues(int a, int b) : values_{static_cast<uint32_t>(a), static_cast<uint32_t>(b)} {}
    uint32_t Next() { return next_ < 2 ? values_[next_++] : 0; }
    // A double passed as two 32-bit words, low word first.
    double NextDouble()
    {
        uint64_t low = Next();
        uint64_t high = Next();
        // On a little-endian target this rebuilds the exact bytes that FormatText(const char*,
        // double) copied out.
        uint64_t bits = low | (high << 32);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    uint32_t values_[2];
    int next_ = 0;
};

// One conversion: flags, width and precision kept, length modifiers dropped.
// Returns the conversion character and moves p past it; 0 at the end of the format.
char ReadConversion(const char*& p, std::string& spec)
{
    spec = "%";
    while (*p && std::strchr("-+ #0123456789.", *p))
        spec += *p++;
    // Length modifiers are dropped so that the spec suits the int, uint32_t or double this code
    // passes: "%ld" becomes "%d".
    while (*p && std::strchr("hlLqjzt", *p))
        ++p;
    // A format that ends inside a conversion returns 0 with p on the terminator, and the caller
    // then copies the unfinished conversion text as it stands.
    if (!*p)
        return 0;
    spec += *p;
    return *p++;
}

}

bcbAnsiString FormatText(const char* format, int value1, int value2)
{
    TValues values(value1, value2);
    std::string out;
    const char* p = format ? format : "";
    while (*p && out.size() < kFormatTextMax) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        // "%%" adds a single '%' and takes no value.
        if (*p == '%') {
            out += *p++;
            continue;
        }
        std::string spec;
        char conversion = ReadConversion(p, spec);
        // snprintf cuts any piece longer than 63 characters.
        char piece[64];
        // d and i read the 32-bit value back as an int, so negative values print with their sign.
        if (conversion && std::strchr("di", conversion))
            std::snprintf(piece, sizeof piece, spec.c_str(), static_cast<int>(values.Next()));
        else if (conversion && std::strchr("uoxXc", conversion))
            std::snprintf(piece, sizeof piece, spec.c_str(), values.Next());
        else if (conversion && std::strchr("fFeEgGaA", conversion))
            std::snprintf(piece, sizeof piece, spec.c_str(), values.NextDouble());
        else // text, pointer and unknown conversions print nothing of the values
            std::snprintf(piece, sizeof piece, "%.*s", static_cast<int>(p - start), start);
        out += piece;
    }
    if (out.size() > kFormatTextMax)
        out.resize(kFormatTextMax);
    return bcbAnsiString(AnsiString(out));
}

bcbAnsiString FormatText(const char* format, double value)
{
    int words[2];
    static_assert(sizeof words == sizeof value, "a double is two 32-bit values");
    std::memcpy(words, &value, sizeof value);
    // FormatText("%.3f", 1.5) gives "1.500"; "%d" with a double would print its low word instead.
    return FormatText(format, words[0], words[1]);
}

bcbAnsiString FormatSeconds(unsigned seconds)
{
    // 3725 seconds gives "01:02:05"; 921600 seconds (256 hours) gives "00:00:00", because hours
    // wrap at one byte.
    unsigned hours = static_cast<unsigned char>(seconds / 3600);
    return TwoDigits(hours) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

bcbAnsiString FormatSecondsFmt(unsigned seconds, const char* format)
{
    char buffer[255];
    // The hours here are not wrapped; a format that uses fewer than three conversions leaves the
    // other values unused, and the output stops at 254 characters.
    std::snprintf(buffer, sizeof buffer, format ? format : "", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return bcbAnsiString(buffer);
}

bcbAnsiString FormatMinutesSeconds(unsigned seconds)
{
    // 3725 seconds gives "62:05".
    return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

bcbAnsiString FormatDateTime(time_t time)
{
    // When localtime cannot convert the time, the result is an empty string.
    const tm* local = std::localtime(&time);
    if (!local)
        return bcbAnsiString();
    char buffer[64];
    // The day is printed without zero padding, matching the header's single D.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%d %02d:%02d", local->tm_year + 1900, local->tm_mon + 1,
                  local->tm_mday, local->tm_hour, local->tm_min);
    return bcbAnsiString(buffer);
}
