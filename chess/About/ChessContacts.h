#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/AnsiString.h"

// Where the chess module's users turn for help, and the server they play on: shown in the
// error dialog and the about box.
struct TChessContacts {
    bcbAnsiString SupportAddress = "support@zarvo.net";
    bcbAnsiString ContactAddress = "chess@zarvo.net";
    bcbAnsiString Developer = "Команда Zarvo";
    // The server named in the subject of a message to its administrator.
    bcbAnsiString ServerHost = "games.zarvo.net";
};

// The contacts of the settings file: "SUPPORT", "CONTACT" and "DEVELOPER" of the section
// "CHESS", the server that the login window saved ("CHOST" of "GENERAL"). A value that is absent,
// empty, longer than 100 characters or unfit (control characters; in an address or the host,
// also blanks and the characters that end a link's part or start mark-up) keeps its default.
TChessContacts ReadChessContacts(const AnsiString& settingsPath);
