/*
 * Loads the not-hear and friends lists for one login from the speeches file, and adds a friend
 * named by the server, using the all-players record when there is one.
 */
#include "UserList/FriendLists.h"
#include "Option/TOption.h"

void LoadUserLists(TUserList<bcbAnsiString>& notHear, TUserList<TUserData>& friends, const bcbAnsiString& login)
{
    bcbAnsiString path = AnsiString(SpeechsPath());
    notHear.Load(path, bcbAnsiString("NOTHEARLIST-") + login);
    friends.Load(path, bcbAnsiString("FRIENDSLIST-") + login);
}

void AddFriend(const TUserList<TUserData>& allPlayers, TUserList<TUserData>& friends,
               TUserList<TUserData>& onlineFriends, const bcbAnsiString& nick)
{
    try {
        const TUserData& player = allPlayers.Find(nick);
        // Both lists get the same record; a nick already in a list is overwritten.
        friends.AddOrUpdate(player);
        onlineFriends.AddOrUpdate(player);
    } catch (const ENotInList&) {
        // Only the friends list gets the nick-only record.
        friends.AddOrUpdate(TUserData(nick));
    }
}
