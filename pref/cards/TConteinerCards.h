#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "TPriorCard.h"
#include "bcbAnsiString/bcbAnsiString.h"

class TImage;
class TPictureCard;

// Cards laid on the table, drawn at the sides of their seats in an image (mode 1), or two
// card backs (mode 2); mode 0 shows only the background.
class TConteinerCards {
public:
    TConteinerCards(TImage* image, TPictureCard* pictures);
    // Clears the image as Clear does; a failure to paint it is not reported here.
    ~TConteinerCards();
    TConteinerCards(const TConteinerCards&) = delete;
    TConteinerCards& operator=(const TConteinerCards&) = delete;

    // Nothing without pictures.
    void Draw();
    // Appends the card, then draws.
    void AddCard(uint8_t rank, uint8_t suit, uint8_t seat);
    void AddCardText(const bcbAnsiString& word, uint8_t seat);
    // Fills the image with clGreen and leaves the canvas brush clWhite.
    void ClearImage();
    // Deletes every card, then clears the image.
    void Clear();

    int GetCount() const { return int(cards_.size()); }
    // Null for an index outside the list.
    const TPriorCard* GetCard(int index) const;
    void SetSeatMode() { mode_ = 1; }
    void SetBacksMode() { mode_ = 2; }
    // Clear, then the other's cards added in their order.
    void CopyFrom(const TConteinerCards& other);

private:
    void DrawAtSeat(const TPriorCard& card);

    std::vector<std::unique_ptr<TPriorCard>> cards_;
    TImage* image_;
    TPictureCard* pictures_;
    uint8_t mode_ = 0;
};
