/*
 * Parses a table's UPD_TABLE line into TTableData. Reset clears the seats, values and rating
 * first. The state word, the sit and observe numbers and then the colon-separated fields for
 * seats, time, kind and rating limit are read in order, and the kind text is built last. The
 * result feeds the card's drawing, its menu and its information rows.
 */
#include "TTableData.h"

#include "stdStringUtils.h"

#include <algorithm>
#include <string>

namespace {

uint8_t StateOf(const stdString& word)
{
    // A word's position in this list becomes the state value; an unknown word reads as Empty.
    const char* const words[] = {"ES", "CS", "WS", "DS", "PS", "GS"};
    for (uint8_t state = 0; state < 6; ++state)
        if (word == words[state])
            return state;
    return TTableData::Empty;
}

// The words of a text separated by single blanks, read from the front.
class TWordCursor {
public:
    explicit TWordCursor(const std::string& text) : m_Text(text) {}
    bool AtEnd() const { return m_Start >= m_Text.size(); }
    // The word up to the next blank or the end, empty at the end.
    stdString Next()
    {
        if (AtEnd())
            return stdString();
        // find gives npos for the last word, and min turns that into the text's end. Example: in
        // "WS 1 0" the first call returns "WS" and moves the start to 3.
        const size_t end = std::min(m_Text.find(' ', m_Start), m_Text.size());
        stdString word(m_Text.substr(m_Start, end - m_Start));
        // After the last word the start passes the end, so AtEnd becomes true; two blanks in a row
        // yield an empty word.
        m_Start = end + 1;
        return word;
    }

private:
    const std::string& m_Text;
    size_t m_Start = 0;
};

uint8_t SeatStatus(char letter)
{
    // Every letter gives a non-zero status, since 0 is kept for an empty seat.
    switch (letter) {
    case 'D':
        return 1;
    case 'R':
        return 2;
    default:
        return 4;
    }
}

}

bool TTableData::ProcessLine(const char* line)
{
    stdString rest(line);
    // A line with any other first word leaves the data untouched and returns false.
    if (!(stdstr::CutFirst(rest, " ") == "UPD_TABLE"))
        return false;
    Parse(rest);
    return true;
}

void TTableData::Parse(stdString text)
{
    Reset();
    // A cursor over the text: a long line is not copied again for every field.
    TWordCursor words(text.Std());
    state = StateOf(words.Next());
    sitValue = stdstr::TextToInt(words.Next());
    observeValue = stdstr::TextToInt(words.Next());
    while (!words.AtEnd()) {
        const stdString field = words.Next();
        // An empty word, as doubled blanks give, stops the field reading, and any later fields are
        // dropped.
        if (field.IsEmpty())
            break;
        ParseField(field);
    }
    MakeKindText();
}

void TTableData::Reset()
{
    for (TPlayer& seat : seats) {
        seat.name.Clear();
        seat.status = 0;
        seat.points = 0;
    }
    sitValue = 0;
    observeValue = 0;
    ratingLimit = false;
    minimumRating = 0;
    kindText.Clear();
    state = Empty;
}

void TTableData::ParseField(stdString field)
{
    const stdString key = stdstr::CutFirst(field, ":");
    // Example: "L:R:name:5" gives seat 0 status 2, the name "name" and 5 points; "D" fields fill
    // seat 1 the same way.
    if (key == "L" || key == "D") {
        const stdString status = stdstr::CutFirst(field, ":");
        // A seat without a status letter stays empty.
        if (status.IsEmpty())
            return;
        TPlayer& seat = seats[key == "L" ? 0 : 1];
        seat.status = SeatStatus(status[0]);
        seat.name = stdstr::CutFirst(field, ":");
        seat.points = stdstr::TextToInt(field);
    } else if (key == "T") {
        time = stdstr::TextToInt(field);
    } else if (key == "K") {
        // Example: "K:L:7" sets kind 1 and match length 7; an unknown letter keeps the previous
        // kind but still sets the length.
        const stdString letter = stdstr::CutFirst(field, ":");
        if (letter == "L")
            kind = 1;
        else if (letter == "G")
            kind = 2;
        else if (letter == "S")
            kind = 0;
        matchLength = stdstr::TextToInt(field);
    } else if (key == "M") {
        // "M:N" means no rating limit; any other value is read as the minimum rating.
        ratingLimit = !(field == "N");
        minimumRating = ratingLimit ? stdstr::TextToDouble(field) : 0;
    }
}

void TTableData::MakeKindText()
{
    // With time -1, kindText stays empty, as Reset left it.
    if (time == -1)
        return;
    const char* const kinds[] = {"Короткие - ", "Длинные - ", "Гипер - "};
    // Example: kind 1 and time 5 give "Длинные - 5 мин".
    kindText = stdString(kinds[kind]) + stdstr::IntToText(time) + " мин";
}

bool TTableData::HasPlayer(const stdString& name) const
{
    return seats[0].name == name || seats[1].name == name;
}

TPlayer& TTableData::GetSeat(const stdString& name)
{
    for (TPlayer& seat : seats)
        if (seat.name == name)
            return seat;
    // BuildMenu catches ENoPlayer and takes it to mean that the user is not at the table.
    throw ENoPlayer();
}

std::vector<TInfoRow> TTableData::InfoRows() const
{
    const stdString none("нет");
    // Rows are in display order; the minimum rating is printed without decimals, and with no
    // rating limit or a zero observe value the value reads "нет".
    return {
        {"Матч до:", stdstr::IntToText(matchLength)},
        {"Очки бел.", stdstr::IntToText(seats[0].points)},
        {"Очки черн.", stdstr::IntToText(seats[1].points)},
        {"Мин. рейт.", ratingLimit ? stdstr::FormatText("%.0f", minimumRating) : none},
        {"Наблюдать", observeValue != 0 ? stdstr::IntToText(observeValue) : none},
    };
}
