#pragma once
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TImageDup/TImageDup.h"

// Skin of a push button: a strip of looks stacked one cell high each (normal, pressed, hot),
// or an image that stretches to the button's width (state 0, 1, 2). Pictures are not owned.
struct TButtonSkin {
    TBitmapTbl* Strip = nullptr;
    int CellWidth = 0;
    int CellHeight = 0;
    TImageDup* Image = nullptr;
    COLORREF TextColor = 0;
    COLORREF ShadowColor = 0;
    COLORREF DisabledTextColor = 0;
    COLORREF DisabledShadowColor = 0;
    bool Shadow = false;
};
