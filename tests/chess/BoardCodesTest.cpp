// Square and flag bytes, figure strings, permitted-move lists and the end of a made move.
#include "Desk/SquareCode.h"
#include "Desk/TBoard.h"
#include "ChessInterface/EChessExcept.h"
#include "str/IString.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Takes the row first, the reverse of TBoard::GetFigure(file, row). Any other fields of TDeskPos
// are left as its default construction sets them.
TDeskPos Pos(int row, int file)
{
    TDeskPos pos;
    pos.Row = static_cast<unsigned char>(row);
    pos.File = static_cast<unsigned char>(file);
    return pos;
}

// The board as eight rows, row 0 first: upper-case letters light, lower-case dark, "." empty.
std::string Diagram(const TBoard& board)
{
    std::string text;
    for (int row = 0; row < 8; ++row) {
        for (int file = 0; file < 8; ++file) {
            const TFigure* f = board.GetFigure(file, row);
            // The letter is picked by indexing "DPSHLK" with Kind, so kind 0 is D and kind 5 is K;
            // a nonzero Colour lowers it. A Kind above 5 would index past the string.
            text += f ? (f->Colour ? char(std::tolower("DPSHLK"[f->Kind])) : "DPSHLK"[f->Kind]) : '.';
        }
        text += '\n';
    }
    return text;
}

TEST(SquareBytes, AllSixtyFourReadAndWriteBack)
{
    int squares = 0;
    for (int byte = 0; byte < 256; ++byte) {
        // Rows and files run 0..7, so the 9s are a marker: the decode must leave the position
        // untouched when it rejects a byte.
        TDeskPos pos = Pos(9, 9);
        // The high nibble is the file plus one and the low nibble a rank from 1 to 8. Both must
        // lie in 1..8, which gives 8 * 8 = 64 accepted bytes, checked below.
        const bool valid = (byte >> 4) >= 1 && (byte >> 4) <= 8 && (byte & 15) >= 1 && (byte & 15) <= 8;
        ASSERT_EQ(DecodeMoveSquare(static_cast<unsigned char>(byte), pos), valid) << byte;
        if (!valid) {
            EXPECT_EQ(pos.Row, 9) << byte;
            continue;
        }
        ++squares;
        EXPECT_TRUE(TBoard::IsValidPos(pos));
        // Every accepted byte must encode back to itself, so the two functions are exact inverses
        // on the 64 squares.
        EXPECT_EQ(EncodeMoveSquare(pos), byte);
    }
    EXPECT_EQ(squares, 64);

    struct Case { unsigned char byte; int row, file; const char* history; const char* sent; };
    const Case cases[] = {
        {0x18, 0, 0, "a8", "a7"}, {0x11, 7, 0, "a1", "a0"}, {0x81, 7, 7, "h1", "h0"},
        {0x88, 0, 7, "h8", "h7"}, {0x55, 3, 4, "e5", "e4"},
    };
    for (const Case& c : cases) {
        TDeskPos pos;
        // Through a char, as the byte stands in a line.
        const char asChar = static_cast<char>(c.byte);
        ASSERT_TRUE(DecodeMoveSquare(static_cast<unsigned char>(asChar), pos));
        // Row is 8 minus the low nibble: 0x55 has rank 5, so row 3, and file 5 - 1 = 4.
        EXPECT_EQ(pos.Row, c.row);
        EXPECT_EQ(pos.File, c.file);
        EXPECT_EQ(std::string(HistorySquareText(pos).CStr()), c.history);
        // SquareText gives the rank one lower than HistorySquareText, so row 7 reads "a0" and row
        // 0 reads "a7".
        EXPECT_EQ(std::string(SquareText(pos).CStr()), c.sent);
    }
}

TEST(FlagBytes, SetTheFieldsTheirBitsName)
{
    struct Case { unsigned char flag; int kind, check, special; };
    // Each starts from Kind 7, Check 7, Special 7: a field whose bits are clear keeps 7.
    const Case cases[] = {
        {0x00, 7, 7, 7}, {0x01, 7, 0, 7}, {0x02, 7, 1, 7}, {0x04, 7, 2, 7}, {0x03, 7, 0, 7},
        {0x06, 7, 1, 7}, {0x08, 7, 7, 1}, {0x10, 0, 7, 7}, {0x20, 1, 7, 7}, {0x40, 2, 7, 7},
        {0x30, 0, 7, 7}, {0x60, 1, 7, 7}, {0x80, 7, 7, 2}, {0x88, 7, 7, 2}, {0x29, 1, 0, 1},
        {0x41, 2, 0, 7}, {0x12, 0, 1, 7}, {0x14, 0, 2, 7}, {0xFF, 0, 0, 2},
    };
    for (const Case& c : cases) {
        TMoveUnit move;
        // Starting every field at 7 shows which fields a flag leaves alone.
        move.Kind = move.Check = move.Special = 7;
        // As the table shows, 0x01, 0x02 and 0x04 set Check to 0, 1 or 2, and 0x10, 0x20 and 0x40
        // set Kind to 0, 1 or 2. In each group the lowest set bit wins: 0x06 gives Check 1. 0x08
        // sets Special to 1 and 0x80 sets it to 2, with 0x80 winning in 0x88.
        ApplyMoveFlag(c.flag, move);
        EXPECT_EQ(move.Kind, c.kind) << int(c.flag);
        EXPECT_EQ(move.Check, c.check) << int(c.flag);
        EXPECT_EQ(move.Special, c.special) << int(c.flag);
    }
}

TEST(FigureStrings, PlaceWhatReadsAndSkipTheRest)
{
    struct Case { const char* text; const char* diagram; };
    const Case cases[] = {
        {"Ke0", "........\n........\n........\n........\n........\n........\n........\n....K...\n"},
        {"Ke9 ke0 Kx0 K Kee0 Ze1", "........\n........\n........\n........\n........\n........\n........\n........\n"},
        {"P\x11", "P.......\n........\n........\n........\n........\n........\n........\n........\n"},
        {"H\x88 H\x89 H\x90 H\xFF H\x01", "........\n........\n........\n........\n........\n........\n........\n.......H\n"},
        {"Pa1  Pb1", "........\n........\n........\n........\n........\n........\nP.......\n........\n"},
        {"LIGHT Dd0 Dd0", "........\n........\n........\n........\n........\n........\n........\n...D....\n"},
    };
    for (const Case& c : cases) {
        TBoard board;
        // Colour 0 places light figures. In text tokens the digit counts from the bottom, so "Ke0"
        // lands on row 7, file 4. In byte tokens the square's row is shown as P on row 0 for 0x11
        // and H on row 7 for 0x88. Tokens with a bad digit, file or kind letter, or with a missing
        // or extra character, are skipped. After the double space Pb1 is not placed. A repeated
        // token lands on the same square and leaves one figure.
        board.SetFigures(0, c.text);
        EXPECT_EQ(Diagram(board), c.diagram) << c.text;
    }
}

TEST(FigureStrings, LaterTokensReplaceAndOtherSquaresStay)
{
    TBoard board;
    board.SetFigures(0, "Ke0 Pa1");
    // The dark queen on a1 takes the square of the light pawn, so the later call replaces it.
    // Squares not named keep their figures.
    board.SetFigures(1, "Ke7 Da1");
    EXPECT_EQ(Diagram(board), "....k...\n........\n........\n........\n........\n........\nd.......\n....K...\n");
    // Kind 6 lies past the six known kinds, and row 8 is off the board. Both are refused, so the
    // count stays at 3.
    EXPECT_FALSE(board.PlaceFigure(0, 6, Pos(0, 0)));
    EXPECT_FALSE(board.PlaceFigure(0, 0, Pos(8, 0)));
    EXPECT_EQ(board.Count(), 3);
}

TEST(MoveLists, EachItemOfAFigureOnTheBoard)
{
    TBoard board;
    board.SetFigures(0, "Pe1 Hb0 Ke0");
    // e2: e3 (plain) e4 (plain); b1: a3, c3 with the second pair's flag setting no Kind bit;
    // an empty source; an item without "["; a target that names no square.
    board.ReadAvailMoves("\x52[\x10\x53\x10\x54] \x21[\x22\x13\x01\x33] \x11[\x10\x12] \x51 \x51[\x10\x99\x10\x41]");
    const TFigure* pawn = board.GetFigure(4, 6);
    ASSERT_EQ(pawn->Moves.size(), 2u);
    // The second pair's target 0x54 has rank 4, so row 8 - 4 = 4.
    EXPECT_EQ(pawn->Moves[1].To.Row, 4);
    const TFigure* knight = board.GetFigure(1, 7);
    ASSERT_EQ(knight->Moves.size(), 2u);
    EXPECT_EQ(knight->Moves[0].Kind, 1);
    EXPECT_EQ(knight->Moves[0].Check, 1);
    // The record is zeroed once an item: the second pair keeps the first one's kind.
    EXPECT_EQ(knight->Moves[1].Kind, 1);
    EXPECT_EQ(knight->Moves[1].Check, 0);
    EXPECT_EQ(knight->Moves[1].To.File, 2);
    const TFigure* king = board.GetFigure(4, 7);
    ASSERT_EQ(king->Moves.size(), 1u);
    // The invalid target 0x99 is dropped. Only d1 (0x41, row 7, file 3) is stored for the king.
    EXPECT_EQ(king->Moves[0].To.Row, 7);
    EXPECT_EQ(king->Moves[0].To.File, 3);

    // FindAllowed matches a from/to pair against the stored list. e2 to e5 (row 3) is not on it.
    EXPECT_NE(board.FindAllowed(Pos(6, 4), Pos(4, 4)), nullptr);
    EXPECT_EQ(board.FindAllowed(Pos(6, 4), Pos(3, 4)), nullptr);

    // Reading a new list empties every figure's moves, including the pawn's, which this list does
    // not name.
    board.ReadAvailMoves("\x21[\x22\x13]");
    EXPECT_TRUE(pawn->Moves.empty());
    EXPECT_EQ(knight->Moves.size(), 1u);
}

TEST(MoveLists, AnOddPairStopsTheListWithThePairsBeforeItStored)
{
    TBoard board;
    board.SetFigures(0, "Pe1");
    // The last flag has no target. The read throws str::IInvalidIndex, but the pair stored before
    // it is kept.
    EXPECT_THROW(board.ReadAvailMoves("\x52[\x10\x53\x10]"), str::IInvalidIndex);
    EXPECT_EQ(board.GetFigure(4, 6)->Moves.size(), 1u);
}

TEST(FinallyMove, MovesAndThrowsForAnEmptySource)
{
    TBoard board;
    board.SetFigures(0, "Pe1");
    board.SetFigures(1, "Pd2");
    // The light pawn on e2 takes the dark one on d3. One figure remains, and it is light.
    board.FinallyMove(Pos(6, 4), Pos(5, 3));
    EXPECT_EQ(board.Count(), 1);
    EXPECT_EQ(board.GetFigure(3, 5)->Colour, 0);
    try {
        board.FinallyMove(Pos(6, 4), Pos(5, 4));
        FAIL();
    } catch (const EEmptyPosition& e) {
        EXPECT_EQ(e.Code, 1);
        // The exception carries a place text and the source row and file, so a caller can report
        // which square was empty.
        EXPECT_EQ(std::string(e.Place.CStr()), "method: TDesk::FinallyMove ;line: 87 ;file: chess\\Desk\\client\\TClientDesk");
        EXPECT_EQ(e.Row, 6);
        EXPECT_EQ(e.File, 4);
    }
}

TEST(LandMove, CaptureEnPassantAndPromotion)
{
    struct Case {
        const char* light; const char* dark; int fromRow, fromFile, toRow, toFile, kind, special; char piece;
        const char* after; int capturedKind;
    };
    const Case cases[] = {
        // Bishop c1 takes the knight on f4.
        {"Sc0", "Hf3", 7, 2, 4, 5, 1, 0, 0, "........\n........\n........\n........\n.....S..\n........\n........\n........\n", 3},
        // e5 takes d6 en passant: the d5 pawn goes.
        {"Pe4", "Pd4", 3, 4, 2, 3, 1, 1, 0, "........\n........\n...P....\n........\n........\n........\n........\n........\n", 1},
        // A dark pawn d4 takes e3 en passant: the e4 pawn goes.
        {"Pe3", "Pd3", 4, 3, 5, 4, 1, 1, 0, "........\n........\n........\n........\n........\n....p...\n........\n........\n", 1},
        // a7-a8 to a queen; b2-b1 to a knight taking the rook.
        {"Pa6", "", 1, 0, 0, 0, 0, 2, 'D', "D.......\n........\n........\n........\n........\n........\n........\n........\n", -1},
        {"Lb0", "Pb1", 6, 1, 7, 1, 1, 2, 'H', "........\n........\n........\n........\n........\n........\n........\n.h......\n", 4},
        // En passant onto the last row has no square beside it.
        {"Pa1", "", 6, 0, 7, 0, 0, 1, 0, "........\n........\n........\n........\n........\n........\n........\nP.......\n", -1},
    };
    for (const Case& c : cases) {
        TBoard board;
        board.SetFigures(0, c.light);
        board.SetFigures(1, c.dark);
        TMoveUnit move;
        move.From = Pos(c.fromRow, c.fromFile);
        move.To = Pos(c.toRow, c.toFile);
        move.Kind = static_cast<unsigned char>(c.kind);
        move.Special = static_cast<unsigned char>(c.special);
        move.Piece = c.piece;
        int captured = -1;
        // Both tests show the callback runs after the source square is cleared, with the captured
        // figure still on the target. In en passant, the pawn taken is first moved onto the target
        // square, so the callback reports kind 1 (P) there.
        board.LandMove(move, [&](const TMoveUnit& m) {
            EXPECT_EQ(board.At(m.From), nullptr);
            const TFigure* f = board.At(m.To);
            captured = f ? f->Kind : -1;
        });
        // On promotion the pawn becomes the kind named by Piece in the mover's colour. In the
        // fifth case the dark pawn lands as "h", a knight.
        EXPECT_EQ(Diagram(board), c.after) << c.light << " " << c.dark;
        EXPECT_EQ(captured, c.capturedKind) << c.light << " " << c.dark;
    }
}

TEST(LandMove, AnEmptySourceOrAMoveOntoItsOwnSquareChangesNothing)
{
    struct Case {
        const char* what; int fromRow, fromFile, toRow, toFile, special;
    };
    // The light pawn stands on e5 (row 3, file 4), the dark one beside it on d5.
    const Case cases[] = {
        {"an empty source", 3, 5, 3, 3, 0},
        {"onto its own square", 3, 4, 3, 4, 0},
        // En passant in place would put the pawn beside onto the source square.
        {"en passant onto its own square", 3, 4, 3, 4, 1},
    };
    for (const Case& c : cases) {
        TBoard board;
        board.SetFigures(0, "Pe4");
        board.SetFigures(1, "Pd4");
        const std::string before = Diagram(board);
        TMoveUnit move;
        move.From = Pos(c.fromRow, c.fromFile);
        move.To = Pos(c.toRow, c.toFile);
        move.Special = static_cast<unsigned char>(c.special);
        bool told = false;
        // In none of these cases is the callback called or the board changed. An empty source is
        // refused, and so is any move whose target equals its source.
        board.LandMove(move, [&](const TMoveUnit&) { told = true; });
        EXPECT_FALSE(told) << c.what;
        EXPECT_EQ(Diagram(board), before) << c.what;
    }
}

}
