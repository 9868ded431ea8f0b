#pragma once
#include "IUserCtrl/IUserCtrl.h"
#include "UserList/TUserList.h"

// The lobby's four player lists, and the host object that pages use to reach them.
class TUserCtrl : public IUserCtrl {
public:
    bool IsNotHear(const char* nick) override;
    bool SetNotHear(const char* nick, bool remove) override;
    bool SetFriend(const char* nick, bool remove) override;
    bool IsFriend(const char* nick) override;
    bool SetNewPassword(const char* password) override;

    // The log-out reset: the lists are emptied in memory; what is stored for the login stays.
    void ClearLists();

    bool HasPendingPassword() const { return m_PasswordPending != 0; }
    const bcbAnsiString& PendingPassword() const { return m_PendingPassword; }

    TUserList<TUserData> Friends;
    TUserList<TUserData> AllPlayers;
    TUserList<TUserData> OnlineFriends;
    TUserList<bcbAnsiString> NotHear;

private:
    bcbAnsiString m_PendingPassword;
    unsigned char m_PasswordPending = 0;
};
