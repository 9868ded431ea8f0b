/*
 * Keeps the board's figures as owning pointers in an 8x8 array and reads figure strings and the
 * server's permitted-move lists into it. Each figure carries its own permitted moves:
 * ReadAvailMoves fills them and FindAllowed looks targets up in them. FinallyMove and LandMove
 * move the figure object itself, so its list moves with it until the next ReadAvailMoves or
 * ClearAllowedMoves. Moving a pointer into an occupied cell deletes the figure that was there.
 */
#include "Desk/TBoard.h"
#include "ChessInterface/EChessExcept.h"
#include "ChessInterface/WordList.h"
#include "Desk/SquareCode.h"
#include "bcbAnsiString/StrUtils.h"
#include <cstring>

TFigure* TBoard::GetFigure(int file, int row) const
{
    // The bounds are checked here, so callers may pass any ints.
    if (file < 0 || file > 7 || row < 0 || row > 7)
        return nullptr;
    return cells_[row][file].get();
}

int TBoard::Count() const
{
    int count = 0;
    for (const auto& row : cells_)
        for (const auto& cell : row)
            count += cell ? 1 : 0;
    return count;
}

void TBoard::RemoveFigure(const TDeskPos& pos)
{
    if (IsValidPos(pos))
        Cell(pos).reset();
}

bool TBoard::PlaceFigure(int colour, int kind, const TDeskPos& pos)
{
    // The colour is stored as given, without a check.
    if (!IsValidPos(pos) || kind < 0 || kind >= FigureKindCount)
        return false;
    std::unique_ptr<TFigure> figure(new TFigure);
    figure->Colour = static_cast<unsigned char>(colour);
    figure->Kind = static_cast<unsigned char>(kind);
    Cell(pos) = std::move(figure);
    return true;
}

void TBoard::SetFigures(int colour, const bcbAnsiString& text)
{
    static const char files[] = "abcdefgh";
    TWordList tokens(text);
    bcbAnsiString token;
    while (tokens.Next(token)) {
        // Tokens shorter than two characters, or whose first letter is no kind, are skipped.
        const int kind = token.Length() >= 2 ? FigureKindOfLetter(token[0]) : -1;
        if (kind < 0)
            continue;
        TDeskPos pos;
        if (token.Length() == 2) {
            // Two characters: the second is a figure square byte.
            if (!DecodeFigureSquare(static_cast<unsigned char>(token[1]), pos))
                continue;
        } else if (token.Length() == 3) {
            // Three characters: a file letter and a digit 0 to 7, with row = 7 - digit. "Pa1"
            // gives file 0 and row 6.
            const char file = token[1], digit = token[2];
            const char* at = file ? std::strchr(files, file) : nullptr;
            const int rank = digit >= '0' && digit <= '9' ? digit - '0' : 0;
            if (!at || rank > 7)
                continue;
            pos.File = static_cast<unsigned char>(at - files);
            pos.Row = static_cast<unsigned char>(7 - rank);
        } else {
            continue;
        }
        PlaceFigure(colour, kind, pos);
    }
}

void TBoard::Clear()
{
    for (auto& row : cells_)
        for (auto& cell : row)
            cell.reset();
}

void TBoard::SetStartPosition()
{
    Clear();
    // Light pieces get digit 1 for the pawns (row 6) and digit 0 for the back rank (row 7). Dark
    // pieces get rows 1 and 0, so row 0 is the dark back rank.
    SetFigures(0, "Pa1 Pb1 Pc1 Pd1 Pe1 Pf1 Pg1 Ph1 La0 Hb0 Sc0 Ke0 Dd0 Sf0 Hg0 Lh0");
    SetFigures(1, "Pa6 Pb6 Pc6 Pd6 Pe6 Pf6 Pg6 Ph6 La7 Hb7 Sc7 Ke7 Dd7 Sf7 Hg7 Lh7");
}

void TBoard::ClearAllowedMoves()
{
    for (auto& row : cells_)
        for (auto& cell : row)
            if (cell)
                cell->Moves.clear();
}

const TMoveUnit* TBoard::FindAllowed(const TDeskPos& from, const TDeskPos& to) const
{
    const TFigure* figure = At(from);
    if (!figure)
        return nullptr;
    for (const TMoveUnit& move : figure->Moves)
        if (move.To.Row == to.Row && move.To.File == to.File)
            return &move;
    return nullptr;
}

void TBoard::FinallyMove(const TDeskPos& from, const TDeskPos& to)
{
    if (!At(from))
        throw EEmptyPosition(EChessExcept::MakePlace("TDesk::FinallyMove", 87, ClientDeskUnit), from.Row, from.File);
    // An off-board target leaves the figure where it is.
    if (!IsValidPos(to))
        return;
    // The move assignment deletes any figure that stood on to.
    Cell(to) = std::move(Cell(from));
}

void TBoard::ReadAvailMoves(const bcbAnsiString& text)
{
    // The old lists are cleared first, so a figure the text does not name ends with no permitted
    // moves.
    ClearAllowedMoves();
    TWordList items(text);
    bcbAnsiString item;
    while (items.Next(item)) {
        const bcbAnsiString head = CutFirst(item, "[");
        const bcbAnsiString pairs = CutFirst(item, "]");
        // One move object is reused across the pairs of an item. ApplyMoveFlag changes only the
        // fields whose bits are set, so a field a later flag leaves unset keeps the previous
        // pair's value.
        TMoveUnit move;
        if (head.IsEmpty() || !DecodeMoveSquare(static_cast<unsigned char>(head[0]), move.From))
            continue;
        TFigure* figure = At(move.From);
        if (!figure)
            continue;
        for (int k = 0; k < pairs.Length(); k += 2) {
            ApplyMoveFlag(static_cast<unsigned char>(pairs[k]), move);
            // When the target byte fails to decode, To keeps its previous value, but the move is
            // not stored.
            if (DecodeMoveSquare(static_cast<unsigned char>(pairs[k + 1]), move.To))
                figure->Moves.push_back(move);
        }
    }
}

void TBoard::LandMove(const TMoveUnit& move, const std::function<void(const TMoveUnit&)>& done)
{
    // A move onto its own square moves nothing.
    const bool inPlace = move.From.Row == move.To.Row && move.From.File == move.To.File;
    if (!IsValidPos(move.From) || !IsValidPos(move.To) || !At(move.From) || inPlace)
        return;
    std::unique_ptr<TFigure> moving = std::move(Cell(move.From));
    if (move.Special == 1) {
        TDeskPos beside = move.To;
        // For colour 0 the pawn taken en passant stands one row below the target (row + 1), and
        // for colour 1 one row above. A light pawn moving to row 2 takes the pawn on row 3. It is
        // put on the target so that done sees it there as the captured figure.
        beside.Row = static_cast<unsigned char>(moving->Colour == 0 ? move.To.Row + 1 : move.To.Row - 1);
        if (IsValidPos(beside) && At(beside))
            Cell(move.To) = std::move(Cell(beside));
    }
    if (done)
        done(move);
    // The colour is read before the pointer moves, because moving leaves moving empty.
    const int colour = moving->Colour;
    Cell(move.To) = std::move(moving);
    if (move.Special == 2) {
        // The pawn that has just landed is replaced by a new figure of the chosen kind. An unknown
        // letter, or a pawn or king letter, leaves the pawn as it is.
        const int kind = PromotionKindOfLetter(move.Piece);
        if (kind >= 0)
            PlaceFigure(colour, kind, move.To);
    }
}
