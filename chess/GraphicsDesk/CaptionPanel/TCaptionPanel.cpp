/*
 * Paints the panel, then its caption picture unscaled at the top-left, and leaves the canvas set
 * for transparent text in the chosen colour.
 */
#include "GraphicsDesk/CaptionPanel/TCaptionPanel.h"

void TCaptionPanel::SetPicture(TBitmapTbl* picture, COLORREF textColour)
{
    picture_ = picture;
    textColour_ = textColour;
    Invalidate();
}

void TCaptionPanel::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TPanelTbl::Paint(sender, canvas, rect);
    if (picture_) {
        TRect dest(0, 0, picture_->GetWidth(), picture_->GetHeight());
        canvas->DrawWholeBitmap(&dest, picture_);
    }
    canvas->SetBkMode(TRANSPARENT);
    canvas->SetTextColor(textColour_);
}
