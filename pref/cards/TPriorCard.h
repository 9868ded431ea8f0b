#pragma once
#include <cstdint>

#include "TCard.h"

// A card laid on the table by the player of a seat: 0 bottom, 1 left, 2 right, 3 top.
class TPriorCard : public TCard {
public:
    void SetSeat(uint8_t seat) { seat_ = seat; }
    uint8_t GetSeat() const { return seat_; }

private:
    uint8_t seat_ = 3;
};
