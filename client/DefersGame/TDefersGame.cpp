#include "DefersGame/TDefersGame.h"
#include "DefersGame/IDeferOwner.h"
#include "Graphics/TCanvasTbl/DrawTextFitted.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "TextScan/TextScan.h"
#include "vcl/Grids.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include <algorithm>
#include <cstdlib>

using Defer::TDeferUnit;
using Defer::TDeferUser;

namespace {

const char* const Titles[] = {"S", "Клуб", "Комната", "Стол", "Дата", "Осталось",
                              "Игрок #1", "Игрок #2", "Игрок #3", "Игрок #4"};
const int FirstPlayerColumn = 6;

// Pictures of the images: the game with nobody back or somebody back, a player back or awaited.
const int NobodyBack = 0, SomebodyBack = 1, PlayerBack = 2, PlayerAwaited = 3;

}

// Keeps the tab whose caption shows the counts; CreateGrid replaces it.
TDefersGame::TDefersGame(TControl* tab) : m_Tab(tab) {}

TDefersGame::~TDefersGame()
{
    delete m_Grid;
}

// Builds the grid on the tab: one fixed picture column, a column per title and two rows (titles
// plus one unit row). Grid events are routed to this object.
void TDefersGame::CreateGrid(TWinControl* tab, TCustomImageList* images, TPopupMenu* menu, IDeferOwner* owner)
{
    m_Tab = tab;
    m_Images = images;
    m_Owner = owner;
    m_Titles.assign(std::begin(Titles), std::end(Titles));
    m_Grid = new TDrawGrid(tab);
    m_Grid->Name = "DefersGrid";
    m_Grid->SetParent(tab);
    m_Grid->SetAlign(alClient);
    m_Grid->SetFixedCols(1);
    m_Grid->SetColCount(static_cast<int>(m_Titles.size()));
    m_Grid->SetRowCount(2);
    m_Grid->SetDefaultRowHeight(16);
    m_Grid->SetDefaultColWidth(65);
    m_Grid->SetColWidths(0, 18);
    m_Grid->SetColor(cl3DLight);
    m_Grid->SetPopupMenu(menu);
    m_Grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goColSizing | goRowSelect);
    m_Grid->OnDrawCell = TDrawCellEvent(this, &TDefersGame::DrawCell);
    m_Grid->OnMouseUp = TMouseEvent(this, &TDefersGame::GridMouseUp);
    m_Grid->OnDblClick = TNotifyEvent(this, &TDefersGame::GridDblClick);
}

// -1 in m_Total and m_Received means not yet known; the caption then shows question marks.
void TDefersGame::Reset()
{
    m_Total = -1;
    m_Received = -1;
    m_Units.clear();
    m_CaptionStale = true;
    if (m_Grid)
        m_Grid->Invalidate();
}

void TDefersGame::SetTotal(int total)
{
    m_Total = total;
    m_CaptionStale = true;
}

// A unit whose players are all back is no longer deferred. A known one is removed and both counts
// drop. A new one is not stored and only the total drops.
void TDefersGame::Update(const TDeferUnit& unit)
{
    const int index = IndexOf(unit.Id, unit.Club);
    if (index >= 0) {
        // The stored copy is replaced whole, players included, before the awaited check.
        const auto known = m_Units.begin() + index;
        *known = unit;
        if (NoneAwaited(*known)) {
            m_Units.erase(known);
            if (m_Total >= 0)
                --m_Total;
            if (m_Received >= 0)
                --m_Received;
        }
    } else {
        // Rows beyond the title row track Count. For example, 3 units in 4 rows gives one more row
        // before a fourth unit can be stored.
        if (m_Grid && Count() >= m_Grid->RowCount() - 1)
            m_Grid->SetRowCount(m_Grid->RowCount() + 1);
        if (!NoneAwaited(unit)) {
            m_Units.push_back(unit);
            ++m_Received;
        } else if (m_Total >= 0) {
            --m_Total;
        }
    }
    if (m_Grid)
        m_Grid->Invalidate();
    m_CaptionStale = true;
}

int TDefersGame::IndexOf(int id, const bcbAnsiString& club) const
{
    auto known = std::find_if(m_Units.begin(), m_Units.end(),
                              [&](const TDeferUnit& u) { return u.Id == id && u.Club == club; });
    return known == m_Units.end() ? -1 : static_cast<int>(known - m_Units.begin());
}

const TDeferUnit* TDefersGame::Find(int id, const bcbAnsiString& club) const
{
    const int index = IndexOf(id, club);
    return index >= 0 ? &m_Units[index] : nullptr;
}

// Row 0 holds the titles, so grid row r shows m_Units[r - 1]; rows past the units give null.
const TDeferUnit* TDefersGame::SelectedUnit() const
{
    if (!m_Grid)
        return nullptr;
    const int row = m_Grid->Row();
    return row > 0 && row <= Count() ? &m_Units[row - 1] : nullptr;
}

// Centres the picture vertically in the cell and returns its width, so the text that follows
// starts right of it. Without images it returns 0.
int TDefersGame::DrawPicture(const TRect& cell, int index) const
{
    if (!m_Images)
        return 0;
    m_Images->Draw(m_Grid->Canvas()->Handle(), cell.left, cell.top + (cell.Height() - m_Images->Height()) / 2, index);
    return m_Images->Width();
}

void TDefersGame::DrawCell(TObject*, int col, int row, const TRect& rect, int)
{
    TCanvasTbl canvas(m_Grid->Canvas()->Handle());
    TRect cell = rect;
    if (row == 0) {
        if (col >= 0 && col < static_cast<int>(m_Titles.size()))
            DrawTextFitted(&canvas, &cell, bcbAnsiString(m_Titles[col]), 1, "...");
        return;
    }
    // Rows past the stored units are left blank.
    if (row > Count())
        return;
    const TDeferUnit& unit = m_Units[row - 1];
    switch (col) {
    case 0:
        DrawPicture(rect, AnyBack(unit) ? SomebodyBack : NobodyBack);
        return;
    case 1: DrawTextFitted(&canvas, &cell, unit.ClubName, 0, "..."); return;
    case 2: DrawTextFitted(&canvas, &cell, unit.Room, 0, "..."); return;
    case 3: DrawTextFitted(&canvas, &cell, bcbAnsiString(TableText(unit.Table)), 0, "..."); return;
    case 4: DrawTextFitted(&canvas, &cell, unit.Date, 0, "..."); return;
    case 5: DrawTextFitted(&canvas, &cell, unit.DaysLeft, 0, "..."); return;
    default:
        break;
    }
    // Columns 6 to 9 show players in the order sent; a game with fewer players leaves the rest
    // empty.
    const int player = col - FirstPlayerColumn;
    if (player < 0 || player >= static_cast<int>(unit.Players.size()))
        return;
    const TDeferUser& user = unit.Players[player];
    cell.left += DrawPicture(rect, user.State == Defer::dsBack ? PlayerBack : PlayerAwaited);
    DrawTextFitted(&canvas, &cell, user.Nick, 0, "...");
}

// A click on the title row clears the selection, and a click on a unit row selects it. The right
// button also pops up the grid's menu.
void TDefersGame::GridMouseUp(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    int col = -1, row = -1;
    m_Grid->MouseToCell(x, y, col, row);
    if (row == 0) {
        m_SelectedRow = -1;
    } else if (row != -1 && row < m_Grid->RowCount()) {
        m_SelectedRow = row;
        m_Grid->SetRow(row);
    }
    m_Grid->Invalidate();
    if (button != mbRight)
        return;
    if (TPopupMenu* menu = m_Grid->PopupMenu()) {
        POINT at{x, y};
        ::ClientToScreen(m_Grid->Handle(), &at);
        // The menu's handlers can tell the grid raised it.
        menu->PopupComponent = m_Grid;
        menu->Popup(at.x, at.y);
    }
}

void TDefersGame::GridDblClick(TObject*)
{
    const TDeferUnit* unit = SelectedUnit();
    // Needs both a row chosen by a click and a unit under the grid's current row.
    if (m_SelectedRow == -1 || !unit || !m_Owner)
        return;
    const AnsiString command = DoubleClickCommand(*unit, m_Owner->GetOwnLogin());
    if (!command.IsEmpty())
        m_Owner->SendMessageToServer(command.c_str());
}

AnsiString TDefersGame::CaptionText() const
{
    AnsiString text = "Отложенные игры ";
    text += m_Total == -1 ? AnsiString("[\?\?\?/") : "[" + IntToStr(m_Total) + "/";
    // m_Received starts at -1 and the first stored unit makes it 0, so one is added. After three
    // units with a total of 5, the caption reads [5/3].
    text += m_Received == -1 ? AnsiString("\?\?\?]") : IntToStr(m_Received + 1) + "]";
    return text;
}

void TDefersGame::UpdateCaption()
{
    m_CaptionStale = false;
    if (m_Tab)
        m_Tab->SetCaption(CaptionText());
}

// Lets callers update often and refresh the caption once, only when something changed.
void TDefersGame::ShowStaleCaption()
{
    if (m_CaptionStale)
        UpdateCaption();
}

// Counts units whose remaining-days text is the number and nothing else. With days 0, "0" counts,
// but "0 d" and an empty text do not.
int TDefersGame::CountDaysLeft(int days) const
{
    return static_cast<int>(std::count_if(m_Units.begin(), m_Units.end(), [days](const TDeferUnit& u) {
        const TTextNumber value = ReadTextNumber(u.DaysLeft.CStr());
        return value.digits && value.length == static_cast<size_t>(u.DaysLeft.Length()) && value.value == days;
    }));
}

bool TDefersGame::HasPlayer(const TDeferUnit& unit, const bcbAnsiString& nick, unsigned char state)
{
    return std::any_of(unit.Players.begin(), unit.Players.end(),
                       [&](const TDeferUser& p) { return p.Nick == nick && p.State == state; });
}

bool TDefersGame::AnyBack(const TDeferUnit& unit)
{
    return std::any_of(unit.Players.begin(), unit.Players.end(),
                       [](const TDeferUser& p) { return p.State == Defer::dsBack; });
}

bool TDefersGame::NoneAwaited(const TDeferUnit& unit)
{
    return std::none_of(unit.Players.begin(), unit.Players.end(),
                        [](const TDeferUser& p) { return p.State == Defer::dsAwaited; });
}

// Without a known total but with units, they are reported as raised games. With a total, units due
// today are added when there are any.
AnsiString TDefersGame::HeadingText() const
{
    if (m_Units.empty() && m_Total == -1)
        return "<Нет информации>";
    if (m_Total == 0)
        return "Отложенных игр нет";
    if (m_Total == -1)
        return "Поднятых игр: " + IntToStr(Count());
    AnsiString text = "Отложенных игр: " + IntToStr(m_Total);
    if (const int today = CountDaysLeft(0))
        text += ". Будут рассчитаны сегодня: " + IntToStr(today);
    return text;
}

// Keeps only the digits: "T12" becomes "Стол 12", while a name with no digits is shown unchanged.
AnsiString TDefersGame::TableText(const bcbAnsiString& table)
{
    AnsiString digits;
    for (const char* c = table.CStr(); *c; ++c)
        if (*c >= '0' && *c <= '9')
            digits += *c;
    return digits.IsEmpty() ? AnsiString(table) : "Стол " + digits;
}

namespace {

AnsiString Address(const TDeferUnit& unit)
{
    return "COMMAND " + AnsiString(unit.Club) + " " + AnsiString(unit.Room) + " " + AnsiString(unit.Table);
}

}

// If nobody is back, the game is restored by its id. If the user is already back, nothing is sent
// (empty result). Otherwise the user joins.
AnsiString TDefersGame::DoubleClickCommand(const TDeferUnit& unit, const bcbAnsiString& login)
{
    if (!AnyBack(unit))
        return Address(unit) + " RESTORE_DEFER_PARTY " + IntToStr(unit.Id);
    if (HasPlayer(unit, login, Defer::dsBack))
        return AnsiString();
    return Address(unit) + " JOIN_GAME";
}

// Raising addresses the club alone, with "-" for room and table. Leaving a PREF game appends a
// fixed suffix. An unknown tag gives an empty command.
AnsiString TDefersGame::MenuCommand(int tag, const TDeferUnit& unit)
{
    switch (tag) {
    case Defer::dmJoin:
        return Address(unit) + " JOIN_GAME";
    case Defer::dmRaise:
        return "COMMAND " + AnsiString(unit.Club) + " - - RESTORE_DEFER_PARTY " + IntToStr(unit.Id);
    case Defer::dmLeave:
        return Address(unit) + " QUIT" + (unit.Club == "PREF" ? " +-------" : "");
    default:
        return AnsiString();
    }
}
