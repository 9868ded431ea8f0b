/*
 * Adds three things to the base grid: drawing of the status icon, the nick with its role, and the
 * place; mouse handling that selects rows and changes the order; and a nick search. The search box
 * is a Win32 edit, a child of the owner panel, subclassed through two window properties that hold
 * its old procedure and this grid. Characters typed into the grid reach the box through Dispatch.
 * Dispatch shows the box, shrinks the grid's client area on WM_NCCALCSIZE and places the box over
 * the freed strip on WM_SIZE. Each character searches from the first record, Enter searches on
 * from the current row, and Escape or loss of focus hides the box.
 */
#include "UsersGrid/TCurrentUserGrid.h"

#include "Graphics/TCanvasTbl/DrawTextFitted.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "StrResource/TStrResource.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include <algorithm>

namespace {

const char OldProcProp[] = "OldWndProc_";
// The grid the search box reports to.
const char GridProp[] = "UsersGrid_";
const int StatusPresent = 14, StatusAway = 15;
const int SearchTextSize = 1024;
const COLORREF OtherRoleColour = RGB(128, 128, 128), StaffRoleColour = RGB(164, 0, 0);

// The lower case of a letter of code page 1251; other characters as they are.
unsigned char Lower1251(unsigned char c)
{
    // ASCII capitals and 0xC0–0xDF map by adding 32, so 'A' (0x41) becomes 0x61; the switch pairs
    // the remaining capitals with their lower cases.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF))
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x80: return 0x90; // Ђ
    case 0x81: return 0x83; // Ѓ
    case 0x8A: return 0x9A; // Љ
    case 0x8C: return 0x9C; // Њ
    case 0x8D: return 0x9D; // Ќ
    case 0x8E: return 0x9E; // Ћ
    case 0x8F: return 0x9F; // Џ
    case 0xA1: return 0xA2; // Ў
    case 0xA3: return 0xBC; // Ј
    case 0xA5: return 0xB4; // Ґ
    case 0xA8: return 0xB8; // Ё
    case 0xAA: return 0xBA; // Є
    case 0xAF: return 0xBF; // Ї
    case 0xB2: return 0xB3; // І
    case 0xBD: return 0xBE; // Ѕ
    default: return c;
    }
}

// Whether the two agree, lower-cased, over the shorter of their lengths.
bool SameBeginning(const char* nick, int nickLength, const std::string& lowerText)
{
    // Only the shorter length is compared, so an empty text agrees with any nick, and so does a
    // nick that begins the text: text "abc" and nick "Ab" agree over 2 characters.
    const int n = std::min(nickLength, static_cast<int>(lowerText.size()));
    for (int i = 0; i < n; ++i)
        if (Lower1251(static_cast<unsigned char>(nick[i])) != static_cast<unsigned char>(lowerText[i]))
            return false;
    return true;
}

// What of a text a cell can show. Every character is a pixel wide at least, so what lies past
// the cell's width is never drawn; a text of the server may be of any length and is not
// measured beyond that.
bcbAnsiString Showable(const bcbAnsiString& text, const TRect& cell)
{
    // A cell 100 pixels wide keeps at most 102 characters, and a negative width counts as 0.
    const int most = std::max(0, cell.Width()) + 2;
    return text.Length() > most ? text.SubString(0, most) : text;
}

}

TCurrentUserGrid::TCurrentUserGrid(TWinControl* ownerPanel, bool uniqueNicks, TUserList<TUserData>* list,
                                   TCustomImageList* images)
    : TBaseUsersGrid(ownerPanel, uniqueNicks, list, images), m_Present(images, StatusPresent),
      m_Away(images, StatusAway)
{
    // The box is made without WS_VISIBLE; it first shows when a character is typed into the grid.
    m_SearchBox = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 30, 5, 150, 16,
                                  ownerPanel->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!m_SearchBox)
        return;
    SendMessageA(m_SearchBox, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // These properties are set before the procedure is replaced, so SearchEditProc can find the
    // grid and the edit's own procedure from the window alone.
    SetPropA(m_SearchBox, GridProp, this);
    SetPropA(m_SearchBox, OldProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtrA(m_SearchBox, GWLP_WNDPROC)));
    SetWindowLongPtrA(m_SearchBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TCurrentUserGrid::SearchEditProc));
}

// The null check covers a box already destroyed with its panel, since WM_NCDESTROY in
// SearchEditProc nulls m_SearchBox.
TCurrentUserGrid::~TCurrentUserGrid()
{
    // The box forgets this grid as it goes (WM_NCDESTROY).
    if (m_SearchBox)
        DestroyWindow(m_SearchBox);
}

bool TCurrentUserGrid::SearchShown() const
{
    return m_SearchBox && (GetWindowLongPtrA(m_SearchBox, GWL_STYLE) & WS_VISIBLE);
}

int TCurrentUserGrid::SearchBoxHeight() const
{
    RECT r{};
    GetWindowRect(m_SearchBox, &r);
    return r.bottom - r.top;
}

AnsiString TCurrentUserGrid::SearchText() const
{
    // The buffer holds up to 1023 characters and the terminator; the text stays empty when there
    // is no box.
    char text[SearchTextSize] = "";
    if (m_SearchBox)
        GetWindowTextA(m_SearchBox, text, sizeof text);
    return text;
}

void TCurrentUserGrid::ShowSearch(bool show)
{
    if (!m_SearchBox)
        return;
    if (show) {
        // The box is emptied and shown before the frame change below, so WM_NCCALCSIZE sees it
        // visible and leaves the strip for it; the WM_SIZE sent next places it.
        SetWindowTextA(m_SearchBox, "");
        ShowWindow(m_SearchBox, SW_SHOWNA);
        SendMessageA(Handle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(ClientWidth(), ClientHeight()));
    } else {
        ShowWindow(m_SearchBox, SW_HIDE);
    }
    // SWP_FRAMECHANGED makes the grid recompute its client area through WM_NCCALCSIZE, which gives
    // the strip to the box or back to the rows.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCurrentUserGrid::PlaceSearchBox()
{
    if (!SearchShown())
        return;
    // The grid's position is in the owner panel's coordinates, the same as the box's, because both
    // are its children.
    const int height = SearchBoxHeight();
    // Above the grid, over the strip that the grid leaves out of its client area.
    SetWindowPos(m_SearchBox, HWND_TOP, Left() + 2, Top() + Height() - height, std::max(0, Width() - 3), height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

bool TCurrentUserGrid::SearchNick(const AnsiString& text, int start)
{
    if (!m_List)
        return false;
    // The text is lower-cased once here; each nick character is lower-cased as it is compared.
    std::string lower = text.str();
    for (char& c : lower)
        c = static_cast<char>(Lower1251(static_cast<unsigned char>(c)));
    for (int i = std::max(0, start); i < m_List->Count(); ++i) {
        const bcbAnsiString& nick = m_List->Item(i).Nick;
        if (SameBeginning(nick.CStr(), nick.Length(), lower)) {
            // Record i is on row i + 1, below the title row.
            SetRow(i + 1);
            return true;
        }
    }
    return false;
}

void TCurrentUserGrid::SearchNext()
{
    const AnsiString text = SearchText();
    // Row() is the current row, and its record is Row() - 1, so the search starts at the next
    // record: row 3 starts at record 3. Without a match it wraps to the first record.
    if (!SearchNick(text, Row()))
        SearchNick(text, 0);
}

LRESULT CALLBACK TCurrentUserGrid::SearchEditProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Once the old procedure is gone, the edit falls back to the default procedure.
    const auto previous = reinterpret_cast<WNDPROC>(GetPropA(wnd, OldProcProp));
    auto* grid = static_cast<TCurrentUserGrid*>(GetPropA(wnd, GridProp));
    if (!previous)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    // On its last message the edit is unhooked and the grid forgets the handle, so the destructor
    // does not destroy it again.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropA(wnd, OldProcProp);
        RemovePropA(wnd, GridProp);
        if (grid)
            grid->m_SearchBox = nullptr;
        return CallWindowProcA(previous, wnd, msg, wParam, lParam);
    }
    if (msg != WM_CHAR || !grid)
        return CallWindowProcA(previous, wnd, msg, wParam, lParam);
    try {
        // Enter and Escape are handled here, and they still reach the edit through the final call.
        if (wParam == VK_RETURN) {
            grid->SearchNext();
        } else if (wParam == VK_ESCAPE) {
            grid->ShowSearch(false);
        } else {
            // Other characters go to the edit first, so the search from the first record uses the
            // text with the new character in it.
            const LRESULT result = CallWindowProcA(previous, wnd, msg, wParam, lParam);
            grid->SearchNick(grid->SearchText(), 0);
            return result;
        }
    } catch (...) {
        Application->HandleException(grid);
    }
    return CallWindowProcA(previous, wnd, msg, wParam, lParam);
}

void TCurrentUserGrid::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SIZE:
        TBaseUsersGrid::Dispatch(Message);
        PlaceSearchBox();
        return;
    case WM_NCCALCSIZE:
        TBaseUsersGrid::Dispatch(Message);
        if (SearchShown()) {
            RECT& client = *reinterpret_cast<RECT*>(Message.LParam);
            // The client area loses the box's height less 2 pixels at the bottom, never going
            // below empty, and the box covers that strip.
            client.bottom = std::max(client.top, client.bottom - (SearchBoxHeight() - 2));
        }
        return;
    case WM_KILLFOCUS:
        TBaseUsersGrid::Dispatch(Message);
        // The strip goes back to the rows with the box.
        if (SearchShown())
            ShowSearch(false);
        return;
    // Escape hides the box. Any other character shows it if needed and is sent on to it, so typing
    // in the grid fills the search.
    case WM_CHAR:
        if (Message.WParam == VK_ESCAPE) {
            ShowSearch(false);
        } else if (m_SearchBox) {
            if (!SearchShown())
                ShowSearch(true);
            SendMessageA(m_SearchBox, WM_CHAR, Message.WParam, Message.LParam);
        }
        Message.Result = 0;
        return;
    default:
        TBaseUsersGrid::Dispatch(Message);
        return;
    }
}

void TCurrentUserGrid::DrawCellHandler(TObject*, int col, int row, const TRect& rect, TGridDrawState)
{
    if (row == 0)
        DrawHeaderCell(col, rect);
    else
        DrawDataCell(col, row, rect);
}

void TCurrentUserGrid::DrawDataCell(int col, int row, const TRect& rect)
{
    if (!m_List || row < 1 || row - 1 >= m_List->Count())
        return;
    const TUserData& user = m_List->Item(row - 1);
    HDC dc = Canvas()->Handle();
    TCanvasTbl canvas(dc);
    TRect cell = rect;
    switch (col) {
    case 0: {
        // Status 0 gets the present picture, 1 and 2 the away one, and any other value none; the
        // picture is centred in the cell.
        TGridPicture* picture = user.Status == 0 ? &m_Present : user.Status == 1 || user.Status == 2 ? &m_Away : nullptr;
        if (picture)
            picture->Draw(dc, rect.left + (rect.Width() - picture->Width()) / 2,
                          rect.top + (rect.Height() - picture->Height()) / 2);
        break;
    }
    case 1: {
        const bcbAnsiString nick = Showable(user.Nick, rect);
        DrawTextFitted(&canvas, &cell, nick, 0, "...");
        if (user.Role == TUserData::roNone)
            break;
        // The role starts 3 pixels after the drawn nick's width and stops 3 pixels short of the
        // right edge.
        TRect role(rect.left + canvas.TextWidth(nick) + 3, rect.top, rect.right - 3, rect.bottom);
        const COLORREF previous = canvas.GetTextColor();
        // roOther draws grey, roles ordered at or below roModerator draw red, and others keep the
        // current colour, which is restored afterwards.
        if (user.Role == TUserData::roOther)
            canvas.SetTextColor(OtherRoleColour);
        else if (user.Role <= TUserData::roModerator)
            canvas.SetTextColor(StaffRoleColour);
        DrawTextFitted(&canvas, &role, Showable(user.RoleText, role), 2, "...");
        canvas.SetTextColor(previous);
        break;
    }
    case 2: {
        // An empty place shows a fixed text; any other place is looked up in the club dictionary
        // when one is set.
        const bcbAnsiString place =
            user.Place.IsEmpty() ? bcbAnsiString("Холл") : m_Clubs ? m_Clubs->Lookup(1, user.Place) : user.Place;
        DrawTextFitted(&canvas, &cell, Showable(place, rect), 0, "...");
        break;
    }
    default:
        break;
    }
}

void TCurrentUserGrid::MouseUpHandler(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    // A title click clears the selection, a click on a row selects it and makes it current, and a
    // point outside any cell leaves both.
    if (row == 0) {
        m_SelectedRow = -1;
    } else if (row != -1 && row < RowCount()) {
        m_SelectedRow = row;
        SetRow(row);
    }
    Invalidate();

    // A right click only shows the popup, at the click converted to screen coordinates, without
    // changing the order.
    if (button == mbRight) {
        if (TPopupMenu* menu = PopupMenu()) {
            POINT at{x, y};
            ClientToScreen(Handle(), &at);
            menu->PopupComponent = this;
            menu->Popup(at.x, at.y);
        }
        return;
    }
    // The point is kept for the double click, which carries no coordinates.
    m_LastMouse = TPoint(x, y);
    if (row != 0)
        return;
    // A click on the arrow's column flips the direction. Another column starts descending, takes
    // the arrow and, if it has a key, uses that key: arrow on 1, click on 2, keys for 3 columns
    // gives descending by the key of column 2.
    if (col == m_ArrowColumn) {
        m_Order.Ascending = !m_Order.Ascending;
    } else {
        m_Order.Ascending = false;
        m_ArrowColumn = col;
        if (col >= 0 && col < static_cast<int>(m_ColumnKeys.size()))
            m_Order.Key = m_ColumnKeys[col];
    }
    Sort();
}

void TCurrentUserGrid::DblClickHandler(TObject*)
{
    int col = -1, row = -1;
    // The last mouse up gives the cell. A title double click asks for nothing; any other row sends
    // the selected record, which is null for the empty row.
    MouseToCell(m_LastMouse.x, m_LastMouse.y, col, row);
    if (row > 0)
        OnUserInfo(SelectedUser());
}
