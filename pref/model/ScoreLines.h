#pragma once
#include "TAccount.h"
#include "TPartyState.h"
#include "TPrefConventions.h"
#include "bcbAnsiString/bcbAnsiString.h"

const unsigned char kNoSeat = 255;
const unsigned char kNoWhistColumn = 255;
// The block mode of the table while a player's score lines are read.
const unsigned char kScoreBlockMode = 2;
const unsigned char kGetPlayBullet = 6;

// What the score lines reach of the table.
class IScoreTable {
public:
    virtual ~IScoreTable() = default;
    // The score record of the seated player with that name; null when there is none.
    virtual TAccount* AccountOf(const bcbAnsiString& name) = 0;
    // The seat (0 our, 1 left, 2 right, 3 top) of the player with that name; kNoSeat when none.
    virtual unsigned char SeatOf(const bcbAnsiString& name) = 0;
    virtual bool HasTopSeat() = 0;
    virtual void ShowError(const bcbAnsiString& caption, const bcbAnsiString& text) = 0;
    // Every seat's new marks cleared.
    virtual void ClearNewScoreMarks() = 0;
    virtual void DrawBullet() = 0;
};

// The kind (1, 2 or 3) of the whists that the player at one seat writes on the player at
// another; kNoWhistColumn for a seat outside 0..3 or the same seat.
unsigned char WhistColumn(int whisterSeat, int otherSeat, bool hasTopSeat);

// The score-sheet lines: "PARTY_POOL" blocks, "PLAY_END" and the lines themselves, into the
// records of the table's seats.
class TScoreLines {
public:
    TScoreLines(IScoreTable& table, const TPrefConventions& conventions, TPartyState& state,
                unsigned char& poolMode)
        : table_(table), conventions_(conventions), state_(state), poolMode_(poolMode)
    {
    }

    // "PARTY_POOL" name.
    void OnPartyPool(const bcbAnsiString& args);
    void OnEndPartyPool();
    void OnPlayEnd();
    // One line: the key is the command word, the arguments the name and the values.
    void OnScoreLine(const bcbAnsiString& key, const bcbAnsiString& args);
    unsigned char WhistColumn(const bcbAnsiString& whister, const bcbAnsiString& other);

private:
    IScoreTable& table_;
    const TPrefConventions& conventions_;
    TPartyState& state_;
    unsigned char& poolMode_;
};
