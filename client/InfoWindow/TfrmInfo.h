#pragma once
#include "InfoWindow/TSendEventE.h"
#include "vcl/Forms.h"
#include <memory>
#include <vector>

class IDispInterface;
class IInfoOwner;
class TSheetInfo;
class TChat;
class TPageControl;
class TTabSheet;
class TPanel;
class TMemo;
class TLabel;
class TButton;
class TBevel;

// The window that shows information about one player: a general page and one rating page a
// game type, each a panel module on a tab of its own, and the responses that players wrote
// about the player, with a memo to send one.
class TfrmInfo : public TForm {
public:
    // An owner that is the lobby window (IInfoOwner) gives the pages their parameter and
    // the window its connection; any other leaves them without.
    explicit TfrmInfo(TComponent* AOwner);
    ~TfrmInfo() override;

    // Nothing when a page has the key. An empty module path is the key's folder's
    // rating module. The module is loaded when the tab is first shown.
    void AddPage(const AnsiString& key, const AnsiString& caption, int pageIndex, const AnsiString& modulePath,
                 IDispInterface* host);
    TSheetInfo* FindSheet(const AnsiString& key) const;
    // Shows the page's tab, loading its module when it is not shown yet (EDisp to the
    // caller); with send the page is told the player.
    void ActivatePage(TSheetInfo* sheet, bool send);
    void ActivatePageByKey(const AnsiString& key, bool send);
    void ActivatePageOfTab(TTabSheet* tab, bool send);
    void SetPlayer(const AnsiString& nick, bool send);
    const AnsiString& PlayerNick() const { return m_PlayerNick; }

    // What the server's lines ask of the window, its drawing left to ShowPending: a burst of
    // lines costs one show, one caption and one change of tab. The calls above do theirs at
    // once and take the place of what waits of the same kind.
    // The player of the lines: the nick now, the caption later.
    void TakePlayer(const AnsiString& nick);
    // As SetPlayer with send: the page shown or to be shown is told the player now.
    void TellPlayer(const AnsiString& nick);
    // The page of the key becomes the one shown; its module is loaded now when it is not the
    // page shown or to be shown (EDisp to the caller), so that the lines reach it.
    void TakePage(const AnsiString& key);
    void ShowLater() { m_ShowWaits = true; }
    void BringToFrontLater() { m_FrontWaits = true; }
    bool HasPending() const { return m_ShowWaits || m_FrontWaits || m_CaptionWaits || m_PageWaits; }
    void ShowPending();
    // The line for the page of the key when its module names itself so; the page's answer,
    // 0 when no page took it.
    int SendToPage(const AnsiString& line, const AnsiString& key);
    // With onlyUnloaded, a page whose module is loaded stays.
    void RemovePage(const AnsiString& key, bool onlyUnloaded);
    void RemoveAllPages();
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    TSheetInfo* Page(int index) const { return m_Pages.at(index).get(); }

    // The responses tab, fed by the lobby's dispatcher.
    void ClearResponses();
    void AddResponse(const AnsiString& text);
    TChat* ResponsesView() const { return m_ResponsesView; }
    HWND CloseButton() const { return m_CloseButton.Handle(); }

    void Dispatch(TMessage& Message) override;

    // The form's controls, named as designed.
    TPageControl* PageControl1;
    TTabSheet* tsResponses;
    TPanel* Panel2;
    TPanel* Panel3;
    TMemo* lResponceMemo;
    TLabel* lFreePosition;
    TLabel* lCapacity;
    TButton* Button2;
    TBevel* Bevel3;

    // Published handlers.
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void lResponceMemoChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);

private:
    // A Win32 child window destroyed with its holder.
    class TChildWindow {
    public:
        TChildWindow() = default;
        ~TChildWindow() { Reset(nullptr); }
        TChildWindow(const TChildWindow&) = delete;
        TChildWindow& operator=(const TChildWindow&) = delete;
        void Reset(HWND window);
        HWND Handle() const { return m_Window; }

    private:
        HWND m_Window = nullptr;
    };

    void BuildForm();
    void BuildResponsesTab();
    void CreateCloseButton();
    void EnsureResponsesView();
    // The page's module, loaded when its panel holds none; EDisp when it cannot be.
    void LoadSheet(TSheetInfo* sheet);
    void AboutPlayer(TSheetInfo* sheet);
    // The keys of the pages on the tab.
    std::vector<AnsiString> KeysOfTab(TTabSheet* tab) const;
    // The tab shown, or the one shown once the waiting change is made.
    TTabSheet* ShownTab() const;
    // The tab shown now, nothing left waiting of it.
    void ShowTab(TTabSheet* tab);
    void ShowCaption();

    IInfoOwner* m_Lobby = nullptr;
    std::vector<std::unique_ptr<TSheetInfo>> m_Pages;
    AnsiString m_PlayerNick;
    TChildWindow m_CloseButton;
    TSendEventE m_Sender;
    TChat* m_ResponsesView = nullptr;
    unsigned char m_ResponsesFetched = 0;
    // Waiting for ShowPending; with m_PageWaits, the tab to be shown (null: none).
    bool m_ShowWaits = false;
    bool m_FrontWaits = false;
    bool m_CaptionWaits = false;
    bool m_PageWaits = false;
    TTabSheet* m_WaitingTab = nullptr;
};
