// The parse-state stack, the captured-figure tally, the quit suffix and the conventions.
#include "ChessInterface/EChessExcept.h"
#include "ChessInterface/TParseStates.h"
#include "Desk/TConventions.h"
#include "Figure/TBeats.h"
#include "QuitSuffix/CQSuffix.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Pop takes the state expected on top and removes it only on a match. In both cases it returns the
// top it found, or 0 when the stack is empty. DropsLines follows the current top only. Has
// searches the whole stack.
TEST(ParseStates, PopRemovesOnlyAMatchingTop)
{
    TParseStates states;
    EXPECT_EQ(states.Top(), 0);
    EXPECT_EQ(states.Pop(psConventions), 0);
    EXPECT_FALSE(states.DropsLines());
    states.Push(psRestoring);
    EXPECT_TRUE(states.DropsLines());
    states.Push(psPartyData);
    EXPECT_FALSE(states.DropsLines());
    // The mismatched pop returns psPartyData but removes nothing, so the depth stays 2.
    EXPECT_EQ(states.Pop(psConventions), psPartyData);
    EXPECT_EQ(states.Depth(), 2);
    EXPECT_TRUE(states.Has(psRestoring));
    EXPECT_FALSE(states.Has(psConventions));
    EXPECT_EQ(states.Pop(psPartyData), psPartyData);
    EXPECT_EQ(states.Top(), psRestoring);
    EXPECT_EQ(states.Pop(psRestoring), psRestoring);
    EXPECT_EQ(states.Depth(), 0);
}

// Once StackLimit states are held, Push returns false and changes nothing; the depth check shows
// that limit is 64. One Pop makes room for the next Push.
TEST(ParseStates, APushBeyondTheLimitIsRefused)
{
    TParseStates states;
    for (int i = 0; i < TParseStates::StackLimit; ++i)
        ASSERT_TRUE(states.Push(psConventions));
    EXPECT_FALSE(states.Push(psPartyData));
    EXPECT_EQ(states.Depth(), 64);
    EXPECT_EQ(states.Top(), psConventions);
    states.Pop(psConventions);
    EXPECT_TRUE(states.Push(psPartyData));
}

// Indexing goes by colour, then kind. Each colour row holds six entries whose Kind equals their
// index, and Clear zeroes every count in both rows. A bad colour or a bad kind throws EIndexFail
// with Code 2 and an empty Reason. Its Place names which of the two operator[] rejected the index.
TEST(BeatsCounter, RowsOfSixKindsAndPlaceTextsForBadIndexes)
{
    TBeatsCounter beats;
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(beats[1][kind].Kind, kind);
        EXPECT_EQ(beats[1][kind].Count, 0);
    }
    beats[0][fkPawn].Count = 3;
    beats[1][fkKing].Count = 1;
    beats.Clear();
    EXPECT_EQ(beats[0][fkPawn].Count, 0);
    EXPECT_EQ(beats[1][fkKing].Count, 0);

    struct Case { int colour, kind; const char* place; };
    const Case cases[] = {
        {2, 0, "method: TBeatsCounter::operator[](1) ;line: 30 ;file: chess\\Figure\\TBeats"},
        {-1, 0, "method: TBeatsCounter::operator[](1) ;line: 30 ;file: chess\\Figure\\TBeats"},
        {0, 6, "method: TBeatsCounter::operator[](2) ;line: 43 ;file: chess\\Figure\\TBeats"},
        {1, -1, "method: TBeatsCounter::operator[](2) ;line: 43 ;file: chess\\Figure\\TBeats"},
    };
    for (const Case& c : cases) {
        try {
            // The indexing throws, so the assignment never takes place.
            beats[c.colour][c.kind].Count = 1;
            ADD_FAILURE() << c.colour << " " << c.kind;
        } catch (const EIndexFail& e) {
            EXPECT_EQ(std::string(e.Place.CStr()), c.place);
            EXPECT_TRUE(e.Reason.IsEmpty());
            EXPECT_EQ(e.Code, 2);
        }
    }
}

// Six flags are written '+' for set and '-' for clear. Set(i) returns the object for chaining and
// ignores 6, while operator[] throws EInvalidQuitIndex outside 0..5. Parsing five characters
// throws and leaves the flags unchanged. A bad sixth character also throws, but keeps the five
// flags already read. Seven characters throws EQuitSuffix.
TEST(QuitSuffix, TextsFlagsAndBadInput)
{
    EXPECT_EQ(std::string(CQSuffix().Set(0).ToText().CStr()), "+-----");
    CQSuffix parsed("+-+-+-");
    EXPECT_TRUE(parsed[0] && !parsed[1] && parsed[2] && !parsed[3] && parsed[4] && !parsed[5]);
    EXPECT_EQ(std::string(parsed.ToText().CStr()), "+-+-+-");

    CQSuffix suffix;
    EXPECT_THROW(suffix.Parse("+++++"), CQSuffix::EInvalidQuitSuffix);
    EXPECT_EQ(std::string(suffix.ToText().CStr()), "------");
    EXPECT_THROW(suffix.Parse("+++++x"), CQSuffix::EInvalidQuitSuffix);
    EXPECT_EQ(std::string(suffix.ToText().CStr()), "+++++-");
    EXPECT_THROW(suffix.Parse("+++++++"), CQSuffix::EQuitSuffix);

    EXPECT_EQ(std::string(suffix.Set(6).ToText().CStr()), "+++++-");
    EXPECT_THROW(suffix[6], CQSuffix::EInvalidQuitIndex);
    EXPECT_THROW(suffix[-1], CQSuffix::EInvalidQuitIndex);
    // operator[] yields an assignable flag, so this sets the last flag directly.
    suffix[5] = true;
    EXPECT_EQ(std::string(suffix.ToText().CStr()), "++++++");
}

// Index runs from 0 through Units.size() inclusive. The last GetLine is therefore past every unit
// and adds the empty entry that ends each expected string with ";;". Index is reset to 0
// afterwards.
std::string Lines(TChessConventions& conventions)
{
    std::string text;
    for (conventions.Index = 0; conventions.Index <= conventions.Units.size(); ++conventions.Index)
        text += std::string(conventions.GetLine().CStr()) + ";";
    conventions.Index = 0;
    return text;
}

// The order of these four Set calls fixes the order in which the lines are later written.
TChessConventions Defaults()
{
    TChessConventions c;
    c.Set("OBSERV_SAYS", "ON");
    c.Set("OBSERV_PRESENT", "ON");
    c.Set("PLAY_TIME", "5");
    c.Set("MIN_RAIT", "OFF");
    return c;
}

// An accepted Set replaces the value in place and keeps the position of the name's first Set. The
// lower-case "on" and the unknown COLOUR are refused and change nothing.
TEST(Conventions, StoreAcceptedPairsInFirstOrder)
{
    struct Case { const char* name; const char* value; bool accepted; const char* lines; };
    const Case cases[] = {
        {"PLAY_TIME", "10", true, "OBSERV_SAYS ON;OBSERV_PRESENT ON;PLAY_TIME 10;MIN_RAIT OFF;;"},
        {"OBSERV_SAYS", "OFF", true, "OBSERV_SAYS OFF;OBSERV_PRESENT ON;PLAY_TIME 5;MIN_RAIT OFF;;"},
        {"OBSERV_SAYS", "on", false, "OBSERV_SAYS ON;OBSERV_PRESENT ON;PLAY_TIME 5;MIN_RAIT OFF;;"},
        {"COLOUR", "LIGHT", false, "OBSERV_SAYS ON;OBSERV_PRESENT ON;PLAY_TIME 5;MIN_RAIT OFF;;"},
        {"MIN_RAIT", "1500", true, "OBSERV_SAYS ON;OBSERV_PRESENT ON;PLAY_TIME 5;MIN_RAIT 1500;;"},
    };
    for (const Case& c : cases) {
        TChessConventions conventions = Defaults();
        EXPECT_EQ(conventions.Set(c.name, c.value), c.accepted) << c.name;
        EXPECT_EQ(Lines(conventions), c.lines) << c.name;
    }
}

// Set also updates the typed fields: ON and OFF become 1 and 0, and MIN_RAIT takes OFF (MinRaitOn
// 0, MinRait 0) or a number (MinRaitOn 1). PLAY_TIME reads a leading number, counts text without
// one or a negative value as 0, and caps at 1000000. MinRait instead saturates at 2147483647.
TEST(Conventions, ValuesAndTheirBounds)
{
    TChessConventions c = Defaults();
    EXPECT_EQ(c.ObservSays, 1);
    EXPECT_EQ(c.ObservPresent, 1);
    EXPECT_EQ(c.PlayTime, 5);
    EXPECT_EQ(c.MinRaitOn, 0);
    c.Set("MIN_RAIT", "1500");
    EXPECT_EQ(c.MinRaitOn, 1);
    EXPECT_EQ(c.MinRait, 1500);
    c.Set("MIN_RAIT", "OFF");
    EXPECT_EQ(c.MinRaitOn, 0);
    EXPECT_EQ(c.MinRait, 0);
    c.Set("OBSERV_PRESENT", "OFF");
    EXPECT_EQ(c.ObservPresent, 0);

    struct Case { const char* value; int minutes; };
    const Case cases[] = {
        {"abc", 0}, {"-10", 0}, {"999999999999999999999999999999", 1000000}, {"15 min", 15},
    };
    for (const Case& t : cases) {
        c.Set("PLAY_TIME", t.value);
        EXPECT_EQ(c.PlayTime, t.minutes) << t.value;
    }
    c.Set("MIN_RAIT", "999999999999999999999999999999");
    EXPECT_EQ(c.MinRait, 2147483647);
}

}
