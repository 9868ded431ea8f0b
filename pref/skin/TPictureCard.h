#pragma once
#include <memory>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "TGFUFileProcessor.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Types.h"

// The card pictures of a table's current skin: card faces and back, arrows, suit and value
// symbols, state icons and the two strips, cut into frames by the skin's arguments.
class TPictureCard {
public:
    // Pref_SkinNotFound when the skin is not installed.
    TPictureCard(const bcbAnsiString& cataloguePath, const bcbAnsiString& skinName);
    TPictureCard(const TPictureCard&) = delete;
    TPictureCard& operator=(const TPictureCard&) = delete;

    // Pref_SkinNotFound leaves the old skin and pictures.
    void SetSkin(const bcbAnsiString& skinName);
    // Every element that reads replaces its picture and sizes; a missing one keeps them.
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

    TBitmapTbl* GetCardsBitmap() { return &cards_; }
    TBitmapTbl* GetShirtBitmap() { return &shirt_; }
    TBitmapTbl* GetHighlightBitmap() { return &highlight_; }
    // 0 the vertical strip, 1 the horizontal one; null otherwise.
    TBitmapTbl* GetStripBitmap(int kind);
    int GetCardWidth() const { return cardWidth_; }
    int GetCardHeight() const { return cardHeight_; }
    PrefSkin::TGFUFileProcessor& GetReader() { return *reader_; }

private:
    // Reads the element into the picture; false, with the picture kept, when it is missing.
    bool LoadInto(int id, TBitmapTbl& picture);
    int Arg(int id, int n) const { return reader_->GetArgs().GetArg(id, n); }
    static void CutFrame(const TBitmapTbl& source, int x, int y, int width, int height, TBitmapTbl* bitmap);

    TBitmapTbl cards_;
    TBitmapTbl highlight_;
    TBitmapTbl shirt_;
    TBitmapTbl arrows_;
    TBitmapTbl symbols_;
    TBitmapTbl states_;
    TBitmapTbl stripHorizontal_;
    TBitmapTbl stripVertical_;
    int cardHeight_ = 0;
    int cardWidth_ = 0;
    int cardsPerSuit_ = 0;
    int symbolHeight_ = 0;
    int symbolWidth_ = 0;
    int stateWidth_ = 0;
    int stateHeight_ = 0;
    int arrowWidth_ = 0;
    int arrowHeight_ = 0;
    std::unique_ptr<PrefSkin::TGFUFileProcessor> reader_;
};
