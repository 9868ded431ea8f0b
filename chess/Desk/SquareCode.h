#pragma once
#include "Figure/TFigure.h"
#include "bcbAnsiString/bcbAnsiString.h"

// The byte codes of squares, flags and figure letters in the server's lines.

// A square byte of the move lines: high nibble file + 1, low nibble 8 - row, both 1 to 8.
// False for a byte that names no square; pos is then unchanged.
bool DecodeMoveSquare(unsigned char byte, TDeskPos& pos);
unsigned char EncodeMoveSquare(const TDeskPos& pos);
// A square byte of a two-character figure token: high nibble file + 1, low nibble row + 1.
bool DecodeFigureSquare(unsigned char byte, TDeskPos& pos);

// Sets Kind, Check and Special as the flag's bits say; a field whose bits are all clear keeps
// its value.
void ApplyMoveFlag(unsigned char flag, TMoveUnit& move);

// The kind of a letter of "DPSHLK", -1 for another character.
int FigureKindOfLetter(char letter);
// The kind of a promotion letter ("D", "S", "H", "L"), -1 for another character.
int PromotionKindOfLetter(char letter);

// The file letter and the digit 7 - row, as the move line sent to the server has it.
bcbAnsiString SquareText(const TDeskPos& pos);
// The file letter and the rank digit 8 - row, as the move history writes a square.
bcbAnsiString HistorySquareText(const TDeskPos& pos);
