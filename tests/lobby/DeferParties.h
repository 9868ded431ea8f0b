#pragma once
#include "DefersGame/TDeferUnit.h"
#include <initializer_list>
#include <utility>

namespace deferparties {

const unsigned char B = Defer::dsBack, W = Defer::dsAwaited;

// A deferred game at the address, shown under its club word, with the players' states and nicks.
inline Defer::TDeferUnit Party(const char* club, const char* room, const char* table, int id,
                               std::initializer_list<std::pair<unsigned char, const char*>> players)
{
    Defer::TDeferUnit unit;
    unit.Id = id;
    unit.ClubName = club;
    unit.Club = club;
    unit.Room = room;
    unit.Table = table;
    unit.Date = "01.12";
    unit.DaysLeft = "3";
    for (const auto& p : players) {
        Defer::TDeferUser user;
        user.State = p.first;
        user.Nick = p.second;
        unit.Players.push_back(user);
    }
    return unit;
}

}
