#pragma once
#include "Graphics/TImageDup/TImageDup.h"
#include "TGlTimer/TGlTimer.h"
#include "TTransparentWinControl/TTransparentWinControl.h"

using TScrollChangingEvent = TClosure<int, bool&>;
using TScrollChangeEvent = TClosure<int>;

// A skinned vertical scroll bar drawn from the cells of one strip: up arrow, up pressed, down
// arrow, down pressed, thumb, thumb pressed, track tile. Arrows repeat while held (a first delay,
// then a fast step) on the window timer of the bar's first parent.
class TScrollBarTbl : public TTransparentWinControl {
public:
    enum TPart : BYTE { spUp = 0, spDown = 1, spThumb = 2, spNone = 3 };
    enum { FirstDelay = 350, RepeatInterval = 30, WheelStep = 5 };

    TScrollBarTbl(TComponent* owner, TWinControl* parent);
    ~TScrollBarTbl() override;

    // Clamps, asks OnChanging, stores and reports through OnChange; returns the position.
    int SetPosition(int position, bool repaint);
    int HitTest(int x, int y);
    void PressPart(int part, int x, int y);
    void ReleasePart(int part);
    int ThumbTop();

    // Written directly by the scrolling classes: no closure is called, nothing is repainted.
    TScrollChangingEvent OnChanging;
    TScrollChangeEvent OnChange;
    TImageDup* Skin = nullptr;
    int Max = 0;
    int Position = 0;

    // Called as the bar is destroyed, by whichever of its owner, parent or scroll window frees it.
    TClosure<TScrollBarTbl*> OnDestroying;

    int GetPressedPart() const { return m_Pressed; }
    bool IsAutoRepeatArmed() const { return m_Armed; }

    void Dispatch(TMessage& message) override;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    void OnScrollMouseDown();
    void AutoRepeatTick(Timer::TTimerTask* task);
    void KillTasks();
    int CellHeight() const;
    int TrackLength();
    void DragThumb(int y);
    void PaintTrack(TCanvasTbl* canvas, int width, int height);

    BYTE m_Pressed = spNone;
    int m_DragOffset = 0;
    TGlTimer* m_Timer = nullptr;
    HWND m_TimerWindow = nullptr;
    int m_RepeatTask = -1;
    int m_DelayTask = -1;
    bool m_Armed = false;
};
