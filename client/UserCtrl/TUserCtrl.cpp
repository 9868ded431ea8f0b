#include "UserCtrl/TUserCtrl.h"

bool TUserCtrl::IsNotHear(const char* nick)
{
    return NotHear.Contains(bcbAnsiString(nick));
}

bool TUserCtrl::SetNotHear(const char* nick, bool remove)
{
    if (remove)
        return NotHear.Remove(bcbAnsiString(nick));
    return NotHear.AddOrUpdate(bcbAnsiString(nick));
}

bool TUserCtrl::SetFriend(const char* nick, bool remove)
{
    if (remove)
        return Friends.Remove(bcbAnsiString(nick));
    return Friends.AddOrUpdate(TUserData(bcbAnsiString(nick)));
}

bool TUserCtrl::IsFriend(const char* nick)
{
    return Friends.Contains(bcbAnsiString(nick));
}

bool TUserCtrl::SetNewPassword(const char* password)
{
    m_PendingPassword = password;
    m_PasswordPending = 1;
    return true;
}

void TUserCtrl::ClearLists()
{
    NotHear.Detach();
    Friends.Detach();
    AllPlayers.Clear();
}
