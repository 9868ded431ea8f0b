/*
 * Maps the table's wait-state codes to their names, and gives the code of a family for a given
 * seat. Seat codes come from a per-family table whose columns are seats, so a family's codes need
 * not run in seat order.
 */
#include "TPartyState.h"

namespace {

const char* const kNames[] = {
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
    "rpsWaitForAnotherTypeGame", "rpsWaitForOurMove", "rpsWaitForLeftMove", "rpsWaitForRightMove",
    "", "rpsWaitForOurMoveForLeftPlayer", "rpsWaitForOurMoveForRightPlayer", "rpsWaitForOurMoveForTopPlayer",
    "rpsGetPartyData", "rpsQuitQuestions", "rpsGameLearn", "rpsGameOver", "rpsGameClosed"};

// Codes of seats 0 our, 1 left, 2 right, 3 top, by family.
const unsigned char kSeatCodes[][4] = {
    {7, 8, 9, 10},   // trading
    {11, 13, 14, 12}, // drop: our, top, left, right
    {15, 16, 17, 18}, // call
    {19, 20, 21, 22}, // vist
    {23, 24, 25, 26}, // play self
    {27, 29, 28, 30}, // type game: our, right, left, top
    {31, 33, 32, 34}, // take bought: our, right, left, top
    {35, 37, 36, 38}, // choise hand: our, right, left, top
    {40, 41, 42, 43}, // move
};

bool IsSeat(int seat)
{
    return seat >= 0 && seat <= 3;
}

}

const char* PartyStateName(unsigned char code)
{
    // The bound is the table's length, so a code past the last name gives empty text instead of a
    // read beyond the table.
    return code < sizeof kNames / sizeof kNames[0] ? kNames[code] : "";
}

unsigned char SeatState(TSeatFamily family, int seat)
{
    // family must be a TSeatFamily value, because it indexes the table unchecked.
    return IsSeat(seat) ? kSeatCodes[family][seat] : 0;
}

unsigned char MoveState(int ownerSeat, int moverSeat)
{
    if (!IsSeat(ownerSeat) || !IsSeat(moverSeat))
        return 0;
    // Only our seat can play from another player's hand. Any other mover, or an owner playing its
    // own hand, gets the plain move code of the mover.
    if (ownerSeat == moverSeat || moverSeat != 0)
        return SeatState(sfMove, moverSeat);
    // Our seat playing for owner 1, 2 or 3 gives 44, 45 or 46, the codes named for playing for the
    // left, right and top player.
    return static_cast<unsigned char>(43 + ownerSeat);
}
