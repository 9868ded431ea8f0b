#pragma once
#include <vector>

// Figure kinds in the order of their letters "DPSHLK".
enum TFigureKind : unsigned char { fkQueen = 0, fkPawn = 1, fkBishop = 2, fkKnight = 3, fkRook = 4, fkKing = 5 };
const int FigureKindCount = 6;

// A square: row 0 is the dark back rank, file 0 the a file. Flag marks a picked square.
struct TDeskPos {
    unsigned char Flag = 0;
    unsigned char Row = 0;
    unsigned char File = 0;
};

// A permitted or a made move. Kind: 0 plain, 1 capture, 2 castling. Check: 0 none, 1 "+",
// 2 "++". Special: 0 none, 1 en passant, 2 promotion, with the new figure's letter in Piece.
struct TMoveUnit {
    TDeskPos From;
    TDeskPos To;
    unsigned char Kind = 0;
    unsigned char Check = 0;
    unsigned char Special = 0;
    char Piece = 0;
};

// A figure on the board with the moves the server last permitted it. Colour: 0 light, 1 dark.
struct TFigure {
    unsigned char Colour = 0;
    unsigned char Kind = 0;
    std::vector<TMoveUnit> Moves;
};
