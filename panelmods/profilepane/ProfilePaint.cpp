// The profile page's drawing: the table, the comment's frame and the owner-drawn controls.
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "PageDrawing/TRectHelpers.h"
#include "TProfilePage.h"

namespace {

// One vertically centred line per rectangle.
const UINT LineFormat = DT_SINGLELINE | DT_VCENTER;
// The rows stand as far apart as the form's controls over them, whatever the font's height.
const int RowHeight = 18;

// Objects selected into a DC for one drawing step, put back when it ends.
class TSelected {
public:
    explicit TSelected(HDC dc) : m_DC(dc) {}
    ~TSelected()
    {
        // Restored in reverse order, so the DC gets back exactly the objects it had before the
        // first Select.
        for (int i = m_Count - 1; i >= 0; --i)
            SelectObject(m_DC, m_Saved[i]);
    }
    TSelected(const TSelected&) = delete;
    TSelected& operator=(const TSelected&) = delete;

    void Select(HGDIOBJ object)
    {
        // A null object, or one past the eighth, is not selected at all, so it has nothing to
        // restore.
        if (!object || m_Count == MaxSaved)
            return;
        m_Saved[m_Count++] = SelectObject(m_DC, object);
    }

private:
    static constexpr int MaxSaved = 8;
    HDC m_DC;
    HGDIOBJ m_Saved[MaxSaved] = {};
    int m_Count = 0;
};

// The control's screen rectangle mapped into the parent's client coordinates. Both corners are
// moved as two points.
RECT ClientRectOf(HWND control, HWND parent)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The rectangle is passed by value, so DrawTextA cannot move the caller's.
void DrawLine(HDC dc, const str::IString& text, RECT rect, UINT format)
{
    DrawTextA(dc, text.CStr(), text.Length(), &rect, format);
}

}

// Example for a client 320 wide: the band becomes 1..319 across and 3..27 down, and the gradient
// fills its lower half from y 15. The table spans 6..312 across with bottom 28, so the first label
// row is 12..312 by 28..46. For another player's profile in mode 0, the table is drawn first and
// moves label below it, and the comment follows under it.
void TProfilePage::Paint()
{
    GdiScope::TPaintCycle cycle(m_Window);
    const HDC dc = cycle.Begin();
    if (!dc)
        return;
    RECT client{};
    GetClientRect(m_Window, &client);
    TSelected selected(dc);
    TCanvasTbl canvas(dc);
    SetBkMode(dc, TRANSPARENT);
    selected.Select(m_PageBrush.Get());
    selected.Select(m_BorderPen.Get());
    canvas.Rectangle(0, 0, TRectHelpers::Width(client), TRectHelpers::Height(client));

    RECT band = client;
    TRectHelpers::Inflate(band, -3, -3);
    band.bottom = band.top + 24;
    TRectHelpers::Inflate(band, 2, 0);
    FillRect(dc, &band, static_cast<HBRUSH>(m_BandBrush.Get()));
    TRect gradient(band);
    gradient.top += 12;
    canvas.DrawGradient(&gradient);
    canvas.Line(band.left, band.top, band.right, band.top);
    canvas.Line(band.left, band.bottom, band.right, band.bottom);
    RECT title = band;
    title.left += 8;
    DrawLine(dc, stdString("Общая информация о игроке"), title, LineFormat);

    RECT table = band;
    TRectHelpers::Inflate(table, -4, 0);
    TRectHelpers::Offset(table, 1, 1);
    selected.Select(m_PageFont.Get());
    selected.Select(m_GridPen.Get());
    table.right -= 4;
    RECT label{table.left + 6, table.bottom, table.right, table.bottom + RowHeight};
    if (m_Mode == 0)
        PaintTable(dc, label, table);
    if (m_Mode == 1 || !m_OwnProfile)
        PaintComment(dc, label);
}

// The listed rows from label.top down; label ends below the last.
void TProfilePage::PaintTable(HDC dc, RECT& label, const RECT& table)
{
    TCanvasTbl canvas(dc);
    // Every row is as high as label, which is RowHeight.
    const int lineHeight = TRectHelpers::Height(label);
    const int half = (table.right - table.left) / 2;
    RECT value = label;
    // Example with table 6..312: half is 153, so the values start at 163, 4 pixels right of the
    // column line at 159.
    value.left = table.right - half + 4;
    // The pane is filled for every listed row, but a row whose label is hidden is skipped below
    // and does not advance label.
    RECT pane{table.left, table.bottom, table.right,
              table.bottom + lineHeight * static_cast<int>(m_Rows.Visible().size())};
    FillRect(dc, &pane, static_cast<HBRUSH>(m_PaneBrush.Get()));
    const HGDIOBJ guiFont = GetStockObject(DEFAULT_GUI_FONT);
    for (TUserInfoFlds row : m_Rows.Visible()) {
        const CStringAttrRect& name = m_Rows.Cell(row, TProfileRows::colLabel);
        if (!name.Visible)
            continue;
        canvas.Line(table.left, label.top, table.right, label.top);
        SetTextColor(dc, name.Colour);
        RECT indented = label;
        TRectHelpers::Offset(indented, name.Indent, 0);
        DrawLine(dc, name.Text, indented, LineFormat);
        // Labels use the page font and values the GUI font. The page font is put back after each
        // value.
        const HGDIOBJ pageFont = SelectObject(dc, guiFont);
        CStringAttrRect& cell = m_Rows.Cell(row, TProfileRows::colValue);
        DrawLine(dc, cell.Text, value, LineFormat);
        SelectObject(dc, pageFont);
        // Each value cell keeps the rectangle it was drawn in, 3 pixels wider on the left and 1
        // lower.
        TRectHelpers::Assign(cell.Rect, value);
        cell.Rect.left -= 3;
        cell.Rect.bottom += 1;
        TRectHelpers::Offset(label, 0, lineHeight);
        TRectHelpers::Offset(value, 0, lineHeight);
    }
    canvas.Line(table.left, label.top, table.right, label.top);
    // The left edge, the right edge and the column line run from the table's top down to under the
    // last drawn row.
    for (int x : {table.left, table.right - 1, table.right - half})
        canvas.Line(x, table.bottom, x, label.top);
}

// The comment under its heading: a white field in a frame on the own profile, a grey rim around
// another player's; his not-hear box in a frame too.
void TProfilePage::PaintComment(HDC dc, RECT label)
{
    // The heading stands one pixel lower than a table row would.
    TRectHelpers::Offset(label, 0, 1);
    DrawLine(dc, stdString("Комментарий:"), label, LineFormat);
    const HBRUSH pane = static_cast<HBRUSH>(m_PaneBrush.Get());
    const HBRUSH frame = static_cast<HBRUSH>(m_FrameBrush.Get());
    if (m_Controls[pcComment]) {
        RECT comment = ClientRectOf(m_Controls[pcComment], m_Window);
        // Another player's comment gets a 1-pixel grey rim. The own one gets a 3-pixel
        // pane-coloured margin with a frame.
        TRectHelpers::Inflate(comment, 1, 1);
        if (m_OwnProfile) {
            TRectHelpers::Inflate(comment, 2, 2);
            FillRect(dc, &comment, pane);
            FrameRect(dc, &comment, frame);
        } else {
            FillRect(dc, &comment, frame);
        }
    }
    if (!m_OwnProfile && m_Controls[pcNotHear]) {
        RECT box = ClientRectOf(m_Controls[pcNotHear], m_Window);
        TRectHelpers::Inflate(box, 2, 1);
        // The not-hear frame reaches 2 more pixels above the box than below it.
        box.top -= 2;
        FillRect(dc, &box, pane);
        FrameRect(dc, &box, frame);
    }
}

void TProfilePage::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const HDC dc = item.hDC;
    RECT rect = item.rcItem;
    SetBkMode(dc, TRANSPARENT);
    TSelected selected(dc);
    selected.Select(GetStockObject(DEFAULT_GUI_FONT));
    if (item.CtlType == ODT_BUTTON) {
        selected.Select(m_BandBrush.Get());
        selected.Select(m_BorderPen.Get());
        Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
        // A disabled button gets grey text. A pressed one moves its text one pixel down and right.
        if (item.itemState & ODS_DISABLED)
            SetTextColor(dc, RGB(128, 128, 128));
        else if (item.itemState & ODS_SELECTED)
            TRectHelpers::Offset(rect, 1, 1);
        char text[255] = {};
        // Button texts longer than 254 characters are cut to fit the buffer.
        const int length = static_cast<int>(SendMessageA(item.hwndItem, WM_GETTEXT, 255, reinterpret_cast<LPARAM>(text)));
        DrawTextA(dc, text, length, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        return;
    }
    // The item with the focus is drawn dark blue with white text, and every other item on the pane
    // colour.
    if (item.itemState & ODS_FOCUS) {
        const GdiScope::TObject focused(CreateSolidBrush(RGB(10, 36, 106)));
        FillRect(dc, &rect, static_cast<HBRUSH>(focused.Get()));
        SetTextColor(dc, RGB(255, 255, 255));
    } else {
        FillRect(dc, &rect, static_cast<HBRUSH>(m_PaneBrush.Get()));
    }
    const WPARAM index = item.itemID;
    char text[256] = {};
    // An itemID of -1, an empty box, or a text too long for the buffer gets only the background.
    if (item.itemID == static_cast<UINT>(-1) ||
        SendMessageA(item.hwndItem, CB_GETLBTEXTLEN, index, 0) >= static_cast<LRESULT>(sizeof text))
        return;
    const LRESULT length = SendMessageA(item.hwndItem, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    if (length <= 0)
        return;
    TRectHelpers::Offset(rect, 1, 0);
    DrawTextA(dc, text, static_cast<int>(length), &rect, DT_SINGLELINE);
}
