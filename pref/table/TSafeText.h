#pragma once
#include "Graphics/GdiScope/GdiScope.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Graphics.h"
#include "vcl/Types.h"

class TImage;
class TPictureCard;

// A player's speech bubble: a text with card mark-up centred in an area of the bubble picture,
// over a copy of the picture's background that is put back before every new text.
class TSafeText {
public:
    TSafeText(TImage* image, TPictureCard* pictures);
    TSafeText(const TSafeText&) = delete;
    TSafeText& operator=(const TSafeText&) = delete;

    // Keeps a copy of the picture under the area (none when the area is empty or too large).
    void SetArea(int left, int top, int right, int bottom);
    void SetText(const bcbAnsiString& text, TColor colour);
    // Puts the kept background back over the area, then draws the text centred in it.
    void Draw();
    void Show();
    void Hide();

    const bcbAnsiString& GetText() const { return text_; }

private:
    bcbAnsiString text_;
    TColor colour_ = 0;
    TImage* image_;
    TPictureCard* pictures_;
    TRect area_;
    // The copy of the picture under the area; none before SetArea.
    GdiScope::TObject saved_;
};
