// The game types (clubs) that the server makes available.
#include "Lobby/TfrmMClient.h"

#include "Clubs/TTest.h"
#include "GameProducer/TGameProducer.h"
#include "GameProducer/TGameProducerUnit.h"
#include "Graphics/TCanvasTbl/EGraphics.h"
#include "IPlaceInterface.h"
#include "PanelDisp/TPanelDisp.h"
#include "ProgramFolder/ProgramFolder.h"
#include <algorithm>

// A connected club is registered as a game type, announced in the chat and given an information
// tab. Only when the saved room path starts with this club's name and its panel loads is the rest
// of the path handed to the panel. Clearing the path afterwards means a later club connection does
// not apply it again.
void TfrmMClient::OnClubConnected(const AnsiString& name)
{
    AddGameType(name);
    AddChatLine("[Клуб '" + ClubTitle(name) + "' подключен]");
    // A club without a picture has no button, but a tab all the same.
    AddInfoPage(name);
    TTest* button = MakeClubButton(name);
    if (!button)
        return;
    AttachClubButton(name, button);
    // EvClickOnClub runs only when the first path component matches, so a connecting club loads
    // its tables module only when the path names it.
    if (m_RoomPath.FirstComponent() != bcbAnsiString(name) || !EvClickOnClub(button))
        return;
    if (auto* place = dynamic_cast<IPlaceInterface*>(m_GamePanel->Client())) {
        place->SetPlace(m_RoomPath.GetText().CStr());
        m_RoomPath.SetText(bcbAnsiString());
    }
}

// The club's own picture is tried first, then the shared one. When neither loads, null is returned
// and OnClubConnected stops before attaching anything.
TTest* TfrmMClient::MakeClubButton(const AnsiString& name)
{
    // The club word comes from the server: only a plain folder name makes a path.
    if (!TGameProducerUnit::IsPlainFolderName(name))
        return nullptr;
    TBitmapTbl picture;
    try {
        picture.LoadFromFile(bcbAnsiString(ProgramFolder() + name + "\\img\\in.bmp"));
    } catch (const EBaseGraphicsException&) {
        try {
            picture.LoadFromFile(bcbAnsiString(ProgramFolder() + "SHARE\\in.bmp"));
        } catch (const EBaseGraphicsException&) {
            return nullptr;
        }
    }
    // The click lambda captures the window, so every club button sends its clicks back to
    // OnClubButtonClick.
    return new TTest(m_Clubs.Canvas(), picture, bcbAnsiString(name), bcbAnsiString(ClubTitle(name)),
                     [this](TTest* clicked) { OnClubButtonClick(clicked); });
}

// Besides joining the club strip, the button is stored in the game type of the same name so that
// CountPlayersPerType can write its count. A name with no game type only gets the strip entry.
void TfrmMClient::AttachClubButton(const AnsiString& name, TTest* button)
{
    if (!button)
        return;
    m_Clubs.AddItem(button);
    const bcbAnsiString key(name);
    auto it = std::find_if(m_GameTypes.begin(), m_GameTypes.end(), [&](const TGameType& t) { return t.Name == key; });
    if (it != m_GameTypes.end())
        it->Button = button;
}

// The game type goes first. The game panel falls back to the clubs view if it shows this club, the
// button leaves the strip, and the club's producer unit receives SERVER_LOST with all other fields
// empty.
void TfrmMClient::OnClubDisconnected(const AnsiString& name)
{
    RemoveGameType(name);
    if (m_GamePanel->PageName() == name)
        RestoreClubsPanel();
    if (TGlyph* button = m_Clubs.FindItem(stdString(name.c_str())))
        m_Clubs.RemoveItem(button);
    if (TGameProducer* producer = Producer())
        if (TGameProducerUnit* unit = producer->FindUnit(name))
            unit->ProcessCommand("", "", "", "", "SERVER_LOST");
    AddChatLine("[Клуб '" + ClubTitle(name) + "' отключен]");
    RemoveInfoPage(name);
}

void TfrmMClient::AddGameType(const AnsiString& name)
{
    // A new game type shows no players until the next player line counts them.
    ShowStalePlayerCounts();
    const bcbAnsiString key(name);
    // Duplicate names are ignored, which keeps the names distinct as CountPlayersPerType expects.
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
        // Only a changed count touches its button. For example, 3 players against a shown 0 sets
        // the text "(3)", and 0 players clears the text. The redraw happens only while the strip
        // still holds the button.
        if (type.CountedPlayers == type.ShownCount)
            continue;
        type.ShownCount = type.CountedPlayers;
        if (!type.Button)
            continue;
        type.Button->SetCountText(type.ShownCount > 0 ? bcbAnsiString("(" + IntToStr(type.ShownCount) + ")")
                                                      : bcbAnsiString());
        if (m_Clubs.HasItem(type.Button))
            m_Clubs.RedrawItem(type.Button, true);
    }
}
