/*
 * Runs an owner-drawn text grid together with a separate header window. The constructor creates
 * the header as a sibling window and connects its events to the grid's handlers. Columns are
 * header sections, and their widths come from the layout text. Each row is a vector with one cell
 * per section. Painting walks the rows from m_TopRow that fit the client height, draws each cell
 * in its section's horizontal span, then draws the vertical grid lines. The scroll bar's position
 * is the top row. Mouse down picks the hot cell through CellFromPoint and reports it through
 * OnCellSelect. Dispatch reserves the header's height at the top of the non-client area and
 * swallows keyboard messages.
 */
#include "TGridTbl/TGridTbl.h"

#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TCanvasTbl/DrawTextFitted.h"
#include "bcbAnsiString/StrUtils.h"

namespace {

// Fill drawn under the text of the hot cell.
const COLORREF HotCellColor = RGB(0x30, 0x6E, 0xA2);
// Suffix passed to DrawTextFitted for every cell and every header caption.
const char* const FitSuffix = "...";

// A negative lfHeight asks GDI for a character height of 8 rather than a cell height. A weight of
// 0 leaves the weight to GDI's default, and lstrcpynA cuts the face name to fit LF_FACESIZE.
HFONT CreateCellFont(LONG weight = 0)
{
    LOGFONTA font{};
    font.lfHeight = -8;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    return ::CreateFontIndirectA(&font);
}

}

// The first parameter is unused. The header's owner component is the grid, but its parent is the
// grid's own owner window, so it is a sibling that PlaceHeader positions by hand.
TGridTbl::TGridTbl(TComponent*, TWinControl* owner) : TScrollWinTbl(owner)
{
    m_Header = new THeaderControlTbl(this);
    m_Header->SetParent(owner);
    m_Header->SetStyle(hsFlat);
    m_Header->SetAlign(alNone);
    m_Header->SetFullDrag(false);
    // A dragged section re-runs the layout through HeaderResized and then repaints the grid.
    m_Header->OnSectionResize = TSectionNotifyEvent(this, &TGridTbl::SectionResized);
    m_Header->OnDrawSection = THeaderDrawSectionEvent(this, &TGridTbl::DrawHeaderSection);
    m_Header->OnResize = TNotifyEvent(this, &TGridTbl::HeaderResized);
    // The header is a sibling window: its parent may free it before the grid does.
    m_Header->OnDestroying = TClosure<THeaderControlTbl*>(this, &TGridTbl::HeaderDestroying);
    // Mouse up and mouse move go to empty handlers, so only mouse down changes the selection.
    OnMouseDown = TMouseEvent(this, &TGridTbl::GridMouseDown);
    OnMouseUp = TMouseEvent(this, &TGridTbl::IgnoreMouse);
    OnMouseMove = TMouseMoveEvent(this, &TGridTbl::IgnoreMouseMove);
    // Every scroll position passes through ScrollChanging, which keeps m_TopRow in step with the
    // bar.
    ScrollBar->OnChanging = TScrollChangingEvent(this, &TGridTbl::ScrollChanging);
}

TGridTbl::~TGridTbl()
{
    // m_Header is null once its parent has freed it (HeaderDestroying). Otherwise the closure is
    // cleared first, so deleting the header here does not call back into the grid being destroyed.
    if (m_Header) {
        m_Header->OnDestroying = nullptr;
        delete m_Header;
    }
}

// The skin struct is copied, so the caller's struct need not outlive the call, but the header
// image it points to must. The cell font is made again on every call, and the header takes the
// image's piece height. The frame, size and painting are then redone.
void TGridTbl::SetSkin(const TGridSkin* skin)
{
    m_Skin = *skin;
    m_CellFont.Reset(CreateCellFont());
    if (m_Skin.HeaderImage)
        m_Header->SetHeight(m_Skin.HeaderImage->GetPieceSize().cy);
    UpdateFrame(this);
    Resize();
    Refresh();
}

// Existing rows get an empty cell here, so every row keeps one cell per section, as AddRow
// assumes.
void TGridTbl::AddColumn(const AnsiString& caption)
{
    THeaderSection* section = m_Header->Sections()->Add();
    section->SetText(caption);
    section->SetStyle(hsOwnerDraw);
    section->SetWidth(24);
    for (TRow& row : m_Rows)
        row.emplace_back();
}

void TGridTbl::SetColumnWidth(int column, int width)
{
    // The index comes from the layout text: a column that does not exist is left alone.
    if (column >= 0 && column < m_Header->Sections()->Count())
        m_Header->Sections()->Items(column)->SetWidth(width);
}

// The last section is stretched from its left edge to the header's right edge. Example: in a
// 300-wide header with the last section starting at 220, that section becomes 80 wide.
void TGridTbl::FillLastColumn()
{
    const int count = m_Header->Sections()->Count();
    if (count == 0)
        return;
    THeaderSection* last = m_Header->Sections()->Items(count - 1);
    last->SetWidth(m_Header->Width() - last->Left());
}

// Example with a 400-wide header and layout "0:50 25% 3:10%": column 0 gets 50, column 1 gets
// 25*400/100 = 100, and column 3 gets 40. Column 2 keeps its width, then the last column is
// stretched.
void TGridTbl::SetColumns(const AnsiString& layout)
{
    // Without a header the layout is not even stored.
    if (!m_Header)
        return;
    m_Layout = layout;
    // The layout is parsed from a copy, because CutFirst consumes rest and m_Layout must stay
    // whole for HeaderResized to apply again.
    bcbAnsiString rest = m_Layout;
    // A word with "index:" sets the column explicitly. A word without one goes to the column after
    // the previous word's.
    int column = 0;
    const int headerWidth = m_Header->Width();
    while (!rest.IsEmpty()) {
        bcbAnsiString word = CutFirst(rest, " ");
        if (word.IsEmpty())
            continue;
        bcbAnsiString widthText = word;
        if (FindFirst(word, ":") >= 0)
            column = TextToInt(CutFirst(widthText, ":"));
        int width = TextToInt(widthText);
        if (!widthText.IsEmpty() && widthText[widthText.Length() - 1] == '%')
            width = width * headerWidth / 100;
        SetColumnWidth(column, width);
        ++column;
    }
    FillLastColumn();
}

// The increment comes before UpdateScrollRange, which reads m_RowCount. The number in the first
// cell is the new count, so the third row reads "3.".
void TGridTbl::AddRow()
{
    m_Rows.emplace_back(m_Header->Sections()->Count());
    ++m_RowCount;
    UpdateScrollRange();
    // In a grid with no columns the row has no cells, so it gets no number.
    if (!m_Rows.back().empty())
        m_Rows.back()[0].Text = IntToStr(m_RowCount) + ".";
    Refresh();
}

// Filling a row's cells column by column builds that row. Asking for a column whose cell in the
// last row already has text starts a new row. The returned references point into m_Rows, so a
// later AddRow or AddColumn that grows the vectors can leave them dangling.
TGridCellRef TGridTbl::CellForColumn(const AnsiString& caption)
{
    const int column = FindSection(m_Header, caption);
    if (column < 0)
        throw EGridIndexOutOfRange();
    if (m_Rows.empty() || !m_Rows.back()[column].Text.IsEmpty())
        AddRow();
    GridTbl::TGridItem& cell = m_Rows.back()[column];
    return TGridCellRef{cell.Text, cell.Bold, cell.Alignment, this};
}

// The top row and the hot cell are reset along with the rows, so no index points past the empty
// grid.
void TGridTbl::Clear()
{
    m_Rows.clear();
    m_RowCount = 0;
    m_TopRow = 0;
    m_HotColumn = -1;
    m_HotRow = -1;
    UpdateScrollRange();
    Refresh();
}

// Valid indexes are 0 to m_RowCount - 1; anything else throws.
TGridTbl::TRow& TGridTbl::GetRow(int n)
{
    if (n < 0 || n >= m_RowCount)
        throw EGridIndexOutOfRange();
    return m_Rows[n];
}

void TGridTbl::Refresh()
{
    Invalidate();
}

// Example: a client 100 high with 16-pixel rows fits 6 rows. With 10 rows the bar runs from 0 to
// 4, so at most 4 rows can scroll off the top. The position is pulled back when the range shrinks,
// for instance after the client grows.
void TGridTbl::UpdateScrollRange()
{
    const int visible = ClientHeight() / m_RowHeight;
    if (visible < m_RowCount) {
        ScrollBar->Max = m_RowCount - visible;
        if (ScrollBar->Position > ScrollBar->Max)
            ScrollBar->Position = ScrollBar->Max;
    } else {
        ScrollBar->Max = 0;
        ScrollBar->Position = 0;
    }
    ScrollBar->Invalidate();
}

// Every change is allowed, and the proposed position becomes the top row at once.
void TGridTbl::ScrollChanging(int position, bool& allow)
{
    allow = true;
    m_TopRow = position;
    Invalidate();
}

// The point's x must lie strictly inside a section. A point on a boundary between sections, or
// right of all of them, throws. The section edges are compared directly with the client x.
POINT TGridTbl::CellFromPoint(int x, int y)
{
    // Example: with 16-pixel rows and top row 5, y = 40 gives row 40/16 + 5 = 7.
    const int row = y / m_RowHeight + m_TopRow;
    if (row >= m_RowCount)
        throw EGridIndexOutOfRange();
    // Errors while reading the sections are swallowed and end in the same out-of-range throw.
    try {
        for (int i = 0; i < m_Header->Sections()->Count(); ++i) {
            const THeaderSection* section = m_Header->Sections()->Items(i);
            if (section->Left() < x && x < section->Right())
                return POINT{i, row};
        }
    } catch (...) {
    }
    throw EGridIndexOutOfRange();
}

// A click off the cells ends in the catch and is ignored, as is a click on the cell that is
// already hot. OnCellSelect gets (row, column), the reverse of POINT's (x, y). An exception from
// the handler is swallowed as well.
void TGridTbl::GridMouseDown(TObject*, TMouseButton, TShiftState, int x, int y)
{
    try {
        const POINT cell = CellFromPoint(x, y);
        if (cell.x == m_HotColumn && cell.y == m_HotRow)
            return;
        m_HotColumn = cell.x;
        m_HotRow = cell.y;
        if (OnCellSelect)
            OnCellSelect(cell.y, cell.x);
        Invalidate();
    } catch (...) {
    }
}

// A section drag re-applies the layout text, so columns that the layout names get their widths
// back and the last column fills the rest again.
void TGridTbl::SectionResized(THeaderControl* sender, THeaderSection*)
{
    if (m_Header->OnResize)
        m_Header->OnResize(m_Header);
    Refresh();
}

// Nothing is laid out before the first column exists.
void TGridTbl::HeaderResized(TObject*)
{
    if (!m_Header || m_Header->Sections()->Count() == 0)
        return;
    SetColumns(m_Layout);
}

// Returns the size of one frame side in the panel skin, or 0 without a border or when that side is
// not flagged. vertical picks the piece height, as used for the top and bottom sides.
int TGridTbl::BorderSide(BYTE side, bool vertical) const
{
    const TBorder* border = GetSkin().Border;
    if (!border || !(border->Sides & side))
        return 0;
    return vertical ? border->PieceHeight : border->PieceWidth;
}

// Places the header in the parent's coordinates over the grid's top edge. It sits below the top
// border piece, inside the left and right pieces, and is narrowed by the width of a visible scroll
// bar.
void TGridTbl::PlaceHeader()
{
    if (!m_Header)
        return;
    const int left = BorderSide(TBorder::SideLeft, false);
    const int right = BorderSide(TBorder::SideRight, false);
    const int bar = ScrollBar && ScrollBar->Visible() ? ScrollBar->Width() : 0;
    m_Header->SetBounds(Left() + left, Top() + BorderSide(TBorder::SideTop, true), Width() - left - right - bar,
                        m_Header->Height());
    // Kept above the grid, whose frame it covers.
    ::SetWindowPos(m_Header->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TGridTbl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        TScrollWinTbl::Dispatch(message);
        // The header follows the grid's new size.
        PlaceHeader();
        return;
    case WM_NCCALCSIZE:
        TScrollWinTbl::Dispatch(message);
        if (m_Header) {
            // The top of the client rectangle computed by the base class is moved down by the
            // header's height, so rows are never drawn under the header.
            reinterpret_cast<RECT*>(message.LParam)->top += m_Header->Height();
            message.Result = 0;
        }
        return;
    case WM_SETFOCUS:
    // Repaints so that the hot cell's focus rectangle appears or goes with the focus.
    case WM_KILLFOCUS:
        TScrollWinTbl::Dispatch(message);
        Invalidate();
        return;
    // A click gives the grid the focus, which DrawCell needs before it draws a focus rectangle.
    case WM_MOUSEACTIVATE:
        ::SetFocus(Handle());
        message.Result = MA_ACTIVATE;
        return;
    case WM_ACTIVATE:
        message.Result = 0;
        return;
    // Keyboard and app-command messages stop here and never reach the base class.
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_APPCOMMAND:
        return;
    }
    TScrollWinTbl::Dispatch(message);
}

// lastShown is one row past those that fit, so a partly visible row at the bottom is drawn too.
// Example: a client 100 high with 16-pixel rows and top row 2 draws rows 2 to 8, and row 8 shows 4
// pixels.
void TGridTbl::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TScrollWinTbl::Paint(sender, canvas, rect);
    if (!m_Header)
        return;
    const TRect client = ClientRect();
    THeaderSections& sections = *m_Header->Sections();
    const int lastShown = m_TopRow + client.Height() / m_RowHeight;
    int y = client.top;
    for (int row = m_TopRow; row < m_RowCount && row <= lastShown; ++row, y += m_RowHeight) {
        int x = 0;
        for (int column = 0; column < sections.Count(); ++column) {
            const int width = sections[column]->Width();
            // Each cell is inset one pixel on its left and top; its right edge is the next
            // column's grid line.
            TRect cell(x + 1, y + 1, x + width, y + m_RowHeight);
            DrawCell(canvas, &cell, column, row);
            x += width;
        }
    }
    canvas->SetPenColor(m_Skin.GridLineColor);
    // Lines are drawn only between columns, never after the last one.
    if (sections.Count() >= 2) {
        int x = 0;
        for (int column = 0; column < sections.Count() - 1; ++column) {
            x += sections[column]->Width();
            canvas->Line(x, client.top, x, client.bottom);
        }
    }
}

// The hot cell is filled, and it gets a focus rectangle only while the grid window has focus. A
// bold cell gets a bold copy of the cell font, made on each draw and held in boldFont for this
// call.
void TGridTbl::DrawCell(TCanvasTbl* canvas, TRect* rect, int column, int row)
{
    if (column == m_HotColumn && row == m_HotRow) {
        GdiScope::FillSolid(canvas->GetHandle(), *rect, HotCellColor);
        if (::GetFocus() == Handle())
            canvas->DrawFocusRect(rect);
    }
    const GridTbl::TGridItem& cell = m_Rows[row][column];
    GdiScope::TObject boldFont;
    HFONT font = static_cast<HFONT>(m_CellFont.Get());
    if (cell.Bold && font) {
        LOGFONTA description{};
        ::GetObjectA(font, sizeof description, &description);
        description.lfWeight = FW_BOLD;
        boldFont.Reset(::CreateFontIndirectA(&description));
        font = static_cast<HFONT>(boldFont.Get());
    }
    // Without a cell font the canvas's current font is used, and nothing is restored afterwards.
    HGDIOBJ oldFont = font ? canvas->SelectObject(font) : nullptr;
    DrawTextFitted(canvas, rect, bcbAnsiString(cell.Text), cell.Alignment, bcbAnsiString(FitSuffix));
    if (oldFont)
        canvas->SelectObject(oldFont);
}

// The image holds three pieces of equal size side by side: left cap, middle and right cap. A
// section gets the caps at both ends and the middle piece in between. Example with 10-pixel pieces
// and an 80-wide section: caps at 0 to 10 and 70 to 80, with the middle piece over the 60 pixels
// between. rect starts at x = 0, so the section's left is added here.
void TGridTbl::DrawHeaderSection(THeaderControlTbl* sender, THeaderSection* section, bool, TRect* rect)
{
    // A header painted before the skin is set has no picture to draw from.
    TImageDup* image = m_Skin.HeaderImage;
    if (!image)
        return;
    const SIZE piece = image->GetPieceSize();
    const int w = piece.cx;
    const int h = piece.cy;
    // The header takes the piece height, and the grid repaints to match.
    if (m_Header->Height() != h) {
        m_Header->SetHeight(h);
        Invalidate();
    }
    // Draws through a window DC of the header rather than the DC that the header's WM_PAINT began.
    GdiScope::TWindowDC dc(m_Header->Handle());
    const int left = section->Left();
    TBackground tile;
    tile.SetBitmap(image->GetBitmap(), 0);
    tile.SetSourceRect(0, 0, w, h);
    tile.Draw(dc.Get(), left, rect->top, w, h);
    tile.SetSourceRect(w, 0, w, h);
    tile.Draw(dc.Get(), left + w, rect->top, rect->Width() - 2 * w, h);
    tile.SetSourceRect(2 * w, 0, w, h);
    tile.Draw(dc.Get(), left + rect->Width() - w, rect->top, w, h);

    TCanvasTbl canvas(dc.Get());
    HGDIOBJ oldFont = canvas.SelectObject(m_Header->Font()->Handle());
    canvas.SetTextColor(m_Skin.HeaderTextColor);
    // The caption is centred one pixel inside the section's edges.
    TRect text(left + 1, rect->top + 1, section->Right() - 1, rect->bottom - 1);
    DrawTextFitted(&canvas, &text, bcbAnsiString(section->Text()), GridTbl::caCenter, bcbAnsiString(FitSuffix));
    // Selects the previous font back into the window DC before it goes.
    canvas.SelectObject(oldFont);
}
