#pragma once
#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"

// Calls OnTimer every Interval milliseconds while Enabled, on the thread that made it.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    TNotifyEvent OnTimer;

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
    void Update();

    unsigned interval_ = 1000;
    bool enabled_ = true;
    UINT_PTR id_ = 0;
};

enum TBevelCut { bvNone, bvLowered, bvRaised };

// A container that paints its colour, its bevels and a centred caption.
class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void AdjustClientRect(TRect& rect) override;
    void CaptionChanged() override { Invalidate(); }

private:
    void Changed();
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TAlignment alignment_ = taCenter;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// An etched box, frame or line.
class TBevel : public TCustomControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape value) { shape_ = value; Invalidate(); }
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle value) { style_ = value; Invalidate(); }

protected:
    void Paint() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// Shows its picture (a bitmap) and takes mouse events. Drawing on Canvas draws on the
// picture, made at the control's size when empty, and the control shows it.
class TImage : public TCustomControl {
public:
    explicit TImage(TComponent* AOwner);
    TPicture* Picture() { return &picture_; }
    TCanvas* Canvas();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value) { stretch_ = value; Invalidate(); }
    bool Center() const { return center_; }
    void SetCenter(bool value) { center_ = value; Invalidate(); }

protected:
    void Paint() override;

private:
    TPicture picture_;
    bool stretch_ = false;
    bool center_ = false;
};

// Dragged with the mouse, resizes the aligned control on the side it is aligned to.
class TSplitter : public TCustomControl {
public:
    explicit TSplitter(TComponent* AOwner);
    // The size the resized control keeps at least.
    int MinSize = 30;
    // Asked with each new size while dragging; a refused size leaves the control as it is.
    TCanResizeEvent OnCanResize;
    TNotifyEvent OnMoved;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TControl* FindControl() const;
    TControl* resized_ = nullptr;
    TPoint start_;
    int startSize_ = 0;
};
