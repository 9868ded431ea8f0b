/*
 * Keeps a hand of owned cards sorted. Every add and every sort-mode change resorts the hand, first
 * by suit and rank and then regrouped in the mode's suit order, and OnSorted follows each full
 * sort. Card positions therefore change after each add, and the counting methods read the hand in
 * its sorted order.
 */
#include "TSortContCards.h"
#include <algorithm>

namespace {

const unsigned char kSuitOrders[4][4] = {{1, 2, 3, 4}, {1, 3, 2, 4}, {4, 3, 2, 1}, {4, 2, 3, 1}};

}

// Until a mode is set, the suit order is hearts, clubs, diamonds, spades.
TSortContCards::TSortContCards() : order_(kSuitOrders[3]) {}

TSortContCards::~TSortContCards() = default;

void TSortContCards::SortCard()
{
    if (cards_.empty())
        return;
    const bool reversed = direction_;
    std::stable_sort(cards_.begin(), cards_.end(),
                     [reversed](const std::unique_ptr<TRCard>& a, const std::unique_ptr<TRCard>& b) {
                         if (a->GetSuit() != b->GetSuit())
                             return reversed ? a->GetSuit() > b->GetSuit() : a->GetSuit() < b->GetSuit();
                         // Without the direction flag, smaller rank codes come first, so the ace
                         // leads its suit; the flag reverses this. The suit direction has no
                         // lasting effect, because the regrouping below reorders the suits, and
                         // the stable sort keeps the rank order within each suit.
                         return reversed ? a->GetRank() > b->GetRank() : a->GetRank() < b->GetRank();
                     });
    // Regroup by the suit order; a card of no hand suit is not taken over and is deleted.
    std::vector<std::unique_ptr<TRCard>> grouped;
    grouped.reserve(cards_.size());
    for (int i = 0; i < 4; ++i) {
        for (std::unique_ptr<TRCard>& card : cards_) {
            if (card && card->GetSuit() == order_[i])
                grouped.push_back(std::move(card));
        }
    }
    cards_.swap(grouped);
    OnSorted();
}

void TSortContCards::SetSortMode(int mode, bool direction)
{
    // An out-of-range mode changes nothing and does not resort the hand.
    if (mode < 0 || mode > 3)
        return;
    order_ = kSuitOrders[mode];
    mode_ = static_cast<unsigned char>(mode);
    direction_ = direction;
    SortCard();
}

void TSortContCards::AddCard(unsigned char rank, unsigned char suit, bool selected)
{
    std::unique_ptr<TRCard> card(new TRCard);
    card->Set(rank, suit);
    if (selected)
        card->Select();
    cards_.push_back(std::move(card));
    SortCard();
}

void TSortContCards::AddCardText(bool selected, const bcbAnsiString& word)
{
    if (word.IsEmpty())
        return;
    AddCard(ParseCardRank(word), ParseCardSuit(word), selected);
}

void TSortContCards::RemoveCard(unsigned char rank, unsigned char suit)
{
    auto at = std::find_if(cards_.begin(), cards_.end(), [rank, suit](const std::unique_ptr<TRCard>& card) {
        return card->GetRank() == rank && card->GetSuit() == suit;
    });
    // Only the first matching card is removed, and no match changes nothing.
    if (at != cards_.end())
        cards_.erase(at);
}

void TSortContCards::RemoveCardText(const bcbAnsiString& word)
{
    RemoveCard(ParseCardRank(word), ParseCardSuit(word));
}

void TSortContCards::RemoveCardAt(int index)
{
    if (index >= 0 && index < Count())
        cards_.erase(cards_.begin() + index);
}

void TSortContCards::Clear()
{
    cards_.clear();
}

int TSortContCards::GetSuitCount(unsigned char suit) const
{
    return static_cast<int>(std::count_if(cards_.begin(), cards_.end(),
                                          [suit](const std::unique_ptr<TRCard>& card) { return card->GetSuit() == suit; }));
}

int TSortContCards::GetSuitGroupCount() const
{
    int groups = 0;
    for (size_t i = 0; i < cards_.size(); ++i) {
        // Counts runs of one suit, so it gives the number of suits in the hand only while SortCard
        // keeps the hand grouped.
        if (i == 0 || cards_[i]->GetSuit() != cards_[i - 1]->GetSuit())
            ++groups;
    }
    return groups;
}

int TSortContCards::GetLongestSuit(bool suitWanted) const
{
    if (cards_.empty())
        return 0;
    int best = 0;
    int bestCount = -1;
    for (unsigned char suit = 4; suit >= 1; --suit) {
        const int count = GetSuitCount(suit);
        // Suits are tried from 4 down with a strict comparison, so a tie goes to the higher suit
        // code. Three hearts and three spades give hearts (4) with a count of 3.
        if (count > bestCount) {
            best = suit;
            bestCount = count;
        }
    }
    return suitWanted ? best : bestCount;
}
