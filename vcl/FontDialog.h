#pragma once
#include "vcl/Graphics.h"

// The system's font dialog over a font of its own.
class TFontDialog : public TComponent {
public:
    explicit TFontDialog(TComponent* AOwner) : TComponent(AOwner) {}

    TFont* Font() { return &font_; }
    // Shows the dialog with the font; true when the user confirmed, the font then being the chosen one.
    bool Execute(HWND owner = nullptr);

private:
    TFont font_;
};
