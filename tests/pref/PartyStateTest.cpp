/*
 * Checks the party-state codes from three sides. PartyStateName gives the name of each code 0 to
 * 51 and an empty text for any code above. A TPartyState holds a current code plus one saved code,
 * which Save, Restore and Reset work on. SeatState maps a family of waiting states and a seat (0
 * to 3: our, left, right, top) to its code, and MoveState picks a move code from the hand's owner
 * and the seat that plays; both give 0 for a seat out of range.
 */
#include "TPartyState.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Indexed by code. Code 43 has the empty name, so it reads like the codes above 51.
const char* const kExpectedNames[52] = {
    "rpsNone", "rpsNormal", "rpsGetConvention", "rpsAcceptConventions", "rpsSetConventions",
    "rpsWaitGameStart", "rpsGetPlayBullet", "rpsWaitForOurTrading", "rpsWaitForLeftTrading",
    "rpsWaitForRightTrading", "rpsWaitForTopTrading", "rpsWaitForOurDrop", "rpsWaitForTopDrop",
    "rpsWaitForLeftDrop", "rpsWaitForRightDrop", "rpsWaitForOurCall", "rpsWaitForLeftCall",
    "rpsWaitForRightCall", "rpsWaitForTopCall", "rpsWaitForOurVist", "rpsWaitForLeftVist",
    "rpsWaitForRightVist", "rpsWaitForTopVist", "rpsWaitForOurPlaySelf", "rpsWaitForLeftPlaySelf",
    "rpsWaitForRightPlaySelf", "rpsWaitForTopPlaySelf", "rpsWaitForOurTypeGame", "rpsWaitForRightTypeGame",
    "rpsWaitForLeftTypeGame", "rpsWaitForTopTypeGame", "rpsWaitForOurTakeBought", "rpsWaitForRightTakeBought",
    "rpsWaitForLeftTakeBought", "rpsWaitForTopTakeBought", "rpsWaitForOurChoiseHand",
    "rpsWaitForRightChoiseHand", "rpsWaitForLeftChoiseHand", "rpsWaitForTopChoiseHand",
    "rpsWaitForAnotherTypeGame", "rpsWaitForOurMove", "rpsWaitForLeftMove", "rpsWaitForRightMove", "",
    "rpsWaitForOurMoveForLeftPlayer", "rpsWaitForOurMoveForRightPlayer", "rpsWaitForOurMoveForTopPlayer",
    "rpsGetPartyData", "rpsQuitQuestions", "rpsGameLearn", "rpsGameOver", "rpsGameClosed"};

TEST(PartyState, EveryCodeHasItsNameAndCodesAbove51None)
{
    for (int code = 0; code < 52; ++code)
        EXPECT_STREQ(PartyStateName(static_cast<unsigned char>(code)), kExpectedNames[code]) << code;
    // Three samples above the table, including 255, the largest value an unsigned char can hold.
    for (int code : {52, 100, 255})
        EXPECT_STREQ(PartyStateName(static_cast<unsigned char>(code)), "") << code;
}

// The second half shows that Reset also clears the saved code: after Set(47) and Save had been
// used earlier, Restore following Reset gives 0 and not 47.
TEST(PartyState, SaveSetRestoreBringsTheSavedCodeBack)
{
    TPartyState state;
    state.Set(9);
    state.Reset();
    EXPECT_EQ(state.Get(), 0);
    EXPECT_STREQ(PartyStateName(state.Get()), "rpsNone");
    state.Set(47);
    state.Save();
    state.Set(2);
    EXPECT_TRUE(state.Is(2));
    EXPECT_FALSE(state.Is(47));
    state.Restore();
    EXPECT_EQ(state.Get(), 47);
    state.Set(5);
    state.Reset();
    state.Restore();
    EXPECT_EQ(state.Get(), 0);
}

// One family with its codes for seats 0 to 3 in the order our, left, right, top.
struct FamilyCase {
    TSeatFamily family;
    unsigned char codes[4];
};

class FamilyTable : public ::testing::TestWithParam<FamilyCase> {};

// Some families list their codes out of name order. sfDrop gives 11, 13, 14, 12 because its names
// run our, top, left, right; sfTypeGame gives 27, 29, 28, 30 because its names run our, right,
// left, top.
TEST_P(FamilyTable, SeatsOurLeftRightTopGiveTheFamilysCodes)
{
    const FamilyCase& c = GetParam();
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(SeatState(c.family, seat), c.codes[seat]) << seat;
    // Seat 4 and seat -1 both fall outside 0 to 3, so both give 0.
    EXPECT_EQ(SeatState(c.family, 4), 0);
    EXPECT_EQ(SeatState(c.family, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyTable,
                         ::testing::Values(FamilyCase{sfTrading, {7, 8, 9, 10}}, FamilyCase{sfDrop, {11, 13, 14, 12}},
                                           FamilyCase{sfCall, {15, 16, 17, 18}}, FamilyCase{sfVist, {19, 20, 21, 22}},
                                           FamilyCase{sfPlaySelf, {23, 24, 25, 26}},
                                           FamilyCase{sfTypeGame, {27, 29, 28, 30}},
                                           FamilyCase{sfTakeBought, {31, 33, 32, 34}},
                                           FamilyCase{sfChoiseHand, {35, 37, 36, 38}},
                                           FamilyCase{sfMove, {40, 41, 42, 43}}));

// Only the mover's own seat depends on the owner. Our hand gives 40 for us, and the left, right
// and top hands give 44, 45 and 46 (the ...OurMoveFor... names). The other movers keep 41 to 43.
TEST(PartyState, MoveCodeByHandOwnerAndPlayer)
{
    // Rows: the hand's owner; columns: the seat that plays.
    const unsigned char expected[4][4] = {{40, 41, 42, 43}, {44, 41, 42, 43}, {45, 41, 42, 43}, {46, 41, 42, 43}};
    for (int owner = 0; owner < 4; ++owner) {
        for (int mover = 0; mover < 4; ++mover)
            EXPECT_EQ(MoveState(owner, mover), expected[owner][mover]) << owner << " " << mover;
    }
    // An owner of 4 or a mover of 255 is out of range and gives 0.
    EXPECT_EQ(MoveState(4, 0), 0);
    EXPECT_EQ(MoveState(0, 255), 0);
}

}
