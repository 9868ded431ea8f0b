/*
 * Turns the argument text of the server's chess lines into plain structures for TClientChess. Most
 * parsers work on a local copy and take it apart word by word with TakeWord or CutFirst. Numbers
 * are read through the bounded ChessNumbers readers, and blank-separated item lists through
 * TWordList. A malformed GAME_OVER code or position word throws ECommandError, while
 * ParseMovesLine reports failure by returning false.
 */
#include "ChessInterface/ChessLines.h"
#include "ChessInterface/ChessNumbers.h"
#include "ChessInterface/EChessExcept.h"
#include "ChessInterface/WordList.h"
#include "Desk/SquareCode.h"
#include "bcbAnsiString/StrUtils.h"
#include <cmath>
#include <cstring>
#include <limits>

// NaN marks a missing rating; isfinite is false for both NaN and infinities, so HasRating rejects
// both.
const double NoRating = std::numeric_limits<double>::quiet_NaN();

bool HasRating(double rating)
{
    return std::isfinite(rating);
}

bcbAnsiString TakeWord(bcbAnsiString& text)
{
    return CutFirst(text, " ");
}

// Takes the text by value, so the cuts stay local. For example, "x:2:30" drops "x", reads 2
// minutes and leaves "30", giving 150; "x" alone leaves nothing after the first cut and gives -1.
int ReadClockSeconds(bcbAnsiString text)
{
    CutFirst(text, ":");
    if (text.IsEmpty())
        return -1;
    const int minutes = ReadLineCount(CutFirst(text, ":"));
    return minutes * 60 + ReadLineCount(text);
}

namespace {
bool ReadSquare(const bcbAnsiString& text, int index, TDeskPos& pos)
{
    // Indexing bcbAnsiString is 0-based, as every other read in this file assumes.
    return DecodeMoveSquare(static_cast<unsigned char>(text[index]), pos);
}
}

bool ParseMovesLine(const bcbAnsiString& args, TMovesLine& line)
{
    bcbAnsiString text = args;
    // Starts from a fresh TMovesLine, so nothing from an earlier call survives.
    line = TMovesLine();
    line.Side = TakeWord(text);
    // The move takes five bytes: a square byte at 1, the flag byte at 2 and a square byte at 4.
    // Bytes 0 and 3 are not read. Anything from byte 6 on is extra: a promotion letter, or four
    // more square bytes for castling.
    const bcbAnsiString move = text.SubString(0, 5);
    if (move.Length() < 5)
        return false;
    const bcbAnsiString extra = text.SubString(6, text.Length());
    TMoveUnit& unit = line.Move;
    if (!ReadSquare(move, 1, unit.From) || !ReadSquare(move, 4, unit.To))
        return false;
    ApplyMoveFlag(static_cast<unsigned char>(move[2]), unit);
    // Special 2 is a promotion, whose piece is the first extra byte.
    if (unit.Special == 2) {
        if (extra.IsEmpty() || PromotionKindOfLetter(extra[0]) < 0)
            return false;
        unit.Piece = extra[0];
    }
    // Any Kind other than 2 is shown as the single recorded move; Kind 2 needs two board steps.
    if (unit.Kind != 2) {
        line.Steps[0] = unit;
        line.StepCount = 1;
        return true;
    }
    if (extra.Length() < 4)
        return false;
    // Each step copies the recorded move's flags, then takes its squares from extra: bytes 0 and 1
    // for the first step, 2 and 3 for the second.
    for (int step = 0; step < 2; ++step) {
        line.Steps[step] = unit;
        if (!ReadSquare(extra, 2 * step, line.Steps[step].From) || !ReadSquare(extra, 2 * step + 1, line.Steps[step].To))
            return false;
    }
    line.StepCount = 2;
    return true;
}

bcbAnsiString MissingFigureText(const TMovesLine& line, const TBoard& board)
{
    // The rook's move needs a figure of its own: the king's source does not count.
    const TDeskPos& kingFrom = line.Steps[0].From;
    // A null from board.At means an empty square; the recorded move's source is checked before any
    // step.
    const TMoveUnit* missing = board.At(line.Move.From) ? nullptr : &line.Move;
    for (int step = 0; !missing && step < line.StepCount; ++step) {
        const TDeskPos& from = line.Steps[step].From;
        const bool kingsSquare = step == 1 && from.Row == kingFrom.Row && from.File == kingFrom.File;
        if (!board.At(from) || kingsSquare)
            missing = &line.Steps[step];
    }
    if (!missing)
        return bcbAnsiString();
    // The message ends with the source and target of the first move found without a figure, in the
    // history's square notation.
    return bcbAnsiString("Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (") +
           HistorySquareText(missing->From) + "->" + HistorySquareText(missing->To) + ")";
}

TWaitLine ParseWaitLine(const bcbAnsiString& args)
{
    bcbAnsiString text = args;
    TWaitLine line;
    // Any side word other than "D", including an empty one, gives 0.
    line.Side = TakeWord(text) == "D" ? 1 : 0;
    line.Seconds = ReadClockSeconds(TakeWord(text));
    // The rest of the line, unsplit, is the permitted-moves list.
    line.Moves = text;
    return line;
}

namespace {
[[noreturn]] void ThrowGameOver(const char* reason, int line)
{
    throw ECommandError(EChessExcept::MakePlace("TClientChess::cmd_GAME_OVER", line, ClientChessUnit), reason);
}
}

TGameResult ParseGameOver(const bcbAnsiString& args)
{
    static const char results[] = "NLDF";
    static const char ways[] = "STG";
    bcbAnsiString text = args;
    TGameResult result;
    const bcbAnsiString code = TakeWord(text);
    if (code.IsEmpty())
        ThrowGameOver("wait <N|D|L|F>. Empty paramters ", __LINE__);
    // strchr also matches the terminating zero, so a zero byte is ruled out first. For example,
    // "LT" gives Result 1 and Way 1.
    const char* r = code[0] ? std::strchr(results, code[0]) : nullptr;
    if (!r)
        throw ECommandError(EChessExcept::MakePlace("TClientChess::cmd_GAME_OVER", __LINE__, ClientChessUnit),
                            bcbAnsiString("wait <N|D|L|F>. Got unsexpected: ") + bcbAnsiString(code[0]));
    result.Result = static_cast<unsigned char>(r - results);
    const char* w = code[1] ? std::strchr(ways, code[1]) : nullptr;
    if (!w)
        throw ECommandError(EChessExcept::MakePlace("TClientChess::cmd_GAME_OVER", __LINE__, ClientChessUnit),
                            bcbAnsiString("wait <S|T|G>. Got unsexpected: ") + bcbAnsiString(code[1]));
    result.Way = static_cast<unsigned char>(w - ways);
    // Continue is 1 only for the exact word "Y".
    result.Continue = TakeWord(text) == "Y" ? 1 : 0;
    result.LightRating = NoRating;
    result.DarkRating = NoRating;
    // The remaining items are key=value pairs, read with '.' as the decimal point. Only keys L and
    // D are used, and a later duplicate overrides an earlier one.
    TWordList items(text);
    bcbAnsiString item;
    while (items.Next(item)) {
        const bcbAnsiString key = CutFirst(item, "=");
        double rating = TextToFloat(item, '.');
        if (!HasRating(rating))
            rating = NoRating;
        if (key == "L")
            result.LightRating = rating;
        else if (key == "D")
            result.DarkRating = rating;
    }
    return result;
}

std::vector<TBeatsItem> ParseBeatsStat(const bcbAnsiString& args)
{
    std::vector<TBeatsItem> items;
    TWordList words(args);
    bcbAnsiString item;
    while (words.Next(item)) {
        // Each item is a colour byte, a figure letter and one count byte; shorter items and
        // unknown figure letters are skipped.
        if (item.Length() < 3)
            continue;
        const int kind = FigureKindOfLetter(item[1]);
        if (kind < 0)
            continue;
        TBeatsItem beats;
        // Any colour byte other than 'L' gives 0.
        beats.Colour = item[0] == 'L' ? 1 : 0;
        beats.Kind = static_cast<unsigned char>(kind);
        // Only the third byte is read as the count; for example, an item ending in "3" adds Count
        // 3.
        beats.Count = ReadLineCount(bcbAnsiString(item[2]));
        items.push_back(beats);
    }
    return items;
}

int PositionWord(const bcbAnsiString& args, bcbAnsiString& word)
{
    // Only the text before the first blank is compared; the word is handed back so that the caller
    // can name it in an error.
    word = TextBeforeChar(args, ' ');
    if (word == "LIGHT")
        return 0;
    if (word == "DARK")
        return 1;
    if (word == "STD")
        return 2;
    return -1;
}

void ThrowPositionWord(const bcbAnsiString& word, int line)
{
    throw ECommandError(EChessExcept::MakePlace("TClientChess::cmd_STAY_FIGURES", line, ClientChessUnit),
                        bcbAnsiString("wait <LIGHT | DARK | STD>. Get: ") + word);
}

void ParseErrorLine(const bcbAnsiString& args, int& code, bcbAnsiString& text)
{
    text = args;
    // text keeps what follows the first ':', and the part before it is read with atol's rules; for
    // example, "1213:x" gives code 1213 and text "x".
    code = ReadLineInt(CutFirst(text, ":"));
}
