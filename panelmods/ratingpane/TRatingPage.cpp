/*
 * Handles the rating page's protocol lines and window messages. __ABOUT_PLAYER asks the server for
 * a nick's extended info. PLAYER_INFO clears the values, PL lines fill the classic fields, and
 * END_PLAYER_INFO marks them and repaints. PLAYER_INFO_EX brings the rating and tournament
 * records, refills the kind box and shows or hides it. Painting draws the tables only once
 * m_DataArrived is set.
 */
#include "TRatingPage.h"
#include "PageName.h"
#include "TSendEvent.h"
#include "stdStringUtils.h"

#include <cstring>

using namespace stdstr;

namespace {

// Sent by the page to its host window, which hands it back to the page's WndProc.
const UINT WM_PAGE_CONTROLS = WM_USER + 10;

}

TRatingPage::TRatingPage() = default;

TRatingPage::~TRatingPage()
{
    if (m_KindBox && IsWindow(m_KindBox))
        DestroyWindow(m_KindBox);
}

void TRatingPage::Create()
{
    // m_Created keeps the labels, GDI objects and request from being made twice. The kind box is
    // built when the message comes back to WndProc.
    if (m_Created)
        return;
    m_Created = true;
    m_Values.SetLabels();
    m_Gdi.Make();
    SendMessageA(m_Window, WM_PAGE_CONTROLS, 0, 0);
}

void TRatingPage::GetName(char* buffer, int size)
{
    WritePageName(buffer, size, "BG");
}

int TRatingPage::ProcessCommand(const char* line)
{
    if (!line)
        return 0;
    stdString rest(line);
    const stdString command = CutFirst(rest, " ");
    const char* word = command.CStr();
    if (std::strcmp(word, "PLAYER_INFO_EX") == 0)
        OnPlayerInfoEx(rest);
    else if (std::strcmp(word, "PLAYER_INFO") == 0)
        ClearValues();
    else if (std::strcmp(word, "__ABOUT_PLAYER") == 0)
        RequestPlayerInfo(rest);
    else if (std::strcmp(word, "PL") == 0)
        return OnPlayerLine(rest);
    else if (std::strcmp(word, "END_PLAYER_INFO") == 0)
        OnEndPlayerInfo();
    else
        return 0;
    return 1;
}

bool TRatingPage::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_SIZE:
        PlaceKindBox();
        return true;
    case WM_PAINT:
        Paint();
        return true;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so no erase is done.
        return true;
    case WM_DRAWITEM:
        DrawKindItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return true;
    case WM_MEASUREITEM:
        if (lParam)
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 13;
        return true;
    case WM_COMMAND:
        // Commands from other controls are left to the host.
        if (!m_KindBox || reinterpret_cast<HWND>(lParam) != m_KindBox)
            return false;
        if (HIWORD(wParam) == CBN_SELCHANGE)
            SelectKind(true);
        return true;
    case WM_PAGE_CONTROLS:
        CreateKindBox();
        PlaceKindBox();
        return true;
    default:
        return false;
    }
}

void TRatingPage::RequestPlayerInfo(const stdString& nick)
{
    // A repeated nick sends nothing and keeps the values shown; an empty nick always goes through.
    if (!m_Nick.IsEmpty() && m_Nick == nick)
        return;
    m_Nick = nick;
    ClearValues();
    if (m_Sender)
        m_Sender->Send(("COMMAND BG - - GET_PLAYER_INFO_EX " + nick).CStr(), "");
}

void TRatingPage::ClearValues()
{
    m_Values.ClearValues();
}

int TRatingPage::OnPlayerLine(const stdString& rest)
{
    return m_Values.OnPlayerLine(rest) ? 1 : 0;
}

void TRatingPage::OnEndPlayerInfo()
{
    m_Values.MarkClassicValues();
    m_DataArrived = 1;
    if (m_Window) {
        InvalidateRect(m_Window, nullptr, TRUE);
        UpdateWindow(m_Window);
    }
}

void TRatingPage::OnPlayerInfoEx(stdString rest)
{
    // The first word after PLAYER_INFO_EX is dropped before the records are read.
    CutFirst(rest, " ");
    if (m_KindBox)
        SendMessageA(m_KindBox, CB_RESETCONTENT, 0, 0);
    for (int column : m_Values.ReadRecords(rest))
        AddKind(column);
    if (m_KindBox) {
        if (!m_Values.HasRatings()) {
            ShowWindow(m_KindBox, SW_HIDE);
        } else {
            ShowWindow(m_KindBox, SW_SHOW);
            // The first item is chosen without a redraw, since the window is invalidated below.
            SendMessageA(m_KindBox, CB_SETCURSEL, 0, 0);
            SelectKind(false);
        }
    }
    m_DataArrived = 1;
    if (m_Window) {
        // WM_SIZE places the box again now that it may be shown.
        SendMessageA(m_Window, WM_SIZE, 0, 0);
        InvalidateRect(m_Window, nullptr, TRUE);
    }
}
