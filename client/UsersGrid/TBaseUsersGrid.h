#pragma once
#include "UserList/TUserList.h"
#include "UsersGrid/TGridPicture.h"
#include "vcl/Grids.h"
#include <vector>

class TCustomImageList;

// How a users grid orders its list: by a key, up or down.
struct TUsersOrder {
    enum : unsigned char { skNick = 1, skRating, skSecondCount, skFirstCount, skPlace, skStatus };
    unsigned char Key = skNick;
    bool Ascending = false;
};

// A grid that shows a player list, not owned, one record a row under a title row: the titles
// with the sort arrow, the order of the list, the selected record and the counts of a list
// that is arriving. The rows are the records and one empty row after them.
class TBaseUsersGrid : public TDrawGrid {
public:
    // uniqueNicks: a record added with a nick in the list replaces that record, and a title set
    // at an existing index replaces it; otherwise both are appended. Pictures 9 and 10 of the
    // images are the arrows up and down.
    TBaseUsersGrid(TWinControl* ownerPanel, bool uniqueNicks, TUserList<TUserData>* list, TCustomImageList* images);

    void SetColumnTitle(int index, const AnsiString& text);
    // A new list begins: the counts are unknown, the rows are the shown list's.
    void Reset();
    // Orders the shown list, unless sorting is suspended.
    void Sort();
    void SuspendSort() { m_SortSuspended = true; }
    void ResumeSort();
    // Shows the list in place of the one shown; nothing while none is shown.
    void ShowList(TUserList<TUserData>* list);
    void UpdateRowCount();
    // The record of the selected row, null when none is selected or the row has no record.
    const TUserData* SelectedUser() const;
    void AddUser(const TUserData& record);
    void SetExpectedCount(int count);
    // The caption of a tab sheet that owns the grid: "Все игроки [expected/received]".
    void UpdateCountCaption();

    // Whether a goes before b.
    static bool CompareUsers(const TUsersOrder& order, const TUserData& a, const TUserData& b);

    TUserList<TUserData>* ShownList() const { return m_List; }
    const TUsersOrder& Order() const { return m_Order; }
    int ArrowColumn() const { return m_ArrowColumn; }
    int SelectedRow() const { return m_SelectedRow; }

protected:
    virtual void DrawCellHandler(TObject* sender, int col, int row, const TRect& rect, TGridDrawState state) = 0;
    virtual void MouseUpHandler(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void DblClickHandler(TObject* sender) = 0;
    virtual void DrawDataCell(int col, int row, const TRect& rect) = 0;
    void DrawHeaderCell(int col, const TRect& rect);

    TPoint m_LastMouse;
    std::vector<AnsiString> m_Titles;
    TUserList<TUserData>* m_List;
    bool m_UniqueNicks;
    int m_SelectedRow = -1;
    int m_ExpectedCount = -1;
    int m_ReceivedCount = -1;
    TUsersOrder m_Order;
    int m_ArrowColumn = 1;
    bool m_SortSuspended = false;
    TGridPicture m_ArrowUp;
    TGridPicture m_ArrowDown;
};
