/*
 * Rebuilds a trade dialog's caption and usable bids from a kept offer.
 */
#include "TradeOffer.h"

#include "UTrade.h"

void TTradeOffer::ApplyTo(TfrmTrade& dialog) const
{
    dialog.SetCaption(caption);
    if (word == "M" || !jumps)
        dialog.EnableBidOnly(word);
    else
        dialog.EnableBidsFrom(word);
    dialog.DisableRemize();
}
