#pragma once
#include "Desk/TBoard.h"
#include "Figure/TFigure.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include <vector>

// Reading the argument texts of the server's chess lines.

// The text before the first blank; the text keeps what follows it (all of it: empty).
bcbAnsiString TakeWord(bcbAnsiString& text);

// "x:minutes:seconds", the part before the first ":" not used: minutes * 60 + seconds, both
// within 0 to LineNumberLimit; -1 when nothing follows the first ":".
int ReadClockSeconds(bcbAnsiString text);

// One MOVES line: the side, the move as the history records it and the one or two moves that
// the board shows (for castling the king's, then the rook's).
struct TMovesLine {
    bcbAnsiString Side;
    TMoveUnit Move;
    TMoveUnit Steps[2];
    int StepCount = 0;
};
// False for a line that does not read: a move under five characters, a square byte that
// names no square, a promotion without "D", "S", "H" or "L", castling without four square
// bytes.
bool ParseMovesLine(const bcbAnsiString& args, TMovesLine& line);
// Empty when the moving figure of every step stands on the board; otherwise the history's
// text for a move without a figure.
bcbAnsiString MissingFigureText(const TMovesLine& line, const TBoard& board);

// One WAIT_FOR_MOVE line: the side to move (1 for "D"), the mover's time or -1, the list of
// permitted moves.
struct TWaitLine {
    unsigned char Side = 0;
    int Seconds = -1;
    bcbAnsiString Moves;
};
TWaitLine ParseWaitLine(const bcbAnsiString& args);

// The end of a game. Result: 0 draw, 1 light won, 2 dark won, 3 put off. Way: 0 "S", 1 time,
// 2 mate or stalemate. A rating that the line does not give is NoRating.
struct TGameResult {
    unsigned char Result = 0;
    unsigned char Way = 0;
    double LightRating = 0;
    double DarkRating = 0;
    unsigned char Continue = 0;
};
extern const double NoRating;
bool HasRating(double rating);
// ECommandError for an empty or unknown code; str::IInvalidIndex for a one-character code.
TGameResult ParseGameOver(const bcbAnsiString& args);

// One BEATS_STAT item: count figures of the kind, colour 1 for those the light side took.
struct TBeatsItem {
    unsigned char Colour = 0;
    unsigned char Kind = 0;
    int Count = 0;
};
std::vector<TBeatsItem> ParseBeatsStat(const bcbAnsiString& args);

// The first word of STAY_FIGURES and FIGURES: "LIGHT" 0, "DARK" 1, "STD" 2, another -1.
int PositionWord(const bcbAnsiString& args, bcbAnsiString& word);
// ECommandError of a position word that is not accepted.
void ThrowPositionWord(const bcbAnsiString& word, int line);

// An ERROR line: the number before the first ":" and the text after it.
void ParseErrorLine(const bcbAnsiString& args, int& code, bcbAnsiString& text);
