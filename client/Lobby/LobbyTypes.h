#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// Which multi-line answer of the server is arriving.
enum TLobbyPhase : unsigned char {
    lpIdle = 1,
    lpGameTypes = 2,
    lpPlayers = 3,
    lpUserInfo = 7,
    lpPlayerInfo = 9,
};

class TTest;

// One available club (game type), in order of arrival.
struct TGameType {
    bcbAnsiString Name;
    int ShownCount = 0;
    int CountedPlayers = 0;
    TTest* Button = nullptr; // owned by the clubs list
};
