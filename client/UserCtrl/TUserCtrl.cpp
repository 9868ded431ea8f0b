/*
 * Implements the host's player-list operations over TUserList. It also counts the all-players
 * entries in each place, and holds a new password until the server confirms it.
 */
#include "UserCtrl/TUserCtrl.h"

bool TUserCtrl::IsNotHear(const char* nick)
{
    return NotHear.Contains(bcbAnsiString(nick));
}

bool TUserCtrl::SetNotHear(const char* nick, bool remove)
{
    // The result is the list's own: whether the nick was found and removed, or newly added.
    if (remove)
        return NotHear.Remove(bcbAnsiString(nick));
    return NotHear.AddOrUpdate(bcbAnsiString(nick));
}

bool TUserCtrl::SetFriend(const char* nick, bool remove)
{
    if (remove)
        return Friends.Remove(bcbAnsiString(nick));
    // A new friend is a nick-only record, which also overwrites an existing entry for that nick.
    return Friends.AddOrUpdate(TUserData(bcbAnsiString(nick)));
}

bool TUserCtrl::IsFriend(const char* nick)
{
    return Friends.Contains(bcbAnsiString(nick));
}

bool TUserCtrl::SetNewPassword(const char* password)
{
    // An empty entry is no new password.
    if (!password || !*password)
        return true;
    m_PendingPassword = password;
    m_PasswordPending = 1;
    return true;
}

void TUserCtrl::ClearPendingPassword()
{
    m_PendingPassword = bcbAnsiString();
    m_PasswordPending = 0;
}

void TUserCtrl::ClearLists()
{
    // Detach empties the list without touching its ini section; AllPlayers uses Clear, which
    // erases a section only when the list is bound.
    NotHear.Detach();
    Friends.Detach();
    AllPlayers.Clear();
    m_PlayersPerPlace.clear();
}

bool TUserCtrl::UpdatePlayer(const TUserData& record)
{
    const TUserData* known = AllPlayers.FindEntry(record.Nick);
    // Counts change only for a new player or a move: e.g. a player moving from A to B gives A -1
    // and B +1, while an update in the same place changes nothing. The hall counts under the empty
    // place.
    if (!known || known->Place != record.Place) {
        if (known)
            CountPlace(known->Place, -1);
        CountPlace(record.Place, 1);
    }
    return AllPlayers.AddOrUpdate(record);
}

bool TUserCtrl::RemovePlayer(const bcbAnsiString& nick)
{
    const TUserData* known = AllPlayers.FindEntry(nick);
    if (!known)
        return false;
    // The count is taken before removal, while known still points into the list.
    CountPlace(known->Place, -1);
    return AllPlayers.Remove(nick);
}

int TUserCtrl::PlayersIn(const bcbAnsiString& place) const
{
    auto it = m_PlayersPerPlace.find(std::string(place.CStr(), place.Length()));
    return it == m_PlayersPerPlace.end() ? 0 : it->second;
}

void TUserCtrl::CountPlace(const bcbAnsiString& place, int change)
{
    const std::string key(place.CStr(), place.Length());
    auto it = m_PlayersPerPlace.find(key);
    if (it == m_PlayersPerPlace.end())
        it = m_PlayersPerPlace.emplace(key, 0).first;
    it->second += change;
    // Zero counts are erased, so the map holds only places that have players.
    if (it->second == 0)
        m_PlayersPerPlace.erase(it);
}
