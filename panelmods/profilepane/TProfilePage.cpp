/*
 * Runs the profile page. It takes the server's lines, collects a profile between USER_INFO and
 * END_USER_INFO, and builds the form only once a posted WM_PAGE_CONTROLS reaches the page window.
 * The constructor and destructor register and unregister the page with the control hook, which is
 * how subclassed controls reach it. Reset and the destructor take the controls down, and Create
 * makes the GDI objects that painting uses once.
 */
#include "TProfilePage.h"
#include "ControlHook.h"
#include "IUserCtrl/IUserCtrl.h"
#include "PageName.h"
#include "TSendEvent.h"
#include "stdStringUtils.h"

namespace {

const COLORREF PaneColour = RGB(222, 235, 247);

HFONT MakePageFont()
{
    LOGFONTA font{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    // A negative height asks for a 12-pixel character height.
    font.lfHeight = -12;
    return CreateFontIndirectA(&font);
}

}

TProfilePage::TProfilePage(const char* ownLogin) : m_OwnLogin(ownLogin)
{
    RegisterHandler(this);
}

TProfilePage::~TProfilePage()
{
    UnregisterHandler(this);
    DestroyControls();
}

void TProfilePage::Create()
{
    // A second call keeps the objects made by the first.
    if (m_Created)
        return;
    m_Created = true;
    m_PaneBrush.Reset(CreateSolidBrush(PaneColour));
    m_PageBrush.Reset(CreateSolidBrush(RGB(214, 223, 255)));
    m_BandBrush.Reset(CreateSolidBrush(RGB(176, 196, 222)));
    m_FrameBrush.Reset(CreateSolidBrush(RGB(210, 210, 210)));
    m_BorderPen.Reset(CreatePen(PS_SOLID, 1, RGB(130, 161, 182)));
    m_GridPen.Reset(CreatePen(PS_SOLID, 1, RGB(210, 210, 210)));
    m_PageFont.Reset(MakePageFont());
}

void TProfilePage::GetName(char* buffer, int size)
{
    WritePageName(buffer, size, "__INFO");
}

IUserCtrl* TProfilePage::UserCtrl() const
{
    // The host interface serves as the user lists only when it is one. Otherwise this gives null
    // and callers skip that work.
    return dynamic_cast<IUserCtrl*>(m_HostInterface);
}

int TProfilePage::ProcessCommand(const char* line)
{
    if (!line)
        return 0;
    stdString rest(line);
    // The first word is the command and the rest its argument. An unknown word is offered to the
    // rows as a field, and gives 1 only when they take it.
    const stdString word = stdstr::CutFirst(rest, " ");
    if (word == "__ABOUT_PLAYER")
        RequestUserInfo(rest);
    else if (word == "USER_INFO")
        OnUserInfo(rest);
    else if (word == "END_USER_INFO")
        OnEndUserInfo();
    else if (word == "UPD_USER_INFO_FLD")
        OnFieldUpdate(rest);
    else
        return OnField(word, rest) ? 1 : 0;
    return 1;
}

void TProfilePage::Send(const stdString& command)
{
    if (m_Sender)
        m_Sender->Send(command.CStr(), "");
}

void TProfilePage::RequestUserInfo(const stdString& nick)
{
    // Asking again for the nick shown does nothing. An empty m_Nick never matches, so the first
    // request always goes out.
    if (!m_Nick.IsEmpty() && m_Nick == nick)
        return;
    m_Nick = nick;
    Reset();
    Send("GET_USER_INFO " + nick);
}

void TProfilePage::Reset()
{
    DestroyControls();
    m_Rows.Reset();
    m_Modified = false;
    m_OwnProfile = false;
    m_ControlsBuilt = false;
    m_Receiving = false;
    m_PendingBuild = false;
    m_Mode = 0;
}

void TProfilePage::DestroyControls()
{
    m_Controls.Destroy();
}

// Every profile starts from an empty page, asked for or not.
void TProfilePage::OnUserInfo(const stdString& nick)
{
    Reset();
    m_Nick = nick;
    m_Rows.OnUserInfo(nick);
    m_Receiving = true;
}

bool TProfilePage::OnField(const stdString& name, const stdString& value)
{
    return m_Rows.OnField(name, value);
}

// An end without its beginning is dropped: the profile in hand is complete already.
void TProfilePage::OnEndUserInfo()
{
    if (!m_Receiving)
        return;
    m_Receiving = false;
    m_Rows.OnEndUserInfo();
    // The profile is the own one when the login given at creation equals the received nick.
    m_OwnProfile = m_OwnLogin == m_Rows.Value(ufNick);
    m_PendingBuild = true;
    // Building is posted, not done here. Until WM_PAGE_CONTROLS arrives, m_PendingBuild holds the
    // request, and only the latest ended profile is built.
    if (m_Window)
        PostMessageA(m_Window, WM_PAGE_CONTROLS, 0, 0);
    Invalidate();
}

void TProfilePage::OnFieldUpdate(const stdString& rest)
{
    if (!m_Rows.OnFieldUpdate(rest))
        return;
    // On the own profile the new city goes into the city box, whose EN_CHANGE then stores it.
    // Otherwise the table is repainted.
    if (m_OwnProfile && m_Controls[pcCity])
        SetWindowTextA(m_Controls[pcCity], m_Rows.Value(ufCity).CStr());
    else
        Invalidate();
}

// Only the profile that ended last is built, once.
void TProfilePage::OnPageControls()
{
    if (!m_PendingBuild)
        return;
    m_PendingBuild = false;
    m_Rows.ListRows(m_OwnProfile);
    BuildControls();
}

void TProfilePage::Invalidate()
{
    if (m_Window)
        InvalidateRect(m_Window, nullptr, FALSE);
}

bool TProfilePage::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    // Paint covers the whole client area, so erasing is skipped.
    case WM_SIZE:
    case WM_ERASEBKGND:
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_DRAWITEM:
        if (lParam)
            OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return true;
    case WM_MEASUREITEM:
        if (lParam)
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 12;
        return true;
    case WM_GETDLGCODE:
        *result |= DLGC_WANTTAB;
        return true;
    case WM_COMMAND:
        OnCommand(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // Edits and the read-only comment are drawn on the pane colour.
        SetBkColor(reinterpret_cast<HDC>(wParam), PaneColour);
        *result = reinterpret_cast<LRESULT>(m_PaneBrush.Get());
        return true;
    case WM_PAGE_CONTROLS:
        OnPageControls();
        return true;
    default:
        return false;
    }
}
