/*
 * Places TGlyph items in a grid of equal cells inside the host window and keeps a vertical scroll
 * bar in step with them. Each cell is as wide and as tall as the largest item, and rows fill left
 * to right before wrapping. An item's Position is in content coordinates, and WindowRect shifts it
 * by m_HOffset and m_VOffset to window coordinates. UpdateScrollBar compares the last item's
 * bottom with the client height to decide whether the bar shows and what its range is. AddItem
 * skips a full Layout when the new item fits the current cells.
 */
#include "TWinScroller.h"

#include "TCanvasAt.h"
#include <algorithm>

namespace {

// Pixel gap around the grid and between cells.
const int kMargin = 15;
const int kScrollBarWidth = 16;
// Page size given to the bar. With nMax = overflow + page - 1, the highest position is exactly the
// overflow: overflow 250 gives nMax 349 and a top position of 349 - 100 + 1 = 250.
const int kScrollPage = 100;
// Fill for areas no item covers and for the item buffer behind each item.
const COLORREF kBackground = 0x808000;

}

TWinScroller::TChildWindow::~TChildWindow()
{
    Reset(nullptr);
}

// The IsWindow check skips a handle whose window no longer exists, so only a live window is
// destroyed.
void TWinScroller::TChildWindow::Reset(HWND wnd)
{
    if (m_Wnd && IsWindow(m_Wnd))
        DestroyWindow(m_Wnd);
    m_Wnd = wnd;
}

TWinScroller::TWinScroller(TRepaint repaint) : m_Background(CreateSolidBrush(kBackground)), m_Repaint(repaint)
{
    m_Canvas.SetMaskMode(1);
}

TWinScroller::~TWinScroller() = default;

void TWinScroller::Create()
{
    // A second Create keeps the bar that already exists.
    if (m_ScrollBar.Get())
        return;
    // The bar starts with zero size as a child of the host window, and OnSize moves it to the
    // right edge.
    m_ScrollBar.Reset(CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0,
                                      m_Window, nullptr, nullptr, nullptr));
    OnSize();
}

void TWinScroller::Hide()
{
    // A hidden page forgets its pressed item, so a later mouse-up is not routed to it.
    m_Pressed = nullptr;
    if (m_ScrollBar.Get())
        ShowWindow(m_ScrollBar.Get(), SW_HIDE);
}

void TWinScroller::Show()
{
    // The bar returns only while the content still overflows.
    if (m_ScrollingActive && m_ScrollBar.Get())
        ShowWindow(m_ScrollBar.Get(), SW_SHOW);
}

HWND TWinScroller::SetWindow(HWND window)
{
    TClientInterface::SetWindow(window);
    // Lays out against the client rectangle that OnSize last recorded.
    Layout();
    return window;
}

void TWinScroller::AddItem(TGlyph* item)
{
    if (!item)
        return;
    {
        // Prepare runs while m_Canvas is attached to the window through this scoped canvas, so the
        // item can measure itself before its size is read below.
        TWindowCanvas canvas(m_Canvas, m_Window, TPoint(0, 0));
        item->Prepare();
    }
    // The first item fixes the cell size.
    if (m_Items.empty()) {
        m_CellWidth = item->Width();
        m_CellHeight = item->Height();
        m_Items.push_back(item);
        // Deferred places the item at the margin and invalidates it without laying out the list.
        if (m_Repaint == TRepaint::Deferred) {
            item->MoveTo(kMargin, kMargin);
            RedrawItem(item, true);
        } else {
            Layout();
        }
    } else if (item->Width() > m_CellWidth || item->Height() > m_CellHeight) {
        // A larger item widens every cell, so all items must move.
        m_Items.push_back(item);
        Layout();
    } else {
        // A fitting item goes one cell right of the last item, or to a new row when it would pass
        // the client's right edge. With client right 300, cell width 80 and the last item at
        // 205..285, next.right is 380, so the item wraps to x 15 and to a y of the last item's top
        // + its height + 15.
        const TRect last = m_Items.back()->Position();
        TRect next(last.left + m_CellWidth + kMargin, last.top, last.right + m_CellWidth + kMargin, last.bottom);
        if (next.right > m_Client.right)
            next = TRect(kMargin, last.top + last.Height() + kMargin, 0, 0);
        item->MoveTo(next.left, next.top);
        m_Items.push_back(item);
        RedrawItem(item, false);
    }
    // The range follows the new last item.
    UpdateScrollBar();
}

void TWinScroller::RemoveItem(TGlyph* item)
{
    const auto it = std::find(m_Items.begin(), m_Items.end(), item);
    if (it == m_Items.end())
        return;
    // Clears the press before the delete, so no later mouse message reaches a freed item.
    if (m_Pressed == item)
        m_Pressed = nullptr;
    m_Items.erase(it);
    // The list owns its items.
    delete item;
    Layout();
}

// Clear does not lay out, invalidate or update the scroll bar.
void TWinScroller::Clear()
{
    for (TGlyph* item : m_Items)
        delete item;
    m_Items.clear();
    m_Pressed = nullptr;
}

// Hits are tested in list order, and the first one found wins.
TGlyph* TWinScroller::ItemAt(int x, int y) const
{
    for (TGlyph* item : m_Items)
        if (item->HitTest(x, y))
            return item;
    return nullptr;
}

TGlyph* TWinScroller::FindItem(const stdString& name, const TGlyph* except) const
{
    for (TGlyph* item : m_Items)
        if (item != except && item->GetName() == name)
            return item;
    return nullptr;
}

bool TWinScroller::HasItem(const TGlyph* item) const
{
    return item && std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end();
}

void TWinScroller::RedrawItem(TGlyph* item, bool force)
{
    if (!item)
        return;
    // force overrides the item's own request, and the request flag is cleared either way.
    if (item->RedrawRequested() || force) {
        // Only the part inside the client area is invalidated. Nothing happens when the item is
        // scrolled out of view or there is no window.
        const TRect area = WindowRect(item);
        RECT visible;
        if (m_Window && IntersectRect(&visible, &area, &m_Client)) {
            InvalidateRect(m_Window, &visible, FALSE);
            // Immediate paints the area now, while Deferred leaves it for the next WM_PAINT.
            if (m_Repaint == TRepaint::Immediate)
                UpdateWindow(m_Window);
        }
    }
    item->SetRedrawRequest(false);
}

void TWinScroller::Layout()
{
    // Recomputing from every item lets the cells shrink after a removal.
    m_CellWidth = 0;
    m_CellHeight = 0;
    for (const TGlyph* item : m_Items) {
        m_CellWidth = std::max(m_CellWidth, item->Width());
        m_CellHeight = std::max(m_CellHeight, item->Height());
    }
    int x = kMargin;
    int y = kMargin;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        m_Items[i]->MoveTo(x, y);
        x += m_CellWidth + kMargin;
        // Wraps once the next cell would reach the client width. With width 300 and cell 80, items
        // go at x 15, 110 and 205; x then becomes 300, and 380 >= 300 starts a new row. The i + 1
        // test leaves no empty trailing row.
        if (x + m_CellWidth >= ClientWidth() && i + 1 < m_Items.size()) {
            y += m_CellHeight + kMargin;
            x = kMargin;
        }
    }
    UpdateScrollBar();
    // Repaints the whole window at once.
    if (m_Window) {
        InvalidateRect(m_Window, nullptr, FALSE);
        UpdateWindow(m_Window);
    }
}

void TWinScroller::UpdateScrollBar()
{
    // Rows run downward in list order, so the last item's bottom plus the margin is the content
    // height. A bottom of 500 with client height 400 gives an overflow of 115.
    const int overflow = m_Items.empty() ? 0 : m_Items.back()->Position().bottom + kMargin - ClientHeight();
    const HWND bar = m_ScrollBar.Get();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    // When everything fits, the bar is cleared and hidden and the offsets return to 0, putting the
    // content back at the top.
    if (overflow <= 0) {
        if (bar) {
            ShowWindow(bar, SW_HIDE);
            SetScrollInfo(bar, SB_CTL, &info, FALSE);
        }
        m_ScrollingActive = false;
        m_HOffset = 0;
        m_VOffset = 0;
        m_ScrollPosition = 0;
        m_Pressed = nullptr;
        m_KeyHeld = false;
        return;
    }
    // The range, in pixels, is set from the overflow and the page.
    if (bar) {
        info.nPage = kScrollPage;
        info.nMin = 0;
        info.nMax = overflow + kScrollPage - 1;
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
        ShowWindow(bar, SW_SHOW);
    }
    m_ScrollingActive = true;
}

void TWinScroller::ScrollContent(int dy)
{
    // dy is negative when scrolling down, so m_VOffset grows more negative. The offset is recorded
    // even without a window. ScrollWindow shifts the pixels and invalidates the exposed strip, and
    // UpdateWindow paints that strip.
    m_VOffset += dy;
    if (!m_Window)
        return;
    ScrollWindow(m_Window, 0, dy, &m_Client, &m_Client);
    UpdateWindow(m_Window);
}

void TWinScroller::OnSize()
{
    if (!m_Window)
        return;
    RECT client;
    GetClientRect(m_Window, &client);
    // m_Client covers the whole client area, including the bar's strip.
    m_Client = client;
    if (m_ScrollBar.Get())
        MoveWindow(m_ScrollBar.Get(), m_Client.right - kScrollBarWidth, 0, kScrollBarWidth, ClientHeight(), TRUE);
    Layout();
}
// Adds the offsets: an item at content top 250 with m_VOffset -200 sits at window y 50.
TRect TWinScroller::WindowRect(const TGlyph* item) const
{
    TRect rect = item->Position();
    OffsetRect(&rect, m_HOffset, m_VOffset);
    return rect;
}
