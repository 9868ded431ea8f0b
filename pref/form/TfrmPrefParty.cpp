// Party data, seats, chat and connection commands.
#include "ArgWords.h"
#include "TChat/TChat.h"
#include "TMyDrawGrid.h"
#include "TPlayer.h"
#include "TSafeState.h"
#include "TfrmPref.h"
#include "UAbout.h"
#include "UfrmQuit.h"
#include "bcbAnsiString/StrUtils.h"

namespace {
const TColor kAlarmBackground = 255;
}

void TfrmPref::OnPartyData()
{
    // The reset comes first, and then state 47 is set, which OnConventionsEnd reads to lay out and
    // show the table instead of asking for the conventions.
    ResetParty();
    m_State.Set(47);
}

void TfrmPref::OnPartyDataEnd()
{
    SendCommand("PARTY_RESTORED");
}

void TfrmPref::OnRestoreParty()
{
    SendCommand("FETCH_ALL_PARTY_DATA");
}

void TfrmPref::OnResetToReconnect()
{
    ClearObserverQuitReady();
    ResetParty();
}

void TfrmPref::ResetParty()
{
    // The accounts are cleared and the bullet is drawn while the players are still listed; the
    // player list is emptied last.
    m_State.Set(0);
    KillAllTimers();
    for (TPlayer* player : m_Players)
        player->GetAccount().Clear();
    DrawBullet();
    if (auto* quit = static_cast<TfrmQuit*>(m_QuitForm)) {
        quit->mode = 0;
        quit->grid->ClearMarks();
    }
    if (m_TradeGrid) {
        m_TradeGrid->Clear();
        // Only the number header is put back; player headers come again with the party data.
        m_TradeGrid->AddHeader(0, "№");
    }
    ResetDeal();
    HideActionButtons();
    m_PlayedSeconds = 0;
    m_Players.clear();
}

void TfrmPref::OnConventionsBegin()
{
    // The state is saved so that OnConventionsEnd can restore it, and the status text is kept for
    // the restore path.
    m_State.Save();
    m_State.Set(2);
    m_StatusBeforeConventions = m_StatusText;
    SetStatusText("Получение соглашений...");
}

void TfrmPref::OnConventionsEnd()
{
    // The state from before the conventions comes back. If it is 47, the table is laid out and
    // shown; otherwise state 3 is set and the conventions dialog asks for acceptance.
    m_State.Restore();
    CreateBullet(m_Conventions.GetPlayers());
    DrawBullet();
    if (m_State.Is(47)) {
        SetStatusText(m_StatusBeforeConventions);
        RefreshTrayIcon();
        ArrangeTable();
        Show();
        return;
    }
    m_State.Set(3);
    SetStatusText("Принятие конвенций");
    RefreshTrayIcon();
    ShowConventionsDialog(true);
}

void TfrmPref::OnGameStarted()
{
    m_State.Set(4);
    SetStatusText("Установка соглашений...");
    RefreshTrayIcon();
    ShowConventionsDialog(true);
}

void TfrmPref::OnGameJoined()
{
    SendCommand("FETCH_CONVENTIONS");
}

void TfrmPref::OnPlayerReplace(const bcbAnsiString& args)
{
    // args holds the old name and then the new one. ArgWord cuts the first word off newName, so
    // with "A B" the old name is A and newName is B.
    bcbAnsiString newName = args;
    const bcbAnsiString oldName = ArgWord(newName);
    TPlayer* player = FindPlayer(oldName);
    player->SetName(newName);
    // A player's column in the trade grid is the seat plus one, after the number column.
    const int column = player->GetSeat() + 1;
    if (m_TradeGrid) {
        m_TradeGrid->RemoveHeader(column);
        m_TradeGrid->AddHeader(column, newName);
    }
    if (TSafeState* strip = player->GetStrip())
        strip->DrawText();
    DrawBullet();
    if (auto* quit = static_cast<TfrmQuit*>(m_QuitForm)) {
        quit->grid->RemoveUnit(oldName);
        TGridUnit unit;
        unit.name = newName;
        quit->grid->SetUnit(unit);
    }
    RenameInCaption(oldName, newName);
}

void TfrmPref::OnPlayedTime(const bcbAnsiString& args)
{
    bcbAnsiString rest = args;
    // A first word of "-" marks a clock that counts down.
    m_TimeCountsDown = CutFirst(rest, " ") == "-";
    // rest is set back to the whole text because CutFirst took its first word. The seconds are the
    // last word, and a word that is not a number gives 0, so "- 90" counts down from 90.
    rest = args;
    const bcbAnsiString seconds = CutLast(rest, " ");
    m_PlayedSeconds = IsWholeNumber(seconds) ? ArgNumber(seconds) : 0;
    m_PlayedBase = std::time(nullptr);
    // m_PlayedBase records when the count arrived. The repeating one-second timer task is added
    // only while m_ClockTask is -1.
    if (m_ClockTask == -1)
        m_ClockTask = GetWindowTimer(Handle())->AddTask(nullptr, 1000, true);
}

void TfrmPref::OnChatMessage(const bcbAnsiString& args)
{
    bcbAnsiString message = args;
    const bcbAnsiString sender = ArgWord(message);
    message.Trim(" ");
    if (message.IsEmpty() || !m_Chat)
        return;
    TColor senderBackground = cl3DLight;
    TColor messageBackground = clInfoBk;
    // A message starting with '!' loses that mark and is shown on the alarm background for both
    // sender and text.
    if (message.CStr()[0] == '!') {
        message = message.SubString(1, message.Length() - 1);
        message.Trim(" ");
        senderBackground = messageBackground = kAlarmBackground;
    }
    ShowChatLines({{AnsiString(sender.CStr()), taRightJustify, true, senderBackground, clOlive},
                   {AnsiString(message.CStr()), taLeftJustify, false, messageBackground, clBlack}});
}

void TfrmPref::OnLobbyChat(const bcbAnsiString& args)
{
    // Hall lines are shown only while HearHall is set; the header puts the second word before the
    // first.
    if (!m_Settings.HearHall || !m_HallChat)
        return;
    bcbAnsiString text = args;
    const bcbAnsiString first = ArgWord(text);
    const bcbAnsiString second = ArgWord(text);
    const bcbAnsiString header = bcbAnsiString("[-> ] ") + second + " " + first;
    m_HallChat->Add({{AnsiString(header.CStr()), taRightJustify, true, cl3DLight, clOlive},
                     {AnsiString(text.CStr()), taLeftJustify, false, clInfoBk, clBlack}});
}

void TfrmPref::ShowChatLines(const std::vector<TChatLine>& lines)
{
    if (!m_Chat)
        return;
    if (m_HallChat)
        m_HallChat->Flush();
    m_Chat->AddLines(lines);
}

void TfrmPref::OnGameInfo(const bcbAnsiString& text)
{
    if (TfrmAbout* about = dynamic_cast<TfrmAbout*>(m_AboutForm))
        about->SetServerInfo(text);
}

void TfrmPref::OnServerLost()
{
    // Child modals are ended and dialogs hidden before the form is forced closed.
    EndChildModals();
    HideChildDialogs();
    ForceClose();
}

void TfrmPref::OnServerRestore()
{
    RefreshTrayIcon();
}

void TfrmPref::OnStayForm()
{
    if (Visible())
        SetForegroundWindow(Handle());
    else
        RaiseFloatingDialogs(666);
}

void TfrmPref::OnOptSound(const bcbAnsiString& args)
{
    // A value other than YES or NO leaves the sound as it is.
    if (args == "YES")
        SoundOn();
    else if (args == "NO")
        SoundOff();
}
