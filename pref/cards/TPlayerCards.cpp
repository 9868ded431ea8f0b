/*
 * Lays out the hand held in TSortContCards inside an image. Draw picks a horizontal step, and in
 * the row modes a vertical one, from the image size and the card count, and keeps them in stepX_
 * and stepY_. It paints each face through DrawFace, which stores the card's rectangle. Hover and
 * selection hit tests use those rectangles, so they follow the last Draw. Selected cards sit at
 * the top, the others kRaise pixels lower.
 */
#include "TPlayerCards.h"

#include "ImageSurface.h"
#include "TPictureCard.h"

namespace {

const int kSuitGap = 25;
const int kRaise = 15;

}

TPlayerCards::TPlayerCards(TImage* image, TPictureCard* pictures) : image_(image), pictures_(pictures) {}

void TPlayerCards::ClearImage()
{
    ImageSurface::FillGreen(image_);
}

void TPlayerCards::SetDrawMode(int mode)
{
    mode_ = int8_t(mode == 3 ? 0 : mode);
    ClearImage();
}

void TPlayerCards::SetClosedCards(uint8_t count)
{
    mode_ = 4;
    closed_ = count;
}

void TPlayerCards::RemoveClosedCard()
{
    if (mode_ == 4 && closed_ > 0)
        --closed_;
}

void TPlayerCards::Draw()
{
    if (!pictures_)
        return;
    ClearImage();
    int n = Count();
    if (n == 0)
        n = closed_;
    if (n == 0)
        return;
    const int k = n + 1;
    const int width = image_->Width();
    const int height = image_->Height();
    const int w = pictures_->GetCardWidth();
    const int h = pictures_->GetCardHeight();
    int left = 0;
    int top = 0;
    // The steps are 16-bit fields: a negative step wraps to a large one and so counts as wider than a card.
    switch (mode_) {
    case 0: {
        const int groups = GetSuitGroupCount();
        // The step is shrunk so that the last card, drawn at full width, still fits. Width 400,
        // ten cards in two suits and card width 70 give k 11, then (400-25)/11 = 34, then
        // 34-(70-34)/11 = 31. Only when the step would be wider than a card is the row centred at
        // card width instead.
        stepX_ = uint16_t((width - kSuitGap * (groups - 1)) / k);
        stepX_ = uint16_t(stepX_ - (w - stepX_) / k);
        if (stepX_ > w) {
            left = width / 2 - (w * k + kSuitGap * groups) / 2;
            stepX_ = uint16_t(w);
        }
        break;
    }
    case 4:
        stepX_ = uint16_t(width / k);
        stepX_ = uint16_t(stepX_ - (w - stepX_) / k);
        if (stepX_ > w) {
            left = width / 2 - (w * k) / 2;
            stepX_ = uint16_t(w);
        }
        break;
    case 1:
    case 2: {
        const int m = GetLongestSuit(false) + 1;
        stepX_ = uint16_t(width / m);
        stepX_ = uint16_t(stepX_ - (w - stepX_) / m);
        if (stepX_ > w)
            stepX_ = uint16_t(w);
        const int r = GetSuitGroupCount() + 1;
        stepY_ = uint16_t((height - 16) / r);
        stepY_ = uint16_t(stepY_ - (h - stepY_) / r);
        if (stepY_ > h) {
            top = height / 2 - (h * r) / 2 - 15;
            stepY_ = uint16_t(h);
        }
        break;
    }
    default:
        return;
    }
    if (left < 0)
        left = 0;
    if (mode_ == 4) {
        DrawBacks(left);
        return;
    }
    if (mode_ == 0) {
        int s = 0;
        for (int i = 0; i < Count(); ++i) {
            // Each change of suit adds kSuitGap, so the cards of one suit must be adjacent in the
            // hand.
            if (i > 0 && At(i).GetSuit() != At(i - 1).GetSuit())
                s += kSuitGap;
            DrawFace(i, left + s, At(i).IsSelected() ? 0 : kRaise);
            s += stepX_;
        }
    } else {
        DrawRows(top, mode_ == 2);
    }
    // The hovered card is painted again last, at the rectangle from its first drawing, so it shows
    // whole above its neighbours; DrawFace tints it again.
    if (!keepUnder_ && hover_ >= 0 && hover_ < Count()) {
        const TRCard& card = At(hover_);
        DrawFace(hover_, card.GetLeft(), card.GetTop());
    }
}

void TPlayerCards::DrawRows(int top, bool alignRight)
{
    int row = -1;
    int first = 0;
    for (int i = 0; i < Count(); ++i) {
        const TRCard& card = At(i);
        // A new row starts at every change of suit, so one row per suit needs the hand grouped by
        // suit.
        if (i == 0 || card.GetSuit() != At(i - 1).GetSuit()) {
            ++row;
            first = i;
        }
        int x = (i - first) * stepX_;
        // Shifts the row so its last card ends at the right edge: width 400, three cards, step 31
        // and card width 70 give a shift of 268, putting the last card at x 330 and its edge at
        // 400.
        if (alignRight)
            x += image_->Width() - (GetSuitCount(card.GetSuit()) - 1) * stepX_ - pictures_->GetCardWidth();
        const int y = top + row * stepY_;
        DrawFace(i, x, card.IsSelected() ? y : y + kRaise);
    }
}

void TPlayerCards::DrawBacks(int left)
{
    const TBitmapTbl& back = *pictures_->GetShirtBitmap();
    const int height = back.GetHeight() + kRaise;
    // The image takes the height of a back plus the raise; after a resize the background is filled
    // again.
    if (image_->Height() != height) {
        image_->SetHeight(height);
        ClearImage();
    }
    for (int i = 0; i < closed_; ++i)
        ImageSurface::CopyWhole(image_, left + i * stepX_, kRaise, back);
}

void TPlayerCards::DrawFace(int index, int x, int y)
{
    TRCard& card = At(index);
    TRect source;
    if (!pictures_->GetCardRect(card.GetRank(), card.GetSuit(), source)) {
        // An empty rectangle, with right equal to left and bottom equal to top, keeps the card out
        // of GetCardAt.
        card.SetRect(x, y, y, x);
        return;
    }
    ImageSurface::Copy(image_, x, y, *pictures_->GetCardsBitmap(), source, SRCCOPY);
    card.SetRect(x, y, y + source.Height(), x + source.Width());
    if (index == hover_)
        DrawHighlight(card);
}

void TPlayerCards::DrawHighlight(const TRCard& card)
{
    const TBitmapTbl& highlight = *pictures_->GetHighlightBitmap();
    // SRCAND combines the pixels by bitwise AND, so the highlight can only darken the face beneath
    // it.
    ImageSurface::Copy(image_, card.GetLeft(), card.GetTop(), highlight,
                       TRect(0, 0, highlight.GetWidth(), highlight.GetHeight()), SRCAND);
}

void TPlayerCards::HoverAt(int x, int y)
{
    if (mode_ != 0 && mode_ != 1 && mode_ != 2)
        return;
    // Searching from the last card finds the one drawn on top where faces overlap. A point on no
    // card keeps the hover and paints nothing.
    for (int i = Count() - 1; i >= 0; --i) {
        if (At(i).Contains(x, y)) {
            hover_ = i;
            Draw();
            return;
        }
    }
}

TRCard* TPlayerCards::GetCardAt(int x, int y)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TRCard& card = At(i);
        if (card.GetLeft() <= x && x < card.GetRight() && card.GetTop() < y && y < card.GetBottom())
            return &card;
    }
    return nullptr;
}

void TPlayerCards::ToggleSelectAt(int x, int y)
{
    TRCard* selected[2] = {nullptr, nullptr};
    int found = 0;
    for (int i = 0; i < Count() && found < 2; ++i)
        if (At(i).IsSelected())
            selected[found++] = &At(i);
    TRCard* card = GetCardAt(x, y);
    if (!card)
        return;
    // A third card is neither selected nor unselected: it stays as it was, but the hand is still
    // repainted.
    if (card == selected[0] || card == selected[1])
        card->Unselect();
    else if (found < 2)
        card->Select();
    Draw();
}

int TPlayerCards::GetSelectedCount() const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (At(i).IsSelected())
            ++count;
    return count;
}

void TPlayerCards::ClearSelection()
{
    for (int i = 0; i < Count(); ++i)
        At(i).Unselect();
}
