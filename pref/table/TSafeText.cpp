/*
 * Draws a speech bubble's text with card mark-up. SetArea snapshots the image under the area, and
 * each Draw pastes the snapshot back before rendering the text centred, so earlier text is
 * covered.
 */
#include "TSafeText.h"

#include "MarkupScratch.h"
#include "vcl/ExtCtrls.h"

TSafeText::TSafeText(TImage* image, TPictureCard* pictures) : image_(image), pictures_(pictures) {}

void TSafeText::SetArea(int left, int top, int right, int bottom)
{
    area_ = TRect(left, top, right, bottom);
    HDC canvas = image_->Canvas()->Handle();
    HBITMAP copy = nullptr;
    // An empty area keeps no copy, and Draw then paints over whatever is already there.
    if (area_.Width() > 0 && area_.Height() > 0)
        copy = CreateCompatibleBitmap(canvas, area_.Width(), area_.Height());
    saved_.Reset(copy);
    if (!copy)
        return;
    GdiScope::TMemoryDC memory(canvas);
    memory.Select(copy);
    BitBlt(memory.Get(), 0, 0, area_.Width(), area_.Height(), canvas, left, top, SRCCOPY);
}

void TSafeText::SetText(const bcbAnsiString& text, TColor colour)
{
    text_ = text;
    colour_ = colour;
    Draw();
}

void TSafeText::Draw()
{
    TCanvas* canvas = image_->Canvas();
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    canvas->Font()->SetColor(colour_);
    if (saved_.Get()) {
        GdiScope::TMemoryDC memory(dc);
        memory.Select(saved_.Get());
        BitBlt(dc, area_.left, area_.top, area_.Width(), area_.Height(), memory.Get(), 0, 0, SRCCOPY);
    }
    if (pictures_) {
        TMarkupScratch scratch;
        // The text is not cut to the area, so a line wider than the area reaches past its sides.
        scratch.Render(*pictures_, canvas->Font()->Handle(), ColorToRGB(colour_), area_.Height(), text_);
        scratch.DrawCentred(dc, area_);
    }
    image_->Repaint();
}

void TSafeText::Show()
{
    image_->Show();
}

void TSafeText::Hide()
{
    image_->Hide();
}
