#pragma once
#include "vcl/Controls.h"

// Where a speed button's glyph stands beside its caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight };

// A tool button over an owner-drawn BUTTON. With a GroupIndex above 0 it stays down when
// clicked and lets the other buttons of its group (among its siblings) up.
class TSpeedButton : public TWinControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { groupIndex_ = value; }
    bool Down() const { return down_; }
    void SetDown(bool value);
    // With it a down button of a group goes up when clicked again.
    bool AllowAllUp = false;
    bool Flat() const { return flat_; }
    void SetFlat(bool value) { flat_ = value; Invalidate(); }
    // The picture beside the caption; its bottom-left pixel is the transparent colour. With
    // NumGlyphs 2 it holds two frames side by side: the second is drawn while disabled.
    TBitmap* Glyph() { return &glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value) { numGlyphs_ = value < 1 ? 1 : value; Invalidate(); }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value) { layout_ = value; Invalidate(); }
    void Click() override;
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    void Draw(const DRAWITEMSTRUCT& item);
    int groupIndex_ = 0;
    bool down_ = false;
    bool flat_ = false;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    TBitmap glyph_;
};
