#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

class TfrmTrade;

// The bids a bidding prompt offered: made again in a new dialog, they offer the same bids.
struct TTradeOffer {
    bcbAnsiString caption;
    // The bid word of the prompt; empty while no prompt offered any.
    bcbAnsiString word;
    // Every contract from the word up, else that contract alone.
    bool jumps = false;

    bool Empty() const { return word.IsEmpty(); }
    // Caption and usable buttons; "Уйду без трех" never. Pref_GetBadGameNominal for a bad word.
    void ApplyTo(TfrmTrade& dialog) const;
};
