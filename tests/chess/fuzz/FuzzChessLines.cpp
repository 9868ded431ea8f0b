// Native libFuzzer target: the input is the lines of one chess party, cut at LF and read in
// order, so the parse-state stack, the restoring filter and the board carry from line to line.
// Each line goes through the module's own reading of its arguments and the board's operations
// on them; after every line at most 64 figures stand, all on valid squares with valid kinds.
#include "ChessInterface/ChessLines.h"
#include "ChessInterface/ChessNumbers.h"
#include "ChessInterface/EChessExcept.h"
#include "ChessInterface/TParseStates.h"
#include "Desk/TBoard.h"
#include "Desk/TConventions.h"
#include "QuitSuffix/CQSuffix.h"
#include "TInputMessage/TInputMessage.h"
#include "str/IString.h"
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The state that carries from line to line within one input: the parse-state stack, the board and
// the agreed conventions.
struct TParty {
    TParseStates states;
    TBoard board;
    TChessConventions conventions;
};

// An abort is what the fuzzer records as a crash, together with the input that caused it.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Walks all 64 squares, checking each figure's colour and kind and both squares of each of its
// moves. The number of figures found must equal the board's own Count and be at most 64.
void CheckBoard(const TBoard& board)
{
    int figures = 0;
    for (int row = 0; row < 8; ++row)
        for (int file = 0; file < 8; ++file) {
            const TFigure* figure = board.GetFigure(file, row);
            if (!figure)
                continue;
            ++figures;
            Check(figure->Colour <= 1 && figure->Kind < FigureKindCount);
            for (const TMoveUnit& move : figure->Moves)
                Check(TBoard::IsValidPos(move.From) && TBoard::IsValidPos(move.To));
        }
    Check(figures == board.Count() && figures <= 64);
}

// PARTY_DATA is handled before the drop check, so it can open a party-data section even while
// lines are being dropped; every other word is skipped while DropsLines holds.
void Handle(TParty& party, const TInputMessage& m)
{
    const bcbAnsiString& word = m.Command;
    if (word == "PARTY_DATA") {
        party.states.Push(psPartyData);
        party.board.Clear();
        return;
    }
    if (party.states.DropsLines())
        return;
    if (word == "WAIT_FOR_MOVE") {
        const TWaitLine line = ParseWaitLine(m.Args);
        // The waiting time may range from -1 up to LineNumberLimit × 61 seconds.
        Check(line.Seconds >= -1 && line.Seconds <= LineNumberLimit * 61);
        party.board.ReadAvailMoves(line.Moves);
    } else if (word == "MOVES") {
        TMovesLine line;
        // A moves line is applied only if it parses and every figure it moves is on the board;
        // otherwise the line is ignored.
        if (!ParseMovesLine(m.Args, line) || !MissingFigureText(line, party.board).IsEmpty())
            return;
        party.board.ClearAllowedMoves();
        for (int step = 0; step < line.StepCount; ++step)
            party.board.LandMove(line.Steps[step], [&](const TMoveUnit& move) {
                Check(!party.board.At(move.From) && TBoard::IsValidPos(move.To));
            });
    } else if (word == "STAY_FIGURES" || word == "FIGURES") {
        // FIGURES is taken only when party data is the top state.
        if (word == "FIGURES" && party.states.Top() != psPartyData)
            return;
        bcbAnsiString first;
        // Position word 2 sets the start position, and only for STAY_FIGURES; words 0 and 1 read a
        // list of figures. STAY_FIGURES always clears the board first, while FIGURES adds to what
        // already stands.
        const int position = PositionWord(m.Args, first);
        if (word == "STAY_FIGURES")
            party.board.Clear();
        if (position == 2 && word == "STAY_FIGURES")
            party.board.SetStartPosition();
        else if (position == 0 || position == 1)
            party.board.SetFigures(position, m.Args);
    } else if (word == "GAME_OVER") {
        const TGameResult result = ParseGameOver(m.Args);
        Check(result.Result <= 3 && result.Way <= 2);
    } else if (word == "BEATS_STAT") {
        for (const TBeatsItem& item : ParseBeatsStat(m.Args))
            Check(item.Colour <= 1 && item.Kind < FigureKindCount && item.Count >= 0 && item.Count <= 9);
    } else if (word == "TIME") {
        bcbAnsiString text = m.Args;
        TakeWord(text);
        Check(ReadClockSeconds(text) <= LineNumberLimit * 61);
    } else if (word == "ERROR") {
        int code = 0;
        bcbAnsiString text;
        ParseErrorLine(m.Args, code, text);
    } else if (word == "QUESTION") {
        CQSuffix suffix(m.Args);
    } else if (word == "START_CONVENTIONS") {
        party.states.Push(psConventions);
    } else if (word == "END_CONVENTIONS") {
        party.states.Pop(psConventions);
    } else if (word == "RESTORE_PARTY") {
        party.states.Push(psRestoring);
    } else if (word == "END_PARTY_DATA") {
        // END_PARTY_DATA closes both the party-data section and the restore section.
        party.states.Pop(psPartyData);
        party.states.Pop(psRestoring);
    } else if (party.states.Top() == psConventions) {
        party.conventions.Set(m.Command, m.Args);
        Check(party.conventions.PlayTime >= 0 && party.conventions.PlayTime <= LineNumberLimit);
        Check(party.conventions.Count() <= 4);
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TParty party;
    // The board starts from the start position, so MOVES lines have figures to move before any
    // STAY_FIGURES line arrives.
    party.board.SetStartPosition();
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // The test is <= so that an empty input, or one ending in LF, still yields a last, empty line.
    // For example, "A\n" yields "A" and then "".
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        std::string line = input.substr(start, end - start);
        // A CR before the LF is removed, so input with CRLF line ends splits into the same lines
        // as input with LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        TPath path;
        path.SetName("alice");
        path.Append("CHESS");
        // These three exception types count as lines the module rejected; any other exception
        // escapes and is recorded as a crash.
        try {
            Handle(party, TInputMessage(path, line.c_str()));
        } catch (const EChessExcept&) {
        } catch (const str::IInvalidIndex&) {
        } catch (const CQSuffix::EQuitSuffix&) {
        }
        // The board and the depth of the stack are checked after every line, including a line
        // whose handling threw.
        CheckBoard(party.board);
        Check(party.states.Depth() <= TParseStates::StackLimit);
        start = end + 1;
    }
    return 0;
}
