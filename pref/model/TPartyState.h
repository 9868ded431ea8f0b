#pragma once

// What a table waits for: codes 0 to 51 (see PartyStateName), with one saved copy.
class TPartyState {
public:
    void Reset()
    {
        current_ = 0;
        saved_ = 0;
    }
    unsigned char Get() const { return current_; }
    bool Is(unsigned char code) const { return current_ == code; }
    void Set(unsigned char code) { current_ = code; }
    void Save() { saved_ = current_; }
    void Restore() { current_ = saved_; }

private:
    unsigned char current_ = 0;
    unsigned char saved_ = 0;
};

// The codes the table tests by name.
const unsigned char rpsWaitForOurDrop = 11;
const unsigned char rpsGameLearn = 49;
const unsigned char rpsGameOver = 50;

// The name of a code ("rpsNone" ...); empty for 43 and every code above 51.
const char* PartyStateName(unsigned char code);

// Families of per-seat codes. Seats: 0 our, 1 left, 2 right, 3 top.
enum TSeatFamily {
    sfTrading,
    sfDrop,
    sfCall,
    sfVist,
    sfPlaySelf,
    sfTypeGame,
    sfTakeBought,
    sfChoiseHand,
    sfMove
};

// The code of a family for a seat; 0 for a seat outside 0..3.
unsigned char SeatState(TSeatFamily family, int seat);
// The code of a card turn: the hand's owner and the seat that plays from it.
unsigned char MoveState(int ownerSeat, int moverSeat);
