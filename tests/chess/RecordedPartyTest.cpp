// A recorded chess party, in the fake server's steps, played against the party window in process.
#include "ChessParty.h"
#include "support/PartyDriver.h"

#include <functional>

namespace {

class RecordedChessParty : public ChessParty {
protected:
    // Builds a driver wired to this fixture's window: script lines are posted into chess_ as
    // input, the settled check looks at its queue and lock counts, and sent lines are taken from
    // the fixture. Every lambda captures this, so the driver must not outlive the fixture.
    testenv::PartyDriver Driver()
    {
        testenv::PartyDriver::TParty party;
        party.address = "CHESS 1 7";
        // A notice line is posted with an empty TPath and any other line with the window's own
        // path; once chess_ is null, lines are dropped.
        party.post = [this](const std::string& line, bool notice) {
            if (chess_)
                chess_->PostInput(TInputMessage(notice ? TPath() : chess_->GetPath(), line.c_str()));
        };
        // A null chess_ counts as settled, so the check never touches a window that has already
        // freed itself.
        party.settled = [this] { return !chess_ || (chess_->QueuedCount() == 0 && chess_->LockCount() == 0); };
        party.takeSent = [this] { return TakeSent(); };
        return testenv::PartyDriver(party);
    }
};

TEST_F(RecordedChessParty, OneRecordingDrivesTheWindowAndChecksItsAnswers)
{
    testenv::PartyDriver driver = Driver();
    // The window, made when the party is joined, sends its protocol first.
    ASSERT_TRUE(driver.Play("# alice joins and is to move\n"
                            "send SERVER_RESPONCE CHESS 1 7 GAME_JOINED\n"
                            "expect COMMAND CHESS 1 7 PROTO 1.1\n" +
                            driver.Send("OPPONENT alice LIGHT") + driver.Send("OPPONENT bob DARK") +
                            driver.Send("STAY_FIGURES STD") + driver.Send("WAIT_FOR_MOVE L R:05:00 R[\x11S\x11T]")));
    EXPECT_EQ(Diagram(), StartDiagram);

    // Pos(6, 4) to Pos(4, 4) is e1 to e3. With the last argument true, TryMove returns false here,
    // and the Expect step below checks that the MOVE line was sent.
    EXPECT_FALSE(chess_->TryMove(Pos(6, 4), Pos(4, 4), 0, true));
    // The server's move as the end-to-end recording writes it: escaped bytes, the line's end given.
    ASSERT_TRUE(driver.Play(driver.Expect("MOVE e1 e3") + "send-raw SERVER_RESPONCE CHESS 1 7 MOVES L PR\\x11-T\\n\n" +
                            "wait 0.1\n"));
    // The board changes only once the server's MOVES line has been played, not when the move was
    // sent.
    EXPECT_EQ(chess_->GetFigure(4, 4)->Kind, fkPawn);
    EXPECT_EQ(chess_->GetFigure(4, 6), nullptr);
    EXPECT_TRUE(driver.TakeUnexpected().empty());
}

TEST_F(RecordedChessParty, AMismatchNamesTheStepAndWhatWasSent)
{
    testenv::PartyDriver driver = Driver();
    // Clears what the window sent before the cases, so the first chat case sees only its own line.
    TakeSent();
    // The chat action ignores the sent flag; each call puts one CHAT_EX line in the sent queue for
    // the next expect step.
    const auto chat = [this] {
        bool sent = false;
        chess_->SendChat("Привет", sent);
    };
    const struct {
        std::function<void()> act;
        std::string script;
        std::string failure;
    } cases[] = {
        {chat, "expect CHAT_EX CHESS/1/7 Пока\n", "script line 1 (expect CHAT_EX CHESS/1/7 Пока): sent \"CHAT_EX CHESS/1/7 Привет\""},
        {chat, "expect-re CHAT_EX CHESS/1/7 П\n", "script line 1 (expect-re CHAT_EX CHESS/1/7 П): sent \"CHAT_EX CHESS/1/7 Привет\""},
        {nullptr, "\n# nothing is asked\nexpect CHAT_EX CHESS/1/7 Привет\n",
         "script line 3 (expect CHAT_EX CHESS/1/7 Привет): nothing was sent"},
        {nullptr, "send SERVER_RESPONCE CHESS 1 8 GAME_JOINED\n",
         "script line 1 (send SERVER_RESPONCE CHESS 1 8 GAME_JOINED): not a line of the party CHESS 1 7"},
        {nullptr, "send-raw SERVER_RESPONCE CHESS 1 8 MOVES\\n\n",
         "script line 1 (send-raw SERVER_RESPONCE CHESS 1 8 MOVES\\n): not a line of the party CHESS 1 7"},
        {nullptr, "ignore-re .*\n", "script line 1 (ignore-re .*): unknown step"},
    };
    for (const auto& c : cases) {
        if (c.act)
            c.act();
        const ::testing::AssertionResult played = driver.Play(c.script);
        EXPECT_FALSE(played) << c.script;
        EXPECT_EQ(played.message(), c.failure);
        // A failing step must not leave sent lines over for the next case.
        EXPECT_TRUE(driver.TakeUnexpected().empty());
    }
    // "П" alone failed against "Привет" above while "П.*" passes here, so expect-re has to match
    // the whole line.
    chat();
    EXPECT_TRUE(driver.Play("expect-re CHAT_EX CHESS/1/7 П.*\n"));
}

}
