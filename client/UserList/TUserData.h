#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <cstdint>
#include <string_view>

// One player as the lobby knows him.
struct TUserData {
    enum : int8_t { stPresent = 0, stMarkR = 1, stLeft = 2 };
    enum : uint8_t { roNone = 0, roVip = 1, roAdmin = 2, roModerator = 3, roOther = 4 };

    TUserData() = default;
    explicit TUserData(const bcbAnsiString& nick) : Nick(nick) {}

    int8_t Status = stLeft;
    uint8_t Role = roNone;
    bcbAnsiString Nick;
    bcbAnsiString Place;    // club word of where the player is; empty = the hall
    bcbAnsiString RoleText;
    double Rating = 0;
    int32_t SecondCount = 0;
    int32_t FirstCount = 0;
};

// Fills the record from a player-record text (nick, status mark, place or rating, then
// attributes). Fields the text does not reach keep their values. The rating is read with
// the first character of decimalPoint as its point.
void ParseUserRecord(TUserData& record, const bcbAnsiString& decimalPoint, std::string_view line);
