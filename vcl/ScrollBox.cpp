/*
 * Scrolls a box's children by moving them: each TControlScrollBar keeps a position and, when it
 * changes, shifts every child by the difference, so a child's Left and Top are its place in the
 * visible area. The range is recomputed from the children on every query, and Update copies range,
 * page and position to the window's scroll bar. TScrollBox routes scroll and wheel messages to its
 * two bars and clamps both positions again on resize or UpdateScrollRange.
 */
#include "vcl/ScrollBox.h"
#include <algorithm>

namespace {
const int LineStep = 16;
}

// ---- TControlScrollBar

void TControlScrollBar::SetVisible(bool value)
{
    // Hiding scrolls back to 0 first, so children return to their unscrolled places; UpdateStyles
    // then adds or removes the window's bar.
    if (value == visible_)
        return;
    visible_ = value;
    if (!value)
        SetPosition(0);
    box_.UpdateStyles();
    Update();
}

int TControlScrollBar::ClientSize() const
{
    const TRect client = box_.ClientRect();
    return bar_ == SB_VERT ? client.Height() : client.Width();
}

int TControlScrollBar::Range() const
{
    // Children stand where the position moved them.
    int range = 0;
    // Adding position_ undoes the scroll: with position 60, a child at Top -40 and Height 100
    // gives 60 - 40 + 100 = 120. Hidden children don't count.
    for (int i = 0; i < box_.ControlCount(); ++i) {
        const TControl* c = box_.Controls(i);
        if (c->Visible())
            range = std::max(range, position_ + (bar_ == SB_VERT ? c->Top() + c->Height() : c->Left() + c->Width()));
    }
    return range;
}

void TControlScrollBar::SetPosition(int value)
{
    // A hidden bar always sits at 0; otherwise the value is clamped to 0..MaxPosition, so with
    // range 500 and client 200, a request for 350 becomes 300.
    value = visible_ ? std::max(0, std::min(value, MaxPosition())) : 0;
    // delta is old minus new: scrolling from 0 to 30 moves every child by -30, upward.
    const int delta = position_ - value;
    position_ = value;
    if (delta != 0)
        bar_ == SB_VERT ? box_.MoveChildren(0, delta) : box_.MoveChildren(delta, 0);
    Update();
}

void TControlScrollBar::Update()
{
    if (!box_.HandleAllocated() || !visible_)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // nMax is Range - 1 because the scroll bar's range is inclusive; nPage is the client size, so
    // the thumb shows the visible share.
    info.nMax = std::max(0, Range() - 1);
    info.nPage = static_cast<UINT>(std::max(0, ClientSize()));
    info.nPos = position_;
    SetScrollInfo(box_.Handle(), bar_, &info, TRUE);
}

void TControlScrollBar::Scroll(WORD code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Only the track position is read; the thumb requests need it.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(box_.Handle(), bar_, &info);
    switch (code) {
    case SB_LINEUP: SetPosition(position_ - LineStep); break;
    case SB_LINEDOWN: SetPosition(position_ + LineStep); break;
    case SB_PAGEUP: SetPosition(position_ - ClientSize()); break;
    case SB_PAGEDOWN: SetPosition(position_ + ClientSize()); break;
    case SB_TOP: SetPosition(0); break;
    // The whole range is passed, and SetPosition clamps it to MaxPosition.
    case SB_BOTTOM: SetPosition(Range()); break;
    case SB_THUMBTRACK:
        // Without tracking, drag steps are ignored and only the final SB_THUMBPOSITION moves the
        // children.
        if (tracking_)
            SetPosition(info.nTrackPos);
        break;
    case SB_THUMBPOSITION: SetPosition(info.nTrackPos); break;
    default: break;
    }
}

// ---- TScrollBox

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner), vert_(*this, SB_VERT), horz_(*this, SB_HORZ)
{
    width_ = 185;
    height_ = 41;
    color_ = clWindow;
}

void TScrollBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.Style |= WS_CLIPCHILDREN;
    // The styles follow visible_, which is why SetVisible calls UpdateStyles.
    if (vert_.visible_)
        Params.Style |= WS_VSCROLL;
    if (horz_.visible_)
        Params.Style |= WS_HSCROLL;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
    lstrcpynA(Params.WinClassName, "TZarvoScrollBox", sizeof Params.WinClassName);
}

void TScrollBox::UpdateScrollRange()
{
    // A position past the new range comes back within it.
    vert_.SetPosition(vert_.position_);
    horz_.SetPosition(horz_.position_);
}

void TScrollBox::Resize()
{
    TWinControl::Resize();
    UpdateScrollRange();
}

void TScrollBox::MoveChildren(int dx, int dy)
{
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    // One Invalidate after all children have moved.
    Invalidate();
}

void TScrollBox::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL:
        // A request of the box's own bars; a scroll bar control is a child of its own.
        if (Message.LParam == 0) {
            (Message.Msg == WM_VSCROLL ? vert_ : horz_).Scroll(LOWORD(Message.WParam));
            Message.Result = 0;
            return;
        }
        break;
    case WM_MOUSEWHEEL:
        // One notch of WHEEL_DELTA scrolls 3 lines of 16, that is 48 pixels; turning the wheel
        // away gives a positive delta and moves toward the top.
        vert_.SetPosition(vert_.position_ - GET_WHEEL_DELTA_WPARAM(Message.WParam) * LineStep * 3 / WHEEL_DELTA);
        Message.Result = 0;
        return;
    default:
        break;
    }
    TWinControl::Dispatch(Message);
}
