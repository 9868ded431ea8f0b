#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// A card or contract: suit 1 spades, 2 clubs, 3 diamonds, 4 hearts, 5 no trump; rank 1 ace ... 13 two.
// 0 is none. A smaller rank code is a higher card.
class TCard {
public:
    TCard() = default;
    TCard(unsigned char rank, unsigned char suit) : suit_(suit), rank_(rank) {}

    void Set(unsigned char rank, unsigned char suit)
    {
        rank_ = rank;
        suit_ = suit;
    }
    unsigned char GetSuit() const { return suit_; }
    unsigned char GetRank() const { return rank_; }

private:
    unsigned char suit_ = 0;
    unsigned char rank_ = 0;
};

// The card word ("AS", "10H") with the Latin flag, else the Russian text ("Т пик"); empty for a
// rank outside 1..13 or a suit outside 1..5.
bcbAnsiString CardToText(const TCard& card, bool latin);
// Rank code from the first character of a card word; 0 when none.
unsigned char ParseCardRank(const bcbAnsiString& word);
// Suit code from the suit letter (second character, third after a leading '1'); 0 when none.
unsigned char ParseCardSuit(const bcbAnsiString& word);
// A bid or card word as Russian text, or as card-picture mark-up.
bcbAnsiString BidToText(const bcbAnsiString& word, bool markup);
