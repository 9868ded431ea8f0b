// Lines for the rating page, one per input line, read into its tables as the page reads them.
#include "RatingKinds.h"
#include "TRatingValues.h"
#include "stdStringUtils.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace stdstr;

namespace {

// Aborts instead of reporting through a test framework, so that the fuzzer records any broken
// invariant as a crash.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Picks the table call by the first word of the line; any other first word leaves the tables as
// they are.
void Read(TRatingValues& values, const std::string& line)
{
    stdString rest(line);
    const std::string word = CutFirst(rest, " ").CStr();
    if (word == "PLAYER_INFO_EX") {
        // Drops the nick, so that only the records reach ReadRecords.
        CutFirst(rest, " ");
        const auto kinds = values.ReadRecords(rest);
        // ReadRecords returns the columns of the kinds it read. HasRatings must agree with whether
        // that list is empty, and every column must lie in 1..Count and have a title.
        Check(values.HasRatings() == !kinds.empty());
        for (int column : kinds)
            Check(column >= 1 && column <= RatingKinds::Count && RatingKinds::TitleOf(column)[0] != '\0');
    } else if (word == "PLAYER_INFO") {
        values.ClearValues();
    } else if (word == "PL") {
        values.OnPlayerLine(rest);
    } else if (word == "END_PLAYER_INFO") {
        values.MarkClassicValues();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    TRatingValues values;
    values.SetLabels();
    // A second table that holds only the labels serves as the reference the values table is
    // compared against.
    TRatingValues labels;
    labels.SetLabels();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // The "<=" makes the text after the last newline a line of its own: "a\nb" reads "a" and "b",
    // "a\n" reads "a" and "", and empty input reads one empty line. When find returns npos, min
    // turns it into the input size.
    while (start <= input.size()) {
        const size_t end = std::min(input.find('\n', start), input.size());
        Read(values, input.substr(start, end - start));
        start = end + 1;
    }
    Check(values.TournamentCount() >= 0 && values.TournamentCount() <= TRatingValues::MaxTournaments);
    // Values never reach the labels or the header.
    for (int row = 0; row < RatingRow::Count; ++row) {
        // No sequence of lines may change the text or visibility of the label column.
        Check(std::strcmp(values.Rating(row, 0).Text.CStr(), labels.Rating(row, 0).Text.CStr()) == 0);
        Check(values.Rating(row, 0).Visible == labels.Rating(row, 0).Visible);
    }
    for (int column = 0; column < TRatingValues::TournamentColumns; ++column)
        Check(std::strcmp(values.Tournament(0, column).Text.CStr(), labels.Tournament(0, column).Text.CStr()) == 0);
    return 0;
}
