#pragma once
#include "TPanelTbl/TPanelTbl.h"

// A panel with a caption picture at its top-left corner; the chat sits in it.
class TCaptionPanel : public TPanelTbl {
public:
    TCaptionPanel(TComponent* owner, TWinControl* parent) : TPanelTbl(owner, parent) {}

    // The picture (not owned, null for none) and the text colour.
    void SetPicture(TBitmapTbl* picture, COLORREF textColour);
    TBitmapTbl* Picture() const { return picture_; }
    COLORREF TextColour() const { return textColour_; }

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    TBitmapTbl* picture_ = nullptr;
    COLORREF textColour_ = 0;
};
