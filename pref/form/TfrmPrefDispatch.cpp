// Command dispatch.
#include "PrefExcept.h"
#include "TfrmPref.h"

bool TfrmPref::ProcessCommand(const TInputMessage& message)
{
    if (m_State.Is(50) || m_State.Is(51))
        return true;
    try {
        DispatchCommand(message);
    } catch (const Pref_BadPlayer&) {
    } catch (const GameServerExcept& e) {
        ShowError("Исключение", e.GetText());
    } catch (...) {
        ShowError("Неизвестное исключение", "");
    }
    return true;
}

bool TfrmPref::CanProcessLocked(const TInputMessage& message)
{
    for (const char* word : {"GB_CHAT", "CHAT_MSG", "DECIMAL_POINT", "UPD_STATE", "OPT_SOUND"})
        if (bcbAnsiString(word).SubString(0, message.Command.Length()) == message.Command)
            return true;
    return false;
}

void TfrmPref::DispatchCommand(const TInputMessage& message)
{
    const bcbAnsiString& word = message.Command;
    const bcbAnsiString& args = message.Args;
    if (message.Path.IsEmpty()) {
        if (word == "SERVER_LOST")
            OnServerLost();
        else if (word == "SERVER_RESTORE")
            OnServerRestore();
        else if (word == "OPT_SOUND")
            OnOptSound(args);
        else if (word == "GB_CHAT")
            OnLobbyChat(args);
        return;
    }
    if (word == "PARTY_DATA")
        OnPartyData();
    else if (word == "END_PARTY_DATA")
        OnPartyDataEnd();
    else if (m_PoolMode != 0)
        return;
    else if (word == "PLAYED_TIME")
        OnPlayedTime(args);
    else if (word == "END_CONVENTIONS")
        OnConventionsEnd();
    else if (m_State.Is(2))
        m_Conventions.ParseLine(word, args);
    else if (m_State.Is(6))
        return;
    else if (word == "CONVENTIONS")
        OnConventionsBegin();
    else if (word == "GAME_STARTED")
        OnGameStarted();
    else if (word == "CHAT_MSG")
        OnChatMessage(args);
    else if (word == "GAME_JOINED")
        OnGameJoined();
    else if (word == "LEFT_PLAYER_IS")
        CreatePlayer(1, args);
    else if (word == "RIGHT_PLAYER_IS")
        CreatePlayer(2, args);
    else if (word == "DOWN_PLAYER_IS")
        CreatePlayer(0, args);
    else if (word == "TOP_PLAYER_IS")
        CreatePlayer(3, args);
    else if (word == "GAME_INFO")
        OnGameInfo(args);
    else if (word == "PLAYER_REPLACE")
        OnPlayerReplace(args);
    else if (word == "RESET_PARTY_TO_RECONNECT")
        OnResetToReconnect();
    else if (word == "STAY_FORM")
        OnStayForm();
    else if (word == "RESTORE_PARTY")
        OnRestoreParty();
}
