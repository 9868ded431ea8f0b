/*
 * Holds the page's rating table and tournament table and fills them from server text. Rating
 * column 0 holds the labels. Column 1 takes both the classic PL fields and the record of kind 'T';
 * columns 2 to 5 take the other kinds. ReadRecords parses the space-separated records of
 * PLAYER_INFO_EX, each with a code and colon-separated fields. Tournaments fill rows below the
 * header row 0 in the order they arrive.
 */
#include "TRatingValues.h"
#include "RatingKinds.h"
#include "stdStringUtils.h"

#include <algorithm>
#include <cstring>

using namespace stdstr;

namespace {

const COLORREF Red = RGB(255, 0, 0);
const char* const TimeFormat = "%iч %iм %iс";
// Three no-break spaces (code page 1251) before a share.
const char* const ShareGap = "\xA0\xA0\xA0";
// Experience below this is marked as a novice.
const int NoviceExperience = 400;

const char* const Labels[RatingRow::Position + 1] = {
    "Рейтинг:",         "Матчевый рейтинг:", "Последний рейтинг:", "Рейтинг симпатий:",
    "Опыт:",            "Партий выиграно:",  "Партий проиграно:",  "Наиграно времени:",
    "Побегов:",         "Позиция в таблице:",
};
const char* const TournamentHeader[TRatingValues::TournamentColumns] = {"Название", "Дата", "Рейтинг", "Место"};

// The row of each field of a rating record, in field order.
const int RecordRows[] = {
    RatingRow::Rating,   RatingRow::LastRating, RatingRow::Wins,     RatingRow::Losses,
    RatingRow::PlayedTime, RatingRow::RunsAway, RatingRow::Position, RatingRow::TableSize,
    RatingRow::Trend,    RatingRow::MatchRating, RatingRow::Sympathy, RatingRow::Experience,
};

struct TClassicKey {
    const char* key;
    int row;
};
const TClassicKey ClassicKeys[] = {
    {"RATING", RatingRow::Rating},       {"LAST_RATING", RatingRow::LastRating},
    {"RANKING", RatingRow::Sympathy},    {"WIN_PARTYS", RatingRow::Wins},
    {"LOSE_PARTYS", RatingRow::Losses},  {"PLAYED_TIME", RatingRow::PlayedTime},
    {"RUNS_AWAY", RatingRow::RunsAway},
};

stdString Seconds(const stdString& text)
{
    return FormatSecondsFmt(static_cast<unsigned>(TextToInt(text)), TimeFormat);
}

stdString Share(int part, long long total)
{
    // For 3 wins of 4 games this gives "(75.0%)". ReadRating calls it only with a non-zero total.
    return ShareGap + FormatText("(%.1f%%)", part * 100.0 / static_cast<double>(total));
}

}

void TRatingValues::SetLabels()
{
    for (int row = 0; row <= RatingRow::Position; ++row)
        m_Ratings[row][0].Text = Labels[row];
    m_Ratings[RatingRow::Wins][0].Indent = 10;
    m_Ratings[RatingRow::Losses][0].Indent = 10;
    // TableSize and Trend only carry data: the table size joins the position text, and the trend
    // is drawn beside it.
    m_Ratings[RatingRow::TableSize][0].Visible = false;
    m_Ratings[RatingRow::Trend][0].Visible = false;
    for (int column = 0; column < TournamentColumns; ++column) {
        m_Tournaments[0][column].Text = TournamentHeader[column];
        m_Tournaments[0][column].Centred = true;
    }
}

void TRatingValues::ClearValues()
{
    // Rating column 0 keeps its labels and tournament row 0 keeps its header.
    for (auto& row : m_Ratings)
        for (int column = 1; column < Columns; ++column)
            row[column].Reset();
    for (int row = 1; row < TournamentRows; ++row)
        for (int column = 1; column < TournamentColumns; ++column)
            m_Tournaments[row][column].Reset();
}

bool TRatingValues::OnPlayerLine(stdString rest)
{
    const stdString key = CutFirst(rest, " ");
    for (const TClassicKey& classic : ClassicKeys) {
        if (std::strcmp(key.CStr(), classic.key) == 0) {
            // Played time arrives in seconds and is written as hours, minutes and seconds; other
            // values are stored as received.
            m_Ratings[classic.row][1].Text = classic.row == RatingRow::PlayedTime ? Seconds(rest) : rest;
            return true;
        }
    }
    return false;
}

void TRatingValues::MarkClassicValues()
{
    MarkNegative(RatingRow::Rating, 1);
    MarkNegative(RatingRow::LastRating, 1);
}

std::vector<int> TRatingValues::ReadRecords(stdString records)
{
    // The counts restart on each call, so the tournament rows are refilled from row 1. Rating
    // cells of kinds absent from the records are not cleared here.
    m_TournamentCount = 0;
    m_HasRatings = false;
    std::vector<int> kinds;
    // The records are taken off the front up to the first empty one; a cursor keeps a long line
    // from being copied once for every record.
    const std::string& text = records.Std();
    size_t start = 0;
    while (start < text.size()) {
        // A record ends at the next space or at the text end. An empty record, from a leading or
        // doubled space, stops the parsing.
        const size_t end = std::min(text.find(' ', start), text.size());
        if (end == start)
            break;
        stdString record(text.substr(start, end - start));
        // Past the last record, start exceeds the size and ends the loop.
        start = end + 1;
        const stdString code = CutFirst(record, ":");
        int column = 0;
        // Records with any other code are skipped.
        if (code == stdString("R") && ReadRating(record, column)) {
            kinds.push_back(column);
            m_HasRatings = true;
        } else if (code == stdString("T")) {
            AddTournament(record);
        }
    }
    return kinds;
}

bool TRatingValues::ReadRating(stdString record, int& column)
{
    // The field after the code is the kind letter; an unknown letter drops the record.
    column = RatingKinds::ColumnOf(CutFirst(record, ":").CStr());
    if (column == 0)
        return false;
    auto cell = [this, column](int row) -> CStringAttr& { return m_Ratings[row][column]; };
    for (int row : RecordRows) {
        // A record replaces the kind's values with their colours.
        cell(row).Reset();
        cell(row).Text = CutFirst(record, ":");
    }
    cell(RatingRow::PlayedTime).Text = Seconds(cell(RatingRow::PlayedTime).Text);
    if (!cell(RatingRow::Position).Text.IsEmpty() && !cell(RatingRow::TableSize).Text.IsEmpty())
        cell(RatingRow::Position).Text += " из " + cell(RatingRow::TableSize).Text;
    MarkNegative(RatingRow::Rating, column);
    MarkNegative(RatingRow::LastRating, column);
    // An experience of 250 becomes "250 (новичок)" in red.
    if (TextToInt(cell(RatingRow::Experience).Text) < NoviceExperience) {
        cell(RatingRow::Experience).Text += " (новичок)";
        cell(RatingRow::Experience).Colour = Red;
    }
    const int wins = TextToInt(cell(RatingRow::Wins).Text);
    const int losses = TextToInt(cell(RatingRow::Losses).Text);
    const long long total = static_cast<long long>(wins) + losses;
    // A kind with no games keeps its filled cells but returns false. Its kind is then not added to
    // the box and does not set m_HasRatings.
    if (total == 0)
        return false;
    cell(RatingRow::Wins).Text += Share(wins, total);
    cell(RatingRow::Losses).Text += Share(losses, total);
    return true;
}

void TRatingValues::AddTournament(stdString record)
{
    // Rows 1 to MaxTournaments are filled; any later tournament is ignored.
    if (m_TournamentCount == MaxTournaments)
        return;
    ++m_TournamentCount;
    for (CStringAttr& cell : m_Tournaments[m_TournamentCount])
        cell.Text = CutFirst(record, ":");
}

void TRatingValues::MarkNegative(int row, int column)
{
    // The value is read with '.' as the decimal point, so "-5.2" turns the cell red.
    if (TextToFloat(m_Ratings[row][column].Text, '.') < 0)
        m_Ratings[row][column].Colour = Red;
}
