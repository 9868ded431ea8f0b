#pragma once
#include "TClientInterface.h"

// One player's backgammon ratings and tournaments, on a game-type tab of the player
// information window.
class TRatingPage : public TClientInterface {
public:
    void Create() override {}
    void GetName(char* buffer, int size) override;
};
