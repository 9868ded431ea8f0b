/*
 * Keeps a grid of player records in step with a list it does not own. Row counts follow the list's
 * count, and AddUser appends or replaces a record and then sorts the list through CompareUsers by
 * the key and direction in m_Order. Row 0 holds the titles, drawn by DrawHeaderCell with the
 * arrow; data rows are left to the derived grid's handlers, which the constructor wires to the
 * grid's events. While a list arrives, the expected and received counts feed a tab sheet's
 * caption.
 */
#include "UsersGrid/TBaseUsersGrid.h"

#include "Graphics/TCanvasTbl/DrawTextFitted.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "vcl/ComCtrls.h"
#include <cmath>
#include <cstring>

namespace {

const int ArrowUp = 9, ArrowDown = 10;

// Byte by byte by character code; on a common beginning the shorter first.
bool TextLess(const bcbAnsiString& a, const bcbAnsiString& b)
{
    // Only the shared prefix goes to memcmp, so characters compare as unsigned bytes; for "ab" and
    // "abc" the common 2 bytes are equal, so the shorter "ab" goes first.
    const int common = std::min(a.Length(), b.Length());
    const int order = std::memcmp(a.CStr(), b.CStr(), static_cast<size_t>(common));
    return order != 0 ? order < 0 : a.Length() < b.Length();
}

// A rating that is no number goes before every number, so that the order stays one.
bool RatingLess(double a, double b)
{
    // NaN against NaN is false both ways and NaN goes before any number, which keeps a strict weak
    // order for the sort: (NaN, 3) gives true and (3, NaN) gives false.
    if (std::isnan(b))
        return false;
    return std::isnan(a) || a < b;
}

template <typename T, typename Less>
bool Before(const T& a, const T& b, bool ascending, Less less)
{
    // Descending swaps the arguments instead of negating, so equal values stay false both ways.
    return ascending ? less(a, b) : less(b, a);
}

template <typename T>
bool Before(const T& a, const T& b, bool ascending)
{
    return Before(a, b, ascending, [](const T& x, const T& y) { return x < y; });
}

}

TBaseUsersGrid::TBaseUsersGrid(TWinControl* ownerPanel, bool uniqueNicks, TUserList<TUserData>* list,
                               TCustomImageList* images)
    : TDrawGrid(ownerPanel), m_List(list), m_UniqueNicks(uniqueNicks), m_ArrowUp(images, ArrowUp),
      m_ArrowDown(images, ArrowDown)
{
    SetParent(ownerPanel);
    OnDrawCell = TDrawCellEvent(this, &TBaseUsersGrid::DrawCellHandler);
    OnMouseUp = TMouseEvent(this, &TBaseUsersGrid::MouseUpHandler);
    OnDblClick = TNotifyEvent(this, &TBaseUsersGrid::DblClickHandler);
    SetColor(cl3DLight);
}

void TBaseUsersGrid::SetColumnTitle(int index, const AnsiString& text)
{
    const int titles = static_cast<int>(m_Titles.size());
    // With unique nicks, an index inside the titles replaces that title, and any other call
    // appends and ignores the index. Without unique nicks, the columns grow to cover the new
    // title: 3 titles and 2 columns give 4 columns on a fourth title.
    if (m_UniqueNicks && index >= 0 && index < titles) {
        m_Titles[index] = text;
    } else {
        m_Titles.push_back(text);
        if (!m_UniqueNicks && ColCount() < titles + 1)
            SetColCount(titles + 1);
    }
    Invalidate();
}

void TBaseUsersGrid::Reset()
{
    // The rows follow the list shown: a list that is not the shown one (a room's players,
    // which the lobby does not keep) leaves them as they are.
    SetRowCount((m_List ? m_List->Count() : 0) + FixedRows() + 1);
    m_ExpectedCount = -1;
    m_ReceivedCount = -1;
    Invalidate();
}

void TBaseUsersGrid::Sort()
{
    if (!m_List || m_SortSuspended || m_List->Count() == 0)
        return;
    const TUsersOrder order = m_Order;
    m_List->Sort([order](const TUserData& a, const TUserData& b) { return CompareUsers(order, a, b); });
    Invalidate();
}

void TBaseUsersGrid::ResumeSort()
{
    m_SortSuspended = false;
    Sort();
}

void TBaseUsersGrid::ShowList(TUserList<TUserData>* list)
{
    // Nothing happens while no list is shown or when null is given, so a grid made without a list
    // gets none here.
    if (!m_List || !list)
        return;
    m_List = list;
    UpdateRowCount();
    Invalidate();
    Sort();
}

void TBaseUsersGrid::UpdateRowCount()
{
    if (m_List)
        SetRowCount(m_List->Count() + FixedRows() + 1);
}

const TUserData* TBaseUsersGrid::SelectedUser() const
{
    // Row 0 is the title, so row r holds record r - 1; -1 and the trailing empty row give null.
    if (!m_List || m_SelectedRow < 1 || m_SelectedRow - 1 >= m_List->Count())
        return nullptr;
    return &m_List->Item(m_SelectedRow - 1);
}

void TBaseUsersGrid::AddUser(const TUserData& record)
{
    // This is counted even when no list is kept, so the caption's received figure follows every
    // record that arrives.
    ++m_ReceivedCount;
    if (!m_List)
        return;
    if (m_UniqueNicks)
        m_List->AddOrUpdate(record);
    else
        m_List->Add(record);
    if (RowCount() - FixedRows() < m_List->Count())
        SetRowCount(m_List->Count() + FixedRows());
    Sort();
}

void TBaseUsersGrid::SetExpectedCount(int count)
{
    m_ExpectedCount = count;
    UpdateCountCaption();
}

void TBaseUsersGrid::UpdateCountCaption()
{
    auto* sheet = dynamic_cast<TTabSheet*>(Owner());
    if (!sheet)
        return;
    AnsiString caption = "Все игроки ";
    caption += m_ExpectedCount == -1 ? AnsiString("[\?\?\?/") : "[" + IntToStr(m_ExpectedCount) + "/";
    caption += m_ReceivedCount == -1 ? AnsiString("???]") : IntToStr(m_ReceivedCount + 1) + "]";
    sheet->SetCaption(caption);
}

bool TBaseUsersGrid::CompareUsers(const TUsersOrder& order, const TUserData& a, const TUserData& b)
{
    const bool up = order.Ascending;
    switch (order.Key) {
    case TUsersOrder::skNick: return Before(a.Nick, b.Nick, up, TextLess);
    case TUsersOrder::skRating: return Before(a.Rating, b.Rating, up, RatingLess);
    case TUsersOrder::skSecondCount: return Before(a.SecondCount, b.SecondCount, up);
    case TUsersOrder::skFirstCount: return Before(a.FirstCount, b.FirstCount, up);
    case TUsersOrder::skPlace: return Before(a.Place, b.Place, up, TextLess);
    case TUsersOrder::skStatus: return Before(a.Status, b.Status, up);
    default: return false;
    }
}

void TBaseUsersGrid::DrawHeaderCell(int col, const TRect& rect)
{
    if (col < 0 || col >= static_cast<int>(m_Titles.size()))
        return;
    TRect title = rect;
    // Only the arrow column gets a picture, chosen by the direction, and the title gives up the
    // picture's width on the right.
    TGridPicture* arrow = col != m_ArrowColumn ? nullptr : m_Order.Ascending ? &m_ArrowUp : &m_ArrowDown;
    if (arrow)
        title.right -= arrow->Width();
    HDC dc = Canvas()->Handle();
    TCanvasTbl canvas(dc);
    DrawTextFitted(&canvas, &title, bcbAnsiString(m_Titles[col]), 0, "...");
    // The arrow sits at the right edge, centred vertically: a 20-pixel cell and a 16-pixel picture
    // put it at top + 2.
    if (arrow)
        arrow->Draw(dc, rect.right - arrow->Width(), rect.top + (rect.Height() - arrow->Height()) / 2);
}
