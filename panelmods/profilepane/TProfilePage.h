#pragma once
#include "Graphics/GdiScope/GdiScope.h"
#include "IAPIHandler.h"
#include "TChildControls.h"
#include "TClientInterface.h"
#include "TProfileRows.h"
#include "stdString.h"

class IUserCtrl;

// Asks the host to build the page's controls after the line in hand.
constexpr UINT WM_PAGE_CONTROLS = WM_USER + 10;

// The general profile of one player, on the first tab of the player information window: a
// table of label and value, and for the user's own profile a form over it that saves the
// changes.
class TProfilePage : public TClientInterface, public IAPIHandler {
public:
    explicit TProfilePage(const char* ownLogin);
    ~TProfilePage() override;

    void Create() override;
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int ProcessCommand(const char* line) override;
    void GetName(char* buffer, int size) override;

    // Keys of the row controls: Tab and Enter take an entry over, Esc puts the value back.
    int OnControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsOwner(HWND window) override;

    // The client's player lists, when the host interface is the client's (null otherwise).
    IUserCtrl* UserCtrl() const;
    const TProfileRows& Rows() const { return m_Rows; }

private:
    void Send(const stdString& command);
    void RequestUserInfo(const stdString& nick);
    void Reset();
    void DestroyControls();
    void OnUserInfo(const stdString& nick);
    bool OnField(const stdString& name, const stdString& value);
    void OnEndUserInfo();
    void OnFieldUpdate(const stdString& rest);
    void OnPageControls();
    void Invalidate();

    void Paint();
    void PaintTable(HDC dc, RECT& label, const RECT& table);
    void PaintComment(HDC dc, RECT label);
    void OnDrawItem(const DRAWITEMSTRUCT& item);

    // The own-profile form.
    void BuildControls();
    void BuildDateBoxes();
    void BuildRowControls();
    HWND MakeControl(const char* className, const char* text, DWORD exStyle, DWORD style, int x, int y,
                     int width, int height);
    HWND MakeCombo(const char* text, bool scrolled, int x, int y, int width);
    void MakeEdit(TProfileControl control, stdString text, DWORD style, int x, int y);
    void OnCommand(WORD code, HWND control);
    void OnSelChange(HWND control);
    void OnDateChange();
    int RowOfControl(HWND control) const;
    bool CommitControl(HWND control);
    static bool Validate(stdString& text, int row);
    void MoveFocus(HWND control, bool accept);
    void TogglePage();
    void ShowPageControls();
    void SetModified(bool on);
    void SaveProfile();

    TProfileRows m_Rows;
    GdiScope::TObject m_PaneBrush;
    GdiScope::TObject m_PageBrush;
    GdiScope::TObject m_BandBrush;
    GdiScope::TObject m_FrameBrush;
    GdiScope::TObject m_BorderPen;
    GdiScope::TObject m_GridPen;
    GdiScope::TObject m_PageFont;
    TChildControls m_Controls;
    stdString m_OwnLogin;
    stdString m_Nick;
    bool m_Modified = false;
    bool m_Created = false;
    bool m_OwnProfile = false;
    bool m_ControlsBuilt = false;
    // A profile's lines are coming: "USER_INFO" came, "END_USER_INFO" not yet.
    bool m_Receiving = false;
    // A profile ended and its controls are not built yet.
    bool m_PendingBuild = false;
    int m_Mode = 0;
    // The year of the birthday as received, raised to the first year: a date box's change keeps it
    // while the year box has no selection.
    int m_BirthYear = 0;
};
