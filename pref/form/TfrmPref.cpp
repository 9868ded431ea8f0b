/*
 * Runs a Preferans table's main window through its life. The constructor builds the form, icon,
 * quit mask, skin pictures and popup menus and hooks the window timer; FormCreate then adds the
 * trick, statistics, trade grid, chat, settings and tray icon. FormClose frees the window only
 * once the game is over, the party waits for others (state 5), the player observes, or a forced
 * close has set m_CloseMode to 2. m_Destroying marks a table already released, so later closes do
 * nothing. The destructor deletes the parts in stages and reports the stage reached if one throws.
 */
#include "TfrmPref.h"

#include <new>

#include "PrefExcept.h"
#include "PrefFiles.h"
#include "TArrow.h"
#include "TBullet.h"
#include "TChat/TChat.h"
#include "TConteinerCards.h"
#include "TMyDrawGrid.h"
#include "TPictureCard.h"
#include "TSafeState.h"
#include "TStatisticGame.h"
#include "UfrmAccount.h"
#include "form_interface/TPartyProducer.h"

namespace {
const char* const kDefaultSkin = "Стандартный";
}

TfrmPref::TfrmPref(int owner, const TPath& path, TGameSendProc send) : TCustomGame(owner, path, send)
{
    BuildForm();
    if (HICON icon = static_cast<HICON>(
            LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED)))
        SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    m_PlayedBase = std::time(nullptr);
    m_State.Reset();
    // Applied at once, so the quit menu matches a table whose game has not begun, as its hint
    // says.
    m_QuitMask.Parse("+------");
    ApplyQuitMask(m_QuitMask);
    mmQuit->Hint = "Выход | Т.к. игра еще не началась выход не расценивается как побег";
    SetCaption(AnsiString("Преферанс - <") + OwnName().CStr() + ">");
    MakeSkinObjects();

    HMENU popup = CreatePopupMenu();
    HMENU subMenu = CreatePopupMenu();
    // The handles are owned at once, so one is destroyed even when the other failed; a failure is
    // only reported.
    m_PopupMenu.reset(popup);
    m_PopupSubMenu.reset(subMenu);
    if (!popup || !subMenu)
        ShowMessageBox(Handle(), "Method: TfrmPref::TfrmPref:\nReason: Can't create popup menu", "Error",
                       MB_OK | MB_ICONERROR);

    GetWindowTimer(Handle())->OnFire = Timer::TFireEvent(this, &TfrmPref::OnTimerTask);
    Unlock();
}

void TfrmPref::MakeSkinObjects()
{
    try {
        // Every skin object below draws with m_Pictures, so it is made first.
        m_Pictures = new TPictureCard(bcbAnsiString(PrefFilePath(kSkinCatalogue)), kDefaultSkin);
        m_Arrow = new TArrow(ImageForArrow, m_Pictures);
        m_LeftState = new TSafeState(LeftStrip, m_Pictures, TSafeState::Vertical, TSafeState::Left);
        m_RightState = new TSafeState(RightStrip, m_Pictures, TSafeState::Vertical, TSafeState::Right);
        m_OurState = new TSafeState(iForOurStrip, m_Pictures, TSafeState::Horizontal, TSafeState::Bottom);
        m_TopState = new TSafeState(iTopStrip, m_Pictures, TSafeState::Horizontal, TSafeState::Top);
    } catch (const GameServerExcept& e) {
        ShowMessageBox(Handle(), e.GetText().CStr(), "Ошибка", MB_OK | MB_TASKMODAL | MB_ICONERROR);
        // The table is closed once it is built, never from inside its constructor.
        PostMessageA(Handle(), WM_PREF_FORCE_CLOSE, 0, 0);
    } catch (...) {
        ShowMessageBox(Handle(), "catch", "", MB_OK);
    }
}

void TfrmPref::FormCreate(TObject*)
{
    try {
        // Running out of memory anywhere here reports the error and force-closes the table; the
        // tray icon is still added afterwards.
        m_TrayIcon = new TIcon;
        CreateQuitDialog();
        LoadTrayPictures();
        m_Trick = new TConteinerCards(ImagePlayingCards, m_Pictures);
        m_Trick->Clear();
        m_Statistic = new TStatisticGame(ImageForLastTricks, m_Pictures);
        CreateTradeGrid();
        m_Chat = new TChat(pChat);
        m_Chat->SetParent(pChat);
        m_Chat->SetBounds(1, 0, pChat->Width() - 1, eChat->Top());
        m_Chat->SetAnchors(akLeft | akTop | akRight | akBottom);
        m_Chat->SetLineLimit(kChatLineLimit);
        m_Chat->SetColorMode(TChat::cmOneColor);
        m_Chat->OnRightClick = TMouseEvent(this, &TfrmPref::Panel2MouseUp);
        m_HallChat.reset(new TPacedChat(Handle(), m_Chat));
        LoadSettings();
        eChat->SetColor(clWhite);
        eChat->Font()->SetColor(clBlack);
    } catch (const std::bad_alloc&) {
        ShowMessageBox(nullptr, "Method: TfrmPref::FormCreate:\nReason: Can't create object", "Error",
                       MB_OK | MB_ICONERROR);
        ForceClose();
    }
    AddTrayIcon();
}

void TfrmPref::FormShow(TObject*)
{
    pChatResize(this);
    // A grid on a tab not yet shown has no width to share.
    if (!m_TradeGrid || m_TradeGrid->ClientWidth() <= 0)
        return;
    // Column 0 is 15 wide and the other three share the rest less 20: a client width of 320 gives
    // 100 each.
    m_TradeGrid->SetColWidths(0, 15);
    const int width = (m_TradeGrid->ClientWidth() - 20) / 3;
    for (int col = 1; col <= 3; ++col)
        m_TradeGrid->SetColWidths(col, width);
}

void TfrmPref::FormClose(TObject*, TCloseAction& Action)
{
    // The window stays unless the checks below let it go.
    Action = caNone;
    if (m_Destroying)
        return;
    const bool gameOver = m_State.Is(50);
    // A player in a running party closes only through ForceClose; observers, players waiting for
    // others and finished games close freely.
    if (m_CloseMode != 2 && !gameOver && !m_State.Is(5) && !IsObserver())
        return;
    EndChildModals();
    HideChildDialogs();
    if (!gameOver)
        SendCommand(bcbAnsiString("QUIT ") + TQuitSuffix().Set(0).ToText());
    if (m_OptionsForm)
        m_OptionsForm->Close();
    SaveSkinAndConventions();
    RemoveTrayIcon();
    PartyProducer().RemoveParty(this);
    // Released: a later close, such as a second lost-connection notice, does nothing.
    m_Destroying = true;
    Action = caFree;
}

void TfrmPref::ForceClose()
{
    if (m_Destroying)
        return;
    m_CloseMode = 2;
    Close();
}

void TfrmPref::mmQuitClick(TObject*)
{
    ForceClose();
}

TfrmPref::~TfrmPref()
{
    // A table closed by the player has removed its icon; one deleted with its party has not.
    const bool closed = m_Destroying;
    // Set before anything is deleted, so a close arriving meanwhile does nothing.
    m_Destroying = true;
    // The stage names the last step begun and is shown if any step throws.
    const char* stage = "Before delete all timers";
    try {
        if (!closed)
            RemoveTrayIcon();
        KillAllTimers();
        m_HallChat.reset();
        ReleaseWindowTimer(Handle());
        stage = "Before delete child forms";
        DeleteChildrenForms();
        stage = "Before delete chat";
        delete m_Chat;
        m_Chat = nullptr;
        stage = "Before delete hand \xE0rrow";
        delete m_Arrow;
        m_Arrow = nullptr;
        stage = "Before picture processor";
        delete m_Pictures;
        m_Pictures = nullptr;
        // The player list is emptied before its players are deleted.
        m_Players.clear();
        stage = "Before delete our player";
        DeletePlayer(m_OurPlayer);
        stage = "Before delete left player";
        DeletePlayer(m_LeftPlayer);
        stage = "Before delelte right player";
        DeletePlayer(m_RightPlayer);
        DeletePlayer(m_TopPlayer);
        stage = "Before delete statistic";
        delete m_Statistic;
        m_Statistic = nullptr;
        stage = "Before delete other objects";
        delete m_Trick;
        m_Trick = nullptr;
        delete m_TradeGrid;
        m_TradeGrid = nullptr;
        delete m_TrayIcon;
        m_TrayIcon = nullptr;
        delete m_Bullet;
        m_Bullet = nullptr;
        m_PopupMenu.reset();
        m_PopupSubMenu.reset();
        stage = "Before delete players namestate object";
        delete m_LeftState;
        delete m_RightState;
        delete m_OurState;
        delete m_TopState;
        m_LeftState = m_RightState = m_OurState = m_TopState = nullptr;
    } catch (...) {
        ShowMessageBox(Handle(), stage, "Ошибка", MB_OK | MB_TASKMODAL | MB_ICONERROR);
    }
}

void TfrmPref::Dispatch(TMessage& Message)
{
    // The table's own messages are handled here; all others go to the base class.
    switch (Message.Msg) {
    case WM_MOVE:
        WMMove(Message);
        break;
    case WM_TRAY_NOTIFY:
        OnTrayNotify(Message);
        break;
    case WM_PREF_FORCE_CLOSE:
        ForceClose();
        break;
    default:
        TCustomGame::Dispatch(Message);
    }
}

void TfrmPref::WMMove(TMessage& Message)
{
    TCustomGame::Dispatch(Message);
    // Dialogs standing on their own, with no parent window, are re-centred over the play panel as
    // the table moves.
    for (TForm* dialog : {m_ConventionForm, static_cast<TForm*>(m_AccountForm)}) {
        if (dialog && dialog->Visible() && !dialog->ParentWindow()) {
            CentreOverPlayPanel(dialog);
            SetWindowPos(dialog->Handle(), nullptr, dialog->Left(), dialog->Top(), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
}

bcbAnsiString TfrmPref::OwnName() const
{
    return GetPath().GetName();
}

void TfrmPref::UpdateCaption()
{
    bcbAnsiString caption = bcbAnsiString("Преферанс - <") + OwnName() + ">. Раздача №" +
                            bcbAnsiString(AnsiString(IntToStr(m_DealNumber))) + ". Первый ход: " + m_FirstMove;
    // When the talon holder is not a player, the caption is left unchanged.
    if (!m_TalonHolder.IsEmpty()) {
        caption += bcbAnsiString(". На прикупе: ") + m_TalonHolder;
        try {
            SetTalonRole(FindPlayer(m_TalonHolder));
        } catch (const Pref_BadPlayer&) {
            return;
        }
    }
    SetCaption(AnsiString(caption.CStr()));
}

void TfrmPref::RenameInCaption(const bcbAnsiString& oldName, const bcbAnsiString& newName)
{
    for (bcbAnsiString* text : {&m_SuggestFrom, &m_SuggestTo, &m_FirstMove, &m_TalonHolder})
        if (*text == oldName)
            *text = newName;
    UpdateCaption();
}

void TfrmPref::SetStatusText(const bcbAnsiString& text)
{
    StatusBar1->SetPanelText(0, AnsiString(text.CStr()));
    m_StatusText = text;
}

bool TfrmPref::IsObserver()
{
    // The player is an observer when their own name is not among the table's players.
    try {
        FindPlayer(OwnName());
        return false;
    } catch (const Pref_BadPlayer&) {
        return true;
    }
}

void TfrmPref::ClearNewScoreMarks()
{
    for (TPlayer* player : m_Players)
        ClearPlayerScoreMarks(player);
}

bcbAnsiString TfrmPref::OnSkinChanged(const bcbAnsiString& name)
{
    m_Pictures->SetSkin(name);
    ArrangeTable();
    RedrawTable();
    // Returns the skin the reader reports as current after the change.
    return m_Pictures->GetReader().GetCurrentSkinName();
}
