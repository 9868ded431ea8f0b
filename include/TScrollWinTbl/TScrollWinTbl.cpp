/*
 * Keeps a scroll bar beside a skinned panel: the bar follows the panel's size and visibility, is
 * left out of its client area and receives its wheel messages.
 */
#include "TScrollWinTbl/TScrollWinTbl.h"

TScrollWinTbl::TScrollWinTbl(TWinControl* owner) : TPanelTbl(owner, owner)
{
    ScrollBar = new TScrollBarTbl(owner, this);
    ScrollBar->SetBounds(0, 0, 0, 0);
    // The bar's owner, or its parent once the bar is moved beside the window, may free it first.
    ScrollBar->OnDestroying = TClosure<TScrollBarTbl*>(this, &TScrollWinTbl::ScrollBarDestroying);
}

TScrollWinTbl::~TScrollWinTbl()
{
    if (ScrollBar) {
        // Cleared first so the bar does not call back into the window being destroyed.
        ScrollBar->OnDestroying = nullptr;
        delete ScrollBar;
    }
}

void TScrollWinTbl::CreateParams(TCreateParams& params)
{
    TPanelTbl::CreateParams(params);
    params.Style &= ~static_cast<DWORD>(WS_BORDER);
    // Replaces every extended style set by the base with the plain left-aligned one.
    params.ExStyle = WS_EX_LEFT;
}

void TScrollWinTbl::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TPanelTbl::Paint(sender, canvas, rect);
}

void TScrollWinTbl::PlaceScrollBar()
{
    const TBorder* border = GetSkin().Border;
    if (!ScrollBar || !border)
        return;
    const int right = border->Sides & TBorder::SideRight ? border->PieceWidth : 0;
    const int top = border->Sides & TBorder::SideTop ? border->PieceHeight : 0;
    const int bottom = border->Sides & TBorder::SideBottom ? border->PieceHeight : 0;
    // Placed in the coordinates of the window's own parent, inside the right, top and bottom
    // border pieces; Left 10, Width 200, bar 16 and right piece 4 put it at x 190.
    ScrollBar->SetBounds(Left() + Width() - ScrollBar->Width() - right, Top() + top, ScrollBar->Width(),
                         Height() - top - bottom);
}

void TScrollWinTbl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        TPanelTbl::Dispatch(message);
        PlaceScrollBar();
        return;
    case WM_SHOWWINDOW:
        TPanelTbl::Dispatch(message);
        // Once the bar sits in the window's parent it does not follow the window's visibility, so
        // it is shown and hidden here.
        if (ScrollBar) {
            if (message.WParam)
                ScrollBar->ShowWindow();
            else
                ScrollBar->HideWindow();
        }
        return;
    case WM_NCCALCSIZE:
        TPanelTbl::Dispatch(message);
        if (ScrollBar && message.WParam == 1 && ScrollBar->Visible()) {
            // With WParam TRUE the first rectangle at LParam is the new client area; cutting the
            // bar's width off its right leaves the strip under the bar outside it.
            reinterpret_cast<RECT*>(message.LParam)->right -= ScrollBar->Width();
            message.Result = 0;
        }
        return;
    case WM_NCHITTEST:
        // The whole window, border included, counts as client for the mouse.
        message.Result = HTCLIENT;
        return;
    case WM_LBUTTONDOWN:
        ::SetFocus(Handle());
        break;
    case WM_MOUSEWHEEL:
        if (ScrollBar)
            ScrollBar->Dispatch(message);
        return;
    }
    TPanelTbl::Dispatch(message);
}
