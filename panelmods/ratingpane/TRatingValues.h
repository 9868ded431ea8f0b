#pragma once
#include "PageDrawing/CStringAttr.h"
#include "stdString.h"

#include <vector>

// The rows of the ratings table.
namespace RatingRow {
enum {
    Rating,
    MatchRating,
    LastRating,
    Sympathy,
    Experience,
    Wins,
    Losses,
    PlayedTime,
    RunsAway,
    Position,
    TableSize,
    Trend,
    Count
};
}

// What the rating page shows: the ratings table (a label column and one value column per game
// kind), the tournaments table (a header row and up to seven tournaments), read from the
// server's lines. No window is touched here.
class TRatingValues {
public:
    static constexpr int Columns = 6;
    static constexpr int TournamentRows = 8;
    static constexpr int TournamentColumns = 4;
    static constexpr int MaxTournaments = TournamentRows - 1;

    // The labels of the ratings rows and the tournaments header.
    void SetLabels();
    // Empties the values of every kind and the tournaments' date, rating and place.
    void ClearValues();
    // One classic value ("PL" key value) into the first kind's column; false for an unknown key.
    bool OnPlayerLine(stdString rest);
    // The end of a classic block: a negative rating or last rating of the first kind turns red.
    void MarkClassicValues();
    // The records of an extended information line after its nick. Returns the columns of the
    // rating records that count, in their order.
    std::vector<int> ReadRecords(stdString records);
    // One tournament (name:date:rating:place); ignored when seven are there.
    void AddTournament(stdString record);

    const CStringAttr& Rating(int row, int column) const { return m_Ratings[row][column]; }
    const CStringAttr& Tournament(int row, int column) const { return m_Tournaments[row][column]; }
    int TournamentCount() const { return m_TournamentCount; }
    bool HasRatings() const { return m_HasRatings; }

private:
    // One rating record after its code; true when its kind is offered.
    bool ReadRating(stdString record, int& column);
    void MarkNegative(int row, int column);

    CStringAttr m_Ratings[RatingRow::Count][Columns];
    CStringAttr m_Tournaments[TournamentRows][TournamentColumns];
    int m_TournamentCount = 0;
    bool m_HasRatings = false;
};
