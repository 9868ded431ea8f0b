/*
 * Holds the bought cards as a plain list and shows the last trick and the talon through
 * TConteinerCards. The trick display lives as long as this object; the talon display is made on
 * the first ShowBought and deleted by ClearBought. Failures while clearing are caught and reported
 * in an error box instead of propagating.
 */
#include "TStatisticGame.h"

#include "vcl/MessageBox.h"

namespace {

void ShowFailure(const char* text, const char* caption)
{
    ShowMessageBox(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

// Clears the display as its deletion does, then deletes it; the failure of the clearing goes on.
void Discard(std::unique_ptr<TConteinerCards>& display)
{
    // Moving the display out first leaves the member null even when Clear throws. The display is
    // then deleted on leaving, and its destructor clears the image again.
    std::unique_ptr<TConteinerCards> gone = std::move(display);
    if (gone)
        gone->Clear();
}

}

TStatisticGame::TStatisticGame(TImage* trickImage, TPictureCard* pictures)
    : trick_(std::make_unique<TConteinerCards>(trickImage, pictures))
{
}

TStatisticGame::~TStatisticGame()
{
    Clear();
    try {
        Discard(talon_);
        Discard(trick_);
    } catch (...) {
        ShowFailure("Method: TStatisticGame::~TStatisticGame:\nReason: Невозможно удалить объект", "Exception");
    }
}

void TStatisticGame::ClearBought()
{
    try {
        bought_.clear();
        Discard(talon_);
    } catch (...) {
        ShowFailure("Method: TStatisticGame::ClearBought:\nReason: Невозиожно удалить объект", " Exception");
    }
}

void TStatisticGame::ClearTricks()
{
    try {
        trick_->Clear();
    } catch (...) {
        ShowFailure("Method: TStatisticGame::ClearTricks:\nReason: Невозможно удалить объект", " Exception");
    }
}

void TStatisticGame::Clear()
{
    ClearBought();
    ClearTricks();
}

void TStatisticGame::AddBought(uint8_t rank, uint8_t suit, uint8_t seat)
{
    auto card = std::make_unique<TPriorCard>();
    card->Set(rank, suit);
    card->SetSeat(seat);
    bought_.push_back(std::move(card));
}

void TStatisticGame::AddTrickCard(uint8_t rank, uint8_t suit, uint8_t seat)
{
    trick_->AddCard(rank, suit, seat);
}

void TStatisticGame::DrawTrick()
{
    trick_->SetSeatMode();
    trick_->Draw();
}

void TStatisticGame::ShowBought(TImage* talonImage, TPictureCard* pictures)
{
    if (!pictures || bought_.size() < 2)
        return;
    // Made once: while it exists, the images and pictures passed in later are ignored.
    if (!talon_)
        talon_ = std::make_unique<TConteinerCards>(talonImage, pictures);
    talon_->Clear();
    // Walks down from the last card: with five bought, indexes 4 then 3.
    for (std::size_t i = bought_.size(); i-- > bought_.size() - 2;) {
        const TPriorCard& card = *bought_[i];
        talon_->AddCard(card.GetRank(), card.GetSuit(), card.GetSeat());
    }
    talon_->SetSeatMode();
    talon_->Draw();
}
