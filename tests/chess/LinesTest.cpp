// Reading the arguments of the server's chess lines, and the bounded numbers in them.
#include "ChessInterface/ChessLines.h"
#include "ChessInterface/ChessNumbers.h"
#include "ChessInterface/EChessExcept.h"
#include "Desk/SquareCode.h"
#include "str/IString.h"
#include <gtest/gtest.h>
#include <clocale>
#include <climits>
#include <string>

namespace {

// Converts a bcbAnsiString through CStr so that gtest can compare and print it as a std::string.
std::string Text(const bcbAnsiString& s)
{
    return s.CStr();
}

// Renders a TMoveUnit as "from-to" from HistorySquareText, a space, then Kind, Check and Special
// as decimal numbers with no separator, then Piece as one character when it is nonzero. Example:
// "g7-g8 002D" has Kind 0, Check 0, Special 2 and Piece 'D'.
std::string MoveString(const TMoveUnit& m)
{
    return Text(HistorySquareText(m.From)) + "-" + Text(HistorySquareText(m.To)) + " " + std::to_string(m.Kind) +
           std::to_string(m.Check) + std::to_string(m.Special) + (m.Piece ? std::string(1, m.Piece) : "");
}

// ReadLineInt skips leading spaces, takes an optional sign and the digits that follow, and stops
// at the first non-digit. Text that does not start with a number gives 0, and overflow saturates
// at INT_MAX or INT_MIN. ReadLineCount clamps the same value to 0..LineNumberLimit. Example:
// "1000001" stays 1000001 as an int but becomes LineNumberLimit as a count, so the limit lies
// below that value.
TEST(LineNumbers, SaturateAndStayInRange)
{
    // value is what ReadLineInt should return, and count is what ReadLineCount should return, for
    // the same text.
    struct Case { const char* text; int value; int count; };
    const Case cases[] = {
        {"42", 42, 42}, {"  7x", 7, 7}, {"-5", -5, 0}, {"+3", 3, 3}, {"x1", 0, 0}, {"", 0, 0},
        {"999999999999999999999999999999", INT_MAX, LineNumberLimit},
        {"-999999999999999999999999999999", INT_MIN, 0}, {"1000001", 1000001, LineNumberLimit},
    };
    for (const Case& c : cases) {
        // Streaming the text names the failing case in gtest's message.
        EXPECT_EQ(ReadLineInt(c.text), c.value) << c.text;
        EXPECT_EQ(ReadLineCount(c.text), c.count) << c.text;
    }
}

// Everything up to and including the first colon is skipped, so the leading field never counts:
// "1:05:00" and "R:05:00" both give 300, and "L:0:03:12" reads "0:03" as 3 seconds. No colon, or
// nothing after it, gives -1. A negative part counts as 0, and each part is capped at
// LineNumberLimit before the minutes are multiplied by 60.
TEST(ClockTimes, MinutesAndSecondsAfterTheFirstColon)
{
    struct Case { const char* text; int seconds; };
    const Case cases[] = {
        {"0:05:00", 300}, {"1:05:00", 300}, {"R:05:00", 300}, {"L:0:03:12", 3}, {"0:03:12", 192}, {"R", -1},
        {"R:", -1}, {"", -1}, {"0:-5:-3", 0}, {"0:999999999999999999999999999999:59", LineNumberLimit * 60 + 59},
        {"0:1:999999999999999999999999999999", 60 + LineNumberLimit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadClockSeconds(c.text), c.seconds) << c.text;
}

// ParseMovesLine succeeds only when the side word, the move and any second part the move needs are
// all complete. Cutting a castling or promotion line anywhere makes the whole parse fail. Extra
// characters after a complete line are ignored, so the case ending in "abc" reads like the one
// ending in "a".
TEST(MovesLines, ReadWholeOrNotAtAll)
{
    // The default member initialisers let a failing case give only its args and ok.
    struct Case { const char* args; bool ok; const char* side = ""; const char* move = ""; const char* steps = ""; };
    const Case cases[] = {
        {"L KQA-q Qq\x81" "a", true, "L", "e1-g1 200", "e1-g1 200 h1-f1 200"},
        {"D KXA-8 X8\x18H", true, "D", "e8-c8 200", "e8-c8 200 a8-d8 200"},
        {"L PU)-F", true, "L", "e5-d6 101", "e5-d6 101"},
        {"LIGHT Pw\x91-x D", true, "LIGHT", "g7-g8 002D", "g7-g8 002D"},
        {"DARK P\x22\xA1-\x21 H", true, "DARK", "b2-b1 102H", "b2-b1 102H"},
        {"D DD\x12-x", true, "D", "d4-g8 010", "d4-g8 010"},
        {"D DD\x14-x", true, "D", "d4-g8 020", "d4-g8 020"},
        {"L KQA-q Qq\x81" "abc", true, "L", "e1-g1 200", "e1-g1 200 h1-f1 200"},
        {"L PU)-", false}, {"L", false}, {"", false},
        {"L KQA-q", false}, {"L KQA-q Q", false}, {"L KQA-q Qq", false}, {"L KQA-q Qq\x81", false},
        {"L KQA-q Qq\x81\x99", false},
        {"LIGHT Pw\x91-x", false}, {"LIGHT Pw\x91-x ", false}, {"LIGHT Pw\x91-x Q", false}, {"LIGHT Pw\x91-x P", false},
        {"L P\x10\x10-F", false}, {"L P\x99\x10-F", false}, {"L P\xFF\x10-F", false}, {"L PU\x10-\x09", false},
    };
    for (const Case& c : cases) {
        TMovesLine line;
        // ASSERT ends the test at the first wrong verdict, because fields after a wrong verdict
        // would not be comparable.
        ASSERT_EQ(ParseMovesLine(c.args, line), c.ok) << c.args;
        if (!c.ok)
            continue;
        EXPECT_EQ(Text(line.Side), c.side);
        EXPECT_EQ(MoveString(line.Move), c.move) << c.args;
        // Steps are joined with single spaces, so a move of one step shows the same text as Move.
        std::string steps;
        for (int i = 0; i < line.StepCount; ++i)
            steps += (i ? " " : "") + MoveString(line.Steps[i]);
        EXPECT_EQ(steps, c.steps) << c.args;
    }
}

// The expected texts name the empty from-square of a step as "from->to". The test's own comment
// counts the square the king's step has just left as empty for the rook's step, so the steps are
// checked against the position as it changes.
TEST(MovesLines, AMoveFromAnEmptySquareIsNamedWithTheHistorysText)
{
    TBoard board;
    board.SetFigures(0, "Ke0 Lh0 Pe4");
    struct Case { const char* args; const char* text; };
    const Case cases[] = {
        {"L KQA-q Qq\x81" "a", ""},
        {"L PU)-F", ""},
        {"L PE)-F", "Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (d5->d6)"},
        // The rook's move from a square the king leaves, or from an empty one.
        {"L KQA-q QqQa", "Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (e1->f1)"},
        {"L KQA-q Qq\x11" "A", "Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (a1->d1)"},
    };
    for (const Case& c : cases) {
        TMovesLine line;
        ASSERT_TRUE(ParseMovesLine(c.args, line)) << c.args;
        EXPECT_EQ(Text(MissingFigureText(line, board)), c.text) << c.args;
    }
}

// Side is 1 only for the single letter "D"; "DARK" gives 0 here, while the moves lines keep the
// side word as written. The clock follows ReadClockSeconds, so a missing time gives -1. Everything
// after the clock is kept as the move list. An empty line gives side 0, -1 seconds and an empty
// list.
TEST(WaitLines, SideTimeAndList)
{
    struct Case { const char* args; int side; int seconds; const char* moves; };
    const Case cases[] = {
        {"D R:05:00 \x52[\x10\x53]", 1, 300, "\x52[\x10\x53]"},
        {"L R", 0, -1, ""},
        {"DARK R:01:00", 0, 60, ""},
        {"", 0, -1, ""},
    };
    for (const Case& c : cases) {
        const TWaitLine line = ParseWaitLine(c.args);
        EXPECT_EQ(line.Side, c.side) << c.args;
        EXPECT_EQ(line.Seconds, c.seconds) << c.args;
        EXPECT_EQ(Text(line.Moves), c.moves) << c.args;
    }
}

// The first code letter gives the result (N, L, D, F as 0 to 3) and the second gives the way (S,
// T, G as 0 to 2). Y or N sets Continue. An unknown key such as X= is skipped, and "L=" with no
// number yields rating 0 rather than NoRating. A rating that is absent stays NoRating, which
// HasRating reports.
TEST(GameOverLines, ResultWayContinueAndRatings)
{
    struct Case { const char* args; int result, way, cont; double light, dark; };
    const Case cases[] = {
        {"LT Y L=1510.5 D=1490", 1, 1, 1, 1510.5, 1490},
        {"NS N", 0, 0, 0, NoRating, NoRating},
        {"DG N D=1400.25", 2, 2, 0, NoRating, 1400.25},
        {"FS Y X=5 L=", 3, 0, 1, 0, NoRating},
    };
    // The tests run under the Russian regional setting, whose decimal point is a comma.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The empty name applies the environment's locale, so a rating such as "1510.5" must still
    // parse with a dot. The previous name is copied into a std::string because the pointer
    // setlocale returns may change on the next call.
    std::setlocale(LC_NUMERIC, "");
    for (const Case& c : cases) {
        const TGameResult r = ParseGameOver(c.args);
        EXPECT_EQ(r.Result, c.result) << c.args;
        EXPECT_EQ(r.Way, c.way) << c.args;
        EXPECT_EQ(r.Continue, c.cont) << c.args;
        EXPECT_EQ(HasRating(r.LightRating), HasRating(c.light)) << c.args;
        EXPECT_EQ(HasRating(r.DarkRating), HasRating(c.dark)) << c.args;
        if (HasRating(c.light)) {
            EXPECT_DOUBLE_EQ(r.LightRating, c.light) << c.args;
        }
        if (HasRating(c.dark)) {
            EXPECT_DOUBLE_EQ(r.DarkRating, c.dark) << c.args;
        }
    }
    // Restoring the saved locale keeps later tests from running under the changed decimal point.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// An empty code, or one starting with a space, gives the "Empty" reason. A bad first or second
// letter names that letter in the reason. A valid first letter with no second one throws
// str::IInvalidIndex instead of ECommandError.
TEST(GameOverLines, BadCodesThrowWithTheirReasons)
{
    struct Case { const char* args; const char* reason; };
    const Case cases[] = {
        {"", "wait <N|D|L|F>. Empty paramters "},
        {" Y", "wait <N|D|L|F>. Empty paramters "},
        {"XG", "wait <N|D|L|F>. Got unsexpected: X"},
        {"LZ", "wait <S|T|G>. Got unsexpected: Z"},
    };
    for (const Case& c : cases) {
        try {
            ParseGameOver(c.args);
            ADD_FAILURE() << c.args;
        } catch (const ECommandError& e) {
            EXPECT_EQ(Text(e.Reason), c.reason);
            EXPECT_EQ(e.Code, 0);
            // rfind(prefix, 0) == 0 checks only that Place starts with the prefix, since a line
            // number and more follow it.
            EXPECT_EQ(Text(e.Place).rfind("method: TClientChess::cmd_GAME_OVER ;line: ", 0), 0u) << Text(e.Place);
        }
    }
    EXPECT_THROW(ParseGameOver("L"), str::IInvalidIndex);
}

TEST(BeatsLines, ItemsOfThreeCharacters)
{
    // Only four of the seven words give items. The expected values show "LH9x" read as colour 1,
    // kind 3, count 9, while the two-character words and "LQ2" give none. L maps to colour 1 and D
    // to colour 0.
    const std::vector<TBeatsItem> items = ParseBeatsStat("LP3 DS1 LQ2 L1 LK LH9x DD0");
    ASSERT_EQ(items.size(), 4u);
    const int expected[4][3] = {{1, 1, 3}, {0, 2, 1}, {1, 3, 9}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].Colour, expected[i][0]) << i;
        EXPECT_EQ(items[i].Kind, expected[i][1]) << i;
        EXPECT_EQ(items[i].Count, expected[i][2]) << i;
    }
}

// Only the first space-separated word is copied into word and classified: LIGHT, DARK and STD give
// 0, 1 and 2, and anything else gives -1, even when a known word comes later.
TEST(PositionWords, TheFirstWordOnly)
{
    struct Case { const char* args; int value; const char* word; };
    const Case cases[] = {
        {"LIGHT Ke0", 0, "LIGHT"}, {"DARK", 1, "DARK"}, {"STD", 2, "STD"}, {"junk LIGHT", -1, "junk"}, {"", -1, ""},
    };
    for (const Case& c : cases) {
        bcbAnsiString word;
        EXPECT_EQ(PositionWord(c.args, word), c.value) << c.args;
        EXPECT_EQ(Text(word), c.word);
    }
    try {
        // The second argument appears in Place as the line number.
        ThrowPositionWord("junk", 1);
        FAIL();
    } catch (const ECommandError& e) {
        EXPECT_EQ(Text(e.Reason), "wait <LIGHT | DARK | STD>. Get: junk");
        EXPECT_EQ(Text(e.Place), "method: TClientChess::cmd_STAY_FIGURES ;line: 1 ;file: chess\\ChessInterface\\client\\TClientChess");
    }
}

// The code uses the same saturating number reading, so overflow gives INT_MAX. The text is
// whatever follows the first colon, and without a colon the text is empty.
TEST(ErrorLines, CodeBeforeTheColon)
{
    struct Case { const char* args; int code; const char* text; };
    const Case cases[] = {
        {"5:Стол занят", 5, "Стол занят"}, {"1213:", 1213, ""}, {"77", 77, ""},
        {"999999999999999999999999999999:x", INT_MAX, "x"},
    };
    for (const Case& c : cases) {
        int code = 0;
        bcbAnsiString text;
        ParseErrorLine(c.args, code, text);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(Text(text), c.text);
    }
}

}
