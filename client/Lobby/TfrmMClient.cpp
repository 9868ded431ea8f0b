/*
 * Builds the lobby's main form in code and routes its menus, buttons, window messages and timer to
 * the lobby's parts. The constructor lays out the controls first, then creates the input queue,
 * chat feed, information panel batch and the paced refreshers and painters, most of them tied to
 * the form's window and its timer. FormClose never lets the form close: leaving resets the lobby,
 * disconnects, hides the form and brings back the login window. ResetLobby empties every list and
 * view for a new session, and the destructor removes pages and modules before the lists they were
 * given.
 */
#include "Lobby/TfrmMClient.h"

#include "Connection/TConnectServer.h"
#include "GameProducer/TGameProducer.h"
#include "InfoPanel/TDocHostUIHandler.h"
#include "InfoPanel/TWebPage.h"
#include "InfoWindow/TfrmInfo.h"
#include "Lobby/LobbyImages.h"
#include "Lobby/TInfoPanelBatch.h"
#include "Lobby/TPacedPaint.h"
#include "Lobby/ThreadWindowsPaint.h"
#include "Option/TOption.h"
#include "TSettingsWriter/TSettingsWriter.h"
#include "PanelDisp/TPanelDisp.h"
#include "ProgramFolder/ProgramFolder.h"
#include "StatusBar/TPanelConnectState.h"
#include "StatusBar/TPanelLoader.h"
#include "StatusBar/TStatusBarTbl.h"
#include "Statistic/TUStat.h"
#include "TGlTimer/TGlTimer.h"
#include "TPacedRefresh/TPacedRefresh.h"
#include "UserList/FriendLists.h"
#include "UsersGrid/TCurrentUserGrid.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FontDialog.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/MessageBox.h"
#include "vcl/RichEdit.h"
#include "vcl/StdCtrls.h"

namespace {

// The item is owned by parent and appended last, so items show in the order of calls; a shortCut
// of 0 leaves it without a shortcut.
TMenuItem* AddItem(TMenuItem* parent, const char* name, const char* caption, TShortCut shortCut = 0)
{
    auto* item = new TMenuItem(parent);
    item->Name = name;
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    parent->Add(item);
    return item;
}

// The caption is cleared so the panel shows no text of its own.
TPanel* MakePanel(TComponent* owner, TWinControl* parent, const char* name, TAlign align)
{
    auto* panel = new TPanel(owner);
    panel->Name = name;
    panel->SetParent(parent);
    panel->SetAlign(align);
    panel->SetCaption("");
    return panel;
}

// A splitter 3 px thick across the edge it is aligned to.
TSplitter* MakeSplitter(TComponent* owner, TWinControl* parent, const char* name, TAlign align)
{
    auto* splitter = new TSplitter(owner);
    splitter->Name = name;
    splitter->SetAlign(align);
    if (align == alTop || align == alBottom)
        splitter->SetHeight(3);
    else
        splitter->SetWidth(3);
    splitter->SetParent(parent);
    return splitter;
}

TSpeedButton* MakeSpeedButton(TComponent* owner, TWinControl* parent, const char* name, const char* caption)
{
    auto* button = new TSpeedButton(owner);
    button->Name = name;
    button->SetParent(parent);
    button->SetCaption(caption);
    return button;
}

}

// Controls are built before anything else, since the helpers made next take the form's window
// handle and its controls.
TfrmMClient::TfrmMClient(TComponent* AOwner) : TForm(AOwner), m_DefersGame(nullptr)
{
    BuildForm();
    BindInformationPanel();
    m_PanelSender.SetCallback(TPanelSendEvent(this, &TfrmMClient::OnPanelSend));
    m_GamePanel->SetOnUnload(TUnloadEvent(this, &TfrmMClient::OnPanelUnload));
    m_GamePanel->SetClient(&m_Clubs);
    m_GamePanel->SetSender(&m_PanelSender);
    m_Clubs.Create();
    m_Queue.reset(new TLobbyQueue(Handle()));
    m_ChatFeed.reset(new TChatFeed(Handle(), mChat_PlayersSay));
    m_InfoPanelBatch.reset(new TInfoPanelBatch(Panel7, Splitter3));
    // Shows the deferred-games caption and applies the batched information panel changes when the
    // paced refresh runs it.
    m_ViewRefresh.reset(new TPacedRefresh(Handle(), [this] {
        m_DefersGame.ShowStaleCaption();
        ShowStaleInfoPanel();
    }));
    m_InfoRefresh.reset(new TPacedRefresh(Handle(), [this] {
        if (m_InfoWindow)
            m_InfoWindow->ShowPending();
    }));
    m_PaintPass.reset(new TPacedRefresh(Handle(), [] { PaintThreadWindows(); }));
    // The window is asked again at each paint, since the information window may be absent; null
    // then draws nothing.
    m_InfoPaint.reset(new TPacedPaint(Handle(), [this] {
        return m_InfoWindow ? m_InfoWindow->PageControl1->Handle() : HWND();
    }));
    // What the lines handled before a box changed is shown under it.
    SetBeforeBoxHook([this] { ShowBeforeBox(); });

    // Every task of the form's window timer goes to OnTimerTask and from there to the watchdog, if
    // any.
    TGlTimer* timer = GetWindowTimer(Handle());
    timer->OnFire = Timer::TFireEvent(this, &TfrmMClient::OnTimerTask);

    ::SystemParametersInfoA(SPI_GETBEEP, 0, &m_SavedBeep, 0);
    ::SystemParametersInfoA(SPI_SETBEEP, FALSE, nullptr, SPIF_SENDCHANGE);

    m_ClubDictionary.Load(bcbAnsiString(ProgramFolder() + "Keywords.key"));
    // The grids are made before their painters, which take the grid's window handle when
    // constructed.
    CreatePlayersGrid();
    m_PlayersPaint.reset(new TPacedPaint(Handle(), m_PlayersGrid->Handle()));
    m_DefersGame.CreateGrid(tsDeferPartys, ImageList1, pmUsers, this);
    m_DefersPaint.reset(new TPacedPaint(Handle(), m_DefersGame.Grid()->Handle()));
    m_DefersGame.UpdateCaption();
    CreateStatusBar();
}

// Windows and modules that were handed the form's lists go first; the hook and the game-line sink
// are unset before their targets go, and the timer is released only after the watchdog that gets
// its tasks.
TfrmMClient::~TfrmMClient()
{
    DeleteWebPages();
    // The information window's pages go while the lists they were handed exist.
    delete m_InfoWindow;
    m_InfoWindow = nullptr;
    SetBeforeBoxHook(nullptr);
    if (m_Connection)
        SetGameLineSink(nullptr);
    DeleteStatisticWindow();
    m_Clubs.Clear();
    // Its module goes before the members its pages were given.
    delete m_GamePanel;
    m_GamePanel = nullptr;
    DestroyStatusBar();
    m_Watchdog.reset();
    ReleaseWindowTimer(Handle());
    // The beep setting of the system goes back to what it was before the lobby existed.
    ::SystemParametersInfoA(SPI_SETBEEP, m_SavedBeep, nullptr, SPIF_SENDCHANGE);
}

void TfrmMClient::BuildForm()
{
    Name = "frmMClient";
    SetCaption("Zarvo");
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    SetPosition(poScreenCenter);
    SetClientSize(748, 518);
    Constraints.MinWidth = 468;
    Constraints.MinHeight = 340;
    OnCreate = TNotifyEvent(this, &TfrmMClient::FormCreate);
    OnClose = TCloseEvent(this, &TfrmMClient::FormClose);
    OnDestroy = TNotifyEvent(this, &TfrmMClient::FormDestroy);

    ImageList1 = new TImageList(this);
    ImageList1->Name = "ImageList1";
    // Filled here, before the information panel's page control is given this list and its tabs
    // pick images 1 and 2.
    FillLobbyImages(ImageList1);
    FontDialog = new TFontDialog(this);
    FontDialog->Name = "FontDialog";
    pmUsers = new TPopupMenu(this);
    pmUsers->Name = "pmUsers";
    pmUsers->OnPopup = TNotifyEvent(this, &TfrmMClient::pmUsersPopup);
    BuildMenu();

    m_StatusPanel = MakePanel(this, this, "m_StatusPanel", alBottom);
    m_StatusPanel->SetHeight(25);
    m_StatusPanel->SetBevelOuter(bvNone);
    m_StatusPanel->OnResize = TNotifyEvent(this, &TfrmMClient::m_StatusPanelResize);

    BuildPlayersPanel();
    Splitter1 = MakeSplitter(this, this, "Splitter1", alRight);
    // MinSize 200 keeps the panel it resizes at least 200 pixels wide.
    Splitter1->MinSize = 200;

    pGameArea = MakePanel(this, this, "pGameArea", alClient);
    pGameArea->SetBevelOuter(bvLowered);
    BuildInformationPanel();
    // The game panel: the clubs list or a tables module is shown in it.
    m_GamePanel = new TPanelDisp(pGameArea);
    m_GamePanel->SetParent(pGameArea);
    m_GamePanel->SetAlign(alClient);
    m_GamePanel->SetCaption("");
    m_GamePanel->SetBevelInner(bvLowered);
    m_GamePanel->SetBevelOuter(bvRaised);
    m_GamePanel->SendToBack();
}

void TfrmMClient::BuildMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->Name = "MainMenu1";
    TMenuItem* root = MainMenu1->Items();

    // A caption of "-" makes a separator line; the shortcuts are Ctrl plus the letter.
    TMenuItem* exitMenu = AddItem(root, "N2", "Выход");
    ReEnter = AddItem(exitMenu, "ReEnter", "Зайти под другим ником", scCtrl | 'R');
    AddItem(exitMenu, "N3", "-");
    Quit = AddItem(exitMenu, "Quit", "Выход из программы", scCtrl | 'X');

    TMenuItem* options = AddItem(root, "N4", "Параметры");
    SingleClick = AddItem(options, "SingleClick", "Одиночный щелчок");
    // Tags 1 and 2 and radio group 2 pair the two click modes; the click handlers still set both
    // checks themselves.
    SingleClick->Tag = 1;
    SingleClick->SetRadioItem(true);
    SingleClick->SetGroupIndex(2);
    SingleClick->SetChecked(true);
    DoubleClick = AddItem(options, "DoubleClick", "Двойной щелчок");
    DoubleClick->Tag = 2;
    DoubleClick->SetRadioItem(true);
    DoubleClick->SetGroupIndex(2);
    AddItem(options, "N5", "-");
    // Starts checked; each toggle flips the check and calls SoundOn or SoundOff, which rewrite
    // this caption.
    mmChangleSoundState = AddItem(options, "mmChangleSoundState", "Отключить звук", scCtrl | 'S');
    mmChangleSoundState->SetChecked(true);
    mmRestorePosition = AddItem(options, "mmRestorePosition", "Восстанавливать расположение");
    mmRestorePosition->SetChecked(true);

    // Hidden item; its click only tells the watchdog that the link is down.
    DP1 = AddItem(root, "DP1", "DP");
    DP1->SetVisible(false);

    TMenuItem* info = AddItem(root, "N6", "Информация");
    N7 = AddItem(info, "N7", "Показать отложенные игры", scCtrl | 'D');
    mmAllUsers = AddItem(info, "mmAllUsers", "Все игроки", scCtrl | 'A');
    N1001 = AddItem(info, "N1001", "Топ 100", scCtrl | 'T');
    mmSelfInfo = AddItem(info, "mmSelfInfo", "Личная карточка", scCtrl | 'I');
    AddItem(info, "N8", "-");
    m_Statistic = AddItem(info, "m_Statistic", "Статистика");

    ReEnter->OnClick = TNotifyEvent(this, &TfrmMClient::ReEnterClick);
    Quit->OnClick = TNotifyEvent(this, &TfrmMClient::QuitClick);
    SingleClick->OnClick = TNotifyEvent(this, &TfrmMClient::SingleClickClick);
    DoubleClick->OnClick = TNotifyEvent(this, &TfrmMClient::DoubleClickClick);
    mmChangleSoundState->OnClick = TNotifyEvent(this, &TfrmMClient::mmChangleSoundStateClick);
    mmRestorePosition->OnClick = TNotifyEvent(this, &TfrmMClient::mmRestorePositionClick);
    DP1->OnClick = TNotifyEvent(this, &TfrmMClient::DP1Click);
    N7->OnClick = TNotifyEvent(this, &TfrmMClient::N7Click);
    mmSelfInfo->OnClick = TNotifyEvent(this, &TfrmMClient::mmSelfInfoClick);
    m_Statistic->OnClick = TNotifyEvent(this, &TfrmMClient::m_StatisticClick);
    SetMenu(MainMenu1);
}

void TfrmMClient::BuildInformationPanel()
{
    // The panel and its splitter start hidden; TInfoPanelBatch::Apply and ResetLobby show and hide
    // them together.
    Panel7 = MakePanel(this, pGameArea, "Panel7", alBottom);
    Panel7->SetHeight(182);
    Panel7->SetBevelInner(bvRaised);
    Panel7->SetVisible(false);
    Splitter3 = MakeSplitter(this, pGameArea, "Splitter3", alBottom);
    Splitter3->SetVisible(false);

    lInfo = new TLabel(this);
    lInfo->Name = "lInfo";
    lInfo->SetParent(Panel7);
    lInfo->SetAlign(alTop);
    lInfo->SetColor(clInfoBk);
    lInfo->Font()->SetName("MS Sans Serif");
    lInfo->Font()->SetHeight(-13);
    lInfo->Font()->SetStyle(fsBold);
    lInfo->Font()->SetColor(clOlive);

    sbHideInfoTab = MakeSpeedButton(this, Panel7, "sbHideInfoTab", "");
    // Placed from the panel's width at build time and anchored right, so the buttons keep their
    // distance from the right edge when the panel is resized.
    sbHideInfoTab->SetBounds(Panel7->Width() - 22, 2, 18, 16);
    sbHideInfoTab->SetAnchors(akTop | akRight);
    sbMaximize = MakeSpeedButton(this, Panel7, "sbMaximize", "");
    sbMaximize->SetBounds(Panel7->Width() - 42, 2, 18, 16);
    sbMaximize->SetAnchors(akTop | akRight);
    // The buttons stand on the label's strip, above it.
    sbHideInfoTab->BringToFront();
    sbMaximize->BringToFront();

    pcInformation = new TPageControl(this);
    pcInformation->Name = "pcInformation";
    pcInformation->SetParent(Panel7);
    pcInformation->SetAlign(alClient);
    pcInformation->SetTabPosition(tpBottom);
    pcInformation->SetImages(ImageList1);
    tsDeferPartys = new TTabSheet(this);
    tsDeferPartys->Name = "tsDeferPartys";
    tsDeferPartys->SetPageControl(pcInformation);
    tsDeferPartys->SetCaption("Отложенные игры (\?\?\?)");
    tsAllPlayers = new TTabSheet(this);
    tsAllPlayers->Name = "tsAllPlayers";
    tsAllPlayers->SetPageControl(pcInformation);
    tsAllPlayers->SetCaption("Все игроки");
    tsAllPlayers->SetImageIndex(1);
    tsTop100 = new TTabSheet(this);
    tsTop100->Name = "tsTop100";
    tsTop100->SetPageControl(pcInformation);
    tsTop100->SetCaption("Топ 100");
    tsTop100->SetImageIndex(2);
}

void TfrmMClient::BuildPlayersPanel()
{
    Panel2 = MakePanel(this, this, "Panel2", alRight);
    Panel2->SetWidth(262);
    Panel2->SetColor(clMenu);
    Panel2->SetBevelOuter(bvNone);

    Panel4 = MakePanel(this, Panel2, "Panel4", alTop);
    Panel4->SetHeight(24);
    sbShowAllE = MakeSpeedButton(this, Panel4, "sbShowAllE", "Все");
    sbShowAllE->SetBounds(2, 2, 60, 20);
    sbShowAllE->SetGroupIndex(1);
    sbShowAllE->SetFlat(true);
    sbShowAllE->SetDown(true);
    sbShowFriendsE = MakeSpeedButton(this, Panel4, "sbShowFriendsE", "Друзья (0\\3)");
    sbShowFriendsE->SetBounds(64, 2, 110, 20);
    sbShowFriendsE->SetGroupIndex(1);
    sbShowFriendsE->SetFlat(true);
    sbShowAllE->OnClick = TNotifyEvent(this, &TfrmMClient::sbShowAllEClick);
    sbShowFriendsE->OnClick = TNotifyEvent(this, &TfrmMClient::sbShowFriendsEClick);

    // The players grid is placed here.
    Panel3 = MakePanel(this, Panel2, "Panel3", alTop);
    // Top 24 puts the grid panel under Panel4, and the splitter's top of 222 = 24 + 198 keeps it
    // right under the grid panel among the top-aligned controls.
    Panel3->SetTop(24);
    Panel3->SetHeight(198);
    Panel3->SetBevelInner(bvLowered);
    Panel3->OnResize = TNotifyEvent(this, &TfrmMClient::Panel3Resize);
    Splitter2 = MakeSplitter(this, Panel2, "Splitter2", alTop);
    Splitter2->SetTop(222);

    Panel5 = MakePanel(this, Panel2, "Panel5", alClient);
    Panel5->SetBevelOuter(bvNone);
    TPanel* inputBar = MakePanel(this, Panel5, "pChatInput", alBottom);
    inputBar->SetHeight(22);
    inputBar->SetBevelOuter(bvNone);
    Label2 = new TLabel(this);
    Label2->Name = "Label2";
    Label2->SetParent(inputBar);
    Label2->SetCaption("Сказать:");
    Label2->SetBounds(2, 4, 46, 14);
    lToPlayerId = new TLabel(this);
    lToPlayerId->Name = "lToPlayerId";
    lToPlayerId->SetParent(inputBar);
    lToPlayerId->SetCaption("");
    lToPlayerId->SetBounds(48, 4, 0, 14);
    eChat_OurPlayerSay = new TEdit(this);
    eChat_OurPlayerSay->Name = "eChat_OurPlayerSay";
    eChat_OurPlayerSay->SetParent(inputBar);
    // The bar's width minus 80 at build time leaves room for the label and the font button; the
    // right anchor then stretches the edit with the bar.
    eChat_OurPlayerSay->SetBounds(50, 1, inputBar->Width() - 80, 20);
    eChat_OurPlayerSay->SetAnchors(akLeft | akTop | akRight);
    eChat_OurPlayerSay->SetColor(clWhite);
    eChat_OurPlayerSay->OnKeyPress = TKeyPressEvent(this, &TfrmMClient::eChat_OurPlayerSayKeyPress);
    sbChatFont = MakeSpeedButton(this, inputBar, "sbChatFont", "A");
    sbChatFont->SetBounds(inputBar->Width() - 27, 2, 25, 18);
    sbChatFont->SetAnchors(akTop | akRight);
    sbChatFont->OnClick = TNotifyEvent(this, &TfrmMClient::sbChatFontClick);

    mChat_PlayersSay = new TRichEdit(this);
    mChat_PlayersSay->Name = "mChat_PlayersSay";
    mChat_PlayersSay->SetParent(Panel5);
    mChat_PlayersSay->SetAlign(alClient);
    mChat_PlayersSay->PlainText = true;
    mChat_PlayersSay->SetReadOnly(true);
    mChat_PlayersSay->SetVerticalScrollBar(true);
    mChat_PlayersSay->SetColor(cl3DLight);
    mChat_PlayersSay->SetParentFont(false);
    mChat_PlayersSay->Font()->SetName("Times New Roman");
    mChat_PlayersSay->Font()->SetHeight(-13);
    mChat_PlayersSay->Font()->SetCharset(RUSSIAN_CHARSET);
    mChat_PlayersSay->OnMouseUp = TMouseEvent(this, &TfrmMClient::OnChatMouseUp);
}

void TfrmMClient::Dispatch(TMessage& Message)
{
    // Lobby input messages drain the queue and ping messages carry a result; everything else,
    // WM_ACTIVATE aside, goes to the base form.
    switch (Message.Msg) {
    case WM_LOBBY_INPUT:
        DrainQueue();
        break;
    case WM_PING_RESULT:
        OnPingResult(Message);
        break;
    case WM_ACTIVATE:
        WMActivate(Message);
        break;
    default:
        TForm::Dispatch(Message);
        break;
    }
}

void TfrmMClient::FormCreate(TObject*)
{
    m_ConnectState->SetImage(12);
}

void TfrmMClient::FormDestroy(TObject*)
{
    // Every loaded module is unloaded while the form is destroyed, if a producer exists.
    if (TGameProducer* producer = Producer())
        producer->UnloadAll();
}

void TfrmMClient::FormClose(TObject*, TCloseAction& Action)
{
    // caNone stays set on every path; leaving instead resets the lobby, drops the connection,
    // hides the form and shows the login window, and open games stop all of it.
    Action = caNone;
    TGameProducer* producer = Producer();
    if (producer && producer->HasParties()) {
        ShowMessageBox(Handle(), "Завершите сначала все игры", "Информация", MB_OK | MB_ICONINFORMATION);
        return;
    }
    ResetLobby();
    DisconnectFromServer();
    Hide();
    ShowLoginWindow(true);
}

void TfrmMClient::ReEnterClick(TObject*)
{
    // The place is saved before Close, which goes through FormClose and may still be refused.
    SavePlace();
    Close();
}

void TfrmMClient::QuitClick(TObject*)
{
    // Saved even when open games then stop the quit.
    SavePlace();
    TGameProducer* producer = Producer();
    if (producer && producer->HasParties()) {
        ShowMessageBox(Handle(), "Завершите сначала все игры", "Информация", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CloseLoginWindow();
}

void TfrmMClient::SingleClickClick(TObject*)
{
    SingleClick->SetChecked(true);
    DoubleClick->SetChecked(false);
}

void TfrmMClient::DoubleClickClick(TObject*)
{
    DoubleClick->SetChecked(true);
    SingleClick->SetChecked(false);
}

void TfrmMClient::mmChangleSoundStateClick(TObject*)
{
    // The check is flipped first, so the new state decides which of SoundOn or SoundOff runs.
    mmChangleSoundState->SetChecked(!mmChangleSoundState->Checked());
    if (mmChangleSoundState->Checked())
        SoundOn();
    else
        SoundOff();
}

void TfrmMClient::SoundOn()
{
    // m_SoundOn is 1 or 0; open modules hear of it through the producer's broadcast.
    m_SoundOn = 1;
    if (TGameProducer* producer = Producer())
        producer->Broadcast("OPT_SOUND YES");
    mmChangleSoundState->SetCaption("Выключить звук");
}

void TfrmMClient::SoundOff()
{
    m_SoundOn = 0;
    if (TGameProducer* producer = Producer())
        producer->Broadcast("OPT_SOUND NO");
    mmChangleSoundState->SetCaption("Включить звук");
}

void TfrmMClient::mmRestorePositionClick(TObject*)
{
    mmRestorePosition->SetChecked(!mmRestorePosition->Checked());
}

void TfrmMClient::DP1Click(TObject*)
{
    if (m_Watchdog)
        m_Watchdog->SetLinkAlive(false);
}

void TfrmMClient::N7Click(TObject*)
{
    SetShowDeferred(true);
}

void TfrmMClient::mmSelfInfoClick(TObject*)
{
    ShowPlayerInfo(GetOwnLogin());
}

void TfrmMClient::m_StatisticClick(TObject*)
{
    // Made only while connected and only once; the OnDestroy handler clears m_Stat, so a window
    // destroyed elsewhere is made anew on the next click.
    if (!m_Stat && m_Connection) {
        m_Stat = new TUStat(this, &m_Connection->Statistics());
        m_Stat->OnDestroy = TNotifyEvent(this, &TfrmMClient::OnStatisticDestroy);
    }
    if (m_Stat)
        m_Stat->Show();
}

void TfrmMClient::OnStatisticDestroy(TObject* Sender)
{
    if (Sender == m_Stat)
        m_Stat = nullptr;
}

void TfrmMClient::DeleteStatisticWindow()
{
    // m_Stat is cleared before the delete, so if OnStatisticDestroy fires during it, there is
    // nothing to clear and no call reaches the half-deleted window through m_Stat.
    TUStat* stat = m_Stat;
    m_Stat = nullptr;
    delete stat;
}

void TfrmMClient::sbChatFontClick(TObject*)
{
    // The dialog opens on the chat's current font, which changes only when the dialog is
    // confirmed.
    FontDialog->Font()->Assign(*mChat_PlayersSay->Font());
    if (FontDialog->Execute(Handle()))
        mChat_PlayersSay->Font()->Assign(*FontDialog->Font());
}

void TfrmMClient::eChat_OurPlayerSayKeyPress(TObject*, char& Key)
{
    // Only Enter (13) sends; an empty line does nothing.
    if (Key != 13)
        return;
    const AnsiString line = eChat_OurPlayerSay->Text();
    if (line.IsEmpty())
        return;
    TOption* options = Options();
    // With no options or any chat mode but 2, the line goes to the server as CHAT_MSG; in either
    // case the edit is emptied.
    if (!options || options->GetChatMode() != 2)
        SendMessageToServer(("CHAT_MSG " + line).c_str());
    eChat_OurPlayerSay->SetText("");
}

void TfrmMClient::UpdateFriendsCaption()
{
    // E.g. 2 of 5 friends online gives the counts 2/5 in the caption.
    const AnsiString caption = "Друзья (" + IntToStr(m_UserLists.OnlineFriends.Count()) + "/" +
                               IntToStr(m_UserLists.Friends.Count()) + ")";
    // Setting the button's text repaints it.
    if (sbShowFriendsE->Caption() != caption)
        sbShowFriendsE->SetCaption(caption);
}

void TfrmMClient::AddChatLine(const AnsiString& line)
{
    m_ChatFeed->Add(line);
}

// Returns the lobby to its empty state for another session: lists, chat and grids reset, the
// information panel hidden, the phase back to lpIdle, and the statistic and information windows
// deleted.
void TfrmMClient::ResetLobby()
{
    // Lines of the session that ends are not handled after the reset.
    m_Queue->Clear();
    ClearGameTypes();
    m_UserLists.ClearLists();
    m_ChatFeed->Clear();
    m_PlayersGrid->Reset();
    m_DefersGame.Reset();
    // The emptied caption and panel batch are shown at once instead of waiting for the paced
    // refresh.
    m_DefersGame.ShowStaleCaption();
    ShowStaleInfoPanel();
    Panel7->SetVisible(false);
    Splitter3->SetVisible(false);
    m_Clubs.Clear();
    m_GamePanel->Invalidate();
    RestoreClubsPanel();
    if (m_Watchdog)
        m_Watchdog->Reset();
    m_Phase = lpIdle;
    DeleteStatisticWindow();
    DeleteInfoWindow();
}

AnsiString TfrmMClient::GetOwnLogin() const
{
    TOption* options = Options();
    return options ? options->GetLogin() : AnsiString();
}

void TfrmMClient::LoadUserLists(const AnsiString& login)
{
    ::LoadUserLists(m_UserLists.NotHear, m_UserLists.Friends, bcbAnsiString(login));
    // The login is kept so that SavePlace and LoadPlace use this login's keys.
    m_OwnLogin = login;
    m_GamePanel->SetParam(login);
}

void TfrmMClient::StartPing()
{
    TOption* options = Options();
    try {
        m_Ping.Load();
        // 3000 is passed as given; without options the host is empty. An EPing thrown by Load or
        // Start is reported as the result (0, 2).
        m_Ping.Start(Handle(), 3000, options ? options->GetHost().c_str() : "");
    } catch (const EPing&) {
        SetPingResult(0, 2);
    }
}

void TfrmMClient::OnPingResult(TMessage& Message)
{
    // The message is used only when TakeResult returns true; its LParam and WParam are handed over
    // in that order.
    if (m_Ping.TakeResult())
        SetPingResult(static_cast<int>(Message.LParam), static_cast<int>(Message.WParam));
}

void TfrmMClient::SetShowDeferred(bool show)
{
    // The flag is stored and the deferred games are asked of the server again.
    m_ShowDeferred = show ? 1 : 0;
    SendMessageToServer("FETCH_ALL_DEFER_PARTY");
}

void TfrmMClient::ShowKickNotice(const AnsiString& text)
{
    bcbAnsiString body = text;
    // CutFirst takes the caption from body with ":"; what is left of body becomes the message
    // text.
    const bcbAnsiString caption = CutFirst(body, bcbAnsiString(":"));
    if (TGameProducer* producer = Producer())
        producer->UnloadAll();
    ShowMessageBox(Handle(), body.CStr(), caption.CStr(), MB_OK | MB_ICONINFORMATION);
    // When the server's close came first, the login window has taken over already and may be
    // connecting again.
    if (Visible())
        ReEnterClick(this);
}

// These watchdog calls do nothing without a watchdog; then the link counts as alive and the task
// id is -1.
void TfrmMClient::ArmWatchdog(int seconds)
{
    if (m_Watchdog)
        m_Watchdog->ArmWatchdog(seconds);
}

void TfrmMClient::OnTimerTask(Timer::TTimerTask* task)
{
    if (m_Watchdog)
        m_Watchdog->OnTimerTask(task);
}

void TfrmMClient::ServerLost()
{
    if (m_Watchdog)
        m_Watchdog->ServerLost();
}

void TfrmMClient::DropQueuedLines()
{
    m_Queue->Clear();
}

bool TfrmMClient::IsLinkAlive() const
{
    return !m_Watchdog || m_Watchdog->IsLinkAlive();
}

int TfrmMClient::GetWatchdogTask() const
{
    return m_Watchdog ? m_Watchdog->TaskId() : -1;
}

void TfrmMClient::RefreshStaleView()
{
    // A refresh is requested only when the caption is stale or the batch holds rules or a tab.
    if (m_DefersGame.CaptionStale() || m_InfoPanelBatch->Pending())
        m_ViewRefresh->Request();
}

bool TfrmMClient::RefreshPending() const
{
    // True while any paced helper still waits; the status, deferred and players painters are
    // checked for null and count as idle when absent.
    return m_ViewRefresh->Pending() || m_InfoRefresh->Pending() || m_InfoPaint->Pending() ||
           (m_StatusPaint && m_StatusPaint->Pending()) || (m_DefersPaint && m_DefersPaint->Pending()) ||
           (m_PlayersPaint && m_PlayersPaint->Pending());
}

void TfrmMClient::ShowStaleInfoPanel()
{
    // Rules first, then the tab the last line asked for, taken once so a later refresh does not
    // switch back to it.
    m_InfoPanelBatch->Apply();
    if (TTabSheet* sheet = m_InfoPanelBatch->TakeTab())
        ActivateInfoTab(sheet);
}

void TfrmMClient::SavePlace()
{
    // Without a login there are no keys to write.
    if (m_OwnLogin.IsEmpty())
        return;
    TSettingsWriter settings(SpeechsPath());
    // With restoring on, the page place and "1" are written; with it off, "0" is written and the
    // place key removed.
    if (mmRestorePosition->Checked()) {
        settings.WriteString("OPT", "rpath-" + m_OwnLogin, PagePlace());
        settings.WriteString("OPT", "isrp-" + m_OwnLogin, "1");
    } else {
        settings.WriteString("OPT", "isrp-" + m_OwnLogin, "0");
        settings.DeleteKey("OPT", "rpath-" + m_OwnLogin);
    }
    // A box of the writer lets lines read the file before the writes end.
    m_SavedPlace.Forget();
}

void TfrmMClient::LoadPlace()
{
    const TSavedPlace::TValues& saved = m_SavedPlace.Read(SpeechsPath(), m_OwnLogin);
    // Only "1" restores; TSavedPlace reads "1" when the key is missing, so a file without it turns
    // restoring on.
    const bool restore = saved.Restore == "1";
    // Setting the check mark builds the menu again.
    if (mmRestorePosition->Checked() != restore)
        mmRestorePosition->SetChecked(restore);
    // An empty place leaves m_RoomPath as it is.
    if (restore && !saved.Place.IsEmpty())
        m_RoomPath.SetText(bcbAnsiString(saved.Place));
}
