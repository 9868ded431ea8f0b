// The hosted pages of the information window.
#include "InfoWindow/TfrmInfo.h"
#include "GameProducer/TGameProducerUnit.h"
#include "InfoWindow/IInfoOwner.h"
#include "InfoWindow/TSheetInfo.h"
#include "Lobby/TTabSheetEx.h"
#include "PanelDisp/EDisp.h"
#include "PanelDisp/TPanelDisp.h"
#include "ProgramFolder/ProgramFolder.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/ComCtrls.h"
#include "vcl/MessageBox.h"

namespace {

// The rating module in the folder of the game type, beside the program; none for a word
// that would lead out of its folder.
AnsiString RatingModulePath(const AnsiString& key)
{
    // A key that IsPlainFolderName rejects gets an empty path, which makes LoadSheet throw EDisp.
    if (!TGameProducerUnit::IsPlainFolderName(key))
        return AnsiString();
    // The key is appended directly to ProgramFolder(), followed by the module's file name.
    return ProgramFolder() + key + "\\ratingpane.dll";
}

}

void TfrmInfo::AddPage(const AnsiString& key, const AnsiString& caption, int pageIndex, const AnsiString& modulePath,
                       IDispInterface* host)
{
    // A duplicate key is ignored: the first page keeps its caption, index and module.
    if (FindSheet(key))
        return;
    const AnsiString path = modulePath.IsEmpty() ? RatingModulePath(key) : modulePath;
    // The unique_ptr owns the sheet until push_back, so an exception during the setup below frees
    // the sheet and its tab.
    std::unique_ptr<TSheetInfo> sheet(new TSheetInfo(PageControl1, pageIndex, key, caption, path));
    TPanelDisp* panel = sheet->Panel();
    // The panel's parameter is the user's own login; without a lobby it is left unset.
    if (m_Lobby)
        panel->SetParam(m_Lobby->GetOwnLogin());
    // m_Sender is a member of the form, so it outlives every page.
    panel->SetSender(&m_Sender);
    panel->SetHostInterface(host);
    m_Pages.push_back(std::move(sheet));
}

TSheetInfo* TfrmInfo::FindSheet(const AnsiString& key) const
{
    for (const auto& sheet : m_Pages)
        if (sheet->Key() == key)
            return sheet.get();
    return nullptr;
}

void TfrmInfo::LoadSheet(TSheetInfo* sheet)
{
    // A loaded module is kept, so repeated calls do nothing.
    if (sheet->Panel()->IsLoaded())
        return;
    if (sheet->ModulePath().IsEmpty())
        throw EDisp(EDisp::LibraryNotLoaded, bcbAnsiString(sheet->Key()));
    sheet->Panel()->LoadModule(bcbAnsiString(sheet->ModulePath()));
}

void TfrmInfo::AboutPlayer(TSheetInfo* sheet)
{
    // Sends the line "__ABOUT_PLAYER <nick>" with no prefix.
    sheet->Panel()->SendCommand(("__ABOUT_PLAYER " + m_PlayerNick).c_str(), nullptr);
}

TTabSheet* TfrmInfo::ShownTab() const
{
    if (!m_PageWaits)
        return PageControl1->ActivePage();
    // As the page control does: a tab that is not shown leaves none active.
    return m_WaitingTab && m_WaitingTab->TabVisible() ? m_WaitingTab : nullptr;
}

void TfrmInfo::ShowTab(TTabSheet* tab)
{
    // Clearing the waiting tab first means a direct show replaces whatever was waiting.
    m_PageWaits = false;
    m_WaitingTab = nullptr;
    if (PageControl1->ActivePage() != tab)
        PageControl1->SetActivePage(tab);
}

void TfrmInfo::ActivatePage(TSheetInfo* sheet, bool send)
{
    if (!sheet)
        return;
    // The comparison is made before ShowTab, because ShowTab changes ShownTab; only a change of
    // tab loads the module.
    const bool change = ShownTab() != sheet->Tab();
    ShowTab(sheet->Tab());
    // The tab is already shown, so if LoadSheet throws, the tab stays shown and the EDisp reaches
    // the caller.
    if (change)
        LoadSheet(sheet);
    if (send)
        AboutPlayer(sheet);
}

void TfrmInfo::TakePage(const AnsiString& key)
{
    TSheetInfo* sheet = FindSheet(key);
    // When the page is already shown or waiting, nothing is marked and nothing is loaded.
    if (!sheet || ShownTab() == sheet->Tab())
        return;
    // The tab is marked as waiting before loading, so it still waits if LoadSheet throws.
    m_PageWaits = true;
    m_WaitingTab = sheet->Tab();
    LoadSheet(sheet);
}

void TfrmInfo::ActivatePageByKey(const AnsiString& key, bool send)
{
    ActivatePage(FindSheet(key), send);
}

// For the responses tab or a null tab no page matches, so the result is empty.
std::vector<AnsiString> TfrmInfo::KeysOfTab(TTabSheet* tab) const
{
    std::vector<AnsiString> keys;
    for (const auto& sheet : m_Pages)
        if (sheet->Tab() == tab)
            keys.push_back(sheet->Key());
    return keys;
}

void TfrmInfo::ActivatePageOfTab(TTabSheet* tab, bool send)
{
    // A page may go while another is told the player: each is found again by its key.
    for (const AnsiString& key : KeysOfTab(tab))
        ActivatePage(FindSheet(key), send);
}

void TfrmInfo::SetPlayer(const AnsiString& nick, bool send)
{
    m_PlayerNick = nick;
    ShowCaption();
    if (send)
        ActivatePageOfTab(ShownTab(), true);
}

void TfrmInfo::TakePlayer(const AnsiString& nick)
{
    m_PlayerNick = nick;
    m_CaptionWaits = true;
}

void TfrmInfo::TellPlayer(const AnsiString& nick)
{
    TakePlayer(nick);
    // The pages are told now, even though the caption waits for ShowPending.
    for (const AnsiString& key : KeysOfTab(ShownTab()))
        if (TSheetInfo* sheet = FindSheet(key))
            AboutPlayer(sheet);
}

void TfrmInfo::ShowCaption()
{
    m_CaptionWaits = false;
    SetCaption("Информация об игроке '" + m_PlayerNick + "'");
}

void TfrmInfo::ShowPending()
{
    if (m_ShowWaits) {
        m_ShowWaits = false;
        m_FrontWaits = false;
        // Show also brings the form to the front, which is why the front flag is cleared with it.
        Show();
    }
    if (m_CaptionWaits)
        ShowCaption();
    // The tab is switched after the caption and before the form is brought to the front.
    if (m_PageWaits)
        ShowTab(m_WaitingTab);
    if (m_FrontWaits) {
        m_FrontWaits = false;
        BringToFront();
    }
}

int TfrmInfo::SendToPage(const AnsiString& line, const AnsiString& key)
{
    TSheetInfo* sheet = FindSheet(key);
    if (!sheet || !sheet->Panel())
        return 0;
    // The key goes as the prefix; the panel's answer is returned unchanged.
    return sheet->Panel()->SendCommand(line.c_str(), key.c_str());
}

void TfrmInfo::RemovePage(const AnsiString& key, bool onlyUnloaded)
{
    for (auto it = m_Pages.begin(); it != m_Pages.end(); ++it) {
        if ((*it)->Key() != key)
            continue;
        // A page with a loaded module is kept, and the search ends there, since AddPage keeps keys
        // unique.
        if (onlyUnloaded && (*it)->Panel()->IsLoaded())
            return;
        // The page control chooses what follows a page that goes, as it would have shown it.
        if (m_PageWaits && m_WaitingTab == (*it)->Tab())
            ShowTab(m_WaitingTab);
        // Moved out before the erase, the sheet is destroyed at the end of scope, when m_Pages no
        // longer lists it.
        std::unique_ptr<TSheetInfo> sheet = std::move(*it);
        m_Pages.erase(it);
        return;
    }
}

void TfrmInfo::RemoveAllPages()
{
    m_PageWaits = false;
    m_WaitingTab = nullptr;
    // No page is shown in place of one that goes: a page never shown gets no window now.
    if (PageControl1->ActivePage() != tsResponses)
        PageControl1->SetActivePage(nullptr);
    std::vector<std::unique_ptr<TSheetInfo>> pages;
    // After the swap m_Pages is empty, so the sheets are destroyed at the end of scope while the
    // form lists none of them.
    pages.swap(m_Pages);
}

void TfrmInfo::PageControl1Change(TObject*)
{
    // The tab the user chose wins over one that the lines left waiting.
    m_PageWaits = false;
    m_WaitingTab = nullptr;
    // Without a lobby, a tab the user picks loads no module and fetches no responses.
    if (!m_Lobby)
        return;
    if (PageControl1->ActivePage() == tsResponses) {
        EnsureResponsesView();
        // Responses are fetched once; the flag is cleared again by ClearResponses and FormDestroy.
        if (!m_ResponsesFetched) {
            m_Lobby->SendMessageToServer(("FETCH_USER_RESPONCES " + m_PlayerNick).c_str());
            m_ResponsesFetched = 1;
        }
        return;
    }
    for (const auto& entry : m_Pages) {
        if (entry->Tab() != PageControl1->ActivePage())
            continue;
        TSheetInfo* sheet = entry.get();
        try {
            LoadSheet(sheet);
            AboutPlayer(sheet);
        } catch (const EDisp&) {
            // A load failure is shown in a message box instead of escaping the change event.
            ShowMessageBox(Handle(), "Can'load info page", "Got exception", MB_OK);
        }
        // Each tab belongs to one page, so the first match ends the search.
        return;
    }
}
