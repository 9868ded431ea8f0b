#pragma once
#include <cstdint>

#include "vcl/Types.h"

class TBitmapTbl;
class TPictureCard;

// The turn arrow: the arrow frame of a seat, centred in a rectangle of a target bitmap.
class TArrow {
public:
    TArrow(TBitmapTbl* target, TPictureCard* pictures) : pictures_(pictures), target_(target) {}

    void SetRect(int left, int top, int right, int bottom) { rect_ = TRect(left, top, right, bottom); }
    // The seat to act (255: none), then Draw.
    void SetDirection(uint8_t frame);
    // Over whatever the rectangle shows; nothing with frame 255.
    void Draw();

private:
    uint8_t frame_ = 255;
    TPictureCard* pictures_;
    TBitmapTbl* target_;
    TRect rect_;
};
