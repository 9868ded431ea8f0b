#pragma once
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "vcl/Controls.h"

class TTransparentWinControl;
using TControlEvent = TClosure<TTransparentWinControl*>;

// Root of the skinned owner-drawn controls: a child window whose every pixel is drawn by
// Paint on a canvas over the paint DC. Windows never erases its client area.
class TTransparentWinControl : public TWinControl {
public:
    TTransparentWinControl(TComponent* owner, TWinControl* parent);
    ~TTransparentWinControl() override;

    // Client-sized back buffer; classes of this library paint straight onto the paint DC.
    void SetBackBuffer(bool on);
    TBitmapTbl* GetBackBuffer() const { return m_BackBuffer; }

    // Asks Windows for one WM_MOUSELEAVE; needed again after every leave.
    BOOL TrackMouseLeave();
    void CaptureMouse();
    void ReleaseMouse();
    bool IsVisible() const;
    // Shows or hides the window without touching Visible.
    void ShowWindow();
    void HideWindow();

    TControlEvent OnMouseLeave;

    void Dispatch(TMessage& message) override;

protected:
    virtual void MouseLeave() {}
    // Paints rect (client coordinates); sender is the control itself when called from WM_PAINT.
    virtual void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) {}

    void CreateParams(TCreateParams& params) override;

private:
    void WMPaint(TMessage& message);
    void WMSize(TMessage& message);
    void DoPaint(HDC dc, TRect* rect);
    void CreateBackBufferBitmap();

    TBitmapTbl* m_BackBuffer = nullptr;
    bool m_UseBackBuffer = true;
    TRect m_ClientRect;
};

// Makes Windows recompute the control's non-client frame and repaint it.
void UpdateFrame(TWinControl* control);
