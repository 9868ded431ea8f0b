/*
 * Converts between the server's one-byte square codes and board positions, applies flag bytes to a
 * move, maps figure letters to kinds and writes squares as text. The two square codes differ only
 * in the row: move bytes store 8 - row and figure bytes store row + 1.
 */
#include "Desk/SquareCode.h"
#include <cstring>

namespace {
const char FileLetters[] = "abcdefgh";
const char KindLetters[] = "DPSHLK";
}

bool DecodeMoveSquare(unsigned char byte, TDeskPos& pos)
{
    // Example: byte 0x52 gives high 5 and low 2, so File 4 and Row 6.
    const int high = byte >> 4, low = byte & 0x0F;
    if (high < 1 || high > 8 || low < 1 || low > 8)
        return false;
    pos.File = static_cast<unsigned char>(high - 1);
    pos.Row = static_cast<unsigned char>(8 - low);
    return true;
}

unsigned char EncodeMoveSquare(const TDeskPos& pos)
{
    // The inverse of DecodeMoveSquare: File 4 and Row 6 give (5 << 4) | 2 = 0x52.
    return static_cast<unsigned char>(((pos.File + 1) << 4) | (8 - pos.Row));
}

bool DecodeFigureSquare(unsigned char byte, TDeskPos& pos)
{
    const int high = byte >> 4, low = byte & 0x0F;
    if (high < 1 || high > 8 || low < 1 || low > 8)
        return false;
    pos.File = static_cast<unsigned char>(high - 1);
    pos.Row = static_cast<unsigned char>(low - 1);
    return true;
}

void ApplyMoveFlag(unsigned char flag, TMoveUnit& move)
{
    // Within each group the lowest set bit wins, so flag 0x06 sets Check to 1.
    if (flag & 0x01)
        move.Check = 0;
    else if (flag & 0x02)
        move.Check = 1;
    else if (flag & 0x04)
        move.Check = 2;
    if (flag & 0x08)
        move.Special = 1;
    if (flag & 0x10)
        move.Kind = 0;
    else if (flag & 0x20)
        move.Kind = 1;
    else if (flag & 0x40)
        move.Kind = 2;
    // Tested after 0x08, so a flag with both bits set leaves Special at 2.
    if (flag & 0x80)
        move.Special = 2;
}

int FigureKindOfLetter(char letter)
{
    // strchr would match the terminator for letter 0, so 0 is turned away first. The position in
    // KindLetters is the kind, so 'H' gives 3.
    const char* at = letter ? std::strchr(KindLetters, letter) : nullptr;
    return at ? static_cast<int>(at - KindLetters) : -1;
}

int PromotionKindOfLetter(char letter)
{
    const int kind = FigureKindOfLetter(letter);
    // Pawn and king letters read as figures but are turned away as promotion choices.
    return kind == fkPawn || kind == fkKing ? -1 : kind;
}

bcbAnsiString SquareText(const TDeskPos& pos)
{
    // File is masked to 0 to 7 so the lookup stays inside the table. Row 6 gives the text "a1" for
    // file 0.
    return bcbAnsiString(FileLetters[pos.File & 7]) + bcbAnsiString(7 - pos.Row);
}

bcbAnsiString HistorySquareText(const TDeskPos& pos)
{
    return bcbAnsiString(FileLetters[pos.File & 7]) + bcbAnsiString(8 - pos.Row);
}
