/*
 * Sets up one table seat and changes its hand: the constructor places the seat and gives the strip
 * this seat's marks and name, SetCards rebuilds the hand from a word list, and RemoveCard takes
 * one card off and redraws.
 */
#include "TPlayer.h"

#include "TSafeState.h"
#include "bcbAnsiString/StrUtils.h"

TPlayer::TPlayer(TfrmPref* owner, TImage* handImage, TSafeState* strip, TImage* bubbleImage,
                 const bcbAnsiString& name, BYTE seat, TPictureCard* pictures)
    : name_(name), owner_(owner), hand_(new TPlayerCards(handImage, pictures)), account_(this),
      bubble_(bubbleImage, pictures), strip_(strip)
{
    SetSeat(seat, 0);
    if (strip_) {
        strip_->SetStateSource(marks_);
        strip_->SetPlayer(&name_);
    }
}

void TPlayer::SetSeat(BYTE seat, BYTE closedCount)
{
    seat_ = seat;
    if (seat == 0) {
        hand_->SetDrawMode(0);
        return;
    }
    hand_->SetDrawMode(3);
    hand_->SetClosedCards(closedCount);
}

int TPlayer::SetCards(const bcbAnsiString& list)
{
    hand_->Clear();
    if (list.IsEmpty())
        return 0;
    bcbAnsiString rest = list;
    int taken = 0;
    while (taken < kMaxCards) {
        const bcbAnsiString word = CutFirst(rest, " ");
        if (word.IsEmpty())
            break;
        hand_->AddCardText(false, word);
        ++taken;
    }
    // The draw mode is the seat number itself, so seat 2 draws in mode 2, while SetSeat uses mode
    // 3 for every seat but 0.
    hand_->SetDrawMode(seat_);
    hand_->SortCard();
    hand_->Draw();
    return taken;
}

void TPlayer::RemoveCard(const bcbAnsiString& word)
{
    if (hand_->GetDrawMode() == 4) {
        RemoveClosedCard();
    } else {
        hand_->RemoveCardText(word);
        hand_->ResetHover();
    }
    DrawCards();
}
