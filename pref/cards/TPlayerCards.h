#pragma once
#include <cstdint>

#include "TSortContCards.h"

class TImage;
class TPictureCard;

// A hand painted into an image control: face up in one row (mode 0), one row per suit aligned
// left (1) or right (2), or as card backs (4); with the hovered card tinted and the cards of
// the discard raised.
class TPlayerCards : public TSortContCards {
public:
    TPlayerCards(TImage* image, TPictureCard* pictures);

    // Nothing without pictures.
    void Draw();
    void ClearImage();
    // Mode 3 is taken as 0; clears the image.
    void SetDrawMode(int mode);
    int GetDrawMode() const { return mode_; }
    // Mode 4 with that many backs.
    void SetClosedCards(uint8_t count);
    // One back fewer, in mode 4 only.
    void RemoveClosedCard();
    int GetClosedCount() const { return closed_; }

    int GetHoverIndex() const { return hover_; }
    // No hover, no repaint.
    void ResetHover() { hover_ = -1; }
    // Set: the hovered card is only tinted; clear: it is also drawn whole on top.
    void SetNoHoverRedraw(bool keepUnder) { keepUnder_ = keepUnder; }
    // In modes 0 to 2: the card under the point, if any, becomes the hovered one and the hand is repainted.
    void HoverAt(int x, int y);

    // The topmost card under the point (its left edge included), or null.
    TRCard* GetCardAt(int x, int y);
    // Unselects a selected card, selects another while fewer than two are; repaints when a card was hit.
    void ToggleSelectAt(int x, int y);
    int GetSelectedCount() const;
    bool HasTwoSelected() const { return GetSelectedCount() >= 2; }
    // No repaint.
    void ClearSelection();

private:
    // The face at (x, y) of the image, the card's rectangle set; a card the strip lacks draws
    // nothing and gets an empty rectangle.
    void DrawFace(int index, int x, int y);
    void DrawHighlight(const TRCard& card);
    void DrawRows(int top, bool alignRight);
    void DrawBacks(int left);

    TImage* image_;
    TPictureCard* pictures_;
    int hover_ = -1;
    uint16_t stepX_ = 31;
    uint16_t stepY_ = 51;
    uint8_t closed_ = 0;
    int8_t mode_ = 0;
    bool keepUnder_ = true;
};
