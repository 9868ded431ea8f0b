#include "ChessDriver.h"
#include <array>
#include <string>
#include <vector>

// The labels around the board drawn with the skin of the program folder, whose labels are
// see-through: the user seated as dark sees the board turn and each label once, not over the one
// that stood there before.
namespace {

const char* const Sides[] = {"upper", "lower", "left", "right"};

// What the window shows of one label: the band between the window's edge and the squares along
// one column (upper, lower) or row (left, right).
using Patch = std::vector<COLORREF>;
// [side][i]: the sides in the order of Sides, i in the order of the view, left to right and top
// to bottom.
using Labels = std::array<std::array<Patch, 8>, 4>;

Labels ShownLabels(const BoardView& board)
{
    const testenv::Capture capture = testenv::CaptureWindow(board.Handle());
    const POINT frame = board.Frame();
    const int cell = board.Cell();
    auto patch = [&](int left, int top, int width, int height) {
        Patch pixels;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                pixels.push_back(capture.At(x, y));
        return pixels;
    };
    Labels labels;
    for (int i = 0; i < 8; ++i) {
        labels[0][i] = patch(frame.x + i * cell, 0, cell, frame.y);
        labels[1][i] = patch(frame.x + i * cell, capture.height - frame.y, cell, frame.y);
        labels[2][i] = patch(0, frame.y + i * cell, frame.x, cell);
        labels[3][i] = patch(capture.width - frame.x, frame.y + i * cell, frame.x, cell);
    }
    return labels;
}

// Labels of a side that look alike, one a line; none when each is its own.
std::string AlikeLabels(const Labels& labels)
{
    std::string alike;
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j)
                if (labels[side][i] == labels[side][j])
                    alike += std::string(Sides[side]) + " labels " + std::to_string(i) + " and " + std::to_string(j) +
                             " look alike\n";
    return alike;
}

// The turned board's labels that are not the unturned board's in mirrored order, one a line.
std::string UnmirroredLabels(const Labels& turned, const Labels& unturned)
{
    std::string differ;
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 8; ++i)
            if (turned[side][i] != unturned[side][7 - i])
                differ += std::string(Sides[side]) + " label " + std::to_string(i) + " of the turned board is not " +
                          std::to_string(7 - i) + " of the unturned one\n";
    return differ;
}

// The board laid out, with its labels once each of a side is its own; none when it is not.
std::optional<Labels> DistinctLabels(HWND chess)
{
    const std::optional<BoardView> board = BoardView::Find(chess);
    if (!board)
        return std::nullopt;
    Labels labels = ShownLabels(*board);
    if (!AlikeLabels(labels).empty())
        return std::nullopt;
    return labels;
}

TEST(ChessLabels, TheBoardTurnedForTheUserSeatedAsDarkShowsEachLabelOnceInMirroredOrder)
{
    testenv::FakeServer server(testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) +
                               "expect CHAT_MSG партия\n"
                               "send SERVER_RESPONCE CHESS 1 7 GAME_JOINED\n"
                               "expect COMMAND CHESS 1 7 PROTO 1.1\n" +
                               PartyLines({"STAY_FIGURES STD"}) + "expect CHAT_MSG за стол\n" +
                               PartyLines({"OPPONENT bob LIGHT", "OPPONENT alice DARK"}) +
                               "timeout 60\n"
                               "expect CHAT_MSG конец\n" +
                               PartyLines({"GAME_OVER NS N"}) + "expect LOGOUT\n");
    LobbyClient client("chess-labels", server, IDOK);
    AddChess(client.folder, false);
    client.folder.AddFile(testenv::BinDir() + "CHESS\\chess.gfu", "CHESS\\chess.gfu");
    client.lobby->Say("партия");
    const HWND chess = WaitForChessWindow(client.Id());
    ASSERT_NE(chess, nullptr);

    // Before anyone is seated the board is not turned: a to h and 8 to 1 from the upper left.
    std::optional<Labels> unturned;
    ASSERT_TRUE(testenv::WaitFor([&] { return (unturned = DistinctLabels(chess)).has_value(); }, 10000))
        << "the labels of the board are drawn";
    testenv::SaveScreenshot(chess, "chess-labels-unturned.png");

    // Seated as dark, the user sees h to a and 1 to 8: each label alone in its place.
    client.lobby->Say("за стол");
    std::string differences = "no board laid out\n";
    testenv::WaitFor(
        [&] {
            const std::optional<BoardView> board = BoardView::Find(chess);
            if (!board)
                return false;
            const Labels turned = ShownLabels(*board);
            differences = UnmirroredLabels(turned, *unturned) + AlikeLabels(turned);
            return differences.empty();
        },
        10000);
    testenv::SaveScreenshot(chess, "chess-labels-turned.png");
    EXPECT_EQ(differences, "");

    EndParty(client, chess, server);
}

}
