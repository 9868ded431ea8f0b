// Lines that are malformed or out of range: each is reported, the board stays whole, the window
// stays unlocked and the next line is handled.
#include "ChessParty.h"
#include "support/HostileLines.h"
#include <algorithm>
#include <regex>

namespace {

using Lines = std::vector<std::string>;

// Eight empty rows, the diagram after ClearDesk when no figure is placed.
const char* const Empty = "........\n........\n........\n........\n........\n........\n........\n........\n";

std::string Format()
{
    return "ShowError(TClientChess::cmd_MOVES: Unknown command format|Внутренняя ошибка)";
}

std::string Unknown()
{
    return "ShowError(Method: TClientChess::cmd_ProcessCommand\nReason: unknown exception|Внутренняя ошибка)";
}

// The place text's line number is written as "*", which matches the form that WithoutLineNumbers
// gives the actual calls.
std::string Thrown(const char* method, std::string reason)
{
    // The reason is shown as written: its "<" opens no tag.
    std::replace(reason.begin(), reason.end(), '<', '\x8B');
    return std::string("ShowError(Code: 0\nPlace: method: ") + method +
           " ;line: * ;file: chess\\ChessInterface\\client\\TClientChess\nReason: " + reason + "|Exception)";
}

std::string Repeat(const std::string& text, size_t bytes)
{
    // Appends whole copies until at least bytes are reached, so the result can exceed bytes by up
    // to text.size() - 1.
    std::string out;
    while (out.size() < bytes)
        out += text;
    return out;
}

// Line numbers of the place texts are not compared.
Lines WithoutLineNumbers(Lines calls)
{
    for (std::string& call : calls)
        call = std::regex_replace(call, std::regex(";line: [0-9]+ ;file: chess\\\\ChessInterface"),
                                  ";line: * ;file: chess\\ChessInterface");
    return calls;
}

TEST_F(ChessParty, HostileLinesAreReportedAndTheNextLineIsHandled)
{
    struct Case { Lines lines; Lines calls; const char* diagram; };
    // The expected times are consistent with each field that overflows being capped at 1000000 and
    // each negative field counting as 0. Two capped fields give 1000000 × 60 + 1000000 = 61000000
    // seconds, and one capped minute field gives 60000000. Only the first 64 of 10000 pushes fit,
    // so the remaining 9936 each report a full stack. A truncated move list fails only after the
    // clock and input have been set.
    const Case cases[] = {
        {{"MOVES L PR\x11"}, {Format()}, StartDiagram},
        {{"MOVES L KQA-q"}, {Format()}, StartDiagram},
        {{"MOVES L KQA-q Q"}, {Format()}, StartDiagram},
        {{"MOVES L KQA-q Qq"}, {Format()}, StartDiagram},
        {{"MOVES L KQA-q Qq\x81"}, {Format()}, StartDiagram},
        {{"MOVES L Pb\x91-a"}, {Format()}, StartDiagram},
        {{"MOVES L Pb\x91-a Q"}, {Format()}, StartDiagram},
        {{std::string("MOVES L PR\x11-") + '\0'}, {Format()}, StartDiagram},
        {{"MOVES L P\x99\x11-T"}, {Format()}, StartDiagram},
        {{"MOVES L PR\x11-\xFF"}, {Format()}, StartDiagram},
        {{"MOVES L PE)-F"}, {"ShowError(Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (d5->d6)|Внутренняя ошибка)"}, StartDiagram},
        {{"MOVES L KQA-q Qq\x13" "A"}, {"ShowError(Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (a3->d1)|Внутренняя ошибка)"}, StartDiagram},
        {{"GAME_OVER"}, {Thrown("TClientChess::cmd_GAME_OVER", "wait <N|D|L|F>. Empty paramters ")}, StartDiagram},
        {{"GAME_OVER L"}, {Unknown()}, StartDiagram},
        {{"GAME_OVER XG"}, {Thrown("TClientChess::cmd_GAME_OVER", "wait <N|D|L|F>. Got unsexpected: X")}, StartDiagram},
        {{"GAME_OVER LZ"}, {Thrown("TClientChess::cmd_GAME_OVER", "wait <S|T|G>. Got unsexpected: Z")}, StartDiagram},
        {{"STAY_FIGURES junk Ke0"}, {"ClearDesk()", Thrown("TClientChess::cmd_STAY_FIGURES", "wait <LIGHT | DARK | STD>. Get: junk")}, Empty},
        {{"TIME LIGHT 0:05:00"}, {"ShowError(Unknown player side 'LIGHT'\nMethod: TClientChess::cmd_TIME|Внутренняя ошибка)"}, StartDiagram},
        {{"SUGGESTS W DRAW"}, {"ShowError(Reason: Player whith side 'W' not found\nMethod: TClientChess::cmd_SUGGESTS|Внутренняя ошибка)"}, StartDiagram},
        {{"SUGGESTS L PEACE"}, {"ShowError(Reason: Suggests unlike 'DRAW' and 'LOSE' not supported yet. Sorry\nMethod: TClientChess::cmd_SUGGESTS|Внутренняя ошибка)"}, StartDiagram},
        {{"UPD_STATE nobody ON"}, {"ShowError(Player 'nobody' not found|Внутренняя ошибка)"}, StartDiagram},
        {{"QUESTION +++++x"}, {Unknown()}, StartDiagram},
        {{"OPPONENT carol WHITE"}, {"ShowError(Method: TClientChess::CreatePlayer\nReason: Unknown player side|Внутренняя ошибка)"}, StartDiagram},
        {{"ACCEPT_GAME X Y"}, {"ShowError(Method: TClientChess::cmd_ACCEPT_GAME\nReason: Can't find player|Внутренняя ошибка)"}, StartDiagram},
        {{"WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11]"}, {"SetClockTime(0|300)", "SetInputEnabled(1)", Unknown()}, StartDiagram},
        {{"TIME L 0:999999999999999999999999999999:999999999999999999999999999999"}, {"SetClockTime(0|61000000)"}, StartDiagram},
        {{"TIME D 0:-7:-5"}, {"SetClockTime(1|0)"}, StartDiagram},
        {{"WAIT_FOR_MOVE D R:999999999999999999999999999999:00"}, {"SetClockTime(1|60000000)", "SetInputEnabled(0)"}, StartDiagram},
        {{"ERROR 999999999999999999999999999999:Стол"}, {"ShowError(Стол|Сервер сообщает об ошибке)"}, StartDiagram},
        {{"UPD_STATE bob RU x 0:99999999999999999999:-5"}, {"PlayerConnectionLost(bob|60000000)", "UpdateStripState(bob|4|0)"}, StartDiagram},
        {{"WAIT_FOR_MOVE L R:05:00 " + Repeat("\x52[\x11\x53\x11\x54] ", 100000)}, {"SetClockTime(0|300)", "SetInputEnabled(1)"}, StartDiagram},
        {Lines(10000, "START_CONVENTIONS"), Lines(10000 - 64, "ShowError(Method: TClientChess::PushState\nReason: Parse-state stack is full|Внутренняя ошибка)"), StartDiagram},
    };
    // Every case starts from a fresh party with both players accepted and the standard position.
    for (const Case& c : cases) {
        delete chess_;
        SetUp();
        Feed(Lines{"OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y", "STAY_FIGURES STD"});
        TakeCalls();
        // The two TIME lines bracket the case, so the calls in between are exactly the case's own.
        // The second TIME line shows that the line after the malformed one is still handled.
        Feed("TIME L 0:01:00");
        Feed(c.lines);
        Feed("TIME D 0:02:00");
        Lines expected{"SetClockTime(0|60)"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        expected.push_back("SetClockTime(1|120)");
        const Lines calls = WithoutLineNumbers(TakeCalls());
        EXPECT_EQ(calls, expected) << c.lines.front().substr(0, 60);
        EXPECT_EQ(Diagram(), c.diagram) << c.lines.front().substr(0, 60);
        // After every case the window is unlocked and the game stays in state 3.
        EXPECT_EQ(chess_->LockCount(), 0);
        EXPECT_EQ(chess_->GetGameState(), 3);
    }
}

}

namespace {

TEST_F(ChessParty, TheLobbysBurstOfMalformedChessLinesIsWorkedThrough)
{
    int fed = 0;
    // Only lines addressed to chess are fed, as their text part. The party is set up again
    // whenever chess_ has become null, and more than 400 such lines must have been fed.
    for (const std::string& line : testenv::HostileLobbyLines(20240611, 10000)) {
        if (line.rfind("SERVER_RESPONCE CHESS ", 0) != 0)
            continue;
        Feed(testenv::HostileLineText(line));
        ++fed;
        if (!chess_)
            SetUp();
    }
    EXPECT_GT(fed, 400);
}

}
