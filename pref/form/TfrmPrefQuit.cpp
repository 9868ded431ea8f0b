// The leaving dialog of the table and the commands about players, leaving and the party's end.
#include "ArgWords.h"
#include "TChat/TChat.h"
#include "TPlayer.h"
#include "TSafeState.h"
#include "TfrmPref.h"
#include "UfrmQuit.h"

namespace {

// Prefix of the error message shown when a quit suffix cannot be parsed; the rejected text is
// appended after it.
const char* const kBadSuffix = "Неверный суффикс выхода: ";

// The cast is unchecked, so the form passed in must be the TfrmQuit that CreateQuitDialog stores
// in m_QuitForm.
TfrmQuit* QuitDialog(TForm* form)
{
    return static_cast<TfrmQuit*>(form);
}

// A repeating one-second task without a receiver, when none runs in the field.
void StartTask(HWND window, int& task)
{
    // The field holds -1 while no task runs. Repeated calls, such as one for each online event,
    // therefore start at most one task per field.
    if (task == -1)
        task = GetWindowTimer(window)->AddTask(nullptr, 1000, true);
}

// The player's strip, when the skin gave the table its strips.
void DrawStripState(TPlayer* player)
{
    if (TSafeState* strip = player->GetStrip())
        strip->DrawState();
}

}

// Creates the dialog once and keeps it on later calls. Every other quit method checks m_QuitForm
// before using it, so they all do nothing until this has run.
void TfrmPref::CreateQuitDialog()
{
    if (m_QuitForm)
        return;
    TfrmQuit* dialog = new TfrmQuit(this);
    dialog->SetParentWindow(Handle());
    m_QuitForm = dialog;
}

void TfrmPref::ShowQuitDialog()
{
    if (!m_QuitForm)
        return;
    // The dialog is centred only when it is hidden, so a dialog that is already shown stays where
    // it is.
    if (!m_QuitForm->Visible())
        CentreOnPlayPanel(m_QuitForm);
    ShowChildForm(m_QuitForm);
}

void TfrmPref::FillQuitList()
{
    if (!m_QuitForm)
        return;
    // Adds one grid unit per player in m_Players, and each unit carries only the player's name.
    for (TPlayer* player : m_Players) {
        TGridUnit unit;
        unit.name = player->GetName();
        QuitDialog(m_QuitForm)->grid->SetUnit(unit);
    }
}

// The mask must be exactly TQuitSuffix::kFlagCount characters long. A wrong length takes the same
// TErrSuffix path as a parse failure: it shows the error and returns before any mask is applied.
// m_ObserverQuitReady is set only after the dialog has been put in observer mode and hidden.
void TfrmPref::BecomeObserver(const bcbAnsiString& mask)
{
    m_PartyRunning = true;
    FillQuitList();
    mmQuit->Hint = "Выход | Закончить наблюдение и покинуть партию";
    TQuitSuffix suffix;
    try {
        if (mask.Length() != TQuitSuffix::kFlagCount)
            throw TErrSuffix(mask);
        suffix.Parse(mask);
    } catch (const TErrSuffix&) {
        ShowError("Информация", kBadSuffix + mask);
        return;
    }
    ApplyQuitMask(suffix);
    if (!m_QuitForm)
        return;
    TfrmQuit* dialog = QuitDialog(m_QuitForm);
    dialog->Setup(suffix.ToText(), 1);
    FillQuitList();
    dialog->SetObserverMode();
    dialog->Hide();
    m_ObserverQuitReady = true;
}

void TfrmPref::OnUpdateState(bcbAnsiString args)
{
    // The arguments are four words: name, state, replace mark and suffix. For WR the rest of the
    // line stays in args and goes on to OnPlayerWaitReconnect.
    const bcbAnsiString name = ArgWord(args);
    const bcbAnsiString state = ArgWord(args);
    const bcbAnsiString mark = ArgWord(args);
    const bcbAnsiString suffix = ArgWord(args);
    // OB and DO concern observers. OB with our own name makes us the observer. Every other case
    // only prints a centred chat line.
    if (state == "OB" || state == "DO") {
        if (state == "OB" && name == OwnName()) {
            BecomeObserver(suffix);
            return;
        }
        const bcbAnsiString text = state == "OB" ? bcbAnsiString("За нами наблюдает: '") + name + "'"
                                                 : bcbAnsiString("Нас покинул наблюдающий: '") + name + "'";
        ShowChatLines({{AnsiString(text.CStr()), taCenter, true, TColor(RGB(127, 138, 196)), clInfoBk}});
        return;
    }
    // FindPlayer throws Pref_BadPlayer for an unknown name, so the code below runs only for a
    // listed player.
    TPlayer* player = FindPlayer(name);
    const bool replace = mark == "Y";
    // "Y" maps to mark 1 and any other word maps to 0. The strip is redrawn only when the mark
    // actually changes.
    if (replace != (player->GetReplaceMark() != 0)) {
        player->SetReplaceMark(replace ? 1 : 0);
        DrawStripState(player);
    }
    if (state == "PEM") {
        // A player in link state 3 is first handled as reconnected, and then the move timeout is
        // processed.
        if (player->GetLinkState() == 3)
            OnPlayerReconnected(name, suffix);
        OnMoveTimeOut(name, suffix);
    } else if (state == "WR") {
        OnPlayerWaitReconnect(name, suffix, args);
    } else if (state == "ONL") {
        OnPlayerOnline(player, suffix);
    } else if (state == "D") {
        OnPlayerRanAway(name, suffix);
    } else if (state == "AC") {
        player->SetLinkState(8);
        DrawStripState(player);
    }
}

// A player coming back from link state 3 is handed to OnPlayerReconnected. Otherwise the player's
// link state is reset to 0, which TableComplete requires of every player, and both one-second
// tasks are started if they are not running.
void TfrmPref::OnPlayerOnline(TPlayer* player, const bcbAnsiString& suffix)
{
    const BYTE was = player->GetLinkState();
    if (was == 3) {
        OnPlayerReconnected(player->GetName(), suffix);
        return;
    }
    player->SetLinkState(0);
    DrawStripState(player);
    StartTask(Handle(), m_CountdownTask);
    StartTask(Handle(), m_ClockTask);
    if (m_QuitForm) {
        TfrmQuit* dialog = QuitDialog(m_QuitForm);
        dialog->Setup(suffix, 1);
        // Proposal mode is used when the player was in link state 2 or when the table is now
        // complete.
        if (was == 2 || TableComplete())
            dialog->SetProposalMode();
    }
    ApplyQuitMask(TQuitSuffix(suffix));
    if (m_QuitForm)
        m_QuitForm->Hide();
}

void TfrmPref::OnQuitQuestion(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    // The suffix is the whole rest of the line after the proposer's name.
    const bcbAnsiString suffix = args;
    RefreshTrayIcon();
    if (!m_QuitForm) {
        ShowError("Ошибка", "[TfrmPref::OnQuitQuestion:] неверный дескриптор окна");
        return;
    }
    TfrmQuit* dialog = QuitDialog(m_QuitForm);
    dialog->grid->ClearMarks();
    // A dialog in mode 0 asks us to answer the named player's proposal. Any other mode only
    // applies the mask and shows the proposal for information.
    if (dialog->mode != 0) {
        ApplyQuitMask(TQuitSuffix(suffix));
        dialog->SetInfoMode();
    } else {
        dialog->question = bcbAnsiString("Игрок '") + name + "' предлагает";
        dialog->SetAnswerMode();
    }
    dialog->Setup(suffix, 0);
    ShowQuitDialog();
}

void TfrmPref::OnQuitUnit(bcbAnsiString args)
{
    if (!m_QuitForm) {
        ShowError("Ошибка", "[TfrmPref::OnQuitUnit] неверный дескриптор окна");
        return;
    }
    TGridUnit unit;
    unit.name = ArgWord(args);
    const bcbAnsiString suffix = args;
    // A suffix that fails to parse shows an error and leaves both the grid and the dialog
    // unchanged.
    try {
        unit.suffix.Parse(suffix);
    } catch (const TErrSuffix&) {
        ShowError("Информация", kBadSuffix + suffix);
        return;
    }
    unit.answered = 1;
    TfrmQuit* dialog = QuitDialog(m_QuitForm);
    dialog->grid->SetUnit(unit);
    dialog->Setup("", 0);
    ShowQuitDialog();
}

void TfrmPref::OnQuitFinally(bcbAnsiString args)
{
    if (!m_QuitForm) {
        ShowError("Ошибка", "[TfrmPref::OnQuitFinally:] неверный дескриптор окна");
        return;
    }
    // The first word is skipped. The second is compared with AGREES to choose the caption.
    ArgWord(args);
    const bcbAnsiString answer = ArgWord(args);
    try {
        TQuitSuffix checked(args);
    } catch (const TErrSuffix&) {
        ShowError("TfrmPref::OnQuitFinally: Ошибка", "Неверная команда выхода");
    }
    TfrmQuit* dialog = QuitDialog(m_QuitForm);
    dialog->lQuest->SetCaption(answer == "AGREES" ? "Принято предложение: " : "Предложение не принято: ");
    // With a complete table a new proposal can be made; otherwise only the proposal buttons are
    // set.
    if (TableComplete())
        dialog->SetProposalMode();
    else
        dialog->SetProposalButtons();
    dialog->Setup(m_QuitMask.ToText(), 1);
}

void TfrmPref::OnQuitMask(const bcbAnsiString& suffix)
{
    // Observers and a missing dialog ignore the mask entirely.
    if (!m_QuitForm || IsObserver())
        return;
    try {
        m_QuitMask.Parse(suffix);
    } catch (const TErrSuffix&) {
        ShowError("Информация", kBadSuffix + suffix);
        return;
    }
    ApplyQuitMask(m_QuitMask);
    // Only the first mask after the party starts switches the quit menu's caption and hint and
    // puts the dialog, hidden, into proposal mode. Later masks are only reapplied.
    if (m_PartyRunning)
        return;
    m_PartyRunning = true;
    mmQuit->SetCaption("Убежать");
    FillQuitList();
    mmQuit->Hint = "Выход | Т.к. игра уже началась выход расценивается как побег";
    TfrmQuit* dialog = QuitDialog(m_QuitForm);
    dialog->Setup(suffix, 1);
    dialog->SetProposalMode();
    dialog->Hide();
}

void TfrmPref::OnPartyFinish(const bcbAnsiString& suffix)
{
    if (m_State.Is(rpsGameLearn))
        sbDropCards->SetCaption("Закончить");
    mmQuit->SetCaption("Закрыть");
    if (m_QuitForm)
        QuitDialog(m_QuitForm)->Setup(suffix, 1);
    try {
        ApplyQuitMask(TQuitSuffix(suffix));
    } catch (const TErrSuffix&) {
        ShowError("TfrmPref::OnPartyFinishОшибка", kBadSuffix + suffix);
    }
}
