#pragma once
#include <memory>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "SkinGeometry.h"
#include "TGFUFileProcessor.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Types.h"

// The card pictures of a table's current skin: card faces and back, arrows, suit and value
// symbols, state icons and the two strips, cut into frames by the skin's arguments.
class TPictureCard {
public:
    // Pref_SkinNotFound (or Pref_SkinBroken) when the skin is not installed (or unusable).
    TPictureCard(const bcbAnsiString& cataloguePath, const bcbAnsiString& skinName);
    TPictureCard(const TPictureCard&) = delete;
    TPictureCard& operator=(const TPictureCard&) = delete;

    // Pref_SkinNotFound, or Pref_SkinBroken for bad arguments or a picture that cannot be made,
    // leaves the old skin and pictures.
    void SetSkin(const bcbAnsiString& skinName);
    // Every element that reads replaces its picture and sizes; a missing one keeps them. A bitmap's
    // failure leaves every picture as it was.
    void LoadImages();

    // The card's place in the face strip; false, with rect unchanged, for a card the strip lacks.
    bool GetCardRect(int rank, int suit, TRect& rect) const;
    // The bitmap becomes one frame of the symbols, the state icons or the arrows.
    void GetSuitValueFrame(int frame, TBitmapTbl* bitmap);
    void GetStateFrame(int frame, TBitmapTbl* bitmap);
    void GetArrowFrame(int frame, TBitmapTbl* bitmap);
    // Symbol frames by the first character of a value ("10" 20, "A" 28) or a suit ("S" 0); -1 for none.
    static int GetValueFrameIndex(const bcbAnsiString& text);
    static int GetSuitFrameIndex(const bcbAnsiString& text);
    // Plain text and symbol tags ("<V10><SH>") drawn left to right into a prepared bitmap,
    // widening it when they run past its right edge.
    void DrawMarkupText(TBitmapTbl* bitmap, const bcbAnsiString& text);

    TBitmapTbl* GetCardsBitmap() { return &set_->cards; }
    TBitmapTbl* GetShirtBitmap() { return &set_->shirt; }
    TBitmapTbl* GetHighlightBitmap() { return &set_->highlight; }
    // 0 the vertical strip, 1 the horizontal one; null otherwise.
    TBitmapTbl* GetStripBitmap(int kind);
    int GetCardWidth() const { return set_->sizes.cardWidth; }
    int GetCardHeight() const { return set_->sizes.cardHeight; }
    PrefSkin::TGFUFileProcessor& GetReader() { return *reader_; }

private:
    struct TPictureSet {
        TBitmapTbl cards;
        TBitmapTbl highlight;
        TBitmapTbl shirt;
        TBitmapTbl arrows;
        TBitmapTbl symbols;
        TBitmapTbl states;
        TBitmapTbl stripHorizontal;
        TBitmapTbl stripVertical;
        PrefSkin::TCutSizes sizes;
    };

    // Reads the element into the picture of the new set, or copies the old one when it is missing.
    bool LoadInto(int id, TBitmapTbl& picture, const TBitmapTbl& old);
    static void CutFrame(const TBitmapTbl& source, const PrefSkin::TFrame& frame, TBitmapTbl* bitmap);

    std::unique_ptr<TPictureSet> set_;
    std::unique_ptr<PrefSkin::TGFUFileProcessor> reader_;
};
