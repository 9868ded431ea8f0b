#pragma once
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TBorder/TBorder.h"

// Skin of an edit box; the objects are not owned. Only the background's colour is used.
struct TEditSkin {
    TBorder* Border = nullptr;
    TBackground* Background = nullptr;
    COLORREF TextColor = 0;
};
