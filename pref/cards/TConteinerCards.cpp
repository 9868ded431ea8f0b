/*
 * Keeps the cards laid on the table as owned TPriorCard objects and repaints the whole image on
 * every Draw: first the green background, then each card beside its seat (mode 1) or two backs in
 * the top corners (mode 2). AddCard draws after each append, so CopyFrom repaints once per card.
 */
#include "TConteinerCards.h"

#include "ImageSurface.h"
#include "TPictureCard.h"

TConteinerCards::TConteinerCards(TImage* image, TPictureCard* pictures) : image_(image), pictures_(pictures) {}

TConteinerCards::~TConteinerCards()
{
    // The cards go first, and the catch keeps a failing repaint from leaving the destructor.
    cards_.clear();
    try {
        ClearImage();
    } catch (...) {
        // An image whose picture cannot be made is left as it was.
    }
}

void TConteinerCards::Draw()
{
    if (!pictures_)
        return;
    // The background is filled first so that cards removed, or drawn in an earlier mode, do not
    // stay visible.
    ClearImage();
    if (mode_ == 1) {
        for (const std::unique_ptr<TPriorCard>& card : cards_)
            DrawAtSeat(*card);
    } else if (mode_ == 2) {
        const TBitmapTbl& back = *pictures_->GetShirtBitmap();
        ImageSurface::CopyWhole(image_, 0, 0, back);
        // The second back ends at the right edge: an image 300 wide with cards 71 wide puts it at
        // x 229.
        ImageSurface::CopyWhole(image_, image_->Width() - pictures_->GetCardWidth(), 0, back);
    }
}

void TConteinerCards::DrawAtSeat(const TPriorCard& card)
{
    TRect source;
    if (!pictures_->GetCardRect(card.GetRank(), card.GetSuit(), source))
        return;
    const int width = image_->Width();
    const int height = image_->Height();
    const int w = pictures_->GetCardWidth();
    const int h = pictures_->GetCardHeight();
    int x;
    int y;
    // Seat 0 is centred on the bottom edge and seat 3 on the top; seats 1 and 2 are centred
    // vertically on the left and right edges. With width 200 and card width 70, seats 0 and 3 get
    // x 65; a seat above 3 draws nothing.
    switch (card.GetSeat()) {
    case 0:
        x = width / 2 - w / 2;
        y = height - h;
        break;
    case 1:
        x = 0;
        y = height / 2 - h / 2;
        break;
    case 2:
        x = width - w;
        y = height / 2 - h / 2;
        break;
    case 3:
        x = width / 2 - w / 2;
        y = 0;
        break;
    default:
        return;
    }
    ImageSurface::Copy(image_, x, y, *pictures_->GetCardsBitmap(), source, SRCCOPY);
}

void TConteinerCards::AddCard(uint8_t rank, uint8_t suit, uint8_t seat)
{
    auto card = std::make_unique<TPriorCard>();
    card->Set(rank, suit);
    card->SetSeat(seat);
    cards_.push_back(std::move(card));
    Draw();
}

void TConteinerCards::AddCardText(const bcbAnsiString& word, uint8_t seat)
{
    AddCard(ParseCardRank(word), ParseCardSuit(word), seat);
}

void TConteinerCards::ClearImage()
{
    ImageSurface::FillGreen(image_);
}

void TConteinerCards::Clear()
{
    cards_.clear();
    ClearImage();
}

const TPriorCard* TConteinerCards::GetCard(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return cards_[std::size_t(index)].get();
}

void TConteinerCards::CopyFrom(const TConteinerCards& other)
{
    Clear();
    for (const std::unique_ptr<TPriorCard>& card : other.cards_)
        AddCard(card->GetRank(), card->GetSuit(), card->GetSeat());
}
