#pragma once
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TCustomSkin/TCustomSkin/TSkinItem.h"
#include "Graphics/TImageDup/TImageDup.h"
#include "Graphics/TImageLevel/TImageLevel.h"
#include "TButtonTbl/TButtonSkin.h"
#include <memory>

// An item of the chess skin: the skin cache fills the picture and arguments; the chess
// module then derives its own pictures from them.
class TChessSkinItem : public TSkinItem {
public:
    enum TKind { kBackground = 1, kImageLevel = 2, kBorder = 3, kImageDup = 4 };

    TChessSkinItem() = default;
    // Frees the derived pictures, then the picture and arguments of the base.
    ~TChessSkinItem() override = default;

    // The kind from argument 1, the transparency of a BMP picture from arguments 2-4, then the
    // object of the kind; a missing argument throws the argument list's EGfuInvalidIndex.
    void Build();

    // Fills the button record from an item of kind 1 (strip) or 4 (image); other items leave
    // it as it is.
    static void GetButtonSkin(TButtonSkin& skin, const TChessSkinItem* item);

    // The colour of arguments n (red, green) and n + 1 (blue).
    COLORREF Colour(unsigned n) const;
    // Argument n as an unsigned 16-bit value.
    int Arg(unsigned n) const;

    int GetKind() const { return kind_; }
    TImageLevel* GetImageLevel() const { return imageLevel_.get(); }
    TBackground* GetBackground() const { return background_.get(); }
    TBorder* GetBorder() const { return border_.get(); }
    TImageDup* GetImageDup() const { return imageDup_.get(); }

private:
    void BuildMask();

    BYTE kind_ = 0;
    std::unique_ptr<TImageLevel> imageLevel_;
    std::unique_ptr<TBackground> background_;
    std::unique_ptr<TBorder> border_;
    std::unique_ptr<TImageDup> imageDup_;
};
