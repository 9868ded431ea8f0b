/*
 * Implements a grid control that paints owner-drawn cells itself, with no Win32 grid behind it.
 * Column widths, the row count, the fixed rows and columns, the current row and the top row are
 * the shared state. The setters clamp these values, then call UpdateScrollBar and Invalidate so
 * that the WS_VSCROLL bar and the screen follow. Paint fills the clip box and walks the fixed rows
 * and then the scrolling rows that reach into it, and each cell goes through DrawCell to
 * OnDrawCell. A divider drag is started in MouseDown through sizingCol_, resizes the column in
 * MouseMove and ends in MouseUp, while Dispatch routes scroll, wheel, cursor and focus messages.
 */
#include "vcl/Grids.h"
#include <windowsx.h>
#include <algorithm>

namespace {
// How near to a divider the mouse sizes a column.
const int DividerReach = 2;
// Rows scrolled for each WHEEL_DELTA of wheel movement: a delta of -120 moves the top row down by
// 3.
const int WheelRows = 3;

// Selects a GDI object into a DC for a scope.
class TSelected {
public:
    // Keeps the object that SelectObject replaced and puts it back in the destructor; copying is
    // deleted so it is restored only once.
    TSelected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelected() { SelectObject(dc_, old_); }
    TSelected(const TSelected&) = delete;
    TSelected& operator=(const TSelected&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};
}

// Five columns of 64, matching the default rowCount_ of 5 and defaultColWidth_ of 64.
TDrawGrid::TDrawGrid(TComponent* AOwner) : TCustomControl(AOwner), colWidths_(5, 64)
{
    width_ = 320;
    height_ = 120;
    color_ = clWindow;
    SetTabStop(true);
}

void TDrawGrid::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // The bar style is added only when wanted, because UpdateScrollBar refuses to set a range on a
    // window made without one.
    if (HasScrollBar())
        Params.Style |= WS_VSCROLL;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
    lstrcpynA(Params.WinClassName, "TZarvoDrawGrid", sizeof Params.WinClassName);
}

// Setters called before the window existed skipped the bar, so its range is set here once the
// handle exists.
void TDrawGrid::CreateHandleDone()
{
    UpdateScrollBar();
}

int TDrawGrid::LineWidth() const
{
    // One value for every column, whether only the fixed or only the normal lines are on, so fixed
    // and scrolling cells keep the same column positions.
    return (options_ & (goFixedVertLine | goVertLine)) ? 1 : 0;
}

int TDrawGrid::LineHeight() const
{
    return (options_ & (goFixedHorzLine | goHorzLine)) ? 1 : 0;
}

void TDrawGrid::SetColCount(int count)
{
    count = std::max(0, count);
    if (count == ColCount())
        return;
    // New columns get defaultColWidth_; shrinking drops the trailing widths.
    colWidths_.resize(count, defaultColWidth_);
    Invalidate();
}

void TDrawGrid::SetRowCount(int count)
{
    count = std::max(0, count);
    if (count == rowCount_)
        return;
    rowCount_ = count;
    // max is applied last, so row_ never goes below fixedRows_. Example: 10 rows cut to 3 with row
    // 8 and 1 fixed row gives row 2.
    row_ = std::max(fixedRows_, std::min(row_, rowCount_ - 1));
    topRow_ = std::max(fixedRows_, std::min(topRow_, MaxTopRow()));
    UpdateScrollBar();
    Invalidate();
}

void TDrawGrid::SetFixedCols(int count)
{
    fixedCols_ = std::max(0, count);
    Invalidate();
}

void TDrawGrid::SetFixedRows(int count)
{
    fixedRows_ = std::max(0, count);
    // The current row is only raised to the first scrolling row here, not checked against the row
    // count.
    row_ = std::max(row_, fixedRows_);
    topRow_ = std::max(fixedRows_, std::min(topRow_, MaxTopRow()));
    UpdateScrollBar();
    Invalidate();
}

void TDrawGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = std::max(0, width);
    // Overwrites every width set through SetColWidths.
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    Invalidate();
}

void TDrawGrid::SetDefaultRowHeight(int height)
{
    // At least 1 so RowPitch is never zero; VisibleRowCount, MouseToCell and Paint divide by it.
    rowHeight_ = std::max(1, height);
    topRow_ = std::max(fixedRows_, std::min(topRow_, MaxTopRow()));
    UpdateScrollBar();
    Invalidate();
}

int TDrawGrid::ColWidths(int col) const
{
    return col >= 0 && col < ColCount() ? colWidths_[col] : 0;
}

void TDrawGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    colWidths_[col] = std::max(0, width);
    Invalidate();
}

void TDrawGrid::SetOptions(TGridOptions options)
{
    // The line options change RowPitch, so the top row and the bar are recomputed.
    options_ = options;
    topRow_ = std::max(fixedRows_, std::min(topRow_, MaxTopRow()));
    UpdateScrollBar();
    Invalidate();
}

void TDrawGrid::SetScrollBars(TScrollStyle value)
{
    if (value == scrollBars_)
        return;
    scrollBars_ = value;
    UpdateStyles();
    UpdateScrollBar();
}

int TDrawGrid::VisibleRowCount() const
{
    // Only whole rows count. Example: client height 130, one fixed row, height 24 plus a line
    // gives pitch 25, so (130-25)/25 = 4.
    return std::max(0, (ClientHeight() - FixedHeight()) / RowPitch());
}

int TDrawGrid::MaxTopRow() const
{
    // The top row that puts the last row at the bottom: 20 rows with 4 visible gives 16. max(1,
    // ...) keeps one row scrollable when none fit.
    return std::max(fixedRows_, rowCount_ - std::max(1, VisibleRowCount()));
}

void TDrawGrid::SetRow(int row)
{
    // Both the old and new rows are repainted because selection is drawn per row. Then the view
    // scrolls as little as possible: with top 1, 4 visible and row 7, ScrollTo(4) shows rows 4 to
    // 7.
    row = std::max(fixedRows_, std::min(row, rowCount_ - 1));
    if (row != row_) {
        InvalidateRow(row_);
        row_ = row;
        InvalidateRow(row_);
    }
    if (row_ < topRow_)
        ScrollTo(row_);
    else if (row_ >= topRow_ + std::max(1, VisibleRowCount()))
        ScrollTo(row_ - std::max(1, VisibleRowCount()) + 1);
}

void TDrawGrid::SetTopRow(int row)
{
    ScrollTo(row);
}

void TDrawGrid::ScrollTo(int topRow)
{
    // Every scroll path goes through this clamp. Only the area under the fixed rows is
    // invalidated, since the fixed rows do not move, and FALSE skips erasing because Paint fills
    // it.
    topRow = std::max(fixedRows_, std::min(topRow, MaxTopRow()));
    if (topRow == topRow_)
        return;
    topRow_ = topRow;
    UpdateScrollBar();
    if (HandleAllocated()) {
        RECT scrolling{0, FixedHeight(), ClientWidth(), ClientHeight()};
        InvalidateRect(Handle(), &scrolling, FALSE);
    }
}

void TDrawGrid::UpdateScrollBar()
{
    // Setting the bar's range would show it on a window made without one.
    if (!HandleAllocated() || !HasScrollBar())
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The bar counts scrolling rows only, so positions are topRow_ minus fixedRows_. Example: 20
    // rows with 1 fixed gives nMax 18 and page 4; Windows caps the position at 18-4+1 = 15, which
    // is top row 16, equal to MaxTopRow.
    info.nMax = std::max(0, rowCount_ - fixedRows_ - 1);
    info.nPage = static_cast<UINT>(VisibleRowCount());
    info.nPos = topRow_ - fixedRows_;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void TDrawGrid::OnScroll(WORD code)
{
    const int page = std::max(1, VisibleRowCount());
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    switch (code) {
    case SB_LINEUP: ScrollTo(topRow_ - 1); break;
    case SB_LINEDOWN: ScrollTo(topRow_ + 1); break;
    case SB_PAGEUP: ScrollTo(topRow_ - page); break;
    case SB_PAGEDOWN: ScrollTo(topRow_ + page); break;
    case SB_TOP: ScrollTo(fixedRows_); break;
    case SB_BOTTOM: ScrollTo(MaxTopRow()); break;
    case SB_THUMBTRACK:
        // Without thumb tracking, the drag is ignored until SB_THUMBPOSITION arrives.
        if (!(options_ & goThumbTracking))
            break;
        // The position is read as nTrackPos from GetScrollInfo instead of from the message's
        // 16-bit word.
        GetScrollInfo(Handle(), SB_VERT, &info);
        ScrollTo(fixedRows_ + info.nTrackPos);
        break;
    case SB_THUMBPOSITION:
        GetScrollInfo(Handle(), SB_VERT, &info);
        ScrollTo(fixedRows_ + info.nTrackPos);
        break;
    default: break;
    }
}

int TDrawGrid::RowTop(int row) const
{
    if (row < fixedRows_)
        return row * RowPitch();
    // Scrolling rows are measured from topRow_, so a row above it would land over the fixed rows;
    // callers exclude such rows.
    return FixedHeight() + (row - topRow_) * RowPitch();
}

int TDrawGrid::ColLeft(int col) const
{
    int x = 0;
    // Each earlier column adds its width and the line after it; a col past the end gives the total
    // width.
    for (int c = 0; c < col && c < ColCount(); ++c)
        x += colWidths_[c] + LineWidth();
    return x;
}

// A point on the line after a column belongs to that column. Rows: y = 60 with pitch 25, fixed
// height 25 and top row 3 gives 3 + 35/25 = 4.
void TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    col = -1;
    row = -1;
    if (x >= 0) {
        int left = 0;
        for (int c = 0; c < ColCount(); ++c) {
            left += colWidths_[c] + LineWidth();
            if (x < left) {
                col = c;
                break;
            }
        }
    }
    if (y < 0)
        return;
    const int r = y < FixedHeight() ? y / RowPitch() : topRow_ + (y - FixedHeight()) / RowPitch();
    if (r < rowCount_)
        row = r;
}

TRect TDrawGrid::CellRect(int col, int row) const
{
    // Only rows scrolled above the top are excluded; rows below the client area still get a
    // rectangle, lying outside it.
    if (col < 0 || col >= ColCount() || row < 0 || row >= rowCount_ || (row >= fixedRows_ && row < topRow_))
        return TRect();
    const int left = ColLeft(col), top = RowTop(row);
    return TRect(left, top, left + colWidths_[col], top + rowHeight_);
}

void TDrawGrid::InvalidateRow(int row)
{
    if (!HandleAllocated() || row < 0 || row >= rowCount_ || (row >= fixedRows_ && row < topRow_))
        return;
    // The whole client width, with the line under the row included.
    RECT r{0, RowTop(row), ClientWidth(), RowTop(row) + RowPitch()};
    InvalidateRect(Handle(), &r, FALSE);
}

void TDrawGrid::InvalidateCell(int col, int row)
{
    const TRect cell = CellRect(col, row);
    if (!HandleAllocated() || cell.right <= cell.left || cell.bottom <= cell.top)
        return;
    InvalidateRect(Handle(), &cell, FALSE);
}

void TDrawGrid::Resize()
{
    // A taller window can lower MaxTopRow, so topRow_ is pulled back. Example: with 20 rows, going
    // from 4 to 8 visible rows moves a top row of 16 to 12.
    topRow_ = std::max(fixedRows_, std::min(topRow_, MaxTopRow()));
    UpdateScrollBar();
    TCustomControl::Resize();
}

void TDrawGrid::Paint()
{
    HDC dc = Canvas()->Handle();
    TRect clip;
    GetClipBox(dc, &clip);
    // Filling the whole clip box first colours the area past the last column and row. The font is
    // then selected once for all cells.
    fill_.SetColor(EffectiveColor());
    ::FillRect(dc, &clip, fill_.Handle());
    TSelected font(dc, Font()->Handle());

    for (int row = 0; row < fixedRows_ && row < rowCount_; ++row)
        PaintRow(dc, row, clip);
    // The scrolling rows from the first that reaches into the painted area.
    const int skipped = std::max(0, static_cast<int>(clip.top) - FixedHeight()) / RowPitch();
    // Starts at the first scrolling row touching the clip: clip.top 110, fixed height 25 and pitch
    // 25 skip 3 rows.
    for (int row = topRow_ + skipped; row < rowCount_ && RowTop(row) < clip.bottom; ++row)
        PaintRow(dc, row, clip);
}

void TDrawGrid::PaintRow(HDC dc, int row, const TRect& clip)
{
    const int top = RowTop(row);
    // The column loop stops at clip.right, and cells wholly left of clip.left are skipped.
    if (top + RowPitch() <= clip.top)
        return;
    int left = 0;
    for (int col = 0; col < ColCount() && left < clip.right; ++col) {
        const TRect rect(left, top, left + colWidths_[col], top + rowHeight_);
        left = rect.right + LineWidth();
        if (rect.right + LineWidth() <= clip.left)
            continue;
        const bool fixed = row < fixedRows_ || col < fixedCols_;
        // Selection shows only with goRowSelect. gdFocused depends on focus, which is why Dispatch
        // repaints row_ on focus changes.
        const bool selected = !fixed && row == row_ && (options_ & goRowSelect);
        TGridDrawState state = fixed ? gdFixed : 0;
        if (selected)
            state |= Focused() ? gdSelected | gdFocused : gdSelected;
        DrawCell(col, row, rect, state);
        // The lines after the cell: to its right and under it.
        lines_.SetColor(fixed ? clBtnShadow : clSilver);
        const bool vert = (options_ & (fixed ? goFixedVertLine : goVertLine)) != 0;
        const bool horz = (options_ & (fixed ? goFixedHorzLine : goHorzLine)) != 0;
        if (vert && LineWidth()) {
            RECT r{rect.right, rect.top, rect.right + 1, rect.bottom + LineHeight()};
            ::FillRect(dc, &r, lines_.Handle());
        }
        if (horz && LineHeight()) {
            // The lower line extends by LineWidth so it also fills the crossing with the vertical
            // line.
            RECT r{rect.left, rect.bottom, rect.right + LineWidth(), rect.bottom + 1};
            ::FillRect(dc, &r, lines_.Handle());
        }
    }
}

void TDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state)
{
    HDC dc = Canvas()->Handle();
    TColor text = Font()->Color();
    // Fixed takes precedence over selected, and both replace the font's colour with a system text
    // colour.
    if (state & gdFixed) {
        fill_.SetColor(clBtnFace);
        ::FillRect(dc, &rect, fill_.Handle());
        TRect edge = rect;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
        text = clBtnText;
    } else if (state & gdSelected) {
        fill_.SetColor(clHighlight);
        ::FillRect(dc, &rect, fill_.Handle());
        text = clHighlightText;
    } else {
        fill_.SetColor(EffectiveColor());
        ::FillRect(dc, &rect, fill_.Handle());
    }
    SetTextColor(dc, ColorToRGB(text));
    SetBkMode(dc, TRANSPARENT);
    // What the owner draws stays in the cell.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    try {
        OnDrawCell(this, col, row, rect, state);
    } catch (...) {
        RestoreDC(dc, saved);
        throw;
    }
    RestoreDC(dc, saved);
}

int TDrawGrid::DividerAt(int x, int y) const
{
    // Only within the band of the fixed rows. The loop does not stop at a match, so where dividers
    // lie within reach of each other the later column wins. Example: a width-64 first column is
    // hit for x from 62 to 66.
    if (!(options_ & goColSizing) || y < 0 || y >= FixedHeight())
        return -1;
    int divider = -1;
    for (int col = 0; col < ColCount(); ++col) {
        const int right = ColLeft(col) + colWidths_[col];
        if (x >= right - DividerReach && x <= right + DividerReach)
            divider = col;
    }
    return divider;
}

void TDrawGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The grid takes focus first. A left press either starts sizing or picks a row; presses on
    // fixed rows and outside every row (-1) leave the row unchanged.
    if (CanFocus() && !Focused())
        SetFocus();
    if (button == mbLeft) {
        sizingCol_ = DividerAt(x, y);
        if (sizingCol_ >= 0) {
            sizingStartX_ = x;
            sizingStartWidth_ = colWidths_[sizingCol_];
        } else {
            int col = -1, row = -1;
            MouseToCell(x, y, col, row);
            if (row >= fixedRows_)
                SetRow(row);
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TDrawGrid::MouseMove(TShiftState shift, int x, int y)
{
    if (sizingCol_ >= 0 && shift.Contains(ssLeft))
        SetColWidths(sizingCol_, sizingStartWidth_ + x - sizingStartX_);
    TCustomControl::MouseMove(shift, x, y);
}

void TDrawGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // The end of a divider's drag is no click on a title.
    if (button == mbLeft && sizingCol_ >= 0) {
        // Returning skips the base handler for the end of the drag.
        sizingCol_ = -1;
        return;
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TDrawGrid::KeyDown(WORD& key, TShiftState shift)
{
    // The base handler runs first. SetRow clamps each move, and the key is passed on unchanged.
    TCustomControl::KeyDown(key, shift);
    const int page = std::max(1, VisibleRowCount());
    switch (key) {
    case VK_UP: SetRow(row_ - 1); break;
    case VK_DOWN: SetRow(row_ + 1); break;
    case VK_PRIOR: SetRow(row_ - page); break;
    case VK_NEXT: SetRow(row_ + page); break;
    case VK_HOME: SetRow(fixedRows_); break;
    case VK_END: SetRow(rowCount_ - 1); break;
    default: break;
    }
}

void TDrawGrid::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Paint covers the whole area.
        Message.Result = 1;
        return;
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_VSCROLL:
        // A zero LParam means the window's own bar; messages from a scroll bar control go to the
        // base.
        if (Message.LParam == 0) {
            OnScroll(LOWORD(Message.WParam));
            Message.Result = 0;
            return;
        }
        break;
    case WM_MOUSEWHEEL:
        // A positive delta scrolls up: 120 moves the top row up 3.
        ScrollTo(topRow_ - GET_WHEEL_DELTA_WPARAM(Message.WParam) * WheelRows / WHEEL_DELTA);
        Message.Result = 0;
        return;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(Message.WParam) == Handle() && LOWORD(Message.LParam) == HTCLIENT) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(Handle(), &p);
            // The sizing cursor stays during a drag even when the mouse has left the divider.
            if (sizingCol_ >= 0 || DividerAt(p.x, p.y) >= 0) {
                ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
                Message.Result = TRUE;
                return;
            }
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // gdFocused changes with focus, so the current row is redrawn.
        InvalidateRow(row_);
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}
