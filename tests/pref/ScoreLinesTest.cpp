/*
 * Feeds text lines to a ScoreDispatch over a ScoreTableStandIn and checks what lands on each
 * seat's record: entries with their new marks, scores, shown messages and draw counts. The
 * ScoreLines fixture builds the table and then a dispatch bound to it and conventions_. Lines
 * sends each string to Line in order. PoolClosedTable parses its conventions before calling Seat.
 * WhistColumn's seat-to-kind mapping and TAccountPlayer are also tested directly, with no
 * dispatch.
 */
#include "PrefTestKit.h"
#include "ScoreTableStandIn.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {

using BulletData::TAccountUnit;

// A flat copy of a unit's kind, value and mark, so whole entry lists can be compared with
// EXPECT_EQ and printed on failure.
struct Entry {
    unsigned char kind;
    int value;
    bool isNew;
};

std::vector<Entry> Entries(const TAccount& account)
{
    std::vector<Entry> entries;
    for (const TAccountUnit& unit : account.Entries())
        entries.push_back({unit.kind, unit.value, unit.isNew});
    return entries;
}

// EXPECT_EQ on vector<Entry> needs this; it sits in the same namespace as Entry so lookup finds
// it.
bool operator==(const Entry& a, const Entry& b)
{
    return a.kind == b.kind && a.value == b.value && a.isNew == b.isNew;
}

// gtest calls this when a comparison fails; kind is cast to int so it prints as a number, not a
// character.
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{" << int(e.kind) << ", " << e.value << (e.isNew ? ", new}" : "}");
}

// Seats 0 our, 1 left, 2 right and, at four seats, 3 top.
const std::vector<std::string> kThree = {"Петя", "Вася", "Коля"};
// With four seats, index 3 is the top seat.
const std::vector<std::string> kFour = {"Петя", "Вася", "Коля", "Саша"};

class ScoreLines : public ::testing::Test {
protected:
    // Each call replaces both objects, so a test can reseat, as the loop over kThree and kFour
    // does.
    void Seat(const std::vector<std::string>& names)
    {
        table_.reset(new ScoreTableStandIn(names));
        dispatch_.reset(new ScoreDispatch(*table_, conventions_));
    }
    // The lines reach Line one by one, in the order given.
    void Lines(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines)
            dispatch_->Line(line);
    }

    TPrefConventions conventions_;
    std::unique_ptr<ScoreTableStandIn> table_;
    std::unique_ptr<ScoreDispatch> dispatch_;
};

// At three seats whister 1 on other 2 gives kind 1, while at four seats the same pair gives 3. The
// four-seat table is checked for all 16 pairs and the three-seat table only for its 9.
TEST(WhistColumn, KindByTheSeatsOfWhisterAndOther)
{
    // [whister][other] at three seats and at four; 255 for the same seat.
    const unsigned char three[3][3] = {{255, 1, 2}, {2, 255, 1}, {1, 2, 255}};
    const unsigned char four[4][4] = {{255, 1, 2, 3}, {2, 255, 3, 1}, {1, 3, 255, 2}, {3, 2, 1, 255}};
    for (int whister = 0; whister < 4; ++whister) {
        for (int other = 0; other < 4; ++other) {
            EXPECT_EQ(WhistColumn(whister, other, true), four[whister][other]) << whister << " " << other;
            if (whister < 3 && other < 3) {
                EXPECT_EQ(WhistColumn(whister, other, false), three[whister][other]) << whister << " " << other;
            }
        }
    }
    // A seat out of range in either position gives kNoWhistColumn.
    for (int seat : {-1, 4, 255}) {
        EXPECT_EQ(WhistColumn(seat, 0, true), kNoWhistColumn);
        EXPECT_EQ(WhistColumn(0, seat, false), kNoWhistColumn);
    }
}

// Seat 0's pool 2 is written before PLAY_END and ends unmarked, while lines up to END_PLAY_END are
// written new. The TO_POOL 50 after END_PLAY_END adds no entry.
TEST_F(ScoreLines, DealEndAtThreeSeatsWritesEntriesInOrderMarkedNew)
{
    Seat(kThree);
    table_->At(0).AddPool(2);
    Lines({"PLAY_END", "TO_POOL Петя 4", "TO_WHISTS Вася Петя 6", "TO_WHISTS Коля Вася 3", "TO_WHISTS Вася Коля 5",
           "TO_MOUNTAIN Коля 10", "TO_SCORE Петя 33", "TO_SCORE Коля -33", "TO_POOL Петя 4", "END_PLAY_END",
           "TO_POOL Петя 50"});
    EXPECT_EQ(dispatch_->state.Get(), 49);
    EXPECT_EQ(Entries(table_->At(0)), (std::vector<Entry>{{5, 2, false}, {5, 4, true}, {5, 4, true}}));
    // Вася's whists on Петя are kind 2, three[1][0], and those on Коля are kind 1, three[1][2].
    EXPECT_EQ(Entries(table_->At(1)), (std::vector<Entry>{{2, 6, true}, {1, 5, true}}));
    // Коля's whists on Вася are kind 2, three[2][1], and the mountain is kind 4.
    EXPECT_EQ(Entries(table_->At(2)), (std::vector<Entry>{{2, 3, true}, {4, 10, true}}));
    EXPECT_EQ(table_->At(0).GetScore(), 33);
    EXPECT_EQ(table_->At(2).GetScore(), -33);
    EXPECT_TRUE(table_->shown.empty());
    EXPECT_EQ(table_->draws, 0);
}

TEST_F(ScoreLines, RestoredPartyBlocksAtFourSeatsMarkOnlyTheLatestBlockNew)
{
    Seat(kFour);
    Lines({"PARTY_POOL Петя", "TO_POOL Петя 10", "TO_WHISTS Петя Вася 12", "TO_WHISTS Петя Коля 8",
           "TO_WHISTS Петя Саша 2", "TO_SCORE Петя -15", "END_PARTY_POOL"});
    // END_PARTY_POOL returns poolMode to 0, and this first block counts one draw.
    EXPECT_EQ(dispatch_->poolMode, 0);
    EXPECT_EQ(table_->draws, 1);
    // The START_DEAL inside Вася's block changes no entries, as seat 1's list below shows.
    Lines({"PARTY_POOL Вася", "TO_WHISTS Вася Коля 20", "TO_WHISTS Вася Саша 6", "TO_WHISTS Вася Петя 3",
           "START_DEAL Петя 1 Вася", "END_PARTY_POOL",
           "PARTY_POOL Коля", "TO_WHISTS Коля Вася 7", "TO_WHISTS Коля Саша 1", "TO_WHISTS Коля Петя 9", "END_PARTY_POOL",
           "PARTY_POOL Саша", "TO_WHISTS Саша Петя 4", "TO_WHISTS Саша Вася 5", "TO_WHISTS Саша Коля 6", "END_PARTY_POOL",
           "PARTY_POOL Петя", "TO_MOUNTAIN Петя 2", "END_PARTY_POOL"});
    // Entries from Петя's first block are unmarked, and only the mountain 2 from his second block
    // is new. His whists on Вася, Коля and Саша are kinds 1, 2 and 3, matching four[0][1..3].
    EXPECT_EQ(Entries(table_->At(0)),
              (std::vector<Entry>{{5, 10, false}, {1, 12, false}, {2, 8, false}, {3, 2, false}, {4, 2, true}}));
    // The second block has no TO_SCORE, so the -15 from the first block remains.
    EXPECT_EQ(table_->At(0).GetScore(), -15);
    EXPECT_EQ(Entries(table_->At(1)), (std::vector<Entry>{{3, 20, true}, {1, 6, true}, {2, 3, true}}));
    EXPECT_EQ(Entries(table_->At(2)), (std::vector<Entry>{{3, 7, true}, {2, 1, true}, {1, 9, true}}));
    EXPECT_EQ(Entries(table_->At(3)), (std::vector<Entry>{{3, 4, true}, {2, 5, true}, {1, 6, true}}));
    // Five blocks have ended, one draw each.
    EXPECT_EQ(table_->draws, 5);
    // The end of the next deal's play clears every seat's marks.
    Lines({"PLAY_END"});
    for (int seat = 0; seat < 4; ++seat) {
        for (const TAccountUnit& unit : table_->At(seat).Entries())
            EXPECT_FALSE(unit.isNew) << seat;
    }
}

// Вася on Коля is three[1][2] = 1 at three seats and four[1][2] = 3 at four. The by-name lookup
// agrees with the written kind, and an unknown name gives kNoWhistColumn.
TEST_F(ScoreLines, LeftWhistsOnRightAreKindOneAtThreeSeatsAndThreeAtFour)
{
    for (const auto& seats : {kThree, kFour}) {
        Seat(seats);
        Lines({"PLAY_END", "TO_WHISTS Вася Коля 8"});
        EXPECT_EQ(Entries(table_->At(1)), (std::vector<Entry>{{static_cast<unsigned char>(seats.size() == 3 ? 1 : 3), 8, true}}));
        EXPECT_EQ(dispatch_->lines.WhistColumn("Вася", "Коля"), seats.size() == 3 ? 1 : 3);
        EXPECT_EQ(dispatch_->lines.WhistColumn("Вася", "Никто"), kNoWhistColumn);
    }
}

// partyEnd and poolEnd are the values of the PARTY_END and POOL_END conventions. values are Коля's
// TO_POOL amounts, and written is the full list of unit values expected on seat 2.
struct PoolCase {
    const char* partyEnd;
    const char* poolEnd;
    std::vector<int> values;
    std::vector<int> written;
};

class PoolClosedTable : public ScoreLines, public ::testing::WithParamInterface<PoolCase> {};

// With POOL 21 and SINGLE, a -1 mark follows every value of 21 or more (21 and 25), and none
// follows 10 or 20. COMMON, TIME_PLAY and TIME_FINISH write no mark. With POOL 0, the 0 gets a
// mark and the -5 does not.
TEST_P(PoolClosedTable, MarkFollowsAPoolReachingTheEndOnlyWithPoolAndSingle)
{
    const PoolCase& c = GetParam();
    conventions_.ParseLine("PARTY_END", c.partyEnd);
    conventions_.ParseLine("POOL_END", c.poolEnd);
    Seat(kThree);
    dispatch_->Line("PLAY_END");
    for (int value : c.values)
        dispatch_->Line(("TO_POOL Коля " + std::to_string(value)).c_str());
    std::vector<int> written;
    for (const TAccountUnit& unit : table_->At(2).Entries()) {
        // The marks are kind 5 too, like the pool values.
        EXPECT_EQ(unit.kind, 5);
        written.push_back(unit.value);
    }
    EXPECT_EQ(written, c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, PoolClosedTable,
    ::testing::Values(PoolCase{"POOL 21", "SINGLE", {21, 25}, {21, -1, 25, -1}},
                      PoolCase{"POOL 21", "SINGLE", {10, 20}, {10, 20}},
                      PoolCase{"POOL 21", "COMMON", {21, 25}, {21, 25}},
                      PoolCase{"TIME_PLAY 21", "SINGLE", {21}, {21}},
                      PoolCase{"TIME_FINISH 21", "SINGLE", {30}, {30}},
                      PoolCase{"POOL 0", "SINGLE", {0, -5}, {0, -1, -5}}));

// A whist on oneself is shown under the first caption. Each malformed number is shown under the
// second caption, quoted as written: trailing letters, empty, two numbers, a letter, beyond 32
// bits, below the int minimum, and a bare sign. None of these lines writes an entry or a score.
TEST_F(ScoreLines, WhistsOnOneselfAndNumbersOfWrongFormatAreShownAndWriteNothing)
{
    Seat(kFour);
    Lines({"PLAY_END", "TO_WHISTS Петя Петя 4", "TO_MOUNTAIN Коля 12a", "TO_POOL Вася ", "TO_SCORE Саша 1 2",
           "TO_WHISTS Петя Петя x", "TO_POOL Петя 4294967317", "TO_SCORE Петя -2147483649", "TO_MOUNTAIN Коля +"});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Информация", "Виста на самого сабя записать нельзя."},
        {"Ошибка", "Неправильный формат числа в поле 'TO_MOUNTAIN': 12a"},
        {"Ошибка", "Неправильный формат числа в поле 'TO_POOL': "},
        {"Ошибка", "Неправильный формат числа в поле 'TO_SCORE': 1 2"},
        {"Ошибка", "Неправильный формат числа в поле 'TO_WHISTS': x"},
        {"Ошибка", "Неправильный формат числа в поле 'TO_POOL': 4294967317"},
        {"Ошибка", "Неправильный формат числа в поле 'TO_SCORE': -2147483649"},
        {"Ошибка", "Неправильный формат числа в поле 'TO_MOUNTAIN': +"},
    };
    // ASSERT stops the test before the loop could index past the shown list.
    ASSERT_EQ(table_->shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table_->shown[i].caption, expected[i].first) << i;
        EXPECT_EQ(table_->shown[i].text, expected[i].second) << i;
    }
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(table_->At(seat).Entries().empty()) << seat;
        EXPECT_EQ(table_->At(seat).GetScore(), 0) << seat;
    }
}

// One extra blank before 7 and a leading plus are accepted. The int minimum is taken as a score,
// and the int maximum is accepted as a pool value.
TEST_F(ScoreLines, NumbersTakeLeadingBlanksAndSignsAndTheirLimits)
{
    Seat(kThree);
    Lines({"PLAY_END", "TO_MOUNTAIN Петя  7", "TO_MOUNTAIN Петя +8", "TO_SCORE Петя -2147483648", "TO_POOL Вася 2147483647"});
    EXPECT_EQ(Entries(table_->At(0)), (std::vector<Entry>{{4, 7, true}, {4, 8, true}}));
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    EXPECT_EQ(table_->At(0).GetScore(), -2147483647 - 1);
    // The pool written for Вася is followed by the -1 mark under the default conventions.
    EXPECT_EQ(table_->At(1).Entries().back().value, -1);
    EXPECT_TRUE(table_->shown.empty());
}

// Lines with unknown or lower-case names are skipped, and so are doubled blanks after the key,
// lower-case or unknown keys, missing fields and a bare colon. No message is shown for any of
// them. TO_SCORE for an unknown name is skipped before its bad number is parsed, and the block for
// an unknown name still ends with one draw.
TEST_F(ScoreLines, UnknownNamesAndKeysAreSkippedSilently)
{
    Seat(kThree);
    Lines({"PARTY_POOL Никто", "TO_POOL Никто 5", "TO_WHISTS Петя Никто 5", "TO_WHISTS Никто Петя 5",
           "TO_POOL  Петя 5", "to_pool Петя 5", "CHAT_MSG Петя привет", "TO_WHISTS Петя", "TO_POOL", ":",
           "END_PARTY_POOL", "PLAY_END", "TO_POOL петя 5", "TRICKS_TAKEN Петя 5", "TO_SCORE Никто x"});
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_TRUE(table_->At(seat).Entries().empty()) << seat;
        EXPECT_EQ(table_->At(seat).GetScore(), 0);
    }
    EXPECT_TRUE(table_->shown.empty());
    EXPECT_EQ(dispatch_->poolMode, 0);
    EXPECT_EQ(table_->draws, 1);
}

// Entries are marked new after ClearNewMarks, and kPoolClosed is stored as a pool entry of -1.
// Tricks change through AddTrick, SetTricks and ClearTricks without adding entries. Clear empties
// the entries and zeroes both tricks and score.
TEST(Account, RecordKeepsEntriesTricksAndScoreUntilCleared)
{
    class Owner : public IAccountOwner {
    public:
        bcbAnsiString GetPlayerName() const override { return "Петя"; }
    } owner;
    TAccountPlayer record(&owner);
    EXPECT_EQ(record.GetPlayerName(), "Петя");
    EXPECT_EQ(TAccountPlayer().GetPlayerName(), "");
    record.ClearNewMarks();
    record.AddPool(5);
    record.AddPool(5);
    record.AddPool(BulletData::kPoolClosed);
    record.AddPool(7);
    record.AddWhists(3, 9);
    record.SetScore(-40);
    record.AddTrick();
    record.AddTrick();
    EXPECT_EQ(record.GetTricks(), 2);
    record.SetTricks(6);
    EXPECT_EQ(record.GetTricks(), 6);
    record.ClearTricks();
    EXPECT_EQ(record.GetTricks(), 0);
    EXPECT_EQ(Entries(record), (std::vector<Entry>{{5, 5, true}, {5, 5, true}, {5, -1, true}, {5, 7, true}, {3, 9, true}}));
    record.AddTrick();
    record.Clear();
    EXPECT_TRUE(record.Entries().empty());
    EXPECT_EQ(record.GetTricks(), 0);
    EXPECT_EQ(record.GetScore(), 0);
}

}
