// The player information window and the lines for it.
#include "Lobby/TfrmMClient.h"

#include "InfoWindow/TfrmInfo.h"
#include "PanelDisp/EDisp.h"
#include "ProgramFolder/ProgramFolder.h"
#include "StatusBar/TPanelLoader.h"
#include "UserList/TUserData.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/MessageBox.h"

namespace {

// Key of the general page; lines of the user info phase are also sent to the page with this key.
const char GeneralPage[] = "__INFO";

// Calls CutFirst with a single space as separator; the handlers below use it once to drop the
// command word and again to take the nick.
bcbAnsiString CutWord(bcbAnsiString& text)
{
    return CutFirst(text, bcbAnsiString(" "));
}

}

bool TfrmMClient::OpenInfoWindow(bool showNow)
{
    // The file is checked only while no window exists, so a window that is already open stays
    // usable.
    const AnsiString generalModule = ProgramFolder() + "SHARE\\profilepane.dll";
    // Without its general page the window does not open: no window is made for nothing.
    if (!m_InfoWindow && GetFileAttributesA(generalModule.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    try {
        if (!m_InfoWindow) {
            // The general page is added with index 0 and the user lists; each game type then gets
            // a page with index -1 and no module.
            m_InfoWindow = new TfrmInfo(this);
            m_InfoWindow->AddPage(GeneralPage, "Общая", 0, generalModule, &m_UserLists);
            for (const TGameType& type : m_GameTypes)
                m_InfoWindow->AddPage(AnsiString(type.Name), ClubTitle(type.Name), -1, AnsiString(), nullptr);
            m_InfoWindow->ActivatePageByKey(GeneralPage, false);
        }
        // With showNow false the window is only shown later, which is how lines from the server
        // open it.
        if (showNow)
            m_InfoWindow->Show();
        else
            m_InfoWindow->ShowLater();
        return true;
    } catch (...) {
        // Nothing of the new window runs: it goes at once.
        TfrmInfo* window = m_InfoWindow;
        // The member is cleared before the delete, so nothing reached during destruction sees the
        // half-built window.
        m_InfoWindow = nullptr;
        delete window;
        return false;
    }
}

void TfrmMClient::DeleteInfoWindow()
{
    TfrmInfo* window = m_InfoWindow;
    // The member is cleared first and the window is released rather than deleted, so a later
    // OpenInfoWindow builds a new one.
    m_InfoWindow = nullptr;
    // A page of the window may be showing a box: the window goes once nothing of it runs.
    if (window)
        window->Release();
}

void TfrmMClient::InfoWindowClosed(TfrmInfo* window)
{
    // Only the current window clears the member, so the close of an older released window cannot
    // drop a newer one.
    if (window == m_InfoWindow)
        m_InfoWindow = nullptr;
}

void TfrmMClient::ShowPlayerInfo(const AnsiString& nick)
{
    if (OpenInfoWindow())
        m_InfoWindow->SetPlayer(nick, true);
}

void TfrmMClient::ShowOwnInfoLater()
{
    if (OpenInfoWindow(false))
        m_InfoWindow->TellPlayer(GetOwnLogin());
}

void TfrmMClient::ShowUserInfo(const TUserData* record)
{
    if (record)
        ShowPlayerInfo(AnsiString(record->Nick));
}

void TfrmMClient::WMActivate(TMessage& Message)
{
    TForm::Dispatch(Message);
    const WORD state = LOWORD(Message.WParam);
    // The form is activated first; the info window is then shown again without taking focus.
    if ((state == WA_ACTIVE || state == WA_CLICKACTIVE) && m_InfoWindow)
        ShowWindow(m_InfoWindow->Handle(), SW_SHOWNA);
}

void TfrmMClient::ShowInfoPage(const AnsiString& key)
{
    try {
        // Callers reach this only with a window present; a page whose module fails throws EDisp,
        // which becomes a box over the window.
        m_InfoWindow->TakePage(key);
    } catch (const EDisp&) {
        ShowMessageBox(m_InfoWindow->Handle(), "Can'load info page", "Got exception", MB_OK);
    }
}

void TfrmMClient::AddInfoPage(const AnsiString& club)
{
    if (!m_InfoWindow)
        return;
    m_InfoWindow->AddPage(club, ClubTitle(club), -1, AnsiString(), nullptr);
    m_InfoWindow->BringToFrontLater();
}

void TfrmMClient::RemoveInfoPage(const AnsiString& club)
{
    if (m_InfoWindow)
        m_InfoWindow->RemovePage(club, true);
}

bool TfrmMClient::OnPlayerInfoEx(TMessageQueItem& item)
{
    // For "PLAYER_INFO_EX Bob 12 3" the first cut drops the command, nick becomes "Bob", and the
    // text left is "12 3".
    CutWord(item.Text);
    const bcbAnsiString nick = CutWord(item.Text);
    // When the window cannot be made the line is still answered with true and nothing is sent.
    if (!OpenInfoWindow(false))
        return true;
    m_InfoWindow->TakePlayer(AnsiString(nick));
    // The line is rebuilt to "PLAYER_INFO_EX Bob 12 3" before it goes to the club's page.
    item.Text = bcbAnsiString("PLAYER_INFO_EX ") + nick + bcbAnsiString(" ") + item.Text;
    const AnsiString club(item.Club);
    ShowInfoPage(club);
    // The box of a module that did not load may have let the window go.
    return m_InfoWindow && m_InfoWindow->SendToPage(AnsiString(item.Text), club) != 0;
}

bool TfrmMClient::OnPlayerInfoEnd(TMessageQueItem& item)
{
    // The phase ends before forwarding, even when there is no window to take the line.
    m_Phase = lpIdle;
    return m_InfoWindow && m_InfoWindow->SendToPage(AnsiString(item.Text), AnsiString(item.Club)) != 0;
}

void TfrmMClient::OnPlayerInfo(TMessageQueItem& item)
{
    // The phase is set even without a window, so OnOtherLine answers false for the lines that
    // follow.
    m_Phase = lpPlayerInfo;
    CutWord(item.Text);
    const bcbAnsiString nick = CutWord(item.Text);
    if (!m_InfoWindow)
        return;
    m_InfoWindow->TakePlayer(AnsiString(nick));
    m_InfoWindow->SendToPage("PLAYER_INFO " + AnsiString(nick) + " " + AnsiString(item.Text), AnsiString(item.Club));
}

void TfrmMClient::OnUserInfo(TMessageQueItem& item)
{
    m_Phase = lpUserInfo;
    CutWord(item.Text);
    // After the command word, the whole rest of the line is taken as the nick.
    const bcbAnsiString nick = item.Text;
    if (!OpenInfoWindow(false))
        return;
    m_InfoWindow->TakePlayer(AnsiString(nick));
    ShowInfoPage(GeneralPage);
    // The item's text is rewritten to "USER_INFO nick" for whatever handles the item after this
    // method.
    item.Text = bcbAnsiString("USER_INFO ") + nick;
}

void TfrmMClient::OnResponsesList(TMessageQueItem& item)
{
    if (!m_InfoWindow)
        return;
    CutWord(item.Text);
    m_InfoWindow->ClearResponses();
    // The count after the command word starts the progress; text that is not a number gives 0.
    BeginProgress(StrToIntDef(AnsiString(item.Text), 0));
}

void TfrmMClient::OnResponse(TMessageQueItem& item)
{
    if (!m_InfoWindow)
        return;
    CutWord(item.Text);
    m_InfoWindow->AddResponse(AnsiString(item.Text));
    // Each response moves the loader by one step of the count given in OnResponsesList.
    m_Loader->Step(1);
}

bool TfrmMClient::OnOtherLine(TMessageQueItem& item)
{
    // Idle gives true, the player info phase gives false, and only the user info phase forwards
    // the line to the general page until END_USER_INFO.
    if (m_Phase == lpIdle)
        return true;
    if (m_Phase != lpUserInfo)
        return false;
    if (!m_InfoWindow)
        return true;
    if (item.Word == "END_USER_INFO")
        m_Phase = lpIdle;
    return m_InfoWindow->SendToPage(AnsiString(item.Text), GeneralPage) != 0;
}
