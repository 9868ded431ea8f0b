#pragma once
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TImageDup/TImageDup.h"
#include "TButtonTbl/TButtonSkin.h"

// Skin of a dialog; none of the objects it points to is owned.
struct TDialogSkin {
    TButtonSkin Buttons;       // given to every button
    TButtonSkin SecondButtons; // kept for the skin's owner
    TBackground* Background = nullptr;
    TBorder* OuterBorder = nullptr;
    TBackground* TextBackground = nullptr;
    TBorder* InnerBorder = nullptr;
    TImageDup* CaptionBar = nullptr;
    TImageDup* Separator = nullptr;
    HFONT CaptionFont = nullptr;
    COLORREF CaptionColor = 0;
};
