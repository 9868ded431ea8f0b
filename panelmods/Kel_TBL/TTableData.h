#pragma once
#include "stdString.h"
#include <cstdint>
#include <vector>

// A rectangle with both edges included; empty at construction.
struct TSeatRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A seat of a table. status: 0 empty, 1 "D", 2 "R", 4 any other letter.
struct TPlayer {
    stdString name;
    uint8_t status = 0;
    int points = 0;
    // Where the seat was drawn, in item coordinates; none before that.
    TSeatRect seatRect;
};

// One row of the information view.
struct TInfoRow {
    const char* label;
    stdString value;
};

// A name looked up in the seats and found in neither.
class ENoPlayer {
};

// A table as the server last described it in "UPD_TABLE <state> <sit> <observe> <fields>".
struct TTableData {
    // State words "ES", "CS", "WS", "DS", "PS", "GS".
    enum TState : uint8_t { Empty = 0, Conventions = 1, Waiting = 2, Deferred = 3, Playing = 4, Game = 5 };

    // A line for the table: true when its word is "UPD_TABLE" and the rest was parsed.
    bool ProcessLine(const char* line);
    // Everything but kind, time and match length is rebuilt from the text after the word.
    void Parse(stdString text);
    // Match length, points of both seats, minimum rating, observing.
    std::vector<TInfoRow> InfoRows() const;
    bool HasPlayer(const stdString& name) const;
    // ENoPlayer when neither seat has the name.
    TPlayer& GetSeat(const stdString& name);

    uint8_t kind = 0;
    uint8_t state = Empty;
    int time = -1;
    int matchLength = 0;
    bool ratingLimit = false;
    double minimumRating = 0;
    // 0 light, 1 dark.
    TPlayer seats[2];
    int observeValue = 0;
    int sitValue = 0;
    stdString kindText;

private:
    void Reset();
    void ParseField(stdString field);
    void MakeKindText();
};
