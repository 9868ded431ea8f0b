#pragma once
#include <ctime>
#include <memory>
#include <vector>

#include "KeptAction.h"
#include "MenuHandle.h"
#include "TChat/TPacedChat.h"
#include "TCustomGame/TCustomGame.h"
#include "TPartyState.h"
#include "TPrefConventions.h"
#include "TPrefSettings.h"
#include "TQuitSuffix.h"
#include "TradeOffer.h"
#include "TGlTimer/TGlTimer.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FontDialog.h"
#include "vcl/Icon.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StdCtrls.h"

class TArrow;
class TBullet;
class TConteinerCards;
class TMyDrawGrid;
class TPictureCard;
class TPlayer;
class TSafeState;
class TStatisticGame;
class TfrmAccount;

// The tray icon's callback message.
const UINT WM_TRAY_NOTIFY = 2258;
// Posted by the constructor when the table cannot be used: it closes once it is built.
const UINT WM_PREF_FORCE_CLOSE = WM_USER + 210;
// The tray icon's identifier.
const UINT kTrayIconId = 1129;
// The table's chat drops its oldest line past this many.
const unsigned kChatLineLimit = 200;

// The window of one Preferans party.
class TfrmPref : public TCustomGame {
public:
    TfrmPref(int owner, const TPath& path, TGameSendProc send);
    ~TfrmPref() override;

    void Dispatch(TMessage& Message) override;

    // The form.
    TSplitter* sGame;
    TPanel* Panel2;
    TImage* ImageOurPlayer;
    TImage* ImageLeftPlayer;
    TImage* ImageRightPlayer;
    TImage* iTopCards;
    TImage* ImagePlayingCards;
    TImage* ImageForOurSay;
    TImage* ImageForLeftSay;
    TImage* ImageForRightSay;
    TImage* iTopOffer;
    TImage* iForOurStrip;
    TImage* LeftStrip;
    TImage* RightStrip;
    TImage* iTopStrip;
    TImage* ImageForArrow;
    TLabel* lOurColTricks;
    TLabel* lLeftColTricks;
    TLabel* lRightColTricks;
    TLabel* lTopColTricks;
    TButton* bHalfWhist;
    TButton* sbDropCards;
    TButton* bAgree;
    TPanel* Panel1;
    TSplitter* sChatUtils;
    TPageControl* pcUtilitsPanel;
    TTabSheet* tsPool;
    TImage* iForPool;
    TTabSheet* TabSheetForTradeHist;
    TTabSheet* tsLastTricks;
    TImage* ImageForLastTricks;
    TTabSheet* tsLastBought;
    TImage* ImageForLastBought;
    TPanel* pChat;
    TEdit* eChat;
    TSpeedButton* sbChatFont;
    TBevel* bChatEditSplitter;
    TStatusBar* StatusBar1;
    TMainMenu* MainMenu1;
    TMenuItem* mmGame;
    TMenuItem* mmCalculateCircle;
    TMenuItem* mmCalculateNow;
    TMenuItem* mmReplaceSelf;
    TMenuItem* mmDeferGame;
    TMenuItem* mmQuit;
    TMenuItem* mmWindows;
    TMenuItem* N2;
    TMenuItem* Trade1;
    TMenuItem* mmBullet;
    TMenuItem* N5;
    TMenuItem* mmOptions;
    TMenuItem* mmHelp;
    TMenuItem* N11;
    TFontDialog* fdChatFont;
    TImageList* ImageList1;

    // Life cycle.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void ForceClose();
    void DeleteChildrenForms();

    // Caption and status.
    void UpdateCaption();
    void RenameInCaption(const bcbAnsiString& oldName, const bcbAnsiString& newName);
    void SetStatusText(const bcbAnsiString& text);

    // Queries and flags of the model objects.
    bool IsObserver();
    int GetPlayedTime() const { return m_PlayedSeconds; }
    void EnableMiserOffer() { m_MiserOffer = true; }
    void DisableMiserOffer() { m_MiserOffer = false; }
    void SetSuggestAllowed(bool value) { m_SuggestAllowed = value; }
    void ClearObserverQuitReady() { m_ObserverQuitReady = false; }
    void ClearNewScoreMarks();
    // The named skin made current, the table laid out and drawn again; the skin now current.
    bcbAnsiString OnSkinChanged(const bcbAnsiString& name);

    // Child dialogs.
    void ShowError(const bcbAnsiString& caption, const bcbAnsiString& text);
    void ShowChildForm(TForm* dialog);
    void OnChildFormClose(TObject* dialog);
    void HideChildDialogs();
    void EndChildModals();
    void RaiseFloatingDialogs(int showCommand);
    void RedrawTable();
    void ShowBulletWindow();
    void mmBulletClick(TObject* Sender);
    void mmQuitClick(TObject* Sender);

    // Conventions dialog.
    void ShowConventionsDialog(bool freeStanding);
    void N2Click(TObject* Sender);

    // Settings.
    void SaveSettings();
    void LoadSettings();
    void SaveSkinAndConventions();
    bool LoadConventions();

    // Timers, tray icon and sounds.
    void StartHold(int milliseconds);
    void KillAllTimers();
    void OnTimerTask(Timer::TTimerTask* task);
    bool UpdateTrayIcon(int code);
    bool AddTrayIcon() { return UpdateTrayIcon(0); }
    bool RefreshTrayIcon() { return UpdateTrayIcon(1); }
    bool RemoveTrayIcon() { return UpdateTrayIcon(2); }
    void UpdateTrayPicture();
    void StopTrayBlink();
    void OnTrayNotify(TMessage& Message);
    void PlaySoundFile(const bcbAnsiString& path);
    void ClearTrick();

    // Layout (filled in with the seats).
    void FormResize(TObject* Sender);
    void ArrangeTable();
    void CreateTradeGrid();
    void pChatResize(TObject* Sender);

    // Seats.
    TPlayer* FindPlayer(const bcbAnsiString& name);
    // The link state of our seat's player, 0 without one.
    int OurLinkState();
    // One tick of the link-wait countdowns of the reconnecting players.
    void TickLinkWait(int seconds);
    void DrawHand(TPlayer* player);
    // The player sits out on the talon.
    void SetTalonRole(TPlayer* player);
    void DeletePlayer(TPlayer*& player);
    void ClearPlayerScoreMarks(TPlayer* player);

    // Table layout, seats and speech.
    void ArrangeThree();
    void ArrangeFour();
    void PlaceSeat(BYTE seat);
    void ShowLastTrick();
    void ShowLastBought();
    void pcUtilitsPanelChange(TObject* Sender);
    void pcUtilitsPanelChanging(TObject* Sender, bool& AllowChange);
    void pcUtilitsPanelResize(TObject* Sender);
    void sGameCanResize(TObject* Sender, int& NewSize, bool& Accept);
    void sChatUtilsCanResize(TObject* Sender, int& NewSize, bool& Accept);
    void sGameMoved(TObject* Sender);
    void sChatUtilsMoved(TObject* Sender);
    // 255 when no seated player has the name.
    BYTE SeatOfPlayer(const bcbAnsiString& name);
    TPlayer* PlayerAtSeat(BYTE seat);
    void CreatePlayer(BYTE seat, const bcbAnsiString& name);
    void RemovePlayer(const bcbAnsiString& name);
    void CreateBullet(int count);
    void DrawBullet();
    void SetPlayerTricks(const bcbAnsiString& name, int count, bool set);
    void ShowSpeech(BYTE seat, const bcbAnsiString& text, TColor colour);
    void HideAllSpeech();
    int TricksLeft(TPlayer* player);
    int CountPlayersWithState();
    TPlayer* FindPlayerWithState(BYTE role);
    bool TableComplete();
    bool SuggestBlocked(TPlayer* player);
    void ResortCards();
    void ShowTable(bool show);
    void ImageOurPlayerMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImageLeftPlayerMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImageRightPlayerMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void iTopCardsMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void FormKeyUp(TObject* Sender, WORD& Key, TShiftState Shift);

    // Action buttons.
    void HideActionButtons();
    void ArrangeActionButtons();

    // Bidding dialog.
    void ShowTradeWindow();
    void OnTradeResult(const bcbAnsiString& word);
    void Trade1Click(TObject* Sender);
    // The contract's dialog of a call prompt, from the minimum contract up.
    void OfferCall(const bcbAnsiString& minimum);
    // The bids of our last bidding prompt, offered again by a dialog made from the menu.
    TTradeOffer m_TradeOffer;
    // The minimum contract of our last call prompt.
    bcbAnsiString m_CallMinimum;

    // Chat entry.
    void eChatKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

    // Player's actions: buttons, card clicks, menu and the answers kept until the server accepts them.
    void sbDropCardsClick(TObject* Sender);
    void bAgreeClick(TObject* Sender);
    void bHalfWhistClick(TObject* Sender);
    void bHalfWhistMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void SendChoice(int code);
    void SendDrop();
    void SendHand(TButton* button);
    void ImageOurPlayerMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageOurPlayerDblClick(TObject* Sender);
    void ImageLeftPlayerMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageLeftPlayerDblClick(TObject* Sender);
    void ImageRightPlayerMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageRightPlayerDblClick(TObject* Sender);
    void iTopCardsMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void iTopCardsDblClick(TObject* Sender);
    void ClickOurHand(int x, int y);
    void ClickLeftHand(int x, int y);
    void ClickRightHand(int x, int y);
    void ClickTopHand(int x, int y);
    void OnPlayerClickCardArea(TPlayer* player, int x, int y);
    bool CanPlayCard(const TSortContCards& hand, const TCard& card);
    void mmDeferGameClick(TObject* Sender);
    void mmReplaceSelfClick(TObject* Sender);
    void mmCalculateCircleClick(TObject* Sender);
    void mmCalculateNowClick(TObject* Sender);
    void ApplyQuitMask(const TQuitSuffix& suffix);
    void N11Click(TObject* Sender);
    void KeepActionForRetry();
    void TakeBackAction();
    void ForgetAction();
    TKeptAction m_KeptAction;

    // Skins dialog.
    void N5Click(TObject* Sender);

    // Options dialog.
    void ShowOptions();
    void mmOptionsClick(TObject* Sender);
    // The settings handed again to the options dialog when it is shown.
    void ShowSettingsAgain();

    // Deal reset and sound switch.
    void ResetDeal();
    void SoundOn();
    void SoundOff();

    // Party data, seats, chat and connection commands.
    void OnPartyData();
    void OnPartyDataEnd();
    void OnRestoreParty();
    void OnResetToReconnect();
    void ResetParty();
    void OnConventionsBegin();
    void OnConventionsEnd();
    void OnGameStarted();
    void OnGameJoined();
    void OnPlayerReplace(const bcbAnsiString& args);
    void OnPlayedTime(const bcbAnsiString& args);
    void OnChatMessage(const bcbAnsiString& args);
    void OnLobbyChat(const bcbAnsiString& args);
    // The table's own lines, after the hall lines that wait.
    void ShowChatLines(const std::vector<TChatLine>& lines);
    void OnGameInfo(const bcbAnsiString& text);
    void OnServerLost();
    void OnServerRestore();
    void OnStayForm();
    void OnOptSound(const bcbAnsiString& args);

    // Command dispatch and deal commands.
    bool ProcessCommand(const TInputMessage& message) override;
    bool CanProcessLocked(const TInputMessage& message) override;
    void DispatchCommand(const TInputMessage& message);
    void OnStartDeal(bcbAnsiString args);
    void OnStartRound();
    void OnYourCards(const bcbAnsiString& args);
    void OnWaitingForOffer(bcbAnsiString args);
    void OnWaitingForDrop(bcbAnsiString args);
    void OnWaitingForCall(bcbAnsiString args);
    void OnWaitingForWhist(bcbAnsiString args, bool halfWhist);
    void OnWaitingForPlaySelf(bcbAnsiString args);
    void OnWaitingForPlayType(bcbAnsiString args);
    void OnWaitingForTakeBought(bcbAnsiString args);
    void OnWaitingForChoseHand(bcbAnsiString args);
    void OnPlayTypeIs(bcbAnsiString args);
    void OnTakeBoughts(bcbAnsiString args);
    void OnHands(bcbAnsiString args);
    void OnWaitingForMove(bcbAnsiString args);
    void OnMoves(bcbAnsiString args);
    void OnGetsTrick(const bcbAnsiString& args);
    void OnTricksTaken(bcbAnsiString args);
    void OnRevealCards(bcbAnsiString args);
    void OnLastTrickLine(const bcbAnsiString& word, bcbAnsiString args);
    void OnShirtBought();
    void OnShirtCards(bcbAnsiString args);
    void OnOffers(bcbAnsiString args);
    void OnBought(bcbAnsiString args);
    void OnFirstBought(const bcbAnsiString& args);
    void OnCalls(bcbAnsiString args);
    void OnRemize(const bcbAnsiString& args);
    void OnWhists(bcbAnsiString args);
    void OnPlaySelfs(bcbAnsiString args);
    void OnLogBought(bcbAnsiString args);
    void SetBid(unsigned char kind, unsigned char level);
    void StartTurnCountdown(const bcbAnsiString& name, const bcbAnsiString& time);
    void StopTurnCountdown();
    void UpdateSuggestSpeech();

    // Player states, settlement offers and the end of a party.
    void OnPlayerReconnected(const bcbAnsiString& name, const bcbAnsiString& suffix);
    void OnPlayerWaitReconnect(const bcbAnsiString& name, const bcbAnsiString& suffix, const bcbAnsiString& time);
    void OnMoveTimeOut(const bcbAnsiString& name, const bcbAnsiString& suffix);
    void OnPlayerRanAway(const bcbAnsiString& name, const bcbAnsiString& suffix);
    void OnPlayEndFinished();
    void OnGameOver(const bcbAnsiString& reason);
    void OnSuggests(bcbAnsiString args);
    void OnAgrees(bcbAnsiString args);
    void OnNoCompromises(bcbAnsiString args);

    // Table popup menus.
    void ShowContextMenu(TObject* sender, int x, int y);
    void MakePhraseMenu();
    void MakeChatPopupMenu();
    void MakePlayerPopupMenu(TImage* strip);
    void MakeGamePopupMenu();
    void OnGameMenuCommand(int id);
    void SendSuggest(int id);
    void OnPlayerStripAreaClick(int id);
    void OnChatMenuCommand(int id);
    void ClearPopupMenu(HMENU menu);
    void Panel2MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void sbChatFontClick(TObject* Sender);

    // Leaving dialog.
    void CreateQuitDialog();
    void ShowQuitDialog();
    void FillQuitList();
    void BecomeObserver(const bcbAnsiString& mask);
    void OnUpdateState(bcbAnsiString args);
    void OnPlayerOnline(TPlayer* player, const bcbAnsiString& suffix);
    void OnQuitQuestion(bcbAnsiString args);
    void OnQuitUnit(bcbAnsiString args);
    void OnQuitFinally(bcbAnsiString args);
    void OnQuitMask(const bcbAnsiString& suffix);
    void OnPartyFinish(const bcbAnsiString& suffix);

    // Data.
    TMyDrawGrid* m_TradeGrid = nullptr;
    TChat* m_Chat = nullptr;
    // Hall lines on their way into m_Chat, shown in batches.
    std::unique_ptr<TPacedChat> m_HallChat;
    POINT m_MenuPos{};
    TControl* m_MenuSender = nullptr;
    TPopupMenuHandle m_PopupMenu;
    TPopupMenuHandle m_PopupSubMenu;
    bool m_MenuFromTray = false;
    int m_DealNumber = -1;
    bcbAnsiString m_FirstMove;
    bcbAnsiString m_TalonHolder;
    bool m_TimeCountsDown = false;
    int m_PlayedSeconds = 0;
    std::time_t m_PlayedBase = 0;
    TRect m_CountdownRect;
    int m_CountdownTask = -1;
    int m_ClockTask = -1;
    int m_TrayBlinkTask = -1;
    int m_LinkWaitTask = -1;
    int m_HoldTask = -1;
    int m_CountdownSeconds = 0;
    int m_TrayTurnFrame = 0;
    int m_TrayQuitFrame = 0;
    bcbAnsiString m_SuggestFrom;
    bcbAnsiString m_SuggestTo;
    int m_SuggestValue = -1;
    bool m_LightGame = false;
    bool m_MiserOffer = true;
    unsigned char m_CloseMode = 0;
    bool m_ObserverQuitReady = false;
    bcbAnsiString m_DropTexts[4];
    std::vector<TPlayer*> m_Players;
    TSafeState* m_LeftState = nullptr;
    TSafeState* m_RightState = nullptr;
    TSafeState* m_OurState = nullptr;
    TSafeState* m_TopState = nullptr;
    TPlayer* m_OurPlayer = nullptr;
    TPlayer* m_LeftPlayer = nullptr;
    TPlayer* m_RightPlayer = nullptr;
    TPlayer* m_TopPlayer = nullptr;
    TArrow* m_Arrow = nullptr;
    TPictureCard* m_Pictures = nullptr;
    unsigned char m_PoolMode = 0;
    unsigned char m_BidKind = 0;
    unsigned char m_BidLevel = 0;
    TQuitSuffix m_QuitMask;
    TConteinerCards* m_Trick = nullptr;
    TPrefSettings m_Settings;
    TForm* m_ConventionForm = nullptr;
    TForm* m_TradeForm = nullptr;
    TfrmAccount* m_AccountForm = nullptr;
    TForm* m_AboutForm = nullptr;
    TForm* m_QuitForm = nullptr;
    TForm* m_GameOverForm = nullptr;
    TForm* m_ErrorForm = nullptr;
    TForm* m_OptionsForm = nullptr;
    TStatisticGame* m_Statistic = nullptr;
    TPartyState m_State;
    bool m_PartyRunning = false;
    TBullet* m_Bullet = nullptr;
    TPrefConventions m_Conventions;
    int m_ClickPos[2] = {};
    bool m_SuggestAllowed = false;
    TIcon* m_TrayIcon = nullptr;
    bcbAnsiString m_StatusText;
    // The status text in force when a conventions block began; a restore's block puts it back.
    bcbAnsiString m_StatusBeforeConventions;
    TPlayer* m_MenuPlayer = nullptr;

private:
    void BuildForm();
    void BuildMenu();
    void BuildRightColumn();
    void BuildPlayPanel();
    void LoadTrayPictures();
    void MakeSkinObjects();
    void WMMove(TMessage& Message);
    // The table's own name: the login of the party address.
    bcbAnsiString OwnName() const;
    // The child dialogs in the order they are hidden.
    std::vector<TForm*> ChildDialogs() const;
    void CentreOnPlayPanel(TForm* dialog);
    void CentreOverPlayPanel(TForm* dialog);
    void DeleteChild(TForm*& dialog);
    void ReportDeleteFailure(const AnsiString& message);
    void DrawCountdown(int seconds);

    // A turn question: the countdown started, then the player asked is looked up.
    TPlayer* BeginQuestion(const bcbAnsiString& name, const bcbAnsiString& time);
    // After the seat's prompt: the arrow points at the seat, the tray tip follows.
    void EndQuestion(TPlayer* player);
    void TakeTalonIntoHand();
    // An answer in the bidding history and the speaker's bubble; the countdown stops.
    void ShowAnswer(const bcbAnsiString& name, int seat, const bcbAnsiString& text);
    // The client's own notices, handled whatever the state or block.
    bool DispatchNotice(const TInputMessage& message);

    // Set once the table is released or the destructor runs: nothing closes the table any more.
    bool m_Destroying = false;
};
