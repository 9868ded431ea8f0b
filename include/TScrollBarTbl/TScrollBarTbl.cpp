/*
 * Drives a vertical scroll bar from the mouse: Dispatch turns clicks into a pressed part through
 * HitTest, PressPart arms the repeat for an arrow or records the grab offset for the thumb, mouse
 * moves drag the thumb and ReleasePart steps once and stops repeating. Every change of Position
 * goes through SetPosition, which clamps it and consults OnChanging. Arrow repeat uses two tasks
 * on the parent's window timer: a delay task, swapped on its first tick for a repeating one.
 */
#include "TScrollBarTbl/TScrollBarTbl.h"

#include "Graphics/TBackground/TBackground.h"
#include "vcl/MessageBox.h"

#include <windowsx.h>
#include <string>

namespace {

std::string DrawFailureText(const char* kind, const EBaseGraphicsException& e, const char* methodLabel)
{
    return std::string(kind) + "\nReason: " + e.GetReason() + methodLabel + e.GetMethod() + "\nCode: "
           + std::to_string(e.GetCode());
}

}

TScrollBarTbl::TScrollBarTbl(TComponent* owner, TWinControl* parent) : TTransparentWinControl(owner, parent)
{
    // Without a timer the bar still scrolls by single clicks; only the repeat is lost.
    try {
        m_TimerWindow = parent->Handle();
        m_Timer = GetWindowTimer(m_TimerWindow);
        m_Timer->OnFire = Timer::TFireEvent(this, &TScrollBarTbl::AutoRepeatTick);
    } catch (...) {
        m_Timer = nullptr;
        ShowMessageBox(nullptr, "TScroollBarTbl::TScroollBarTbl: Catch exception", "", MB_OK);
    }
    // The bar has no size until its user sets its bounds.
    SetBounds(Left(), Top(), 0, 0);
}

TScrollBarTbl::~TScrollBarTbl()
{
    // Called first, so the scroll window drops its pointer before the bar is torn down.
    if (OnDestroying)
        OnDestroying(this);
    if (m_Timer) {
        m_Timer->RemoveTask(m_DelayTask);
        m_Timer->RemoveTask(m_RepeatTask);
        // Pairs with GetWindowTimer in the constructor.
        ReleaseWindowTimer(m_TimerWindow);
    }
}

void TScrollBarTbl::KillTasks()
{
    if (m_Timer) {
        if (m_DelayTask != -1)
            m_Timer->KillTask(m_DelayTask);
        if (m_RepeatTask != -1)
            m_Timer->KillTask(m_RepeatTask);
    }
    // The ids are reset even without a timer so that -1 always means no task; disarming keeps
    // AutoRepeatTick from starting a repeat task.
    m_DelayTask = -1;
    m_RepeatTask = -1;
    m_Armed = false;
}

int TScrollBarTbl::CellHeight() const
{
    return Skin ? Skin->GetPieceSize().cy : 0;
}

int TScrollBarTbl::TrackLength()
{
    // The room the thumb's top can travel: the height less the two arrow cells and the thumb cell.
    return Height() - 3 * CellHeight();
}

int TScrollBarTbl::ThumbTop()
{
    if (Max == 0)
        return CellHeight();
    // e.g. height 100 and cell 16 give a track of 52; with Max 4 and Position 2 the thumb starts
    // at 16 + 13 * 2 = 42, and at Position 4 at 68, ending where the down arrow starts at 84.
    return CellHeight() + static_cast<int>(static_cast<float>(TrackLength()) / Max * Position);
}

int TScrollBarTbl::SetPosition(int position, bool repaint)
{
    // An unchanged value or a bar without range fires no events.
    if (position == Position || Max <= 0)
        return Position;
    if (position < 0)
        position = 0;
    if (position > Max)
        position = Max;
    if (OnChanging) {
        // A handler that leaves allow false vetoes the change.
        bool allow = false;
        OnChanging(position, allow);
        if (!allow)
            return Position;
    }
    Position = position;
    if (OnChange)
        OnChange(Position);
    if (repaint)
        Invalidate();
    return Position;
}

int TScrollBarTbl::HitTest(int x, int y)
{
    // Edges are excluded throughout: x must lie strictly inside the width and y strictly inside a
    // cell.
    if (!Skin || x <= 0 || x >= Width())
        return spNone;
    const int h = CellHeight();
    if (y > 0 && y < h)
        return spUp;
    if (y > Height() - h && y < Height())
        return spDown;
    // With no range the thumb is not painted, so it cannot be hit.
    if (Max == 0)
        return spNone;
    const int top = ThumbTop();
    if (y > top && y < top + h)
        return spThumb;
    return spNone;
}

void TScrollBarTbl::PressPart(int part, int x, int y)
{
    m_Pressed = static_cast<BYTE>(part);
    if (part == spUp || part == spDown) {
        OnScrollMouseDown();
        Invalidate();
    } else if (part == spThumb) {
        // Keeps the grab point inside the thumb so DragThumb moves the thumb without making it
        // jump to the pointer.
        m_DragOffset = y - ThumbTop();
        Invalidate();
    }
}

void TScrollBarTbl::ReleasePart(int part)
{
    // Stops any repeat first, whether or not a part was pressed.
    KillTasks();
    if (m_Pressed == spNone)
        return;
    // The release gives the single step of a click, following the part under the pointer at
    // release rather than the pressed one; releasing off both arrows gives no step.
    if (part == spUp)
        SetPosition(Position - 1, false);
    else if (part == spDown)
        SetPosition(Position + 1, false);
    m_Pressed = spNone;
    Invalidate();
}

void TScrollBarTbl::OnScrollMouseDown()
{
    // Armed but without tasks when there is no timer.
    if (!m_Timer) {
        m_Armed = true;
        return;
    }
    KillTasks();
    try {
        m_DelayTask = m_Timer->AddTask(nullptr, FirstDelay, false);
        m_Armed = true;
    } catch (const Timer::ECantAddTask& e) {
        const std::string text = "Method: TScrollBarTbl::OnScrollMouseDown\nReason: Can't add timer task\nWinErrCode: "
                                 + std::to_string(e.ErrorCode) + "\nHWND: "
                                 + std::to_string(reinterpret_cast<UINT_PTR>(e.Owner));
        ShowMessageBox(nullptr, text.c_str(), "Exception", MB_OK);
    }
}

void TScrollBarTbl::AutoRepeatTick(Timer::TTimerTask*)
{
    // Only the first tick after a press finds the bar armed: it swaps the delay task for one at
    // RepeatInterval, and KillTasks clears the flag so later ticks keep that task.
    if (m_Armed) {
        KillTasks();
        m_RepeatTask = m_Timer->AddTask(nullptr, RepeatInterval, true);
    }
    // Steps only while the press is on an arrow and the position can still move that way.
    if (m_Pressed == spUp && Position > 0)
        SetPosition(Position - 1, true);
    else if (m_Pressed == spDown && Position < Max)
        SetPosition(Position + 1, true);
}

void TScrollBarTbl::DragThumb(int y)
{
    // A bar without range, or too short for its thumb, has no thumb to drag.
    if (Max <= 0 || TrackLength() <= 0)
        return;
    const float step = static_cast<float>(TrackLength()) / Max;
    // The inverse of ThumbTop: step 13, cell 16, grab offset 5 and y 50 give (50 - 16 - 5) / 13 =
    // 2.
    int position = static_cast<int>((y - CellHeight() - m_DragOffset) / step);
    if (position < 0)
        position = 0;
    if (position > Max)
        position = Max;
    SetPosition(position, true);
}

void TScrollBarTbl::Dispatch(TMessage& message)
{
    const int x = GET_X_LPARAM(message.LParam);
    const int y = GET_Y_LPARAM(message.LParam);
    switch (message.Msg) {
    case WM_MOUSEMOVE:
        // Only a pressed thumb follows the pointer; the move still reaches the base dispatch.
        if (Skin && m_Pressed == spThumb) {
            DragThumb(y);
            message.Result = 0;
        }
        break;
    case WM_LBUTTONDOWN:
        ::SetFocus(Handle());
        // A click also takes the focus; a double-click then presses a part like a click.
        [[fallthrough]];
    case WM_LBUTTONDBLCLK:
        if (Skin) {
            PressPart(HitTest(x, y), x, y);
            message.Result = 0;
        }
        break;
    case WM_LBUTTONUP:
        if (Skin) {
            ReleasePart(HitTest(x, y));
            message.Result = 0;
        }
        break;
    case WM_MOUSEWHEEL:
        // A negative wheel delta, the signed high word of WParam, makes the value negative and
        // moves down by WheelStep; SetPosition clamps it and the base class never sees the wheel.
        SetPosition(static_cast<int>(message.WParam) < 0 ? Position + WheelStep : Position - WheelStep, true);
        return;
    }
    TTransparentWinControl::Dispatch(message);
}

void TScrollBarTbl::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TTransparentWinControl::Paint(sender, canvas, rect);
    if (!Skin) {
        // Without a skin the whole bar is a light grey block.
        canvas->FillRect(rect, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
        return;
    }
    const SIZE cell = Skin->GetPieceSize();
    TBitmapTbl* strip = Skin->GetBitmap();
    auto blitCell = [&](int n, int y) {
        TRect source = Skin->GetCellRect(n);
        TRect dest(0, y, cell.cx, y + cell.cy);
        canvas->BitBlt(&dest, strip, &source);
    };
    // Even cells are the normal pictures, the next odd cell the pressed one.
    blitCell(m_Pressed == spUp ? 1 : 0, 0);
    blitCell(m_Pressed == spDown ? 3 : 2, Height() - cell.cy);
    // The track goes down before the thumb so the thumb lies on top of it.
    PaintTrack(canvas, cell.cx, cell.cy);
    if (Max != 0)
        blitCell(m_Pressed == spThumb ? 5 : 4, ThumbTop());
}

void TScrollBarTbl::PaintTrack(TCanvasTbl* canvas, int width, int height)
{
    const TRect tile = Skin->GetCellRect(6);
    TBackground track;
    track.SetBitmap(Skin->GetBitmap(), 0);
    track.SetSourceRect(tile.left, tile.top, tile.Width(), tile.Height());
    try {
        // The tile fills from the bottom of the up arrow to the top of the down arrow.
        track.Draw(canvas->GetHandle(), 0, height, width, Height() - 2 * height);
    } catch (const EDrawFail& e) {
        // A failure is shown in a box and painting ends normally.
        ShowMessageBox(nullptr, DrawFailureText("Exception: EDrawFail", e, "\nMethod: ").c_str(), "Excption",
                       MB_ICONERROR);
    } catch (const ENotSurface& e) {
        ShowMessageBox(nullptr, DrawFailureText("Excpetion: ENotSurface", e, "\nMethod:  ").c_str(), "Excption",
                       MB_ICONERROR);
    } catch (const ECantCreateBitmap& e) {
        ShowMessageBox(nullptr, DrawFailureText("Exception: ECantCreateBitmap", e, "\nMethod: ").c_str(), "Excption",
                       MB_ICONERROR);
    }
}
