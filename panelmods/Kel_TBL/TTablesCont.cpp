/*
 * Drives the rooms and tables browser from server lines. Entering a level announces it, fetches
 * its list and rebuilds the items around a fresh back item. Each later line adds, updates or
 * removes the item whose name it carries. The level byte and the last path component decide which
 * lines count: room lines only at level 0, table lines only at level 1.
 */
#include "TTablesCont.h"

#include "TBackLevel.h"
#include "TCanvasAt.h"
#include "TRoom.h"

TTablesCont::TTablesCont(const char* parameter) : m_Parameter(parameter) {}

TTablesCont::~TTablesCont()
{
    Clear();
}

TSendEvent* TTablesCont::SetSender(TSendEvent* sender)
{
    TClientInterface::SetSender(sender);
    m_PageSender.SetHostSender(sender);
    return sender;
}

void TTablesCont::Create()
{
    TWinScroller::Create();
    char name[256] = {};
    GetName(name, 255);
    // A page attached once more starts again at the rooms level.
    m_PageSender.Path().SetText(stdString());
    // The page's own name becomes the path's first component.
    m_PageSender.Path().Append(name);
    m_Level = 0;
    EnterLevel(&m_RoomsBackPicture);
}

void TTablesCont::EnterLevel(TBitmapTbl* backPicture)
{
    m_PageSender.Send("ENTER", nullptr);
    // The fetch word follows the level: rooms at level 0, tables at level 1.
    m_PageSender.Send(m_Level == 0 ? "FETCH_ROOMS" : "FETCH_TABLES", nullptr);
    Clear();
    m_BackItem = nullptr;
    m_BackItem = new TBackLevel(Canvas(), &m_PageSender, *backPicture, m_PageSender.Path().GetLast());
    AddItem(m_BackItem);
}

void TTablesCont::BackToRooms()
{
    m_Level = 0;
    // Drops the room, leaving the game type as the whole path.
    m_PageSender.Path().RemoveLast();
    EnterLevel(&m_RoomsBackPicture);
}

int TTablesCont::ProcessCommand(const char* line)
{
    const TPageLine read = ReadPageLine(line);
    // List brackets carry no item but still count as handled.
    if (read.word == "ROOMS_LIST" || read.word == "END_ROOMS_LIST")
        return 1;
    if (read.word == "UPD_ROOM")
        OnUpdRoom(read);
    else
        OnTableLine(read);
    return 1;
}

void TTablesCont::OnUpdRoom(const TPageLine& line)
{
    if (line.IsDeletion()) {
        // Back only from inside the room: the rooms level's own component is the game type.
        if (m_Level == 1 && line.name == m_PageSender.Path().GetLast())
            BackToRooms();
        else if (m_Level == 0)
            RemoveItem(FindItem(line.name, m_BackItem));
        return;
    }
    if (m_Level != 0)
        return;
    TGlyph* item = CreateRoom(Canvas(), &m_PageSender, m_Parameter, line.name);
    // The factory may return null; a standard room then takes its place.
    if (!item)
        item = new TRoom(Canvas(), &m_RoomPicture, line.name, MakeTitle(line.name, "Зал "));
    AddItem(item);
}

// The back item bears the room's name: a table of the same name is not it.
void TTablesCont::OnTableLine(const TPageLine& line)
{
    if (m_Level != 1)
        return;
    TGlyph* item = FindItem(line.name, m_BackItem);
    if (line.IsDeletion()) {
        RemoveItem(item);
        return;
    }
    if (!item) {
        if (!IsTableCommand(line.word))
            return;
        item = CreateTable(Canvas(), &m_PageSender, m_Parameter, line.name);
        AddItem(item);
        if (!HasItem(item))
            return;
    }
    {
        // The canvas takes the item's window origin only for this scope, so it is restored before
        // the redraw.
        TWindowCanvas canvas(*Canvas(), m_Window, WindowRect(item).TopLeft());
        item->ProcessCommand(line.ItemLine().CStr());
    }
    RedrawItem(item, false);
}
