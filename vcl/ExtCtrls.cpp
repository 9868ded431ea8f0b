/*
 * Paints and sizes the panel, bevel, image and splitter controls. Each Paint fills the client area
 * with EffectiveColor, then draws edges with DrawEdge. The panel's bevel and border settings feed
 * both Paint and AdjustClientRect, so the drawn frame and the room left for children match. The
 * splitter keeps its target, the press point and the starting size from MouseDown through
 * MouseMove to MouseUp.
 */
#include "vcl/ExtCtrls.h"
#include <algorithm>

namespace {
// Maps a bevel cut to the DrawEdge flag for the outer or inner ring; bvNone gives 0.
UINT EdgeOf(TBevelCut cut, bool outer)
{
    if (cut == bvLowered)
        return outer ? BDR_SUNKENOUTER : BDR_SUNKENINNER;
    if (cut == bvRaised)
        return outer ? BDR_RAISEDOUTER : BDR_RAISEDINNER;
    return 0;
}
}

// ---- TPanel

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    width_ = 185;
    height_ = 41;
}

void TPanel::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // WS_EX_CONTROLPARENT lets dialog tab navigation step into the panel's children.
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
    // lstrcpynA truncates to the buffer and always terminates it.
    lstrcpynA(Params.WinClassName, "TZarvoPanel", sizeof Params.WinClassName);
}

void TPanel::Changed()
{
    // Bevel and border changes alter both the painting and the client rectangle, so children are
    // realigned too; an alignment change only repaints.
    Invalidate();
    Realign();
}

void TPanel::SetBevelOuter(TBevelCut value) { bevelOuter_ = value; Changed(); }
void TPanel::SetBevelInner(TBevelCut value) { bevelInner_ = value; Changed(); }
void TPanel::SetBevelWidth(int value) { bevelWidth_ = value; Changed(); }
void TPanel::SetBorderWidth(int value) { borderWidth_ = value; Changed(); }
void TPanel::SetAlignment(TAlignment value) { alignment_ = value; Invalidate(); }

void TPanel::AdjustClientRect(TRect& rect)
{
    // Border plus one bevel width per drawn bevel; with the defaults a 185x41 panel leaves 183x39
    // for children.
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    InflateRect(&rect, -inset, -inset);
}

void TPanel::Paint()
{
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(EffectiveColor());
    Canvas()->FillRect(r);
    HDC dc = Canvas()->Handle();
    // Each pass draws a one-pixel ring and shrinks r, so width N gives N nested rings, in the same
    // order AdjustClientRect counts them.
    for (int i = 0; i < bevelWidth_ && bevelOuter_ != bvNone; ++i)
    {
        DrawEdge(dc, &r, EdgeOf(bevelOuter_, true), BF_RECT);
        InflateRect(&r, -1, -1);
    }
    InflateRect(&r, -borderWidth_, -borderWidth_);
    for (int i = 0; i < bevelWidth_ && bevelInner_ != bvNone; ++i)
    {
        DrawEdge(dc, &r, EdgeOf(bevelInner_, false), BF_RECT);
        InflateRect(&r, -1, -1);
    }
    const AnsiString caption = Caption();
    if (caption.IsEmpty())
        return;
    // A clear brush makes UseFont draw the caption with a transparent background.
    Canvas()->Brush()->SetStyle(bsClear);
    const UINT align = alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    Canvas()->TextRect(r, caption, align | DT_VCENTER | DT_SINGLELINE);
}

// ---- TBevel

TBevel::TBevel(TComponent* AOwner) : TCustomControl(AOwner)
{
    parentColor_ = true;
    width_ = 50;
    height_ = 50;
}

void TBevel::Paint()
{
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(EffectiveColor());
    Canvas()->FillRect(r);
    HDC dc = Canvas()->Handle();
    const UINT edge = style_ == bsLowered ? EDGE_ETCHED : EDGE_BUMP;
    switch (shape_)
    {
    case bsBox: DrawEdge(dc, &r, style_ == bsLowered ? BDR_SUNKENOUTER : BDR_RAISEDOUTER, BF_RECT); break;
    case bsFrame: DrawEdge(dc, &r, edge, BF_RECT); break;
    case bsTopLine: DrawEdge(dc, &r, edge, BF_TOP); break;
    // The bottom and right lines are drawn as the top or left edge of a two-pixel strip at the far
    // side.
    case bsBottomLine: { RECT b{r.left, r.bottom - 2, r.right, r.bottom}; DrawEdge(dc, &b, edge, BF_TOP); break; }
    case bsLeftLine: DrawEdge(dc, &r, edge, BF_LEFT); break;
    case bsRightLine: { RECT b{r.right - 2, r.top, r.right, r.bottom}; DrawEdge(dc, &b, edge, BF_LEFT); break; }
    case bsSpacer: break;
    }
}

// ---- TImage

TImage::TImage(TComponent* AOwner) : TCustomControl(AOwner)
{
    parentColor_ = true;
    width_ = 105;
    height_ = 105;
}

// Returns the picture's canvas, so drawing persists in the bitmap; an empty picture first gets the
// control's size (at least 1x1), filled white by SetSize.
TCanvas* TImage::Canvas()
{
    TBitmap* bitmap = picture_.Bitmap();
    if (bitmap->Empty())
        bitmap->SetSize(std::max(1, Width()), std::max(1, Height()));
    // The window shows what is drawn once the caller returns to the message loop.
    Invalidate();
    return bitmap->Canvas();
}

void TImage::Paint()
{
    // The window's own canvas, since this class's Canvas() returns the picture's.
    TCanvas* canvas = TCustomControl::Canvas();
    const TRect client = ClientRect();
    canvas->Brush()->SetColor(EffectiveColor());
    canvas->FillRect(client);
    TBitmap* bitmap = picture_.Bitmap();
    if (bitmap->Empty())
        return;
    // Stretch wins over Center. Centring a 200x100 bitmap in 105x105 gives x = (105-200)/2 = -47
    // and y = 2, so a larger bitmap is cropped on both sides.
    if (stretch_)
        canvas->StretchDraw(client, bitmap);
    else if (center_)
        canvas->Draw((client.Width() - bitmap->Width()) / 2, (client.Height() - bitmap->Height()) / 2, bitmap);
    else
        canvas->Draw(0, 0, bitmap);
}

// ---- TSplitter

TSplitter::TSplitter(TComponent* AOwner) : TCustomControl(AOwner)
{
    parentColor_ = true;
    width_ = 3;
    height_ = 100;
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

// The first visible sibling in Controls order with the same alignment whose edge meets the
// splitter on the aligned side; for alLeft, its right edge equals the splitter's left. nullptr
// without a parent or match.
TControl* TSplitter::FindControl() const
{
    TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i)
    {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        const bool touches = (Align() == alLeft && c->Left() + c->Width() == Left()) ||
                             (Align() == alRight && c->Left() == Left() + Width()) ||
                             (Align() == alTop && c->Top() + c->Height() == Top()) ||
                             (Align() == alBottom && c->Top() == Top() + Height());
        if (touches)
            return c;
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    // Press point in screen coordinates, so later moves measure from it even though the splitter
    // itself moves with the resized control.
    resized_ = FindControl();
    POINT p{x, y};
    ClientToScreen(Handle(), &p);
    start_ = p;
    if (resized_)
        startSize_ = (Align() == alLeft || Align() == alRight) ? resized_->Width() : resized_->Height();
}

void TSplitter::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!resized_ || !shift.Contains(ssLeft))
        return;
    POINT p{x, y};
    ClientToScreen(Handle(), &p);
    int delta = 0;
    switch (Align())
    {
    // The sign follows the side: for alRight, moving right shrinks the control. Start size 120
    // with delta -100 gives max(30, 20) = 30.
    case alLeft: delta = p.x - start_.x; break;
    case alRight: delta = start_.x - p.x; break;
    case alTop: delta = p.y - start_.y; break;
    case alBottom: delta = start_.y - p.y; break;
    default: return;
    }
    // The MinSize floor is applied before OnCanResize sees the size.
    int size = std::max(MinSize, startSize_ + delta);
    bool accept = true;
    OnCanResize(this, size, accept);
    if (!accept)
        return;
    if (Align() == alLeft || Align() == alRight)
        resized_->SetWidth(size);
    else
        resized_->SetHeight(size);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Cleared before the handlers run, so moves after the release do nothing; OnMoved fires only
    // when the press found a target.
    const bool moved = resized_ != nullptr;
    resized_ = nullptr;
    TCustomControl::MouseUp(button, shift, x, y);
    if (moved)
        OnMoved(this);
}
