/*
 * Handles a table card's input and commands. ProcessCommand feeds UPD_TABLE lines to m_Data. The
 * mouse handlers rely on SeatAt, which uses the seat rectangles that DrawPlayers stores, so seat
 * hits work only after a players view has been drawn. Menu ids from BuildMenu come back through
 * OnMenuCommand, which either sends game commands addressed to this table or asks for a player's
 * information through the game type's path.
 */
#include "TTable1.h"

#include "LevelPath.h"

namespace {

// Body content is drawn 17 pixels below the card's top, under the header; TTable1Draw.cpp uses the
// same value.
const int kHeaderHeight = 17;
// The card's size when the skin has no table picture.
const int kBareWidth = 132;
const int kBareHeight = 144;

}

TTable1::TTable1(TCanvasTbl* canvas, TSentEventEx* sender, TResources* resources, const stdString& parameter,
                 const stdString& name, const stdString& title)
    : TGlyph(canvas, sender),
      m_Parameter(parameter),
      m_Name(name),
      m_Title(title),
      m_Resources(resources),
      m_HandCursor(LoadCursor(nullptr, IDC_HAND)),
      m_PageSender(sender)
{
    // The card is the table picture plus the header; without a picture it is 132 wide and 144 + 17
    // = 161 high.
    const TBitmapTbl& picture = resources->tablePicture;
    if (picture.GetBitmapDC())
        SetSize(picture.GetWidth(), picture.GetHeight() + kHeaderHeight);
    else
        SetSize(kBareWidth, kBareHeight + kHeaderHeight);
}

void TTable1::ProcessCommand(const char* line)
{
    // Any line asks for a redraw; only a parsed UPD_TABLE line that leaves the table Empty
    // switches back to the players view.
    SetRedrawRequest(true);
    if (m_Data.ProcessLine(line) && m_Data.state == TTableData::Empty)
        m_View = PlayersView;
}

int TTable1::SeatAt(int x, int y) const
{
    // States up to Conventions, and the information view, show no seats, so no point counts as a
    // seat there.
    if (m_Data.state <= TTableData::Conventions || m_View == InfoView)
        return -1;
    // seatRect is in card coordinates, as DrawPlayers stored it.
    for (int seat = 0; seat < 2; ++seat)
        if (m_Data.seats[seat].seatRect.Contains(x, y))
            return seat;
    return -1;
}

void TTable1::OnMouseUp(int x, int y, int button)
{
    TRect buttons = m_Resources->buttonsRect;
    // buttonsRect is in body coordinates; moving it down by the header height makes it comparable
    // with a point on the card.
    OffsetRect(&buttons, 0, kHeaderHeight);
    // A release of any button anywhere in the band flips the view, but only from Waiting on, which
    // matches the greyed button text shown before that.
    if (buttons.Contains(TPoint(x, y)) && m_Data.state >= TTableData::Waiting) {
        m_View = m_View == PlayersView ? InfoView : PlayersView;
        SetRedrawRequest(true);
        return;
    }
    // A release away from the table, after a press on it, is no click on it.
    if (button == 2 && x >= 0 && y >= 0 && x <= Width() && y <= Height())
        throw BuildMenu(x, y);
}

TPopMenuItems TTable1::BuildMenu(int x, int y)
{
    TPopMenuItems menu;
    auto add = [&menu](int id, const stdString& text) { menu.push_back(TMenuItem{id, 0, text, {}}); };
    // seated compares the user's login with both seat names.
    const bool seated = m_Data.HasPlayer(m_Parameter);
    switch (m_Data.state) {
    case TTableData::Empty:
        add(2, "Начать белыми");
        add(3, "Начать черными");
        break;
    case TTableData::Waiting:
        if (!seated && m_Data.sitValue != 0)
            add(18, "Сесть");
        break;
    case TTableData::Deferred:
        // GetSeat throws ENoPlayer when the user holds no seat, and that case adds no entry.
        try {
            // Status 2 comes from the letter R in the seat's field.
            if (m_Data.GetSeat(m_Parameter).status == 2)
                add(18, "Присоединиться");
        } catch (const ENoPlayer&) {
        }
        break;
    case TTableData::Playing:
        if (!seated && m_Data.observeValue >= 1)
            add(19, "Наблюдать");
        break;
    default:
        break;
    }
    // Example: a right click on occupied seat 1 of a Waiting table that the user is not at, with
    // sitValue 1, gives "Сесть" (18), a separator, then information entry 51.
    const int seat = SeatAt(x, y);
    if (seat != -1 && m_Data.seats[seat].status != 0) {
        if (!menu.empty())
            menu.push_back(TMenuItem{0, MF_SEPARATOR, stdString(), {}});
        add(50 + seat, "Информация о '" + m_Data.seats[seat].name + "'");
    }
    return menu;
}

void TTable1::OnMenuCommand(int id)
{
    static const struct {
        int id;
        const char* command;
    } commands[] = {
        {1, "START_GAME AUTO"}, {2, "START_GAME LIGHT"},   {3, "START_GAME DARK"},
        {18, "JOIN_GAME AUTO"}, {19, "WANT_OBSERV_PARTY"},
    };
    // Ids 50 and 51 are the information entries for seats 0 and 1.
    if (id == 50 || id == 51) {
        RequestPlayerInfo(id - 50);
        return;
    }
    // An id found in neither set is ignored.
    for (const auto& c : commands)
        if (c.id == id) {
            SendToTable(c.command);
            return;
        }
}

void TTable1::SendToTable(const char* command)
{
    if (!m_PageSender || !m_PageSender->HostSender())
        return;
    // The page's sender takes an item of the room's name for the room's own back item.
    level::TPath table = m_PageSender->Path();
    // The table's name is appended to the page's current path, and the command goes out with that
    // path as its address.
    table.Append(m_Name);
    m_PageSender->HostSender()->Send(command, table.MakeCommand(stdString()).CStr());
}

void TTable1::RequestPlayerInfo(int seat)
{
    if (!m_PageSender || !m_PageSender->HostSender())
        return;
    // The address is built from the user's login and the game name, joined with blanks, rather
    // than from the table's path.
    level::TPath path(m_Parameter, "BG");
    path.SetSeparator(' ');
    const stdString command = "GET_PLAYER_INFO_EX " + m_Data.seats[seat].name;
    m_PageSender->HostSender()->Send(command.CStr(), path.MakeCommand(stdString()).CStr());
}

void TTable1::OnDblClick(int x, int y, int button)
{
    const int seat = SeatAt(x, y);
    if (seat == -1 || !m_PageSender)
        return;
    // A double click on an empty seat joins it, as menu entry 18 does; on an occupied seat it asks
    // for that player's information.
    if (m_Data.seats[seat].status == 0)
        OnMenuCommand(18);
    else
        RequestPlayerInfo(seat);
}

void TTable1::OnMouseMove(int x, int y)
{
    // Outside the seats, or before Waiting, the cursor is left as it is.
    if (SeatAt(x, y) != -1 && m_Data.state >= TTableData::Waiting)
        SetCursor(m_HandCursor);
}
