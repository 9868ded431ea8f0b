#pragma once
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TBorder/TBorder.h"

// Skin of a panel: a frame and a client fill, both kept alive by the skin's owner.
struct TPanelSkin {
    TBorder* Border = nullptr;
    TBackground* Background = nullptr;
};
