/*
 * Defines the unit paths and the place text of the chess exceptions. MakePlace("F", 12, unit)
 * gives "method: F ;line: 12 ;file: " followed by the path.
 */
#include "ChessInterface/EChessExcept.h"

const char* const ClientChessUnit = "chess\\ChessInterface\\client\\TClientChess";
const char* const ClientDeskUnit = "chess\\Desk\\client\\TClientDesk";

bcbAnsiString EChessExcept::MakePlace(const char* method, int line, const char* file)
{
    return bcbAnsiString("method: ") + method + " ;line: " + bcbAnsiString(line) + " ;file: " + file;
}
