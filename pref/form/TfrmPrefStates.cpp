// Player states reported by the server and the end of a deal and of the party.
#include <algorithm>

#include "ArgWords.h"
#include "TConteinerCards.h"
#include "TMyDrawGrid.h"
#include "TPlayer.h"
#include "TSafeState.h"
#include "TfrmPref.h"
#include "UfrmGameOver.h"
#include "UfrmQuit.h"
#include "bcbAnsiString/StrUtils.h"

namespace {

// Party-end mode in which the clock keeps running while a player is away or out of time.
const unsigned char kTimeFinish = 2;
// Link states stored through SetLinkState; kQuitTimedOut is the quit dialog's mode, not a link
// state, and only shares the value 3.
const BYTE kOnLine = 0;
const BYTE kRanAway = 1;
const BYTE kTimedOut = 2;
const BYTE kAwaited = 3;
const BYTE kQuitTimedOut = 3;

// The game-over window's way back to its table, owned by the table.
class TGameOverLink : public TComponent, public IGameOverOwner {
public:
    explicit TGameOverLink(TfrmPref* table) : TComponent(table), table_(table) {}
    void ShowBulletWindow() override { table_->ShowBulletWindow(); }
    void ForceClose() override { table_->ForceClose(); }

private:
    TfrmPref* table_;
};

// One row of the quit dialog's grid; callers pass status 0 with answered 1 on a reconnect, 1 on a
// wait and 3 on a run-away.
TGridUnit Unit(const bcbAnsiString& name, BYTE status, BYTE answered)
{
    TGridUnit unit;
    unit.name = name;
    unit.status = status;
    unit.answered = answered;
    return unit;
}

// A repeating task of the window timer in the field, unless one runs.
void StartTask(TfrmPref& table, int& task)
{
    // -1 marks no task; if AddTask gives -1 the field stays free and the next call tries again.
    if (task == -1)
        task = GetWindowTimer(table.Handle())->AddTask(nullptr, 1000, true);
}

void StopTask(TfrmPref& table, int& task)
{
    // Resets the field to -1 even when no task ran, so a second stop does nothing.
    if (task != -1)
        GetWindowTimer(table.Handle())->KillTask(task);
    task = -1;
}

}

// Marks the player online, clears their strip text and marks their quit-dialog row; once the table
// is full again it resumes the countdown and clock and ends the link-wait ticking.
void TfrmPref::OnPlayerReconnected(const bcbAnsiString& name, const bcbAnsiString& suffix)
{
    TPlayer* player = FindPlayer(name);
    player->SetLinkState(kOnLine);
    if (TSafeState* strip = player->GetStrip()) {
        strip->SetExtraText("", 0);
        strip->DrawState();
    }
    auto* dialog = static_cast<TfrmQuit*>(m_QuitForm);
    if (dialog) {
        dialog->grid->SetUnit(Unit(name, 0, 1));
        dialog->Hide();
        dialog->Setup(suffix, 0);
    }
    ApplyQuitMask(TQuitSuffix(suffix));
    if (TableComplete()) {
        if (dialog)
            dialog->SetProposalMode();
        StartTask(*this, m_CountdownTask);
        StartTask(*this, m_ClockTask);
        StopTask(*this, m_LinkWaitTask);
    }
}

void TfrmPref::OnPlayerWaitReconnect(const bcbAnsiString& name, const bcbAnsiString& suffix, const bcbAnsiString& time)
{
    TPlayer* player = FindPlayer(name);
    auto* dialog = static_cast<TfrmQuit*>(m_QuitForm);
    if (dialog) {
        dialog->mode = 2;
        dialog->question = "Один или несколько игроков убежали, что делать с партией?";
        dialog->lQuest->SetCaption("Ждем реконекта игрока(ов)");
    }
    try {
        m_QuitMask.Parse(suffix);
    } catch (const TErrSuffix&) {
        ShowError("Информация", bcbAnsiString("Неверный суффикс выхода: ") + suffix);
        return;
    }
    if (dialog)
        dialog->Setup(m_QuitMask.ToText(), 0);
    ApplyQuitMask(m_QuitMask);
    if (dialog)
        dialog->grid->SetUnit(Unit(name, 1, 0));
    // The time has three ':' fields and the first is dropped: "0:02:30" leaves minutes "02" and
    // rest "30", 150 seconds below.
    bcbAnsiString rest = time;
    CutFirst(rest, ":");
    const bcbAnsiString minutes = CutFirst(rest, ":");
    StartTask(*this, m_LinkWaitTask);
    // Only the first wait notice for a player stops the turn countdown and, outside time-finish
    // mode, the clock; repeated notices just refresh the wait time.
    if (player->GetLinkState() != kAwaited) {
        StopTurnCountdown();
        if (m_Conventions.partyEndMode != kTimeFinish)
            StopTask(*this, m_ClockTask);
    }
    // Computed in 64 bits and clamped, so a large minute count cannot overflow the int given to
    // SetLinkWait.
    const long long seconds = 60LL * ArgNumber(minutes) + ArgNumber(rest);
    player->SetLinkWait(static_cast<int>(std::max(-0x7FFFFFFFLL, std::min(seconds, 0x7FFFFFFFLL))));
    player->SetLinkState(kAwaited);
    if (TSafeState* strip = player->GetStrip())
        strip->Draw();
}

void TfrmPref::OnMoveTimeOut(const bcbAnsiString& name, const bcbAnsiString& suffix)
{
    TPlayer* player = FindPlayer(name);
    player->SetLinkState(kTimedOut);
    if (TSafeState* strip = player->GetStrip())
        strip->DrawState();
    if (m_Conventions.partyEndMode != kTimeFinish)
        StopTask(*this, m_ClockTask);
    StopTask(*this, m_CountdownTask);
    // An observer only sees the state change and the stopped timers; the quit dialog is left
    // alone.
    if (IsObserver())
        return;
    auto* dialog = static_cast<TfrmQuit*>(m_QuitForm);
    // Another player's timeout lets us answer the quit question; our own timeout below disables
    // both dialog buttons and clears the marks, as the others decide.
    if (player != m_OurPlayer) {
        if (dialog)
            dialog->Setup(suffix, 1);
        ApplyQuitMask(TQuitSuffix(suffix));
        if (dialog) {
            dialog->mode = kQuitTimedOut;
            dialog->question = bcbAnsiString("Время ожидания хода игрока: ") + name + " вышло, что делать с партией?";
        }
        return;
    }
    // Outside the study state our trade dialog is closed, the action buttons hidden and the state
    // reset to 0.
    if (!m_State.Is(rpsGameLearn)) {
        if (TForm* trade = m_TradeForm) {
            // Cleared first, so the next ShowTradeWindow builds a new dialog.
            m_TradeForm = nullptr;
            trade->Hide();
            // Freed once the current message is done: the dialog's code may be on the stack.
            trade->Release();
        }
        HideActionButtons();
        m_State.Set(0);
    }
    if (dialog)
        dialog->Setup(suffix, 1);
    ApplyQuitMask(TQuitSuffix(suffix));
    if (dialog) {
        dialog->mode = kQuitTimedOut;
        dialog->bClose->SetEnabled(false);
        dialog->bOK->SetEnabled(false);
        dialog->lQuest->SetCaption("У Вас закончилось время на ход, игроки принимают решение");
        dialog->grid->ClearMarks();
    }
    ShowQuitDialog();
    SetStatusText("Кончилось время на ход");
    RefreshTrayIcon();
}

void TfrmPref::OnPlayerRanAway(const bcbAnsiString& name, const bcbAnsiString& suffix)
{
    TPlayer* player = FindPlayer(name);
    // Before the party starts the player simply leaves: their column (seat + 1) goes from the bid
    // grid and the bullet is redrawn.
    if (!m_PartyRunning) {
        if (m_TradeGrid)
            m_TradeGrid->RemoveHeader(player->GetSeat() + 1);
        RemovePlayer(name);
        DrawBullet();
        return;
    }
    // The state change and stopping of timers happen on the first notice only; every notice
    // updates the quit dialog.
    if (player->GetLinkState() != kRanAway) {
        player->SetLinkState(kRanAway);
        if (TSafeState* strip = player->GetStrip())
            strip->DrawState();
        StopTask(*this, m_CountdownTask);
        if (m_Conventions.partyEndMode != kTimeFinish)
            StopTask(*this, m_ClockTask);
    }
    auto* dialog = static_cast<TfrmQuit*>(m_QuitForm);
    if (dialog) {
        dialog->grid->SetUnit(Unit(name, 3, 0));
        dialog->Setup(suffix, 1);
    }
    ApplyQuitMask(TQuitSuffix(suffix));
    if (dialog) {
        dialog->mode = 1;
        dialog->question = "Один или несколько игроков убежали, что делать с партией?";
    }
}

void TfrmPref::OnPlayEndFinished()
{
    // Set first, so offers arriving while the deal is studied are dropped by OnSuggests; the drop
    // button becomes the single continue button.
    m_State.Set(rpsGameLearn);
    HideActionButtons();
    sbDropCards->SetVisible(true);
    sbDropCards->SetEnabled(true);
    sbDropCards->SetCaption("Продолжить");
    sbDropCards->Hint = "|Нажмите для продолжения игры";
    ArrangeActionButtons();
    SetSuggestAllowed(false);
    if (m_Trick)
        m_Trick->Clear();
    DrawBullet();
    StopTask(*this, m_CountdownTask);
    if (m_TradeGrid)
        m_TradeGrid->NextRound();
    SetStatusText("Изучаем расклад... для продолжения нажмите 'Продолжить'");
    RefreshTrayIcon();
    for (TPlayer* player : m_Players) {
        player->GetHand().ResetHover();
        // A timeout ends with the deal, so such players are shown online again; runaways and
        // awaited players keep their state.
        if (player->GetLinkState() == kTimedOut)
            player->SetLinkState(kOnLine);
    }
    if (TableComplete())
        if (auto* dialog = static_cast<TfrmQuit*>(m_QuitForm))
            dialog->SetProposalMode();
}

void TfrmPref::OnGameOver(const bcbAnsiString& reason)
{
    mmQuit->Hint = "Выход | Игра закончена";
    SetStatusText("Игра закончена");
    RefreshTrayIcon();
    ResetDeal();
    ShowTable(false);
    m_State.Set(rpsGameOver);
    m_PartyRunning = false;
    KillAllTimers();
    EndChildModals();
    HideChildDialogs();
    // The window is built once and reused, each call only setting the new reason and showing it;
    // the chat is disabled when it is built.
    if (!m_GameOverForm) {
        auto* window = new TfrmGameOver(this, new TGameOverLink(this));
        CentreOnPlayPanel(window);
        window->SetParentWindow(Handle());
        m_GameOverForm = window;
        eChat->SetEnabled(false);
    }
    static_cast<TfrmGameOver*>(m_GameOverForm)->SetReason(reason);
    m_GameOverForm->Show();
}
