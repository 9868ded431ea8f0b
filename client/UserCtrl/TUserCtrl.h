#pragma once
#include "IUserCtrl/IUserCtrl.h"
#include "UserList/TUserList.h"
#include <string>
#include <unordered_map>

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

    // The all-players list changes only through these two, which keep the number of players
    // in each place. UpdatePlayer is true for a new player; RemovePlayer false for an absent one.
    bool UpdatePlayer(const TUserData& record);
    bool RemovePlayer(const bcbAnsiString& nick);
    // Players of the all-players list whose place is the given one.
    int PlayersIn(const bcbAnsiString& place) const;

    bool HasPendingPassword() const { return m_PasswordPending != 0; }
    const bcbAnsiString& PendingPassword() const { return m_PendingPassword; }
    // Once the server confirmed the change.
    void ClearPendingPassword();

    TUserList<TUserData> Friends;
    TUserList<TUserData> AllPlayers;
    TUserList<TUserData> OnlineFriends;
    TUserList<bcbAnsiString> NotHear;

private:
    void CountPlace(const bcbAnsiString& place, int change);

    std::unordered_map<std::string, int> m_PlayersPerPlace;
    bcbAnsiString m_PendingPassword;
    unsigned char m_PasswordPending = 0;
};
