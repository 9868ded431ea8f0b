/*
 * Creates, places, fills and draws the owner-drawn combo box that chooses which game kind's
 * ratings the page shows. AddKind appends one item per rating record, with the kind's column as
 * its item data. SelectKind reads the selected item's data into m_Column, which painting uses for
 * the values.
 */
#include "RatingKinds.h"
#include "TRatingPage.h"

#include "Graphics/GdiScope/GdiScope.h"

#include <vector>

// The kind box: an owner-drawn drop-down list of the game kinds that have ratings, each item
// carrying its column, at the right end of the title band.

void TRatingPage::CreateKindBox()
{
    // Built once; a later WM_PAGE_CONTROLS keeps the existing box.
    if (m_KindBox)
        return;
    // The height 150 covers the dropped list. The box has no WS_VISIBLE and stays hidden until
    // records with ratings arrive.
    m_KindBox = CreateWindowExA(0, "COMBOBOX", "",
                                WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                                    CBS_NOINTEGRALHEIGHT,
                                0, 0, 120, 150, m_Window, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void TRatingPage::PlaceKindBox()
{
    if (!m_KindBox || !m_Window)
        return;
    RECT r;
    GetClientRect(m_Window, &r);
    // The box is centred in a 30-pixel band inside a 1-pixel inset, 10 pixels from the right; a
    // 21-pixel box gets its top at r.top + 15 - 10 = r.top + 5.
    InflateRect(&r, -1, -1);
    r.bottom = r.top + 30;
    RECT box;
    GetWindowRect(m_KindBox, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    SetWindowPos(m_KindBox, nullptr, r.right - width - 10, r.top + 15 - height / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TRatingPage::AddKind(int column)
{
    if (!m_KindBox)
        return;
    SendMessageA(m_KindBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RatingKinds::TitleOf(column)));
    // Without CBS_SORT the new item is the last one, at index count minus one.
    const LRESULT count = SendMessageA(m_KindBox, CB_GETCOUNT, 0, 0);
    SendMessageA(m_KindBox, CB_SETITEMDATA, static_cast<WPARAM>(count - 1), column);
}

void TRatingPage::SelectKind(bool redraw)
{
    if (!m_KindBox)
        return;
    const LRESULT selected = SendMessageA(m_KindBox, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR)
        return;
    const LRESULT column = SendMessageA(m_KindBox, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
    // Item data outside 1 to 5 keeps the previous column.
    if (column >= 1 && column <= RatingKinds::Count)
        m_Column = static_cast<int>(column);
    if (redraw && m_Window)
        InvalidateRect(m_Window, nullptr, TRUE);
}

void TRatingPage::DrawKindItem(const DRAWITEMSTRUCT* item)
{
    // An itemID of -1 means the box is empty, with no item to draw.
    if (!item || item->itemID == static_cast<UINT>(-1) || !m_KindBox || item->hwndItem != m_KindBox)
        return;
    const bool focused = (item->itemState & ODS_FOCUS) != 0;
    const HDC dc = item->hDC;
    // The focused item is dark blue with white text, the others light with black text.
    GdiScope::FillSolid(dc, item->rcItem, focused ? RGB(10, 36, 106) : RGB(220, 233, 242));
    const LRESULT length = SendMessageA(item->hwndItem, CB_GETLBTEXTLEN, item->itemID, 0);
    if (length < 0)
        return;
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(item->hwndItem, CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));
    RECT place = item->rcItem;
    OffsetRect(&place, 5, 0);
    const HGDIOBJ font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF colour = SetTextColor(dc, focused ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const int mode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.data(), -1, &place, DT_SINGLELINE | DT_VCENTER);
    // The DC's mode, colour and font are put back in reverse order of setting.
    SetBkMode(dc, mode);
    SetTextColor(dc, colour);
    SelectObject(dc, font);
}
