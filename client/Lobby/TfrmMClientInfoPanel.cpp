// The information panel: its tabs and headings, the hide and maximise buttons, and the web pages
// of its two web tabs.
#include "Lobby/TfrmMClient.h"

#include "Connection/TConnectServer.h"
#include "InfoPanel/TDocHostUIHandler.h"
#include "InfoPanel/TWebPage.h"
#include "InfoPanel/WebPageAddress.h"
#include "Option/TOption.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/WebBrowser.h"

namespace {

// The height the information panel is raised to when it is shown lower than this.
const int ShownHeight = 182;
// Indices into ImageList1.
const int MaximiseGlyph = 16, RestoreGlyph = 17, HideGlyph = 18;
const char AllPlayersPath[] = "/games/zarvo/clientHTTP/users.php";
const char Top100Path[] = "/games/zarvo/clientHTTP/top100.php";

// The button's glyph becomes the picture of the list.
void SetGlyph(TSpeedButton* button, const TImageList* images, int index)
{
    // The glyph is filled with magenta before drawing, so the picture's uncovered pixels carry
    // that colour.
    const COLORREF key = RGB(255, 0, 255);
    TBitmap* glyph = button->Glyph();
    // The glyph takes the size of one image of the list.
    glyph->SetSize(images->Width(), images->Height());
    HDC dc = glyph->Canvas()->Handle();
    HBRUSH brush = ::CreateSolidBrush(key);
    const RECT all{0, 0, images->Width(), images->Height()};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    images->Draw(dc, 0, 0, index);
    button->Invalidate();
}

}

void TfrmMClient::BindInformationPanel()
{
    // Every address the handler's hook reports is passed to OnTranslateUrl.
    m_UIHandler.reset(new TDocHostUIHandler);
    m_UIHandler->SetHook([this](const AnsiString& address) { return OnTranslateUrl(address); });
    m_AllPlayersPage.reset(new TWebPage);
    m_Top100Page.reset(new TWebPage);
    SetGlyph(sbMaximize, ImageList1, MaximiseGlyph);
    SetGlyph(sbHideInfoTab, ImageList1, HideGlyph);
    // The click and change events are bound here, so this must run before the buttons, tabs or
    // menu items are used.
    sbHideInfoTab->OnClick = TNotifyEvent(this, &TfrmMClient::sbHideInfoTabClick);
    sbMaximize->OnClick = TNotifyEvent(this, &TfrmMClient::sbMaximizeClick);
    pcInformation->OnChange = TNotifyEvent(this, &TfrmMClient::pcInformationChange);
    mmAllUsers->OnClick = TNotifyEvent(this, &TfrmMClient::mmAllUsersClick);
    N1001->OnClick = TNotifyEvent(this, &TfrmMClient::N1001Click);
}

void TfrmMClient::mmAllUsersClick(TObject*)
{
    ShowInfoTab(tsAllPlayers);
}

void TfrmMClient::N1001Click(TObject*)
{
    ShowInfoTab(tsTop100);
}

void TfrmMClient::ShowInfoTab(TTabSheet* sheet)
{
    // A hidden panel is shown with its splitter placed; a visible panel lower than ShownHeight is
    // raised to it.
    if (!Panel7->Visible()) {
        Panel7->SetVisible(true);
        Splitter3->SetVisible(true);
        PlaceInfoSplitter();
    } else if (Panel7->Height() < ShownHeight) {
        Panel7->SetHeight(ShownHeight);
    }
    ActivateInfoTab(sheet);
}

void TfrmMClient::ActivateInfoTab(TTabSheet* sheet)
{
    if (pcInformation->ActivePage() != sheet)
        pcInformation->SetActivePage(sheet);
    // The change handler is called even when the tab was already active, so the heading is set and
    // the web page opened either way.
    pcInformationChange(pcInformation);
}

void TfrmMClient::PlaceInfoSplitter()
{
    // The splitter is freed from alignment and put just above the panel (its top is the panel's
    // top less its own height), so re-aligning it to the bottom keeps it above the panel.
    Splitter3->SetAlign(alNone);
    Splitter3->SetTop(Panel7->Top() - Splitter3->Height());
    Splitter3->SetAlign(alBottom);
}

void TfrmMClient::sbHideInfoTabClick(TObject*)
{
    Panel7->SetVisible(false);
    Splitter3->SetVisible(false);
}

void TfrmMClient::sbMaximizeClick(TObject*)
{
    // alClient means the panel is maximised; it goes back to the bottom with the height saved
    // before maximising.
    if (Panel7->Align() == alClient) {
        Panel7->SetAlign(alBottom);
        Panel7->SetHeight(m_SavedPanelHeight);
        PlaceInfoSplitter();
        SetGlyph(sbMaximize, ImageList1, MaximiseGlyph);
    } else {
        // The height is saved first; with alClient the panel's own height no longer applies.
        m_SavedPanelHeight = Panel7->Height();
        Panel7->SetAlign(alClient);
        SetGlyph(sbMaximize, ImageList1, RestoreGlyph);
    }
}

void TfrmMClient::pcInformationChange(TObject*)
{
    TTabSheet* sheet = pcInformation->ActivePage();
    if (sheet == tsDeferPartys) {
        // The heading for deferred games comes from the deferred games list; the two web tabs get
        // fixed headings.
        lInfo->SetCaption(m_DefersGame.HeadingText());
    } else if (sheet == tsAllPlayers) {
        lInfo->SetCaption("Все игроки");
        OpenWebPage(*m_AllPlayersPage, tsAllPlayers, AllPlayersPath);
    } else if (sheet == tsTop100) {
        lInfo->SetCaption("Топ 100");
        OpenWebPage(*m_Top100Page, tsTop100, Top100Path);
    }
}

void TfrmMClient::OpenWebPage(TWebPage& page, TTabSheet* sheet, const char* path)
{
    // Each page gets its browser once; later tab changes leave the loaded page alone.
    if (page.Browser)
        return;
    page.Browser = new TWebBrowser(this);
    page.Browser->Name = sheet->Name + "Browser";
    // The browser stays hidden until OnDocumentComplete finds its frames complete.
    page.Browser->SetVisible(false);
    page.Browser->SetAlign(alClient);
    page.Browser->SetParent(sheet);
    page.Browser->OnBeforeNavigate2 = TBrowserNavigateEvent(this, &TfrmMClient::OnBeforeNavigate);
    page.Browser->OnNavigateComplete2 = TBrowserFrameEvent(this, &TfrmMClient::OnNavigateComplete);
    page.Browser->OnDocumentComplete = TBrowserFrameEvent(this, &TfrmMClient::OnDocumentComplete);
    // A page that cannot be had leaves the tab empty.
    TOption* options = Options();
    // Without options the address is built from an empty settings path and the default host.
    page.Browser->Navigate(WebPageAddress(options ? options->SettingsPath() : AnsiString(),
                                          options ? options->GetHost() : AnsiString(TOption::DefaultHost), path));
}

TWebPage* TfrmMClient::WebPageOf(TObject* browser) const
{
    // Maps an event's sender back to its page; a browser of neither page gives null.
    for (TWebPage* page : {m_AllPlayersPage.get(), m_Top100Page.get()})
        if (page && page->Browser && page->Browser == browser)
            return page;
    return nullptr;
}

void TfrmMClient::DeleteWebPages()
{
    for (TWebPage* page : {m_AllPlayersPage.get(), m_Top100Page.get()}) {
        if (!page)
            continue;
        // The page forgets its state before the browser is deleted; with the pointer cleared,
        // OpenWebPage would make a new browser.
        page->Forget();
        TWebBrowser* browser = page->Browser;
        page->Browser = nullptr;
        delete browser;
    }
}

IDocHostUIHandler* TfrmMClient::BrowserUIHandler() const
{
    return m_UIHandler.get();
}

bool TfrmMClient::OnTranslateUrl(const AnsiString& address)
{
    bcbAnsiString rest = address;
    const bcbAnsiString query = CutLast(rest, bcbAnsiString("?"));
    // The query is the text after the last "?", and the page is the last path word before it.
    const bcbAnsiString page = CutLast(rest, bcbAnsiString("/"));
    if (page != "userinfo")
        return true;
    bcbAnsiString parameters = query;
    // Parameters are taken one at a time, split on "&", until an empty one ends the loop.
    for (bcbAnsiString parameter = CutFirst(parameters, bcbAnsiString("&")); !parameter.IsEmpty();
         parameter = CutFirst(parameters, bcbAnsiString("&"))) {
        const bcbAnsiString name = CutFirst(parameter, bcbAnsiString("="));
        // For "…/userinfo?a=1&userid=42", "a=1" is passed over and "42" is asked for by id; false
        // is returned even without a connection.
        if (name == "userid") {
            if (m_Connection)
                m_Connection->GetUserInfoById(parameter);
            return false;
        }
    }
    // True is returned for any other page, and for a userinfo address without a userid parameter.
    return true;
}

void TfrmMClient::OnBeforeNavigate(TObject*, IDispatch*, const AnsiString& address, bool& cancel)
{
    // Navigation is cancelled for an address that the UI handler has marked as refused.
    if (m_UIHandler->TakeRefused(address))
        cancel = true;
}

void TfrmMClient::OnNavigateComplete(TObject* Sender, IDispatch* frame)
{
    TWebPage* page = WebPageOf(Sender);
    if (!page)
        return;
    const TComPtr<IDispatch> document = page->Browser->Document();
    // The UI handler is set on the document after each navigation; a document without ICustomDoc
    // keeps its own.
    if (auto custom = document.As<ICustomDoc>(__uuidof(ICustomDoc)))
        custom->SetUIHandler(m_UIHandler.get());
    page->FrameNavigated(frame);
}

void TfrmMClient::OnDocumentComplete(TObject* Sender, IDispatch* frame)
{
    TWebPage* page = WebPageOf(Sender);
    // The browser is shown only once the page reports its frames complete.
    if (page && page->FrameComplete(frame))
        page->Browser->SetVisible(true);
}
