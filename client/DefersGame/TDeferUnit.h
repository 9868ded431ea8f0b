#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <vector>

namespace Defer {

enum TDeferState : unsigned char { dsBack = 0, dsAwaited = 1 };

// The tags of the menu items for a deferred game.
enum TDeferMenuTag { dmJoin = 20, dmRaise = 21, dmLeave = 22 };

// One player of a deferred game: back at the table ("O") or awaited ("W").
struct TDeferUser {
    unsigned char State = dsBack;
    bcbAnsiString Nick;
};

// One deferred game: its address, when it was put off, and its players in the order sent.
struct TDeferUnit {
    int Id = 0;
    bcbAnsiString ClubName;
    bcbAnsiString Club;
    bcbAnsiString Room;
    bcbAnsiString Table;
    bcbAnsiString Date;
    bcbAnsiString DaysLeft;
    std::vector<TDeferUser> Players;
};

}
