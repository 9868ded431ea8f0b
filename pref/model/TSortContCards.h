#pragma once
#include "TCard.h"
#include <memory>
#include <vector>

// A card of a hand with its rectangle in the hand's image and the discard mark.
class TRCard : public TCard {
public:
    TRCard(int left = 0, int top = 0, int right = 0, int bottom = 0)
        : left_(left), right_(right), top_(top), bottom_(bottom)
    {
    }

    void SetRect(int x, int y, int bottom, int right)
    {
        left_ = x;
        top_ = y;
        bottom_ = bottom;
        right_ = right;
    }
    int GetLeft() const { return left_; }
    int GetTop() const { return top_; }
    int GetRight() const { return right_; }
    int GetBottom() const { return bottom_; }

    void Select() { selected_ = true; }
    void Unselect() { selected_ = false; }
    bool IsSelected() const { return selected_; }
    // Strictly inside on all four sides.
    bool Contains(int x, int y) const { return left_ < x && x < right_ && top_ < y && y < bottom_; }

private:
    int left_;
    int right_;
    int top_;
    int bottom_;
    bool selected_ = false;
};

// A hand: owned cards kept sorted by suit groups in the order of the sort mode, and within a
// suit from the ace down (direction 0) or from the two up (direction 1).
class TSortContCards {
public:
    TSortContCards();
    virtual ~TSortContCards();
    TSortContCards(const TSortContCards&) = delete;
    TSortContCards& operator=(const TSortContCards&) = delete;

    // Called at the end of every sort.
    virtual void OnSorted() {}

    void SortCard();
    // Modes 0..3 (suit orders S-C-D-H, S-D-C-H, H-D-C-S, H-C-D-S); another mode changes nothing.
    void SetSortMode(int mode, bool direction);
    int GetSortMode() const { return mode_; }
    bool GetDirection() const { return direction_; }

    void AddCard(unsigned char rank, unsigned char suit, bool selected);
    // An empty word adds nothing.
    void AddCardText(bool selected, const bcbAnsiString& word);
    // The removals do not re-sort.
    void RemoveCard(unsigned char rank, unsigned char suit);
    void RemoveCardText(const bcbAnsiString& word);
    void RemoveCardAt(int index);
    void Clear();

    int Count() const { return static_cast<int>(cards_.size()); }
    TRCard& At(int index) { return *cards_.at(static_cast<size_t>(index)); }
    const TRCard& At(int index) const { return *cards_.at(static_cast<size_t>(index)); }

    int GetSuitCount(unsigned char suit) const;
    // Runs of equal suit in list order.
    int GetSuitGroupCount() const;
    // The suit with most cards (ties to the higher suit code) or its count; 0 for an empty hand.
    int GetLongestSuit(bool suitWanted) const;

private:
    bool direction_ = false;
    unsigned char mode_ = 3;
    const unsigned char* order_;
    std::vector<std::unique_ptr<TRCard>> cards_;
};
