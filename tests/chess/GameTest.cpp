// A whole game played from the lines the server sends, and the restoring of a party.
#include "ChessParty.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps, in their order, the calls that begin with prefix. rfind(prefix, 0) == 0 tests only the
// start of each string, and an empty prefix keeps every call.
Lines Only(const Lines& calls, const std::string& prefix)
{
    Lines matching;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            matching.push_back(call);
    return matching;
}

// A fresh party has sent its single protocol line and shows the start diagram, its caption, game
// state 0 and no window locks.
TEST_F(ChessParty, SendsItsProtocolAndShowsTheStartPosition)
{
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 PROTO 1.1"});
    EXPECT_EQ(Diagram(), StartDiagram);
    EXPECT_EQ(std::string(chess_->Caption().c_str()), "Шахматы");
    EXPECT_EQ(chess_->GetGameState(), 0);
    EXPECT_EQ(chess_->LockCount(), 0);
}

TEST_F(ChessParty, PlaysAWholeGame)
{
    // Convention lines are stored inside START_CONVENTIONS and applied at END_CONVENTIONS.
    // Applying them moves the game to state 2 and sets both clocks from PLAY_TIME: 10 minutes
    // gives 10 × 60 = 600 seconds for clock 0 and clock 1.
    Feed(Lines{"GAME_JOINED", "START_CONVENTIONS", "OBSERV_SAYS ON", "OBSERV_PRESENT OFF", "PLAY_TIME 10",
               "MIN_RAIT OFF", "END_CONVENTIONS"});
    EXPECT_EQ(chess_->GetGameState(), 2);
    // OBSERV_PRESENT OFF is stored as 0.
    EXPECT_EQ(chess_->Conventions.ObservPresent, 0);
    EXPECT_EQ(TakeCalls(), (Lines{"SetClockTime(0|600)", "SetClockTime(1|600)", "ShowConventions()"}));
    // An acceptance from the light side alone leaves state 2, and state 3 comes only with the
    // second side's acceptance.
    Feed(Lines{"OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y"});
    EXPECT_EQ(chess_->GetGameState(), 2);
    Feed("ACCEPT_GAME D Y");
    EXPECT_EQ(chess_->GetGameState(), 3);
    // Each OPPONENT line puts its player's strip into state 1 with the side flag (alice 1, bob 0).
    // The second acceptance moves both strips to state 2 and enables the suggest buttons.
    EXPECT_EQ(TakeCalls(), (Lines{"UpdateStripState(alice|1|1)", "SetPlayerStrip(alice|1)", "UpdateStripState(bob|1|0)",
                                  "SetPlayerStrip(bob|0)", "UpdateStripState(alice|2|1)", "UpdateStripState(bob|2|0)",
                                  "EnableSuggestButtons(1)"}));
    // STAY_FIGURES STD sets up the standard position, so the diagram equals the start diagram.
    Feed("STAY_FIGURES STD");
    EXPECT_EQ(Diagram(), StartDiagram);
    // A turn line names the side to move and its remaining time, then lists legal moves per
    // figure. Here two figures receive two moves each, light's clock runs and the board takes
    // input.
    Feed("WAIT_FOR_MOVE L R:10:00 \x52[\x11\x53\x11\x54] \x71[\x11\x63\x11\x83]");
    EXPECT_EQ(chess_->GetSideToMove(), 0);
    EXPECT_EQ(chess_->RunningClock(), 0);
    EXPECT_EQ(chess_->GetFigure(4, 6)->Moves.size(), 2u);
    EXPECT_EQ(chess_->GetFigure(6, 7)->Moves.size(), 2u);
    EXPECT_EQ(TakeCalls("SetInputEnabled"), Lines{"SetInputEnabled(1)"});

    // Each entry holds a server line, the expected history call after the player's name, the
    // expected counter argument (empty when nothing is taken) and the full diagram after the move.
    struct Move { const char* line; const char* history; const char* captured; const char* diagram; };
    const Move moves[] = {
    {"MOVES L PR\x11-T",
     "e2-e4 kind 0 check 0 special 0 piece -", "",
     "lhsdkshl\n"
     "pppppppp\n"
     "........\n"
     "........\n"
     "....P...\n"
     "........\n"
     "PPPP.PPP\n"
     "LHSDKSHL\n"},
    {"MOVES D H(\x11-6",
     "b8-c6 kind 0 check 0 special 0 piece -", "",
     "l.sdkshl\n"
     "pppppppp\n"
     "..h.....\n"
     "........\n"
     "....P...\n"
     "........\n"
     "PPPP.PPP\n"
     "LHSDKSHL\n"},
    {"MOVES L PT\x11-U",
     "e4-e5 kind 0 check 0 special 0 piece -", "",
     "l.sdkshl\n"
     "pppppppp\n"
     "..h.....\n"
     "....P...\n"
     "........\n"
     "........\n"
     "PPPP.PPP\n"
     "LHSDKSHL\n"},
    {"MOVES D PG\x11-E",
     "d7-d5 kind 0 check 0 special 0 piece -", "",
     "l.sdkshl\n"
     "ppp.pppp\n"
     "..h.....\n"
     "...pP...\n"
     "........\n"
     "........\n"
     "PPPP.PPP\n"
     "LHSDKSHL\n"},
    {"MOVES L PU)-F",
     "e5-d6 kind 1 check 0 special 1 piece -", "1|1",
     "l.sdkshl\n"
     "ppp.pppp\n"
     "..hP....\n"
     "........\n"
     "........\n"
     "........\n"
     "PPPP.PPP\n"
     "LHSDKSHL\n"},
    {"MOVES D S8\x11-V",
     "c8-e6 kind 0 check 0 special 0 piece -", "",
     "l..dkshl\n"
     "ppp.pppp\n"
     "..hPs...\n"
     "........\n"
     "........\n"
     "........\n"
     "PPPP.PPP\n"
     "LHSDKSHL\n"},
    {"MOVES L Hq\x11-c",
     "g1-f3 kind 0 check 0 special 0 piece -", "",
     "l..dkshl\n"
     "ppp.pppp\n"
     "..hPs...\n"
     "........\n"
     "........\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSDKS.L\n"},
    {"MOVES D DH\x11-G",
     "d8-d7 kind 0 check 0 special 0 piece -", "",
     "l...kshl\n"
     "pppdpppp\n"
     "..hPs...\n"
     "........\n"
     "........\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSDKS.L\n"},
    {"MOVES L Sa\x11-4",
     "f1-c4 kind 0 check 0 special 0 piece -", "",
     "l...kshl\n"
     "pppdpppp\n"
     "..hPs...\n"
     "........\n"
     "..S.....\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSDK..L\n"},
    {"MOVES D KXA-8 X8\x18H",
     "e8-c8 kind 2 check 0 special 0 piece -", "",
     "..kl.shl\n"
     "pppdpppp\n"
     "..hPs...\n"
     "........\n"
     "..S.....\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSDK..L\n"},
    {"MOVES L KQA-q Qq\x81" "a",
     "e1-g1 kind 2 check 0 special 0 piece -", "",
     "..kl.shl\n"
     "pppdpppp\n"
     "..hPs...\n"
     "........\n"
     "..S.....\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSD.LK.\n"},
    {"MOVES D P\x87\x11-\x85",
     "h7-h5 kind 0 check 0 special 0 piece -", "",
     "..kl.shl\n"
     "pppdppp.\n"
     "..hPs...\n"
     ".......p\n"
     "..S.....\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSD.LK.\n"},
    {"MOVES L PF!-7",
     "d6-c7 kind 1 check 0 special 0 piece -", "1|1",
     "..kl.shl\n"
     "ppPdppp.\n"
     "..h.s...\n"
     ".......p\n"
     "..S.....\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSD.LK.\n"},
    {"MOVES D P\x85\x11-\x84",
     "h5-h4 kind 0 check 0 special 0 piece -", "",
     "..kl.shl\n"
     "ppPdppp.\n"
     "..h.s...\n"
     "........\n"
     "..S....p\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSD.LK.\n"},
    {"MOVES L P7\xA1-H D",
     "c7-d8 kind 1 check 0 special 2 piece D", "1|4",
     "..kD.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     "........\n"
     "..S....p\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSD.LK.\n"},
    {"MOVES D K8!-H",
     "c8-d8 kind 1 check 0 special 0 piece -", "0|0",
     "...k.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     "........\n"
     "..S....p\n"
     ".....H..\n"
     "PPPP.PPP\n"
     "LHSD.LK.\n"},
    {"MOVES L Hc\x11-U",
     "f3-e5 kind 0 check 0 special 0 piece -", "",
     "...k.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     "....H...\n"
     "..S....p\n"
     "........\n"
     "PPPP.PPP\n"
     "LHSD.LK.\n"},
    {"MOVES D P\x84\x11-\x83",
     "h4-h3 kind 0 check 0 special 0 piece -", "",
     "...k.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     "....H...\n"
     "..S.....\n"
     ".......p\n"
     "PPPP.PPP\n"
     "LHSD.LK.\n"},
    {"MOVES L PB\x11-C",
     "d2-d3 kind 0 check 0 special 0 piece -", "",
     "...k.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     "....H...\n"
     "..S.....\n"
     "...P...p\n"
     "PPP..PPP\n"
     "LHSD.LK.\n"},
    {"MOVES D P\x83!-r",
     "h3-g2 kind 1 check 0 special 0 piece -", "0|1",
     "...k.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     "....H...\n"
     "..S.....\n"
     "...P....\n"
     "PPP..PpP\n"
     "LHSD.LK.\n"},
    {"MOVES L S4\x12-%",
     "c4-b5 kind 0 check 1 special 0 piece -", "",
     "...k.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     ".S..H...\n"
     "........\n"
     "...P....\n"
     "PPP..PpP\n"
     "LHSD.LK.\n"},
    {"MOVES D Pr\xA1-a H",
     "g2-f1 kind 1 check 0 special 2 piece H", "0|4",
     "...k.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     ".S..H...\n"
     "........\n"
     "...P....\n"
     "PPP..P.P\n"
     "LHSD.hK.\n"},
    {"MOVES L DA\x14-t",
     "d1-g4 kind 0 check 2 special 0 piece -", "",
     "...k.shl\n"
     "pp.dppp.\n"
     "..h.s...\n"
     ".S..H...\n"
     "......D.\n"
     "...P....\n"
     "PPP..P.P\n"
     "LHS..hK.\n"},
    };
    // m.line[6] is the side letter, because "MOVES " takes indices 0 to 5. Each move is preceded
    // by a turn line for the same side, so it arrives at that side's turn.
    for (const Move& m : moves) {
        const bool light = m.line[6] == 'L';
        Feed(std::string("WAIT_FOR_MOVE ") + (light ? "L" : "D") + " R:09:59");
        Feed(m.line);
        EXPECT_EQ(Diagram(), m.diagram) << m.line;
        const Lines calls = TakeCalls();
        // Every move files exactly one history entry, prefixed by the mover's name. A capture adds
        // exactly one counter call, and any other move adds none.
        EXPECT_EQ(Only(calls, "AddMoveToHistory"),
                  Lines{std::string("AddMoveToHistory(") + (light ? "alice|" : "bob|") + m.history + ")"}) << m.line;
        EXPECT_EQ(Only(calls, "AddFigureToCounter"),
                  *m.captured ? Lines{std::string("AddFigureToCounter(") + m.captured + ")"} : Lines{}) << m.line;
    }
    // The last turn line was light's, so clock 0 is still running when the game ends.
    EXPECT_EQ(chess_->RunningClock(), 0);
    // GAME_OVER returns the game to state 0 and stops every clock (-1). It also opens a dialog
    // whose text shows each rating with three decimals: 1510.5 becomes "1510.500" and 1490 becomes
    // "1490.000".
    Feed("GAME_OVER LG N L=1510.5 D=1490");
    EXPECT_EQ(chess_->GetGameState(), 0);
    EXPECT_EQ(chess_->RunningClock(), -1);
    ASSERT_NE(chess_->GameOverDialog(), nullptr);
    const std::string over = chess_->GameOverDialog()->GetText().CStr();
    EXPECT_EQ(over.rfind("<font-size=14 font-name='Times New Roman' bold=N>Выиграли белые. Черным <bold=Y>мат!", 0), 0u)
        << over;
    EXPECT_NE(over.find("Рейтинг игрока 'alice': <bold=Y>1510.500\n<bold=N>Рейтинг игрока 'bob': <bold=Y>1490.000"),
              std::string::npos)
        << over;
    // TakeSent was not called earlier in this test, so the protocol line is still queued and
    // nothing else was sent during the whole game.
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 PROTO 1.1"});
}

TEST_F(ChessParty, RestoresAPartyInTheClientsOrder)
{
    // Discards the protocol line so that only the restore's own sends are compared.
    TakeSent();
    // RESTORE_PARTY sends a fetch request. Lines that come before PARTY_DATA, such as the decimal
    // point and a move, are dropped, so neither the board nor the calls change.
    Feed(Lines{"RESTORE_PARTY", "DECIMAL_POINT .", "MOVES L PR\x11-T"});
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 FETCH_ALL_PARTY_DATA"});
    EXPECT_EQ(Diagram(), StartDiagram);
    EXPECT_EQ(TakeCalls(), Lines{});
    // Within party data the conventions block stores its values without starting the game.
    Feed(Lines{"PARTY_DATA", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "START_CONVENTIONS", "PLAY_TIME 7",
               "OBSERV_SAYS OFF", "END_CONVENTIONS"});
    EXPECT_EQ(chess_->Conventions.PlayTime, 7);
    EXPECT_EQ(chess_->Conventions.ObservSays, 0);
    // Stored, not applied: no clocks and no game state 2.
    EXPECT_EQ(TakeCalls(), (Lines{"ClearDesk()", "SetPlayerStrip(alice|1)", "SetPlayerStrip(bob|0)"}));
    EXPECT_EQ(chess_->GetGameState(), 0);
    // Row digits count from 0 at the light side. Ke0 and Lf0 land on the bottom diagram row, Pe1
    // and Da1 on the row above it, and Kg7 on the top row.
    Feed(Lines{"FIGURES LIGHT Ke0 Lf0 Pe1", "FIGURES DARK Kg7 Da1"});
    EXPECT_EQ(Diagram(),
              "......k.\n"
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              "........\n"
              "d...P...\n"
              "....KL..\n");
    // At END_PARTY_DATA the beaten counts expand into repeated calls: LP2 gives two
    // AddBeatenFigure(1|1) and DS1 gives one AddBeatenFigure(0|2). Then 0:03:12 becomes 192
    // seconds on clock 0, and the end applies state 3 and empties the state stack.
    Feed(Lines{"BEATS_STAT LP2 DS1", "TIME L 0:03:12", "END_PARTY_DATA"});
    EXPECT_EQ(TakeCalls(), (Lines{"RefreshBoard()", "RefreshBoard()", "AddBeatenFigure(1|1)", "AddBeatenFigure(1|1)",
                                  "AddBeatenFigure(0|2)", "SetClockTime(0|192)", "UpdateStripState(alice|2|1)",
                                  "UpdateStripState(bob|2|0)", "EnableSuggestButtons(1)"}));
    EXPECT_EQ(chess_->GetGameState(), 3);
    EXPECT_EQ(chess_->TopState(), 0);
    // R:02:05 is 125 seconds on dark's clock 1, and a dark turn disables input.
    Feed("WAIT_FOR_MOVE D R:02:05 \x78[\x11\x77]");
    EXPECT_EQ(TakeCalls(), (Lines{"SetClockTime(1|125)", "SetInputEnabled(0)"}));
    // Both players are on line again, so the mover's clock runs.
    EXPECT_EQ(chess_->RunningClock(), 1);
    // The figure that the turn line lists receives its single move.
    ASSERT_NE(chess_->GetFigure(6, 0), nullptr);
    EXPECT_EQ(chess_->GetFigure(6, 0)->Moves.size(), 1u);
}

// Each RESTORE_PARTY sends its own fetch, three in all, even when one arrives before or during
// another's data. Only the last data block's end closes the restore, and the conventions that
// follow it are applied.
TEST_F(ChessParty, EachRestoreFetchesThePartyDataAndTheConventionsApplyAfterIt)
{
    TakeSent();
    // The second restore comes before the party data of the first; the third during its data.
    Feed(Lines{"RESTORE_PARTY", "RESTORE_PARTY", "PARTY_DATA", "OPPONENT alice LIGHT", "RESTORE_PARTY"});
    EXPECT_EQ(TakeSent(), Lines(3, "COMMAND CHESS 1 7 FETCH_ALL_PARTY_DATA"));
    Feed(Lines{"PARTY_DATA", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "END_PARTY_DATA", "START_CONVENTIONS",
               "PLAY_TIME 7", "END_CONVENTIONS"});
    EXPECT_EQ(chess_->TopState(), 0);
    EXPECT_EQ(chess_->Conventions.PlayTime, 7);
    EXPECT_EQ(chess_->GetGameState(), 2) << "the conventions after the restore are applied";
}

TEST_F(ChessParty, TheRestoringFilterAndTheStack)
{
    // Each case holds the lines fed, the expected stack depth (counted by popping), the expected
    // top state and the expected diagram row 6.
    struct Case { Lines lines; int depth; unsigned char top; const char* diagramRow6; };
    const Case cases[] = {
        // Moves before the party data are dropped, after it handled, after its end as well.
        {{"RESTORE_PARTY", "MOVES L PR\x11-T"}, 1, psRestoring, "PPPPPPPP\n"},
        {{"RESTORE_PARTY", "PARTY_DATA", "STAY_FIGURES STD", "MOVES L PR\x11-T"}, 2, psPartyData, "PPPP.PPP\n"},
        {{"RESTORE_PARTY", "PARTY_DATA", "STAY_FIGURES STD", "END_PARTY_DATA", "MOVES L PR\x11-T"}, 0, 0, "PPPP.PPP\n"},
        // An end before any party data is itself dropped: the party keeps dropping lines.
        {{"RESTORE_PARTY", "END_PARTY_DATA", "STAY_FIGURES STD", "MOVES L PR\x11-T"}, 1, psRestoring, "PPPPPPPP\n"},
        // A restore starts afresh: before its party data, or with the data of a lost one open.
        {{"RESTORE_PARTY", "RESTORE_PARTY", "PARTY_DATA", "STAY_FIGURES STD", "END_PARTY_DATA", "MOVES L PR\x11-T"},
         0, 0, "PPPP.PPP\n"},
        {{"RESTORE_PARTY", "PARTY_DATA", "START_CONVENTIONS", "RESTORE_PARTY", "PARTY_DATA", "STAY_FIGURES STD",
          "END_PARTY_DATA", "MOVES L PR\x11-T"},
         0, 0, "PPPP.PPP\n"},
        // Unbalanced ends leave the stack as it was.
        {{"START_CONVENTIONS", "END_PARTY_DATA", "END_CONVENTIONS", "END_CONVENTIONS"}, 0, 0, "PPPPPPPP\n"},
        {{"PARTY_DATA", "START_CONVENTIONS", "END_PARTY_DATA"}, 2, psConventions, "........\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from a newly set up party.
        delete chess_;
        SetUp();
        Feed(c.lines);
        EXPECT_EQ(chess_->TopState(), c.top) << c.lines.back();
        const std::string diagram = Diagram();
        // A diagram row is 9 characters, 8 squares plus a newline, so substr(6 * 9, 9) is row 6,
        // the light pawns' row. "PPPP.PPP" shows that the move was handled, and "........" shows
        // that PARTY_DATA cleared the desk.
        EXPECT_EQ(diagram.substr(6 * 9, 9), c.diagramRow6) << c.lines.back();
        int depth = 0;
        // Pops whatever is on top until the stack is empty. The cap of 100 ends the loop if
        // popping never empties it.
        while (chess_->TopState() && depth < 100)
            chess_->PopState(chess_->TopState()), ++depth;
        EXPECT_EQ(depth, c.depth) << c.lines.back();
    }
    // A pop on an empty stack returns 0. A pop naming a state other than the top returns the top
    // and leaves it in place.
    EXPECT_EQ(chess_->PopState(psConventions), 0);
    chess_->PushState(psPartyData);
    EXPECT_EQ(chess_->PopState(psConventions), psPartyData);
    EXPECT_TRUE(chess_->HasState(psPartyData));
}

TEST_F(ChessParty, ConventionsOnlyInsideTheirBlock)
{
    // Outside a conventions block these lines are ignored, so the defaults 1 and 5 remain.
    Feed(Lines{"OBSERV_SAYS OFF", "PLAY_TIME 10"});
    EXPECT_EQ(chess_->Conventions.ObservSays, 1);
    EXPECT_EQ(chess_->Conventions.PlayTime, 5);
    // PLAY_TIME -3 is stored as 0. The block's five setting lines name four settings, and Count()
    // gives 4.
    Feed(Lines{"START_CONVENTIONS", "OBSERV_SAYS OFF", "PLAY_TIME 10", "COLOUR LIGHT", "PLAY_TIME -3", "MIN_RAIT 1500"});
    EXPECT_EQ(chess_->Conventions.ObservSays, 0);
    EXPECT_EQ(chess_->Conventions.PlayTime, 0);
    EXPECT_EQ(chess_->Conventions.MinRait, 1500);
    EXPECT_EQ(chess_->Conventions.Count(), 4);
}

}
