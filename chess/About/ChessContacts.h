#pragma once

// Where the chess module's users turn for help: shown in the error dialog and the about box.
namespace chesscontacts {

const char* const SupportAddress = "support@zarvo.net";
const char* const ContactAddress = "chess@zarvo.net";
const char* const Developer = "Команда Zarvo";
// The chess server named in the subject of a message to its administrator.
const char* const ServerHost = "games.zarvo.net";

}
