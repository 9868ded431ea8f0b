#pragma once
#include "ChessSkin/TChessSkinItem.h"
#include "Graphics/TCustomSkin/TCustomSkin/TCustomSkin.h"

// The chess window's skin cache; after caching, every item builds its own picture object.
class TChessSkin : public TCustomSkin<TChessSkinItem> {
public:
    // TChessSkinItem::Build for every item, in file order.
    void BuildItems();
};
