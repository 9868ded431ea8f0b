#pragma once
#include <cstdint>

#include "vcl/Types.h"

class TImage;
class TPictureCard;

// The turn arrow: the arrow frame of a seat, centred in a rectangle of the picture an image shows.
class TArrow {
public:
    TArrow(TImage* target, TPictureCard* pictures) : pictures_(pictures), target_(target) {}

    void SetRect(int left, int top, int right, int bottom) { rect_ = TRect(left, top, right, bottom); }
    // The seat to act (255: none), then Draw.
    void SetDirection(uint8_t frame);
    // Over whatever the rectangle shows, the image then repainted; nothing with frame 255.
    void Draw();

private:
    uint8_t frame_ = 255;
    TPictureCard* pictures_;
    TImage* target_;
    TRect rect_;
};
