#pragma once
#include "ChessInterface/client/TClientChess.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The party address CHESS 1 7 of the user "alice".
TPath ChessPartyPath();

// The start position as ChessParty::Diagram writes it.
extern const char* const StartDiagram;

// A chess party window in the test program, at the address CHESS 1 7 of the user "alice". The
// lines it sends and the calls of its unbuilt window operations are kept in order.
class ChessParty : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues the lines as the module receives them and pumps until the party is idle.
    void Feed(const std::vector<std::string>& lines);
    void Feed(const std::string& line) { Feed(std::vector<std::string>{line}); }
    // The calls and the sent lines since the last take.
    std::vector<std::string> TakeCalls();
    std::vector<std::string> TakeSent();
    // Calls whose text begins with the prefix, since the last take (the others are dropped).
    std::vector<std::string> TakeCalls(const std::string& prefix);
    // The board as eight rows, row 0 first: light figures by their upper-case letter, dark by
    // the lower-case one, "." for an empty square.
    std::string Diagram() const;
    static TDeskPos Pos(int row, int file);
    // The window's settings file, absent until a test writes it; removed after each test.
    static std::string SettingsFile();

    TClientChess* chess_ = nullptr;

private:
    void Destroyed(TCustomGame* game);
};
