#pragma once
#include "TButtonTbl/TButtonSkin.h"
#include "TTransparentWinControl/TTransparentWinControl.h"
#include "bcbAnsiString/bcbAnsiString.h"

class TButtonTbl;
using TButtonClickEvent = TClosure<TButtonTbl*>;

// The skinned push button: normal, pressed and hot looks, a centred caption with an optional
// shadow, and OnClick when a press is released over it. With a transparent strip only its
// opaque pixels belong to the button.
class TButtonTbl : public TTransparentWinControl {
public:
    enum TLook { blNormal = 0, blPressed = 1, blHot = 2 };

    TButtonTbl(TComponent* owner, TWinControl* parent);
    ~TButtonTbl() override = default;

    void SetSkin(const TButtonSkin* skin);
    const TButtonSkin& GetSkin() const { return m_Skin; }
    // Also the window text, by which the button is found.
    void SetCaption(const bcbAnsiString& caption);
    const bcbAnsiString& GetCaption() const { return m_Caption; }
    // The button's own enabled state; a disabled button ignores the mouse.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const { return m_Enabled; }
    // Whether the point belongs to the button: not a transparent pixel of its strip.
    bool HitTest(int x, int y) const;

    bool IsHot() const { return m_Hot; }
    bool IsPressed() const { return m_Pressed; }
    bool IsHeld() const { return m_Held; }

    TButtonClickEvent OnClick;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    void ButtonMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ButtonMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void ButtonMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ButtonDblClick(TObject* sender);
    void ButtonMouseLeave(TTransparentWinControl* sender);
    bool PointerOnButton(int x, int y);
    void SetPressed(bool pressed);

    bcbAnsiString m_Caption;
    int m_DownX = 0;
    int m_DownY = 0;
    bool m_Held = false;
    bool m_Pressed = false;
    bool m_Hot = false;
    bool m_Enabled = true;
    TButtonSkin m_Skin;
};
