#pragma once
#include "Clubs/TClubs.h"
#include "DefersGame/IDeferOwner.h"
#include "DefersGame/TDefersGame.h"
#include "InfoWindow/IInfoOwner.h"
#include "Connection/ILobbyLink.h"
#include "LobbyQueue/TLobbyQueue.h"
#include "Login/ILobbyHandOver.h"
#include "StrResource/TStrResource.h"
#include "Watchdog/TServerWatchdog.h"
#include "Lobby/LobbyTypes.h"
#include "Lobby/TChatFeed.h"
#include "PanelDisp/TSendEventFunc.h"
#include "Lobby/TSavedPlace.h"
#include "Ping/TPing.h"
#include "TGlTimer/TimerTypes.h"
#include "TPath/TPath.h"
#include "UserCtrl/TUserCtrl.h"
#include "vcl/Forms.h"
#include <memory>
#include <vector>

class TPanel;
class TPanelDisp;
class TSplitter;
class TLabel;
class TEdit;
class TSpeedButton;
class TPageControl;
class TTabSheet;
class TMainMenu;
class TMenuItem;
class TPopupMenu;
class TRichEdit;
class TFontDialog;
class TImageList;
class TBitmap;
class TStatusBarTbl;
class TStatusBarPanelTbl;
class TPanelConnectState;
class TPanelLoader;
class TConnectServer;
class ILoginConnection;
class TGameProducer;
class TOption;
class TUStat;
class TfrmInfo;
struct TUserData;
class TInfoPanelBatch;
class TPacedRefresh;
class TPacedPaint;
class TDocHostUIHandler;
class TWebPage;
struct IDispatch;
struct IDocHostUIHandler;
class TCurrentUserGrid;

// The lobby window: shown once a log-in has brought the first players list, hidden again at
// log-out. It owns the lobby's line queue and dispatches every queued server line.
class TfrmMClient : public TForm,
                    public ILobbyHandOver,
                    public ILobbyLink,
                    public TServerWatchdog::ILossHandler,
                    public IInfoOwner,
                    public IDeferOwner {
public:
    explicit TfrmMClient(TComponent* AOwner);
    ~TfrmMClient() override;

    // The login window that the lobby replaces and hands back to, its settings and its
    // connection, which becomes the lobby's.
    void SetLoginWindow(TCustomForm* loginWindow, TOption* options, ILoginConnection* connection);
    TConnectServer* GetConnection() const { return m_Connection; }

    // The line queue: the parser pushes, the window drains on WM_LOBBY_INPUT.
    void QueueLine(TMessageQueItem item) override;
    void DrainQueue();
    // After a drained batch: the chat lines, captions and counts its lines made stale, and the status bar.
    void EndOfBatch();
    void RouteItem(TMessageQueItem& item);
    void DispatchLobbyLine(TMessageQueItem& item);
    void ProcessTableCommand(TMessageQueItem& item);
    void ProcessGameCommand(TMessageQueItem& item);

    // The log-out and server-loss reset.
    void ResetLobby() override;
    void DropQueuedLines() override;
    void SendMessageToServer(const char* text) override;
    void OnPanelSend(const char* command, const char* prefix);
    void OnPanelUnload();
    void RestoreClubsPanel();
    // Loads the club's tables module into the game panel; false when it cannot be shown.
    bool EvClickOnClub(TTest* button);
    // The click callback of the club buttons.
    void OnClubButtonClick(TTest* button);
    const TClubs& Clubs() const { return m_Clubs; }
    AnsiString GetOwnLogin() const override;

    // The hand-over from the login window.
    void SetLobbyCaption(const AnsiString& caption) override;
    void LoadUserLists(const AnsiString& login) override;
    void StartPing() override;
    void ConnectionEnded() override;
    void SetShowDeferred(bool show) override;
    // The administrator's removal notice "caption:text".
    void ShowKickNotice(const AnsiString& text) override;
    void OnPingResult(TMessage& Message);
    void WMActivate(TMessage& Message);
    bool IsSoundOn() const { return m_SoundOn != 0; }
    void UpdateFriendsCaption();
    // The player information window: opened on its general page, or shown when it exists;
    // for a server line, shown at the end of the batch.
    bool OpenInfoWindow(bool showNow = true);
    void ShowPlayerInfo(const AnsiString& nick);
    // The own card as the menu item opens it, drawn with what the batch of lines leaves.
    void ShowOwnInfoLater();
    void ShowUserInfo(const TUserData* record);
    void InfoWindowClosed(TfrmInfo* window) override;
    TfrmInfo* InfoWindow() const { return m_InfoWindow; }

    // The watchdog: server silence past the ping time is a server loss.
    void ArmWatchdog(int seconds) override;
    void ServerLost() override;
    bool IsLinkAlive() const override;
    bool InputBacklogged() const override;
    void SetDecimalText(const bcbAnsiString& text) override { m_DecimalText = text; }
    const TStrResource& ClubDictionary() const override { return m_ClubDictionary; }
    void QuitClick() override { QuitClick(this); }

    // The status bar's progress of a list that the server announced.
    void BeginProgress(int count);
    void EndProgress();

    // Shared state read and written by the parser, the watchdog and the login window.
    const bcbAnsiString& GetDecimalText() const { return m_DecimalText; }
    int GetWatchdogTask() const;
    TLobbyPhase GetPhase() const { return m_Phase; }
    bool GetShowDeferred() const { return m_ShowDeferred != 0; }
    const std::vector<TGameType>& GameTypes() const { return m_GameTypes; }
    TUserCtrl& UserLists() { return m_UserLists; }
    TDefersGame& DefersGame() { return m_DefersGame; }
    const TPath& RoomPath() const { return m_RoomPath; }
    TRichEdit* Chat() const { return mChat_PlayersSay; }
    const TChatFeed& ChatFeed() const { return *m_ChatFeed; }
    // The deferred-games caption, the information panel or the status bar waits for its paced refresh.
    bool RefreshPending() const;
    TEdit* ChatInput() const { return eChat_OurPlayerSay; }
    TPanelLoader* Loader() const { return m_Loader; }
    TPanelConnectState* ConnectState() const { return m_ConnectState; }
    TStatusBarPanelTbl* StatusText() const { return m_StatusText; }
    TStatusBarTbl* StatusBar() const { return m_StatusBar; }
    TPanel* InfoPanel() const { return Panel7; }
    TPanelDisp* GamePanel() const { return m_GamePanel; }
    TMenuItem* SoundMenuItem() const { return mmChangleSoundState; }
    TSpeedButton* FriendsButton() const { return sbShowFriendsE; }
    TCurrentUserGrid* PlayersGrid() const { return m_PlayersGrid; }

    void Dispatch(TMessage& Message) override;

    // The form's controls, named as designed.
    TPanel* pGameArea;
    TSplitter* Splitter3;
    TPanel* Panel7;
    TLabel* lInfo;
    TSpeedButton* sbHideInfoTab;
    TSpeedButton* sbMaximize;
    TPageControl* pcInformation;
    TTabSheet* tsDeferPartys;
    TTabSheet* tsAllPlayers;
    TTabSheet* tsTop100;
    TSplitter* Splitter1;
    TPanel* Panel2;
    TPanel* Panel4;
    TSpeedButton* sbShowAllE;
    TSpeedButton* sbShowFriendsE;
    TPanel* Panel3;
    TSplitter* Splitter2;
    TPanel* Panel5;
    TRichEdit* mChat_PlayersSay;
    TEdit* eChat_OurPlayerSay;
    TSpeedButton* sbChatFont;
    TLabel* Label2;
    TLabel* lToPlayerId;
    TPanel* m_StatusPanel;
    TMainMenu* MainMenu1;
    TMenuItem* ReEnter;
    TMenuItem* Quit;
    TMenuItem* SingleClick;
    TMenuItem* DoubleClick;
    TMenuItem* mmChangleSoundState;
    TMenuItem* mmRestorePosition;
    TMenuItem* DP1;
    TMenuItem* N7;
    TMenuItem* mmAllUsers;
    TMenuItem* N1001;
    TMenuItem* mmSelfInfo;
    TMenuItem* m_Statistic;
    TFontDialog* FontDialog;
    TPopupMenu* pmUsers;
    TImageList* ImageList1;

    // Published handlers.
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    void ReEnterClick(TObject* Sender);
    void QuitClick(TObject* Sender);
    void SingleClickClick(TObject* Sender);
    void DoubleClickClick(TObject* Sender);
    void mmChangleSoundStateClick(TObject* Sender);
    void mmRestorePositionClick(TObject* Sender);
    void DP1Click(TObject* Sender);
    void N7Click(TObject* Sender);
    void mmSelfInfoClick(TObject* Sender);
    void m_StatisticClick(TObject* Sender);
    void OnStatisticDestroy(TObject* Sender);
    void sbShowAllEClick(TObject* Sender);
    void sbShowFriendsEClick(TObject* Sender);
    void sbChatFontClick(TObject* Sender);
    void eChat_OurPlayerSayKeyPress(TObject* Sender, char& Key);
    void m_StatusPanelResize(TObject* Sender);
    void mmAllUsersClick(TObject* Sender);
    void N1001Click(TObject* Sender);
    void sbHideInfoTabClick(TObject* Sender);
    void sbMaximizeClick(TObject* Sender);
    void pcInformationChange(TObject* Sender);

    // The information panel brought up at 182 px at least, on the tab.
    void ShowInfoTab(TTabSheet* sheet);
    // The web pages: a player link of a page is asked of the server and not followed (false).
    bool OnTranslateUrl(const AnsiString& address);
    void OnBeforeNavigate(TObject* Sender, IDispatch* frame, const AnsiString& address, bool& cancel);
    void OnNavigateComplete(TObject* Sender, IDispatch* frame);
    void OnDocumentComplete(TObject* Sender, IDispatch* frame);
    IDocHostUIHandler* BrowserUIHandler() const;
    void Panel3Resize(TObject* Sender);
    // The users menu, filled for the control it opens for.
    void pmUsersPopup(TObject* Sender);
    void OnChatMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void OnChatModeClick(TObject* Sender);
    void OnInfoItemClick(TObject* Sender);
    void OnNotHearItemClick(TObject* Sender);
    void OnFriendItemClick(TObject* Sender);
    void OnOnlineOnlyClick(TObject* Sender);
    void OnDeferredMenuItem(TObject* Sender);

private:
    void BuildForm();
    void BuildMenu();
    void BuildInformationPanel();
    // The information panel's buttons, tabs, menu items and browser UI handler.
    void BindInformationPanel();
    void BuildPlayersPanel();
    void CreatePlayersGrid();
    void FitPlayersColumns();
    // The players grid with the rows that the batch's lines changed.
    void ShowStalePlayersGrid();
    void CreateStatusBar();
    void DestroyStatusBar();
    void SoundOn();
    void SoundOff();
    void OnTimerTask(Timer::TTimerTask* task);
    void SavePlace();
    // The place of the game panel's page, empty when the page does not tell it.
    AnsiString PagePlace() const;
    // Loads the tables module from the club's folder; false, with the box, when it cannot.
    bool LoadClubPanel(const AnsiString& club);
    void DeleteStatisticWindow();
    void DeleteInfoWindow();
    // The information window's page of the key shown at the end of the batch; a module that
    // cannot be loaded is reported at once.
    void ShowInfoPage(const AnsiString& key);
    // The information window's tab of a club that came or went.
    void AddInfoPage(const AnsiString& club);
    void RemoveInfoPage(const AnsiString& club);
    void LoadPlace();
    // A line for the top of the chat; the batch's lines go there together at its end.
    void AddChatLine(const AnsiString& line);
    // The tab shown and its heading, the panel as it is.
    void ActivateInfoTab(TTabSheet* sheet);
    // The splitter bottom-aligned over the panel.
    void PlaceInfoSplitter();
    // The browser of the web tab, made and sent to the page on the first visit.
    void OpenWebPage(TWebPage& page, TTabSheet* sheet, const char* path);
    TWebPage* WebPageOf(TObject* browser) const;
    // The browsers go while the handler installed in their documents exists.
    void DeleteWebPages();
    // The information panel and tab with what the lines asked of them.
    void ShowStaleInfoPanel();
    // The deferred-games caption and the information panel, paced.
    void RefreshStaleView();

    // The users menu's items; the picture of ImageList1 of the index (-1 none) goes through the bitmap.
    TMenuItem* AddUsersItem(TBitmap& picture, const AnsiString& caption, int tag, bool checked, int pictureIndex,
                            void (TfrmMClient::*handler)(TObject*));
    void AddChatItems(TBitmap& picture);
    void AddPlayerItems(TBitmap& picture, const TUserData* record);
    void AddDeferredItems(TBitmap& picture);
    // The player the menu was built for, null when he has left the grid's list since.
    const TUserData* MenuPlayer() const;

    // Handlers of the dispatcher's chain: true when the line was handled.
    bool OnChatMessage(TMessageQueItem& item);
    bool OnUpdUser(TMessageQueItem& item);
    bool OnUsersCount(TMessageQueItem& item);
    bool OnPlayerInfoEx(TMessageQueItem& item);
    bool OnPlayerInfoEnd(TMessageQueItem& item);
    void OnPlayerInfo(TMessageQueItem& item);
    void OnUserInfo(TMessageQueItem& item);
    void OnResponsesList(TMessageQueItem& item);
    void OnResponse(TMessageQueItem& item);
    bool OnUpdGameType(TMessageQueItem& item);
    bool OnFriendDo(TMessageQueItem& item);
    bool OnFriendsStart(TMessageQueItem& item);
    bool OnFriendsEnd(TMessageQueItem& item);
    bool OnFriend(TMessageQueItem& item);
    bool OnPasswordChanged(TMessageQueItem& item);
    bool OnPhysicalPath(TMessageQueItem& item);
    bool OnNotify(TMessageQueItem& item);
    bool OnUpdateServersList(TMessageQueItem& item);
    bool OnOtherLine(TMessageQueItem& item);
    void OnUpdDeferParty(TMessageQueItem& item);
    AnsiString ShowServerMessage(const AnsiString& code, const AnsiString& argument, bool box);

    // Clubs.
    void OnClubConnected(const AnsiString& name);
    void OnClubDisconnected(const AnsiString& name);
    void AddGameType(const AnsiString& name);
    void RemoveGameType(const AnsiString& name);
    void ClearGameTypes();
    void AttachClubButton(const AnsiString& name, TTest* button);
    // The club's button, when its picture is found.
    TTest* MakeClubButton(const AnsiString& name);
    void CountPlayersPerType();
    void ShowStaleFriendsCaption();
    // Before a box: the waiting chat lines, captions and counts go to their controls at once.
    void ShowBeforeBox();
    void ShowStalePlayerCounts();
    void SaveUnsavedOptions();
    AnsiString ClubTitle(const AnsiString& word) const;

    // What the lobby uses of the connection and the login window.
    TGameProducer* Producer() const;
    TOption* Options() const;
    bool LoggedIn() const;
    AnsiString ParserDecimalText() const;
    // The confirmed new password goes into the settings and the login window.
    void ApplyNewPassword(const AnsiString& password);
    void ShowLoginWindow(bool show);
    bool LoginWindowVisible() const;
    // Closing the login window ends the program.
    void CloseLoginWindow();
    void ConnectToServer();
    void DisconnectFromServer();
    // The ping figures of the connection statistics.
    void SetPingResult(int milliseconds, int state);

    unsigned char m_SoundOn = 1;
    AnsiString m_OwnLogin;
    TPanelDisp* m_GamePanel = nullptr;
    TClubs m_Clubs;
    TUserCtrl m_UserLists;
    TPing m_Ping;
    std::vector<TGameType> m_GameTypes;
    TLobbyPhase m_Phase = lpIdle;
    unsigned char m_ShowDeferred = 1;
    int m_SavedPanelHeight = 0;
    TPath m_RoomPath;
    TSendEventFunc m_PanelSender;
    TSavedPlace m_SavedPlace;
    std::unique_ptr<TChatFeed> m_ChatFeed;
    std::unique_ptr<TInfoPanelBatch> m_InfoPanelBatch;
    std::unique_ptr<TPacedRefresh> m_ViewRefresh;
    // The information window: what the lines left waiting for it, and its tabs' drawing.
    std::unique_ptr<TPacedRefresh> m_InfoRefresh;
    std::unique_ptr<TPacedPaint> m_InfoPaint;
    // The windows' paints, let through between drains under a flood of lines.
    std::unique_ptr<TPacedRefresh> m_PaintPass;
    std::unique_ptr<TPacedPaint> m_StatusPaint;
    // The deferred games grid and the players grid, changed by many lines of a burst.
    std::unique_ptr<TPacedPaint> m_DefersPaint;
    std::unique_ptr<TPacedPaint> m_PlayersPaint;
    TStatusBarTbl* m_StatusBar = nullptr;
    TPanelConnectState* m_ConnectState = nullptr;
    TPanelLoader* m_Loader = nullptr;
    TStatusBarPanelTbl* m_StatusText = nullptr;
    TDefersGame m_DefersGame;
    TStrResource m_ClubDictionary;
    bcbAnsiString m_DecimalText;
    TConnectServer* m_Connection = nullptr;
    TCustomForm* m_LoginWindow = nullptr;
    TOption* m_Options = nullptr;
    std::unique_ptr<TServerWatchdog> m_Watchdog;
    std::unique_ptr<TLobbyQueue> m_Queue;
    // The connection statistics window while it exists.
    TUStat* m_Stat = nullptr;
    TfrmInfo* m_InfoWindow = nullptr;
    std::unique_ptr<TDocHostUIHandler> m_UIHandler;
    std::unique_ptr<TWebPage> m_AllPlayersPage;
    std::unique_ptr<TWebPage> m_Top100Page;
    TCurrentUserGrid* m_PlayersGrid = nullptr;
    // The system's warning-beep setting when the lobby was made, put back at the end.
    BOOL m_SavedBeep = TRUE;
    // Set by lines that change what the friends caption and the players per club show;
    // shown once at the end of the batch, or before a line that must not change what they show.
    bool m_FriendsCaptionStale = false;
    bool m_PlayerCountsStale = false;
    bool m_PlayersGridStale = false;
    // Set by a server address to keep; the options are saved once at the end of the batch.
    bool m_OptionsUnsaved = false;
    // What the users menu was built for: lines handled while it is open may move the rows.
    AnsiString m_MenuNick;
    int m_MenuGameId = 0;
    bcbAnsiString m_MenuGameClub;
};
