/*
 * Counts captured figures by colour and kind in a fixed table of two rows of six entries. Its
 * indexing operators throw EIndexFail for any index out of range. Each entry is given its kind
 * once, when it is built, and Clear zeroes only the counts.
 */
#include "Figure/TBeats.h"
#include "ChessInterface/EChessExcept.h"

namespace {
const char* const BeatsUnit = "chess\\Figure\\TBeats";

void CheckIndex(int index, int count, const char* method, int line)
{
    // The place names the method and line the caller passes in; the reason is empty and the code
    // is 2.
    if (index < 0 || index >= count)
        throw EIndexFail(EChessExcept::MakePlace(method, line, BeatsUnit), bcbAnsiString(), 2);
}
}

TBeatsCounter::TRow::TRow()
{
    // Entry k holds kind k, so a row reads in the order of the kind letters.
    for (int kind = 0; kind < FigureKindCount; ++kind)
        entries_[kind].Kind = static_cast<unsigned char>(kind);
}

TBeatsCounter::TEntry& TBeatsCounter::TRow::operator[](int kind)
{
    CheckIndex(kind, FigureKindCount, "TBeatsCounter::operator[](2)", 43);
    return entries_[kind];
}

const TBeatsCounter::TEntry& TBeatsCounter::TRow::operator[](int kind) const
{
    CheckIndex(kind, FigureKindCount, "TBeatsCounter::operator[](2)", 43);
    return entries_[kind];
}

TBeatsCounter::TRow& TBeatsCounter::operator[](int colour)
{
    CheckIndex(colour, 2, "TBeatsCounter::operator[](1)", 30);
    return rows_[colour];
}

const TBeatsCounter::TRow& TBeatsCounter::operator[](int colour) const
{
    CheckIndex(colour, 2, "TBeatsCounter::operator[](1)", 30);
    return rows_[colour];
}

void TBeatsCounter::ClearRow(TRow& row)
{
    // Uses the checked operator, but kinds 0 to 5 never throw.
    for (int kind = 0; kind < FigureKindCount; ++kind)
        row[kind].Count = 0;
}

void TBeatsCounter::Clear()
{
    ClearRow(rows_[0]);
    ClearRow(rows_[1]);
}
