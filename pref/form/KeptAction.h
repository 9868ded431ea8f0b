#pragma once
#include <vector>

#include "TSortContCards.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/AnsiString.h"

class TButton;

// What one of the player's answers changed, kept until the server accepts it: the party state and
// the action buttons as they were, the cards taken out of our hand and the contract's dialog.
struct TKeptAction {
    struct TButtonLook {
        TButton* button = nullptr;
        bool visible = false;
        bool enabled = false;
        AnsiString caption;
        AnsiString hint;
        int tag = 0;
    };
    struct TKeptCard {
        unsigned char rank = 0;
        unsigned char suit = 0;
        bool selected = false;
    };

    bool kept = false;
    unsigned char state = 0;
    std::vector<TButtonLook> buttons;
    std::vector<TKeptCard> cards;
    // The minimum of the call prompt whose dialog the answer closed; empty for none.
    bcbAnsiString callMinimum;
};
