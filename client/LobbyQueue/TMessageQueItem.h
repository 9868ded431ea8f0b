#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <windows.h>

// Posted to the lobby window when its line queue holds work (wParam and lParam 0).
constexpr UINT WM_LOBBY_INPUT = WM_USER + 202;

// Where a queued server line goes.
enum TQueRoute : unsigned char {
    qrLobby = 0,  // the lobby's command dispatcher
    qrTables = 1, // the tables panel, when its name equals the club word
    qrGame = 2,   // the game modules
};

// One server line queued for the lobby window, with its route and address.
struct TMessageQueItem {
    TQueRoute Route = qrLobby;
    bool Envelope = false; // came inside a "SERVER_RESPONCE" envelope
    bcbAnsiString Club;    // "-" without the envelope
    bcbAnsiString Room;
    bcbAnsiString Table;
    bcbAnsiString Text; // the line after the envelope, command word included
    bcbAnsiString Word; // the command word
};
