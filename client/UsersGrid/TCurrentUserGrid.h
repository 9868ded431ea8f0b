#pragma once
#include "UsersGrid/TBaseUsersGrid.h"
#include "UsersGrid/TGridPicture.h"
#include <vector>

class TStrResource;

// Sender's record to show the information of, null for none.
using TUserInfoEvent = TClosure<const TUserData*>;

// The lobby's players grid: status icon, nick with its role, place. A title click orders the
// list; a right click shows the grid's popup menu; a double click asks for the player's
// information. Typed characters go to a search box under the rows, and the first nick that
// begins with its text (compared by lower case of code page 1251) becomes the current row.
class TCurrentUserGrid : public TBaseUsersGrid {
public:
    // The search box is a child of the owner panel. Pictures 14 and 15 of the images are the
    // status icons.
    TCurrentUserGrid(TWinControl* ownerPanel, bool uniqueNicks, TUserList<TUserData>* list, TCustomImageList* images);
    ~TCurrentUserGrid() override;

    // The sort key of each column, for title clicks; without one the key stays.
    void SetColumnKeys(const std::vector<unsigned char>& keys) { m_ColumnKeys = keys; }
    // The club titles shown for the places.
    void SetClubDictionary(const TStrResource* dictionary) { m_Clubs = dictionary; }
    TUserInfoEvent OnUserInfo;

    void ShowSearch(bool show);
    // From the record at start (-1: the first): the first whose nick and the text agree over the
    // shorter of their lengths becomes the current row; false, the row unchanged, without one.
    bool SearchNick(const AnsiString& text, int start);
    // The search box's text from the record after the current row, then from the first record.
    void SearchNext();
    HWND SearchBox() const { return m_SearchBox; }
    bool SearchShown() const;

    void Dispatch(TMessage& Message) override;

protected:
    void DrawCellHandler(TObject* sender, int col, int row, const TRect& rect, TGridDrawState state) override;
    void MouseUpHandler(TObject* sender, TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClickHandler(TObject* sender) override;
    void DrawDataCell(int col, int row, const TRect& rect) override;

private:
    static LRESULT CALLBACK SearchEditProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    AnsiString SearchText() const;
    void PlaceSearchBox();
    int SearchBoxHeight() const;

    std::vector<unsigned char> m_ColumnKeys;
    HWND m_SearchBox = nullptr;
    const TStrResource* m_Clubs = nullptr;
    TGridPicture m_Present;
    TGridPicture m_Away;
};
