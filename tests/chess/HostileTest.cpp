// Lines that are malformed or out of range: each is reported, the board stays whole, the window
// stays unlocked and the next line is handled.
#include "ChessParty.h"
#include <regex>

namespace {

using Lines = std::vector<std::string>;

const char* const Start =
    "lhsdkshl\n"
    "pppppppp\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "PPPPPPPP\n"
    "LHSDKSHL\n";
const char* const Empty = "........\n........\n........\n........\n........\n........\n........\n........\n";

std::string Format()
{
    return "ShowError(TClientChess::cmd_MOVES: Unknown command format|Внутренняя ошибка)";
}

std::string Unknown()
{
    return "ShowError(Method: TClientChess::cmd_ProcessCommand\nReason: unknown exception|Внутренняя ошибка)";
}

std::string Thrown(const char* method, const char* reason)
{
    return std::string("ShowError(Code: 0\nPlace: method: ") + method +
           " ;line: * ;file: chess\\ChessInterface\\client\\TClientChess\nReason: " + reason + "|Exception)";
}

std::string Repeat(const std::string& text, size_t bytes)
{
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
    const Case cases[] = {
        {{"MOVES L PR\x11"}, {Format()}, Start},
        {{"MOVES L KQA-q"}, {Format()}, Start},
        {{"MOVES L KQA-q Q"}, {Format()}, Start},
        {{"MOVES L KQA-q Qq"}, {Format()}, Start},
        {{"MOVES L KQA-q Qq\x81"}, {Format()}, Start},
        {{"MOVES L Pb\x91-a"}, {Format()}, Start},
        {{"MOVES L Pb\x91-a Q"}, {Format()}, Start},
        {{std::string("MOVES L PR\x11-") + '\0'}, {Format()}, Start},
        {{"MOVES L P\x99\x11-T"}, {Format()}, Start},
        {{"MOVES L PR\x11-\xFF"}, {Format()}, Start},
        {{"MOVES L PE)-F"}, {"ShowError(Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (d5->d6)|Внутренняя ошибка)"}, Start},
        {{"MOVES L KQA-q Qq\x13" "A"}, {"ShowError(Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (a3->d1)|Внутренняя ошибка)"}, Start},
        {{"GAME_OVER"}, {Thrown("TClientChess::cmd_GAME_OVER", "wait <N|D|L|F>. Empty paramters ")}, Start},
        {{"GAME_OVER L"}, {Unknown()}, Start},
        {{"GAME_OVER XG"}, {Thrown("TClientChess::cmd_GAME_OVER", "wait <N|D|L|F>. Got unsexpected: X")}, Start},
        {{"GAME_OVER LZ"}, {Thrown("TClientChess::cmd_GAME_OVER", "wait <S|T|G>. Got unsexpected: Z")}, Start},
        {{"STAY_FIGURES junk Ke0"}, {"ClearDesk()", Thrown("TClientChess::cmd_STAY_FIGURES", "wait <LIGHT | DARK | STD>. Get: junk")}, Empty},
        {{"TIME LIGHT 0:05:00"}, {"ShowError(Unknown player side 'LIGHT'\nMethod: TClientChess::cmd_TIME|Внутренняя ошибка)"}, Start},
        {{"SUGGESTS W DRAW"}, {"ShowError(Reason: Player whith side 'W' not found\nMethod: TClientChess::cmd_SUGGESTS|Внутренняя ошибка)"}, Start},
        {{"SUGGESTS L PEACE"}, {"ShowError(Reason: Suggests unlike 'DRAW' and 'LOSE' not supported yet. Sorry\nMethod: TClientChess::cmd_SUGGESTS|Внутренняя ошибка)"}, Start},
        {{"UPD_STATE nobody ON"}, {"ShowError(Player 'nobody' not found|Внутренняя ошибка)"}, Start},
        {{"QUESTION +++++x"}, {Unknown()}, Start},
        {{"OPPONENT carol WHITE"}, {"ShowError(Method: TClientChess::CreatePlayer\nReason: Unknown player side|Внутренняя ошибка)"}, Start},
        {{"ACCEPT_GAME X Y"}, {"ShowError(Method: TClientChess::cmd_ACCEPT_GAME\nReason: Can't find player|Внутренняя ошибка)"}, Start},
        {{"WAIT_FOR_MOVE L R:05:00 \x52[\x11\x53\x11]"}, {"SetClockTime(0|300)", "SetInputEnabled(1)", Unknown()}, Start},
        {{"TIME L 0:999999999999999999999999999999:999999999999999999999999999999"}, {"SetClockTime(0|61000000)"}, Start},
        {{"TIME D 0:-7:-5"}, {"SetClockTime(1|0)"}, Start},
        {{"WAIT_FOR_MOVE D R:999999999999999999999999999999:00"}, {"SetClockTime(1|60000000)", "SetInputEnabled(0)"}, Start},
        {{"ERROR 999999999999999999999999999999:Стол"}, {"ShowError(Стол|Сервер сообщает об ошибке)"}, Start},
        {{"UPD_STATE bob RU x 0:99999999999999999999:-5"}, {"PlayerConnectionLost(bob|60000000)"}, Start},
        {{"WAIT_FOR_MOVE L R:05:00 " + Repeat("\x52[\x11\x53\x11\x54] ", 100000)}, {"SetClockTime(0|300)", "SetInputEnabled(1)"}, Start},
        {Lines(10000, "START_CONVENTIONS"), Lines(10000 - 64, "ShowError(Method: TClientChess::PushState\nReason: Parse-state stack is full|Внутренняя ошибка)"), Start},
    };
    for (const Case& c : cases) {
        delete chess_;
        SetUp();
        Feed(Lines{"OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y", "STAY_FIGURES STD"});
        TakeCalls();
        Feed("TIME L 0:01:00");
        Feed(c.lines);
        Feed("TIME D 0:02:00");
        Lines expected{"SetClockTime(0|60)"};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        expected.push_back("SetClockTime(1|120)");
        const Lines calls = WithoutLineNumbers(TakeCalls());
        EXPECT_EQ(calls, expected) << c.lines.front().substr(0, 60);
        EXPECT_EQ(Diagram(), c.diagram) << c.lines.front().substr(0, 60);
        EXPECT_EQ(chess_->LockCount(), 0);
        EXPECT_EQ(chess_->GetGameState(), 3);
    }
}

}
