#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <vector>

namespace BulletData {

// Entry kinds: whists on the left-hand neighbour, on the right-hand one, on the player opposite.
const unsigned char akWhistsLeft = 1;
const unsigned char akWhistsRight = 2;
const unsigned char akWhistsOpposite = 3;
const unsigned char akMountain = 4;
const unsigned char akPool = 5;
// The pool value that marks a closed pool.
const int kPoolClosed = -1;

// One entry of the score sheet.
struct TAccountUnit {
    unsigned char kind;
    int value;
    // Added after the last clearing of the marks.
    bool isNew;
};

}

// One player's score record: the sheet's entries in the server's order, the score and the tricks
// of the current deal.
class TAccount {
public:
    void AddWhists(unsigned char kind, int value) { Append(kind, value); }
    void AddMountain(int value) { Append(BulletData::akMountain, value); }
    void AddPool(int value) { Append(BulletData::akPool, value); }
    void SetScore(int value) { score_ = value; }
    int GetScore() const { return score_; }
    void ClearNewMarks();

    void AddTrick() { ++tricks_; }
    void SetTricks(int n) { tricks_ = n; }
    int GetTricks() const { return tricks_; }
    void ClearTricks() { tricks_ = 0; }

    void Clear();
    const std::vector<BulletData::TAccountUnit>& Entries() const { return entries_; }

private:
    void Append(unsigned char kind, int value) { entries_.push_back({kind, value, true}); }

    std::vector<BulletData::TAccountUnit> entries_;
    int tricks_ = 0;
    int score_ = 0;
};

// The seat that owns a score record, as far as the record needs it.
class IAccountOwner {
public:
    virtual ~IAccountOwner() = default;
    virtual bcbAnsiString GetPlayerName() const = 0;
};

// A score record with the seat that owns it.
class TAccountPlayer : public TAccount {
public:
    explicit TAccountPlayer(const IAccountOwner* owner = nullptr) : owner_(owner) {}
    // Empty when the record has no owner.
    bcbAnsiString GetPlayerName() const { return owner_ ? owner_->GetPlayerName() : bcbAnsiString(); }

private:
    const IAccountOwner* owner_;
};
