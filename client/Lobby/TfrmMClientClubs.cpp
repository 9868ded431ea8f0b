// The game types (clubs) that the server makes available.
#include "Lobby/TfrmMClient.h"

#include "GameProducer/TGameProducer.h"
#include "PanelDisp/TPanelDisp.h"
#include <algorithm>

void TfrmMClient::OnClubConnected(const AnsiString& name)
{
    AddGameType(name);
    AddChatLine("[Клуб '" + ClubTitle(name) + "' подключен]");
}

void TfrmMClient::OnClubDisconnected(const AnsiString& name)
{
    RemoveGameType(name);
    if (m_GamePanel->PageName() == name)
        RestoreClubsPanel();
    if (TGameProducer* producer = Producer())
        if (TGameProducerUnit* unit = producer->FindUnit(name))
            unit->ProcessCommand("", "", "", "", "SERVER_LOST");
    AddChatLine("[Клуб '" + ClubTitle(name) + "' отключен]");
}

void TfrmMClient::AddGameType(const AnsiString& name)
{
    // A new game type shows no players until the next player line counts them.
    ShowStalePlayerCounts();
    const bcbAnsiString key(name);
    if (std::none_of(m_GameTypes.begin(), m_GameTypes.end(), [&](const TGameType& t) { return t.Name == key; })) {
        TGameType type;
        type.Name = key;
        m_GameTypes.push_back(type);
    }
}

void TfrmMClient::RemoveGameType(const AnsiString& name)
{
    const bcbAnsiString key(name);
    auto it = std::find_if(m_GameTypes.begin(), m_GameTypes.end(), [&](const TGameType& t) { return t.Name == key; });
    if (it != m_GameTypes.end())
        m_GameTypes.erase(it);
}

void TfrmMClient::ClearGameTypes()
{
    m_GameTypes.clear();
}

void TfrmMClient::CountPlayersPerType()
{
    // The names of the game types are distinct: each counts the players of its place.
    for (TGameType& type : m_GameTypes) {
        type.CountedPlayers = m_UserLists.PlayersIn(type.Name);
        type.ShownCount = type.CountedPlayers;
    }
}
