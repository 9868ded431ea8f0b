#pragma once
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "PageLine.h"
#include "TPopMenuItems.h"
#include "TSentEventEx.h"
#include "TWinScroller.h"
#include "stdString.h"

class TBackLevel;

// The rooms and tables browser: the rooms level (path «<game>», a room item a room) and the
// tables level (path «<game> <room>», a table item a table), each opened by the back item.
// Items signal by throwing: a room an int, the back item EUnload, a table its menu.
class TTablesCont : public TWinScroller {
public:
    // parameter: the user's own login, handed to every item factory.
    explicit TTablesCont(const char* parameter);
    ~TTablesCont() override;

    void Create() override;
    TSendEvent* SetSender(TSendEvent* sender) override;
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // "ROOMS_LIST", "END_ROOMS_LIST", "UPD_ROOM <room> [DELETE]", "<word> <table> ..."; always 1.
    int ProcessCommand(const char* line) override;
    void GetName(char* buffer, int size) override = 0;

    // Announces the level to the server and rebuilds the list with a fresh back item.
    virtual void EnterLevel(TBitmapTbl* backPicture);
    // Null: a standard room item.
    virtual TGlyph* CreateRoom(TCanvasTbl* canvas, TSentEventEx* sender, const stdString& parameter,
                               const stdString& name) = 0;
    virtual TGlyph* CreateTable(TCanvasTbl* canvas, TSentEventEx* sender, const stdString& parameter,
                                const stdString& name) = 0;
    // Whether a line with the word may make a table that is not there yet.
    virtual bool IsTableCommand(const stdString& word) = 0;
    virtual stdString MakeTitle(const stdString& name, const stdString& prefix) = 0;

    // 0 rooms, 1 tables.
    BYTE Level() const { return m_Level; }
    const level::TPath& Path() { return m_PageSender.Path(); }

protected:
    void OnUpdRoom(const TPageLine& line);
    void OnTableLine(const TPageLine& line);
    void OnMouseButton(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void BackToRooms();
    // The menu of the item under the window point; a chosen entry goes to that item.
    void ShowPopupMenu(const TPopMenuItems& items, int x, int y);

    stdString m_Parameter;
    TBackLevel* m_BackItem = nullptr;
    BYTE m_Level = 0;
    TSentEventEx m_PageSender;
    TBitmapTbl m_TablesBackPicture;
    TBitmapTbl m_RoomsBackPicture;
    TBitmapTbl m_RoomPicture;

private:
    // Enters the room under the window point, at the rooms level.
    void EnterRoomAt(LPARAM point);
};
