#pragma once
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TCustomSkin/TCustomSkin/TSkinItem.h"
#include "Graphics/TImageDup/TImageDup.h"
#include <memory>

// An item of the chess skin: the skin cache fills the picture and arguments; the chess
// module then derives its own pictures from them.
class TChessSkinItem : public TSkinItem {
public:
    TChessSkinItem() = default;
    // Frees the derived pictures, then the picture and arguments of the base.
    ~TChessSkinItem() override = default;

    int GetKind() const { return kind_; }

private:
    int kind_ = 0;
    std::unique_ptr<TBackground> background_;
    std::unique_ptr<TImageDup> imageStrip_;
};
