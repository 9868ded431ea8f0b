/*
 * Turns the host's window messages into scrolling and into mouse calls on items. The bar's
 * position is in content pixels, m_ScrollPosition mirrors it, and the content scrolls by each
 * change in it. Mouse points are converted to content coordinates. A pressed item keeps getting
 * moves, releases and double clicks while it stays in the list, even after the pointer leaves it.
 * Any item handler may remove items, so the target is checked with HasItem after each call.
 */
#include "TWinScroller.h"

#include "TCanvasAt.h"

namespace {

// Marks a key with no scroll request. Such a key still sends one WM_VSCROLL, which OnVScroll's
// switch leaves at the current position.
const int kUnmappedKey = 65535;

}

bool TWinScroller::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_SIZE:
        OnSize();
        return true;
    case WM_SETFOCUS:
    // These three are swallowed. OnPaint fills the background itself, so the default erase is not
    // wanted.
    case WM_ERASEBKGND:
    case WM_HSCROLL:
        return true;
    case WM_KILLFOCUS:
        // After focus is lost, the next key press scrolls a single step until a key-up clears the
        // flag.
        m_Pressed = nullptr;
        m_KeyHeld = true;
        return true;
    case WM_PAINT:
        OnPaint();
        return true;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return true;
    case WM_KEYUP:
        m_KeyHeld = false;
        return true;
    case WM_VSCROLL:
        // The low word of wParam carries the scroll request code.
        OnVScroll(LOWORD(wParam));
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return true;
    case WM_LBUTTONDOWN:
        // Left passes 0 and right passes 2 as the button to the item handlers.
        OnMouseDown(lParam, 0);
        return true;
    case WM_RBUTTONDOWN:
        OnMouseDown(lParam, 2);
        return true;
    case WM_LBUTTONUP:
        OnMouseUp(lParam, 0);
        return true;
    case WM_RBUTTONUP:
        OnMouseUp(lParam, 2);
        return true;
    case WM_LBUTTONDBLCLK:
        OnDblClick(lParam);
        return true;
    case WM_MOUSEWHEEL:
        OnMouseWheel(wParam);
        return true;
    default:
        return false;
    }
}

void TWinScroller::OnVScroll(int request)
{
    const HWND bar = m_ScrollBar.Get();
    // Does nothing unless the content overflows and the bar exists.
    if (!m_ScrollingActive || !bar)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        // Steps are in pixels: 3 per line and 20 per page.
        position -= 3;
        break;
    case SB_LINEDOWN:
        position += 3;
        break;
    case SB_PAGEUP:
        position -= 20;
        break;
    case SB_PAGEDOWN:
        position += 20;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Thumb dragging takes the tracked position directly.
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        // The bar clamps nMax to its highest top position, which equals the overflow.
        position = info.nMax;
        break;
    default:
        break;
    }
    SCROLLINFO set{};
    set.cbSize = sizeof set;
    set.fMask = SIF_POS;
    set.nPos = position;
    SetScrollInfo(bar, SB_CTL, &set, TRUE);
    // Reads the position back because SetScrollInfo clamps it to the range. From 0, a line down
    // gives 3, ScrollContent(-3) runs, and the content moves up 3 pixels.
    const int now = GetScrollPos(bar, SB_CTL);
    if (now != m_ScrollPosition) {
        ScrollContent(m_ScrollPosition - now);
        m_ScrollPosition = now;
    }
}

void TWinScroller::OnMouseWheel(WPARAM wParam)
{
    // A negative wheel delta scrolls down. Each wheel message runs ten line steps, 30 pixels,
    // whatever its delta size.
    const int request = static_cast<short>(HIWORD(wParam)) < 0 ? SB_LINEDOWN : SB_LINEUP;
    for (int i = 0; i < 10; ++i)
        OnVScroll(request);
}

void TWinScroller::OnKeyDown(WPARAM key)
{
    int request = kUnmappedKey;
    switch (key) {
    // Page keys move by one line step, the same as the arrows.
    case VK_PRIOR:
    case VK_UP:
        request = SB_LINEUP;
        break;
    case VK_NEXT:
    case VK_DOWN:
        request = SB_LINEDOWN;
        break;
    case VK_END:
        request = SB_BOTTOM;
        break;
    case VK_HOME:
        request = SB_TOP;
        break;
    default:
        break;
    }
    // A fresh press runs ten requests, 30 pixels for an arrow. Auto-repeat runs one request while
    // no key-up has cleared m_KeyHeld.
    const int times = !m_KeyHeld && request != kUnmappedKey ? 10 : 1;
    for (int i = 0; i < times; ++i)
        SendMessageA(m_Window, WM_VSCROLL, MAKEWPARAM(request, 0), 0);
    m_KeyHeld = true;
}

void TWinScroller::OnMouseDown(LPARAM point, int button)
{
    // Takes focus so that key messages reach this window.
    if (m_Window)
        SetFocus(m_Window);
    const TPoint p = ContentPoint(point);
    TGlyph* item = ItemAt(p.x, p.y);
    if (item)
        InItem(item, p, [&](int x, int y) { item->OnMouseDown(x, y, button); });
    // The handler may have taken the item away.
    if (!HasItem(item))
        item = nullptr;
    // RedrawItem ignores null. The press is recorded only after the handler has run.
    RedrawItem(item, false);
    m_Pressed = item;
}

void TWinScroller::OnMouseUp(LPARAM point, int button)
{
    const TPoint p = ContentPoint(point);
    // The pressed item gets the release even when it happens elsewhere. The press is cleared
    // before the handler runs.
    TGlyph* target = PressedOrUnder(p);
    m_Pressed = nullptr;
    if (!target)
        return;
    InItem(target, p, [&](int x, int y) { target->OnMouseUp(x, y, button); });
    if (HasItem(target))
        RedrawItem(target, false);
}

void TWinScroller::OnMouseMove(LPARAM point)
{
    const TPoint p = ContentPoint(point);
    TGlyph* target = PressedOrUnder(p);
    if (!target)
        return;
    // A pressed item gets every move, which allows dragging. Without a press, the item under the
    // pointer gets it.
    InItem(target, p, [&](int x, int y) { target->OnMouseMove(x, y); });
}

void TWinScroller::OnDblClick(LPARAM point)
{
    const TPoint p = ContentPoint(point);
    TGlyph* target = PressedOrUnder(p);
    if (!target)
        return;
    // A double click always reports button 0.
    InItem(target, p, [&](int x, int y) { target->OnDblClick(x, y, 0); });
}

void TWinScroller::InItem(TGlyph* item, const TPoint& point, const std::function<void(int x, int y)>& handler)
{
    const TRect& rect = item->Position();
    // Converts to item-local coordinates: content point (120, 40) on an item at (110, 15) gives
    // (10, 25).
    const int x = point.x - rect.left;
    const int y = point.y - rect.top;
    // The canvas origin sits at the item's window top-left while the handler runs, so anything
    // drawn there lands on the item.
    TWindowCanvas canvas(m_Canvas, m_Window, WindowRect(item).TopLeft());
    handler(x, y);
}

TGlyph* TWinScroller::PressedOrUnder(const TPoint& point) const
{
    // HasItem(null) is false, so an empty press falls through to hit testing.
    if (HasItem(m_Pressed))
        return m_Pressed;
    return ItemAt(point.x, point.y);
}

TPoint TWinScroller::ContentPoint(LPARAM point) const
{
    // The words are read unsigned, then the offsets are removed: window y 50 with m_VOffset -200
    // gives content y 250.
    return TPoint(LOWORD(point) - m_HOffset, HIWORD(point) - m_VOffset);
}
