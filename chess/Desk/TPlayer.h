#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// Player states: 0 new, 1 seated but not accepted, 2 accepted or back on line, 3 left the
// party, 4 connection lost.
enum TPlayerState : unsigned char { stNew = 0, stSeated = 1, stAccepted = 2, stLeft = 3, stConnectionLost = 4 };

// The chess player of one side. Colour: 0 light, 1 dark.
class TPlayer {
public:
    TPlayer(unsigned char colour, const bcbAnsiString& name) : Colour(colour), Name(name) {}
    bcbAnsiString GetName() const { return Name; }
    unsigned char GetColour() const { return Colour; }

    unsigned char Colour;
    bcbAnsiString Name;
    // The offer this player made, -1 for none.
    int Offer = -1;
    unsigned char State = stNew;
};
