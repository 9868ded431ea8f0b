#pragma once
#include <windows.h>

#include <memory>

#include "TAccount.h"
#include "TPlayerCards.h"
#include "TSafeText.h"
#include "bcbAnsiString/bcbAnsiString.h"

class TImage;
class TPictureCard;
class TSafeState;
class TfrmPref;

// One seat of a Preferans table: the player's name, hand, score record, speech bubble and the
// marks its strip shows. Seats: 0 our (bottom), 1 left, 2 right, 3 top.
class TPlayer : public IAccountOwner {
public:
    // The player's part in the deal.
    enum TRole : BYTE { rlPasses = 0, rlWhists = 1, rlDeclarer = 2, rlBidding = 3, rlSitsOut = 4 };
    // At most this many cards of a list are taken into the hand.
    static constexpr int kMaxCards = 32;

    // The table and the strip are not owned; the strip is given this seat's name and marks.
    TPlayer(TfrmPref* owner, TImage* handImage, TSafeState* strip, TImage* bubbleImage, const bcbAnsiString& name,
            BYTE seat, TPictureCard* pictures);
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Seat 0 shows the cards face up; another seat shows that many backs.
    void SetSeat(BYTE seat, BYTE closedCount);
    BYTE GetSeat() const { return seat_; }

    void SetName(const bcbAnsiString& name) { name_ = name; }
    bcbAnsiString GetName() const { return name_; }
    bcbAnsiString GetPlayerName() const override { return name_; }

    // The blank-separated card words up to the first empty word become the hand, sorted and
    // drawn in the seat's mode; returns how many were taken. An empty list only empties the hand.
    int SetCards(const bcbAnsiString& list);
    // One back fewer when the hand shows backs, else the card of the word (hover mark reset);
    // then the hand is drawn.
    void RemoveCard(const bcbAnsiString& word);
    void RemoveClosedCard() { hand_->RemoveClosedCard(); }
    void DrawCards() { hand_->Draw(); }

    // Turn prompts: the seat's bubble, the table's status text and party state, and for our own
    // turn the bidding dialog or the action buttons.
    void WaitForTrading(const bcbAnsiString& bid, const bcbAnsiString& talon);
    void WaitForDrop();
    void WaitForCall(const bcbAnsiString& minimum);
    void WaitForVist(bool halfWhist);
    void WaitForPlaySelf();
    void WaitForTypeGame();
    void WaitForTakeBought();
    void WaitForChoiseHand();

    TfrmPref* GetOwner() const { return owner_; }
    TPlayerCards& GetHand() { return *hand_; }
    TAccountPlayer& GetAccount() { return account_; }
    TSafeText& GetBubble() { return bubble_; }
    TSafeState* GetStrip() const { return strip_; }

    BYTE GetRole() const { return role_; }
    void SetRole(BYTE role) { role_ = role; }
    int GetLinkWait() const { return linkWait_; }
    void SetLinkWait(int seconds) { linkWait_ = seconds; }
    // The two bytes the strip reads: the replace mark, then the link state.
    BYTE GetReplaceMark() const { return marks_[0]; }
    void SetReplaceMark(BYTE mark) { marks_[0] = mark; }
    BYTE GetLinkState() const { return marks_[1]; }
    void SetLinkState(BYTE state) { marks_[1] = state; }

private:
    bcbAnsiString name_;
    TfrmPref* owner_;
    std::unique_ptr<TPlayerCards> hand_;
    TAccountPlayer account_;
    int linkWait_ = 0;
    TSafeText bubble_;
    TSafeState* strip_;
    BYTE seat_ = 0;
    BYTE role_ = rlBidding;
    BYTE marks_[2] = {0, 0};
};
