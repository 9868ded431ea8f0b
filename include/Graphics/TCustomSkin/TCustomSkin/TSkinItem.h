#pragma once
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCustomSkin/TExtArgUnit.h"
#include <cstdint>
#include <memory>

// One picture of a skin with its arguments. Modules derive their own items from it; the
// skin cache fills only this part.
class TSkinItem {
public:
    TSkinItem() = default;
    virtual ~TSkinItem() { TSkinItem::Clear(); }
    TSkinItem(const TSkinItem&) = delete;
    TSkinItem& operator=(const TSkinItem&) = delete;

    // Deletes the bitmap, sets type and id to 0 and removes the arguments.
    virtual void Clear();

    // Null when the item has no picture.
    TBitmapTbl* GetBitmap() const { return bitmap_.get(); }
    void SetBitmap(std::unique_ptr<TBitmapTbl> bitmap) { bitmap_ = std::move(bitmap); }
    ExtArg::TExtArgUnit& GetArgs() { return args_; }
    const ExtArg::TExtArgUnit& GetArgs() const { return args_; }
    // The GFU item type: 1 BMP, 2 PNG.
    uint16_t GetType() const { return type_; }
    void SetType(uint16_t type) { type_ = type; }
    uint16_t GetID() const { return id_; }
    void SetID(uint16_t id) { id_ = id; }

private:
    std::unique_ptr<TBitmapTbl> bitmap_;
    ExtArg::TExtArgUnit args_;
    uint16_t type_ = 0;
    uint16_t id_ = 0;
};
