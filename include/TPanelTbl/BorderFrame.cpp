/*
 * Frame geometry helpers. Exclude shrinks a rectangle by the piece size of each flagged side.
 * WindowArea gives the window's size placed at (0, 0), where a whole-window DC starts.
 */
#include "TPanelTbl/BorderFrame.h"

namespace BorderFrame {

void Exclude(const TBorder& border, RECT* rect)
{
    if (border.Sides & TBorder::SideLeft)
        rect->left += border.PieceWidth;
    if (border.Sides & TBorder::SideRight)
        rect->right -= border.PieceWidth;
    if (border.Sides & TBorder::SideTop)
        rect->top += border.PieceHeight;
    if (border.Sides & TBorder::SideBottom)
        rect->bottom -= border.PieceHeight;
}

RECT WindowArea(HWND wnd)
{
    RECT window;
    ::GetWindowRect(wnd, &window);
    return RECT{0, 0, window.right - window.left, window.bottom - window.top};
}

}
