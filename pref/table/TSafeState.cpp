/*
 * Paints one seat's strip onto the table image, each draw first copying the strip background back
 * over its area. The icon bytes and the name are read through pointers the seat keeps, so every
 * draw shows their current values, and a null pointer leaves only the background. The name and the
 * second text share one line that runs across, down or up by position.
 */
#include "TSafeState.h"

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "TPictureCard.h"
#include "vcl/ExtCtrls.h"

namespace {

// Icon frame shown whenever the replace byte is non-zero.
const int kReplaceFrame = 4;
// Pixels between the end of the name and the start of the second text.
const int kExtraGap = 5;
const char kNameFace[] = "Arial Cyr";

int TextWidth(HDC dc, const bcbAnsiString& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.CStr(), text.Length(), &size);
    return size.cx;
}

// Puts back the font and the text alignment of a DC.
class TTextSetup {
public:
    // Members initialise in declaration order, so the old font is taken before the alignment; the
    // destructor restores both on every return from DrawText.
    TTextSetup(HDC dc, HFONT font, UINT align)
        : dc_(dc), font_(SelectObject(dc, font)), align_(SetTextAlign(dc, align)) {}
    ~TTextSetup()
    {
        SetTextAlign(dc_, align_);
        SelectObject(dc_, font_);
    }
    TTextSetup(const TTextSetup&) = delete;
    TTextSetup& operator=(const TTextSetup&) = delete;

private:
    HDC dc_;
    HGDIOBJ font_;
    UINT align_;
};

}

TSafeState::TSafeState(TImage* image, TPictureCard* pictures, BYTE stripKind, BYTE position)
    : position_(position), stripKind_(stripKind), pictures_(pictures), image_(image)
{
}

void TSafeState::SetStateRect(const TRect& rect)
{
    stateRect_ = TRect(rect.left - 2, rect.top - 2, rect.right + 2, rect.bottom + 2);
}

void TSafeState::SetTextRect(const TRect& rect)
{
    textRect_ = rect;
}

void TSafeState::Restore(const TRect& rect)
{
    // The strip is read at the image's own coordinates, so it has to line up with the image pixel
    // for pixel.
    TBitmapTbl* strip = pictures_ ? pictures_->GetStripBitmap(stripKind_) : nullptr;
    if (!strip || !strip->GetBitmapDC())
        return;
    BitBlt(image_->Canvas()->Handle(), rect.left, rect.top, rect.Width(), rect.Height(), strip->GetBitmapDC(),
           rect.left, rect.top, SRCCOPY);
}

void TSafeState::RestoreStateArea()
{
    Restore(stateRect_);
}

void TSafeState::RestoreTextArea()
{
    Restore(textRect_);
}

void TSafeState::DrawState()
{
    RestoreStateArea();
    if (!state_ || !pictures_)
        return;
    TBitmapTbl icon;
    pictures_->GetStateFrame(state_[0] ? kReplaceFrame : state_[1], &icon);
    if (!icon.GetBitmapDC())
        return;
    icon.SetTransparent(true);
    // Centring example: width 30 from left 10 and a 16 px icon give x = 15 + 10 - 8 = 17.
    const int x = stateRect_.Width() / 2 + stateRect_.left - icon.GetWidth() / 2;
    const int y = stateRect_.Height() / 2 + stateRect_.top - icon.GetHeight() / 2;
    TRect target(x, y, x + icon.GetWidth(), y + icon.GetHeight());
    TCanvasTbl canvas(image_->Canvas()->Handle());
    canvas.DrawWholeBitmap(&target, &icon);
}

void TSafeState::DrawText()
{
    RestoreTextArea();
    if (!player_)
        return;
    TCanvas* canvas = image_->Canvas();
    const int cx = textRect_.left + textRect_.Width() / 2;
    const int cy = textRect_.top + textRect_.Height() / 2;
    // Measured in the canvas font before the name font is selected; it sets the sideways offset of
    // turned text.
    const int th = canvas->TextHeight(*player_);
    HDC dc = canvas->Handle();

    TFont font;
    font.SetName(kNameFace);
    font.SetHeight(-12);
    int x = cx, y = textRect_.top, along = 0;  // along: +1 down, -1 up, 0 across
    UINT align = TA_TOP | TA_CENTER;
    if (position_ == Left) {
        // Orientation is in tenths of a degree: -900 runs the text down, matching along = 1, and
        // 900 runs it up.
        font.SetOrientation(-900);
        align = TA_BOTTOM | TA_CENTER;
        x = cx - th / 2;
        y = cy;
        along = 1;
    } else if (position_ == Right) {
        font.SetOrientation(900);
        x = cx - th / 2 - 2;
        y = cy;
        along = -1;
    }
    TTextSetup setup(dc, font.Handle(), align);
    SetBkMode(dc, TRANSPARENT);
    // Moves the anchor along the line of the text: forward is where the text runs.
    auto advance = [&](int by) {
        if (along)
            y += along * by;
        else
            x += by;
    };
    // With a second text the pair is centred together: the name moves back by half the extra
    // width, and the extra's centre lies half of each width plus the gap further on. Name 40,
    // extra 20, centre 100: the name spans 70 to 110, the extra 115 to 135.
    const int extraWidth = TextWidth(dc, extra_);
    if (!extra_.IsEmpty())
        advance(-extraWidth / 2);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, x, y, player_->CStr(), player_->Length());
    if (extra_.IsEmpty())
        return;
    advance(extraWidth / 2 + kExtraGap);
    advance(TextWidth(dc, *player_) / 2);
    SetTextColor(dc, ColorToRGB(extraColour_));
    TextOutA(dc, x, y, extra_.CStr(), extra_.Length());
}

void TSafeState::Draw()
{
    DrawState();
    DrawText();
}

void TSafeState::SetExtraText(const bcbAnsiString& text, TColor colour)
{
    extra_ = text;
    extraColour_ = colour;
    DrawText();
}
