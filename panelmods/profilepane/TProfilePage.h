#pragma once
#include "TClientInterface.h"
#include "stdString.h"

class IUserCtrl;

// The general profile of one player, on the first tab of the player information window.
class TProfilePage : public TClientInterface {
public:
    explicit TProfilePage(const char* ownLogin);
    void Create() override {}
    void GetName(char* buffer, int size) override;

    // The client's player lists, when the host interface is the client's (null otherwise).
    IUserCtrl* UserCtrl() const;

private:
    stdString m_OwnLogin;
};
