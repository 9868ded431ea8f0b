#pragma once
#include "UserList/TUserList.h"

// Binds the not-hear and friends lists to the login's sections of "speechs.ini" beside
// the program ("NOTHEARLIST-" and "FRIENDSLIST-" with the login) and reads them.
void LoadUserLists(TUserList<bcbAnsiString>& notHear, TUserList<TUserData>& friends, const bcbAnsiString& login);

// A friend named by the server ("FR" line): the player's record when he is on line, and
// then also an on-line friend; a record of the nick alone otherwise.
void AddFriend(const TUserList<TUserData>& allPlayers, TUserList<TUserData>& friends,
               TUserList<TUserData>& onlineFriends, const bcbAnsiString& nick);
