/*
 * Maps the party state to a tray picture: an observer always gets 11, then link state 2, the value
 * OnMoveTimeOut sets, gives 13; listed states get fixed pictures or an animation marker, and any
 * other state leaves the icon unchanged.
 */
#include "TrayPictures.h"

int TrayPictureFor(unsigned char state, bool observer, int ourLinkState)
{
    if (observer)
        return 11;
    if (ourLinkState == 2)
        return 13;
    switch (state) {
    case 0: case 8: case 9: case 10: case 12: case 13: case 14: case 16: case 17: case 18:
    case 20: case 21: case 22: case 24: case 25: case 26: case 28: case 29: case 30:
    case 32: case 33: case 34: case 36: case 37: case 38: case 41: case 42: case 43:
        return 10;
    case 3: case 4:
        return 0;
    case 5:
        return 8;
    case 7: case 11: case 15: case 19: case 23: case 27: case 31: case 35: case 40: case 44: case 45: case 46:
        return tpOurTurn;
    case 48:
        return tpQuitAsked;
    case 49:
        return 12;
    case 50: case 51:
        return 9;
    default:
        return tpUnchanged;
    }
}
